/*
 * Checks the parameter table itself: its order and lookups, the padded value buffers its rows
 * point into, and the checks, pick lists and pictures that decide what a field accepts. Tests that
 * read or change values use the Params fixture, because the buffers belong to the global model and
 * a change made by one test would reach the next. The other suites look at the table's fixed facts
 * or call the check functions on local buffers. Several expectations are written out by hand, so a
 * deliberate change to the table has to be repeated here.
 */
#include "config/params.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "config/checks.h"
#include "config/choices.h"
#include "screen/picture.h"

namespace {

using namespace config;

class Params : public ::testing::Test {
protected:
    // Fills the buffers with the defaults for each test, which wipes out what an earlier one
    // wrote, such as "99 " in the lock buffer. The argument "NO" asks for the defaults; "YES"
    // would keep the present values and only pad them.
    void SetUp() override
    {
        config_model_reset();
        config_set_defaults("NO");
    }
};

TEST_F(Params, TableHoldsTheRowsInFileOrder)
{
    // A set drops duplicates, so a size equal to the row count proves that no two rows share an
    // identifier.
    std::set<uint16_t> ids;
    for (const config_param& row : config_table)
        ids.insert(row.identifier);
    EXPECT_EQ(ids.size(), std::size_t{config_table_count});

    // Spot checks along the file order, including where the sections meet.
    struct { int index; const char* keyword; uint16_t id; } rows[] = {
        {0, ";GN", id_gn},       {1, "CONFIG", id_config}, {6, ";NB", id_nb},
        {17, "LFL", id_lfl},     {18, ";1NB", id_1nb},     {28, "1LFL", id_1lfl},
        {29, ";RD", id_rd},      {49, "BW80", id_bw80},    {50, ";SV", id_sv},
        {57, "BSV", id_bsv},     {58, "LPT", id_lpt},      {71, "UBRDG", id_ubrdg},
        {72, "", id_work_ses},   {82, "", id_tsa_interval}, {90, "OBR", id_obr},
        {96, "OTU", id_otu},     {102, "XMEM", id_xmem},   {103, "", id_xmem_string},
    };
    // The indexes count from the start of the table, so a row added in the middle moves each later
    // entry of this list.
    for (const auto& r : rows) {
        EXPECT_STREQ(config_table[r.index].keyword, r.keyword) << r.index;
        EXPECT_EQ(config_table[r.index].identifier, r.id) << r.index;
    }
}

TEST_F(Params, EveryRowIsFoundByItsIdentifierAndKeyword)
{
    std::set<std::string> keywords;
    for (config_param& row : config_table) {
        // The lookup must return the table's own row, not a copy, since callers write values
        // through it.
        EXPECT_EQ(config_row(row.identifier), &row) << row.identifier;
        // Sub-value rows all have the empty keyword, so they can be neither unique nor found by
        // it, apart from the first.
        if (row.keyword[0] == '\0')
            continue;
        // insert reports false in second when the keyword was already there.
        EXPECT_TRUE(keywords.insert(row.keyword).second) << "keyword twice: " << row.keyword;
        EXPECT_EQ(config_row_for_keyword(row.keyword), &row) << row.keyword;
    }
    EXPECT_EQ(config_row(0), nullptr);
    EXPECT_EQ(config_row(65535), nullptr);
    EXPECT_EQ(config_row_for_keyword("NOSUCH"), nullptr);
    EXPECT_EQ(config_row_for_keyword("lp"), nullptr);  // case counts
    EXPECT_EQ(config_row_for_keyword("")->identifier, id_work_ses);  // the first sub-value row
}

TEST_F(Params, DefaultsArePadded)
{
    // Kept in a variable of its own because the table below holds only a pointer to its
    // characters.
    const std::string blank64(64, ' ');
    struct { uint16_t id; const char* value; } cases[] = {
        {id_nrv, "NO "}, {id_ncd, "YES"}, {id_brd, "         "}, {id_ls, blank64.c_str()},
        {id_ickey, "1 "}, {id_note, "BEEP ONLY          "}, {id_sys, "C:\\KX                           "},
        {id_work_lb, "0000"}, {id_msv_dir, "C:\\KX\\KXMAIL                              "},
        {id_obr_2, "4144 "}, {id_lpt3, "N"}, {id_ses, "4  "},
    };
    for (const auto& c : cases) {
        const config_param* row = config_row(c.id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(std::string(row->value), std::string(c.value)) << row->identifier;
        // The width counts the terminator: "NO " has 3 characters in a buffer of width 4. A field
        // is filled with blanks right up to its end.
        EXPECT_EQ(std::strlen(row->value), row->width - 1u) << row->identifier;
    }
}

TEST_F(Params, KeepOnlyRepadsAndUnmanagedRowsStayAlone)
{
    // Writes a value shorter than its field, which config_set_defaults("YES") must keep and pad to
    // "8  " rather than replace with the default.
    std::strcpy(model.board0.sessions, "8");
    std::strcpy(model.name_display, "SRV");
    config_set_defaults("YES");
    EXPECT_STREQ(model.board0.sessions, "8  ");
    // Padding must leave this buffer alone; otherwise "SRV" would gain blanks at its end.
    EXPECT_STREQ(model.name_display, "SRV");
    // A width of 0 marks these rows as having no field to fill or pad.
    for (uint16_t id : {id_gn, id_config, id_tsa, id_fcb, id_lpt, id_obr, id_otu, id_sv})
        EXPECT_EQ(config_row(id)->width, 0) << id;
}

// Both rows hold the same pointer, so a value written through one is read through the other. A
// search by that address has to name id_nlk.
TEST_F(Params, NlkAndLShareOneBuffer)
{
    EXPECT_EQ(config_row(id_nlk)->value, config_row(id_l)->value);
    std::strcpy(config_row(id_l)->value, "99 ");
    EXPECT_STREQ(config_row(id_nlk)->value, "99 ");
    EXPECT_EQ(config_row_for_value(model.nlk)->identifier, id_nlk);
}

TEST_F(Params, BoardRecordsCopyAsUnits)
{
    // Pins the size of the record, so a field added, removed or resized is noticed here.
    EXPECT_EQ(sizeof(board_record), 104u);
    std::strcpy(model.board1.type, "PT-ARC   ");
    std::strcpy(model.board1.station_string, "AAA");
    // Plain assignment copies the whole record. The rows of the working record point into
    // model.work, so they see the new text without being changed themselves.
    model.work = model.board1;
    EXPECT_STREQ(model.work.type, "PT-ARC   ");
    EXPECT_STREQ(config_row(id_work_ls)->value, "AAA");
    // The same field needs the same width in both records, or a copied value would be padded to
    // the wrong length.
    EXPECT_EQ(config_row(id_work_brd)->width, config_row(id_brd)->width);
}

// What the reader and the writer take from a row's treatment is there: the sub-value rows
// and the row a line goes by exist, a line that carries a value has one to carry, and a
// flag holds YES or NO.
TEST(ParamTreatment, EveryRowNamesWhatItsFormNeeds)
{
    for (const config_param& row : config_table) {
        SCOPED_TRACE(row.identifier);
        // An empty keyword belongs to a sub-value row and one starting with ';' to a box row;
        // neither counts as a keyword here.
        const bool has_keyword = row.keyword[0] != '\0' && row.keyword[0] != ';';
        // Holds in both directions: a box row needs the ';' and no other form may have it.
        EXPECT_EQ(row.form == line_form::box, row.keyword[0] == ';');
        if (row.form != line_form::none && row.form != line_form::box) {
            EXPECT_TRUE(has_keyword);
        }
        // The sub-values are named by identifier, so each must lead to a row, and that row needs a
        // buffer to read from or write to.
        for (int i = 0; i < config_sub_count(row); ++i) {
            const config_param* sub = config_row(row.subs[i]);
            ASSERT_NE(sub, nullptr) << "sub-value " << row.subs[i];
            EXPECT_NE(sub->value, nullptr) << "sub-value " << row.subs[i];
        }
        // A flag_value line needs one sub-value besides the flag, a list needs at least two, and
        // the other forms need none.
        const int subs_needed = row.form == line_form::flag_value ? 1 : row.form == line_form::list ? 2 : 0;
        if (subs_needed) {
            EXPECT_GE(config_sub_count(row), subs_needed);
        }
        // 0 stands for no dependency, which works because no row has the identifier 0.
        if (row.depends_on) {
            EXPECT_NE(config_row(row.depends_on), nullptr) << "depends on " << row.depends_on;
        }
        // Without another row to depend on, the row's own value has to say whether it is off, so
        // it must be a YES or NO field.
        if (row.commented == commented_when::off && !row.depends_on) {
            EXPECT_EQ(row.check.kind, check_kind::yes_no) << "off needs a flag";
        }
        // Only a row with line set may have the value form and no buffer.
        if (row.form == line_form::value && !row.line) {
            EXPECT_NE(row.value, nullptr);
        }
        if (row.form == line_form::flag || row.form == line_form::flag_value) {
            EXPECT_EQ(row.check.kind, check_kind::yes_no);
            // The default is stored without padding, so "NO " would fail here; the blanks are
            // added when the buffer is filled.
            EXPECT_TRUE(std::strcmp(row.default_text, "YES") == 0 || std::strcmp(row.default_text, "NO") == 0);
        }
        // A line commented out at its default needs a default to compare the value with.
        if (row.commented == commented_when::at_default) {
            EXPECT_NE(row.default_text, nullptr);
        }
        if (row.sys_subdir) {
            EXPECT_NE(row.value, nullptr);
        }
    }
}

TEST(BoardKind, PrefixesIgnoreCase)
{
    // Only the start of the type counts, so padding behind the name does no harm, but a name cut
    // short such as "K-SLAV" gives 0. Kinds 1, 2 and 4 are those for which help_station_count has
    // texts of its own.
    struct { const char* type; int kind; } cases[] = {
        {"ADC      ", 1}, {"adc", 1}, {"K-SLAVE  ", 2}, {"K-SLAV", 0}, {"CUBIX    ", 4},
        {"Pt-Arc   ", 8}, {"PT-AR", 0}, {"ARCNET   ", 0}, {"", 0}, {"3COM     ", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(board_kind(c.type), c.kind) << c.type;
}

TEST(Checks, Range)
{
    // A result of 0 accepts and 1 refuses, with both bounds included. Leading blanks are skipped
    // and reading stops at the first character that is no digit, so "12AB" is 12 and "abc" is 0,
    // which fits 0-255 but not 1-255. A blank field is refused even where 0 is allowed.
    struct { const char* text; unsigned lo, hi; int result; } cases[] = {
        {"0", 0, 255, 0},   {"   ", 0, 255, 1}, {"", 0, 255, 1},    {"12AB", 5, 127, 0},
        {"4", 5, 127, 1},   {"128", 5, 127, 1}, {" \t20", 20, 255, 0}, {"+7", 5, 127, 0},
        {"abc", 0, 255, 0}, {"abc", 1, 255, 1}, {"65535", 1024, 65535, 0},
        {"65536", 1024, 65535, 1},  // above the range before any cut
        {"70000", 1024, 65535, 1},  // would be 4464 as a 16-bit number
        {"4464", 1024, 65535, 0},
        {"-1", 1024, 65535, 0},     // -1 is 65535 unsigned
    };
    for (const auto& c : cases) {
        char buf[16];
        std::strcpy(buf, c.text);
        EXPECT_EQ(check_range(buf, c.lo, c.hi), c.result) << '"' << c.text << "\" " << c.lo << "-" << c.hi;
    }
    // The same text suits one fixed range and not the other: 4 is the lowest value of 4-255 but
    // lies below 5-40.
    char four[] = "4";
    EXPECT_EQ(check_range_4_255(four), 0);
    EXPECT_EQ(check_range_5_40(four), 1);
}

TEST(Checks, YesNoNodeDigitsPrinterInterrupt)
{
    // The first letter decides, and an accepted text is rewritten in place as "YES" or "NO". Lower
    // case and blank input is refused and must stay as it was.
    struct { const char* text; int result; const char* after; } yes_no[] = {
        {"Y  ", 0, "YES"}, {"NOPE", 0, "NO"}, {"yes", 1, "yes"}, {"   ", 1, "   "}, {"", 1, ""},
    };
    for (const auto& c : yes_no) {
        char buf[8];
        std::strcpy(buf, c.text);
        EXPECT_EQ(check_yes_no(buf), c.result) << c.text;
        EXPECT_STREQ(buf, c.after);
    }
    // Node digits run from 1 to 6 with blanks only behind them, so "7" and "1 2" are refused. The
    // printer check goes by the first character, 1 to 7, N or P, and therefore accepts "1 2" and
    // "123456".
    struct { const char* text; int node, printer; } cases[] = {
        {"123456", 0, 0}, {"6  ", 0, 0}, {"7", 1, 0}, {"0", 1, 1}, {"  ", 1, 1}, {"1 2", 1, 0},
        {"N", 1, 0}, {"P", 1, 0}, {"p", 1, 1}, {"8", 1, 1},
    };
    for (const auto& c : cases) {
        char buf[8];
        std::strcpy(buf, c.text);
        // Both checks get the same buffer, so the printer result also relies on the node check
        // leaving the text unchanged.
        EXPECT_EQ(check_node_digits(buf), c.node) << c.text;
        EXPECT_EQ(check_printer_interrupt(buf), c.printer) << c.text;
    }
}

// Every row's check as the parameter tables state it; a row not named here has none.
struct stated_check {
    uint16_t id;
    check_kind kind;
    // Compared only for ranges; the other kinds carry 0, 0.
    unsigned min, max;
};

constexpr check_kind R = check_kind::range, YN = check_kind::yes_no;
// The minimum stands before the maximum. The help trailers name these bounds as well, so a changed
// range usually has to be changed in range_cases of help_texts_test.cpp too.
const stated_check stated_checks[] = {
    {id_config, check_kind::machine_type, 0, 0}, {id_name, check_kind::machine_name, 0, 0},
    {id_nrv, YN, 0, 0},           {id_secure, YN, 0, 0},        {id_ses, R, 4, 255},
    {id_ncd, YN, 0, 0},           {id_lbc, R, 2, 64},           {id_lfl, YN, 0, 0},
    {id_1ses, R, 4, 255},         {id_1lbc, R, 2, 64},          {id_1lfl, YN, 0, 0},
    {id_fil, R, 5, 127},          {id_sct, R, 0, 255},          {id_srv, R, 1, 31},
    {id_asg, R, 1, 32},           {id_gn_flag, YN, 0, 0},       {id_nbc, R, 2, 10},
    {id_nbs, R, 512, 8192},       {id_apn, YN, 0, 0},           {id_log, YN, 0, 0},
    {id_mail, YN, 0, 0},          {id_duzo, YN, 0, 0},          {id_didi, YN, 0, 0},
    {id_pcnp, R, 1, 31},          {id_bw80, YN, 0, 0},          {id_nfl, R, 20, 255},
    {id_nlk, R, 20, 255},         {id_rdr, R, 2, 255},          {id_req, R, 2, 8},
    {id_rqb, R, 2096, 9999},      {id_shr, R, 1, 255},          {id_bsv, YN, 0, 0},
    {id_lpt1, check_kind::printer_interrupt, 0, 0}, {id_lpt2, check_kind::printer_interrupt, 0, 0},
    {id_lpt3, check_kind::printer_interrupt, 0, 0}, {id_com1, check_kind::printer_interrupt, 0, 0},
    {id_com2, check_kind::printer_interrupt, 0, 0},
    {id_f, R, 2048, 9999},        {id_l, R, 20, 255},           {id_msv, YN, 0, 0},
    {id_brdg, YN, 0, 0},          {id_ubrdg, YN, 0, 0},
    {id_work_ses, R, 4, 255},     {id_work_lbc, R, 2, 64},      {id_work_lfl, YN, 0, 0},
    {id_tsa_interval, R, 5, 40},  {id_tsa_server, R, 2, 255},   {id_tsa_key_poll, R, 0, 255},
    {id_fcb_files, R, 4, 128},    {id_fcb_dirs, R, 8, 32},
    {id_apn_string, check_kind::node_digits, 0, 0},
    {id_obr_1, R, 4, 254},        {id_obr_2, R, 1024, 65535},   {id_obr_3, R, 1, 254},
    {id_obr_4, R, 4, 32},         {id_obr_5, R, 4, 32},
    {id_otu_1, R, 0, 32},         {id_otu_2, R, 2, 32},         {id_otu_3, R, 2, 16},
    {id_otu_4, R, 2, 16},         {id_otu_5, R, 2, 16},         {id_xmem, YN, 0, 0},
};

TEST(ParamChecks, EveryRowCarriesTheCheckItsTableStates)
{
    for (const config_param& row : config_table) {
        SCOPED_TRACE(row.identifier);
        // Staying null means the row is not listed above, and then it must have no check at all.
        const stated_check* stated = nullptr;
        for (const stated_check& c : stated_checks)
            if (c.id == row.identifier)
                stated = &c;
        if (!stated) {
            EXPECT_EQ(row.check.kind, check_kind::none);
            continue;
        }
        EXPECT_EQ(row.check.kind, stated->kind);
        if (stated->kind != R)
            continue;
        EXPECT_EQ(row.check.min, stated->min);
        EXPECT_EQ(row.check.max, stated->max);
        // The row's check works on the bounds, just outside them, and says them.
        char text[16];
        // Both bounds themselves must be accepted. The number goes through a writable buffer
        // because a check may rewrite its text, as the YES or NO check does.
        std::snprintf(text, sizeof text, "%u", stated->min);
        EXPECT_EQ(config_check(row, text), 0);
        std::snprintf(text, sizeof text, "%u", stated->max);
        EXPECT_EQ(config_check(row, text), 0);
        // For a maximum of 65535 this writes 65536, which must be refused and not cut to 0 as a
        // 16-bit number.
        std::snprintf(text, sizeof text, "%u", stated->max + 1);
        EXPECT_EQ(config_check(row, text), 1);
        // The bounds are unsigned, so 0 - 1 would wrap to a huge number instead of giving one just
        // below the range.
        if (stated->min > 0) {
            std::snprintf(text, sizeof text, "%u", stated->min - 1);
            EXPECT_EQ(config_check(row, text), 1);
        }
        // For id_ses the text is "a number from 4 to 255".
        EXPECT_EQ(config_check_text(row.check), "a number from " + std::to_string(stated->min) +
                                                    " to " + std::to_string(stated->max));
    }
}

TEST(ParamChecks, PickListRowsNameTheirLists)
{
    struct { uint16_t id; const choice_list* list; } rows[] = {
        {id_brd, &board_type_list}, {id_1brd, &board_type_list}, {id_work_brd, &board_type_list},
        {id_ickey, &alt_key_list},  {id_pckey, &alt_key_list},   {id_qckey, &alt_key_list},
        {id_note, &note_list},      {id_bsv_card, &nic_list},
    };
    int with_list = 0;
    // Adds 1 for each row with a list. The total must equal the number of rows named above, so a
    // list on any other row fails the test.
    for (const config_param& row : config_table)
        with_list += row.list != nullptr;
    EXPECT_EQ(with_list, static_cast<int>(std::size(rows)));
    // Compares addresses: rows with the same choices share one list object.
    for (const auto& r : rows)
        EXPECT_EQ(config_row(r.id)->list, r.list) << r.id;
    EXPECT_STREQ(note_list.header, "7 56 3 Options");
    EXPECT_STREQ(alt_key_list.header, "2 56 13 ALT KEY");
    EXPECT_STREQ(board_type_list.header, "2 64 12 Options");
    EXPECT_STREQ(nic_list.header, "4 56 3 Options");
    // A row with a value and a check has a picture for its field.
    for (const config_param& row : config_table) {
        if (row.check.kind != check_kind::none) {
            EXPECT_NE(row.picture, nullptr) << row.identifier;
        }
    }
}

// The table's pictures can hold every value the table itself puts in their fields: each
// default (as the buffer holds it, padded), each stored choice of a row's pick list and
// each value at the ends of what the row's check accepts; else the editors could not
// type what kxctl writes, or kxctl would refuse what the editors show.
TEST_F(Params, EveryPictureHoldsTheValuesItsRowGives)
{
    // Wraps the call so that both padded buffers and unpadded choices can be passed as strings.
    auto holds = [](const config_param& row, const std::string& text) {
        return screen::picture_could_hold(row.picture, text.c_str());
    };
    // Counts the defaults that were tried. The lower limit at the end keeps the test from passing
    // when the conditions skip nearly all rows.
    int checked = 0;
    for (const config_param& row : config_table) {
        if (row.picture == nullptr)
            continue;
        std::string what = std::string(row.keyword) + " " + std::to_string(row.identifier);
        // After SetUp the buffer holds the default with its padding, so the picture has to accept
        // trailing blanks as well.
        if (row.value && row.width > 0 && row.default_text) {
            EXPECT_TRUE(holds(row, row.value)) << what << ": \"" << row.value << "\"";
            ++checked;
        }
        // The condition tests row.list first, so a row without a pick list makes no pass and the
        // null pointer is not followed.
        for (int i = 0; row.list && i < row.list->count; ++i) {
            EXPECT_TRUE(holds(row, row.list->items[i].stored)) << what << ": " << row.list->items[i].stored;
        }
        // Sample values the row's check must take, chosen at its limits: for id_obr_2 these are
        // "1024" and "65535". A row without a check leaves the list empty.
        std::vector<std::string> accepted;
        switch (row.check.kind) {
        case check_kind::range:
            accepted = {std::to_string(row.check.min), std::to_string(row.check.max)};
            break;
        case check_kind::yes_no: accepted = {"YES", "NO"}; break;
        case check_kind::node_digits: accepted = {"1", "123456"}; break;
        case check_kind::printer_interrupt: accepted = {"N", "P", "1", "7"}; break;
        case check_kind::machine_name: accepted = {"A", "SERVER1", std::string(15, 'Z')}; break;
        case check_kind::machine_type: accepted = {"NS", "WS"}; break;
        case check_kind::none: break;
        }
        for (const std::string& text : accepted) {
            // config_check gets a copy it may rewrite, while the picture is tried with the
            // original text.
            char buf[64];
            std::snprintf(buf, sizeof buf, "%s", text.c_str());
            EXPECT_EQ(config_check(row, buf), 0) << what << ": " << text;
            EXPECT_TRUE(holds(row, text)) << what << ": " << text;
        }
    }
    EXPECT_GT(checked, 80);
}

// What no field of the table could hold, whatever its check says.
TEST_F(Params, PicturesRefuseWhatTheirFieldsCannotHold)
{
    // Each text fails by its length or by a character: "0004" is too long for a three-character
    // field, and "yes" has small letters. The split literals are needed because a hex escape takes
    // in all hex digits that follow, so "\xB00" and "\x81BE" would each be read as one number.
    struct { uint16_t id; const char* text; } cases[] = {
        {id_li, "NO"},  {id_mxd, "5"},    {id_mxd, "z"},   {id_ld, "A"},     {id_ses, "0004"},
        {id_lp, "00\xB0" "0"}, {id_nrv, "yes"}, {id_nrv, "NOPE"}, {id_bsv_card, "12"},
        {id_sys, "c:\\kx"}, {id_spl, "C:\\456789012345678901234567890123"},
        {id_apn_string, "1234567"}, {id_obr_2, "100000"}, {id_config, "ns"},
        {id_name, "\x81" "BER"},
    };
    for (const auto& c : cases) {
        // The row is used without a null check, so each identifier listed above must exist in the
        // table.
        const config_param& row = *config_row(c.id);
        EXPECT_FALSE(screen::picture_could_hold(row.picture, c.text)) << row.identifier << ": " << c.text;
    }
}

}  // namespace
