/*
 * Checks the help texts of the configuration table, the packed form they are stored in and the
 * notices shown around writing and reading files. A test usually takes a packed string, turns it
 * into plain text with expand and examines that; expect_fits_window holds the layout rules the
 * table texts, station texts and written notices share. The edition picked with
 * config_table_use_help stays in the global table, so tests that go through the table use the
 * HelpTexts fixture, which puts the general edition back. The HelpExpand and HelpNotices tests
 * work on strings and local buffers alone and need no fixture.
 */
#include "config/help_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "config/params.h"

namespace {

using namespace config;

// The loop that switches the table through these ends on tsr, so the fixture has to put general
// back afterwards.
constexpr help_edition both_editions[] = {help_edition::general, help_edition::tsr};

const char* edition_name(help_edition e)
{
    return e == help_edition::tsr ? "tsr" : "general";
}

// Rows without a value buffer.
constexpr uint16_t rows_without_value[] = {
    id_gn, id_config, id_tsa, id_nb, id_1nb, id_rd, id_fcb, id_sv, id_lpt, id_obr, id_otu,
};

// Unpacks a text into a std::string of exactly the length help_expand reports, so later checks
// need not care about the buffer or its terminator.
std::string expand(const char* packed)
{
    std::vector<char> out(4096);
    unsigned n = help_expand(packed, out.data(), static_cast<unsigned>(out.size()));
    // When room runs out help_expand returns size - 1, here 4095. Only a smaller n shows that the
    // text is complete; a text of exactly 4095 characters would be refused as well.
    EXPECT_LT(n, out.size() - 1) << "expansion cut short";
    return std::string(out.data(), n);
}

// Drops blanks at the end only, so a default padded to its field compares equal to the bare number
// in a help text. A string of blanks becomes empty; s must not be null.
std::string trimmed(const char* s)
{
    std::string t(s);
    while (!t.empty() && t.back() == ' ')
        t.pop_back();
    return t;
}

// Without a newline the whole string is its own last line; with a newline at the very end the
// result is empty.
std::string last_line(const std::string& s)
{
    std::size_t nl = s.rfind('\n');
    return nl == std::string::npos ? s : s.substr(nl + 1);
}

// Takes an unsigned char because the markers 0xFB and 0xFC would be negative in a signed char.
bool is_marker(unsigned char c)
{
    return help_word_for(c) != nullptr;
}

// The window limits: 4 rows of at most 77 characters (text starts at column 1 of 78),
// printable characters only, no trailing newline, brackets that open and close in turn.
void expect_fits_window(const char* packed, const std::string& what)
{
    SCOPED_TRACE(what);
    // A failed ASSERT leaves only this helper, so the calling loop still goes on to its next text.
    ASSERT_NE(packed, nullptr);
    // The packed bytes are checked before expansion: markers are allowed here, even those outside
    // the printable range such as 0xFB, but no other control or high byte.
    for (const char* p = packed; *p; ++p) {
        auto c = static_cast<unsigned char>(*p);
        EXPECT_TRUE(c == '\n' || (c >= 0x20 && c <= 0x7E) || is_marker(c))
            << "packed byte " << int{c};
    }
    std::string text = expand(packed);
    // back() on an empty string is undefined, so an empty expansion has to end the check here.
    ASSERT_FALSE(text.empty());
    EXPECT_NE(text.back(), '\n');
    // Newlines separate rows, so the count starts at 1: three newlines make the four rows allowed.
    int rows = 1;
    int column = 0;
    // Not reset at a newline, so a bracketed part may run on into the next row; it only has to be
    // closed by the end of the text.
    bool open = false;
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (c == '\n') {
            ++rows;
            column = 0;
            continue;
        }
        // Counted before the comparison, so the 77th character of a row passes and the 78th fails.
        ++column;
        EXPECT_LE(column, 77) << "row " << rows;
        EXPECT_TRUE(c >= 0x20 && c <= 0x7E) << "character " << int{c};
        // Some markers are printable, 0x21 '!' for one, and pass the range test above. One found
        // after expansion was either left unreplaced or came out of a replacement word.
        EXPECT_FALSE(is_marker(c)) << "marker character " << ch << " shown as text";
        if (c == '[') {
            EXPECT_FALSE(open) << "nested '['";
            open = true;
        } else if (c == ']') {
            EXPECT_TRUE(open) << "']' without '['";
            open = false;
        }
    }
    EXPECT_LE(rows, 4);
    EXPECT_FALSE(open) << "'[' left open";
}

class HelpTexts : public ::testing::Test {
protected:
    void TearDown() override { config_table_use_help(help_edition::general); }
};

TEST_F(HelpTexts, EveryRowWithAValueHasATextAndTheOthersNone)
{
    for (help_edition e : both_editions) {
        config_table_use_help(e);
        for (const config_param& row : config_table) {
            SCOPED_TRACE(std::string(edition_name(e)) + " row " + std::to_string(row.identifier));
            const char* text = help_text_for(row.identifier, e);
            // Compares addresses, not characters: switching the edition has to point each row at
            // the very string help_text_for returns.
            EXPECT_EQ(row.help, text);
            // An empty text counts as a text here. In the general edition the rows of tsr_cases
            // have "", which is not null.
            if (row.value)
                EXPECT_NE(text, nullptr);
            else
                EXPECT_EQ(text, nullptr);
        }
        // The loop above takes its expectation from row.value, so it would accept a row that
        // gained both a buffer and a text. Naming the identifiers catches that.
        for (uint16_t id : rows_without_value)
            EXPECT_EQ(help_text_for(id, e), nullptr) << id;
        // Identifiers without a text must give null, not the text of some neighbouring row.
        EXPECT_EQ(help_text_for(0, e), nullptr);
        EXPECT_EQ(help_text_for(9999, e), nullptr);
    }
}

TEST_F(HelpTexts, EveryTextFitsTheHelpWindow)
{
    for (help_edition e : both_editions)
        for (const config_param& row : config_table) {
            // Null comes from rows without a value and "" from the tsr rows in the general
            // edition; both are passed over because expect_fits_window refuses them.
            const char* text = help_text_for(row.identifier, e);
            if (text && *text)
                expect_fits_window(text, std::string(edition_name(e)) + " row " +
                                             std::to_string(row.identifier));
        }
    // Kinds 1, 2 and 4 have texts of their own, while 0 and 8 fall back to the text of id_lq.
    for (int kind : {0, 1, 2, 4, 8})
        expect_fits_window(help_station_count(kind), "station count kind " + std::to_string(kind));
    expect_fits_window(help_node_number(), "node number");
    expect_fits_window(help_notice_written, "written notice");
    expect_fits_window(help_notice_not_written, "not written notice");
}

// A row whose help depends on the edition: text under tsr, an empty string under general.
struct tsr_case {
    uint16_t id;
    const char* text;
};

// Written out in full, without markers. The test expects expand to return them unchanged, so a new
// text here must not contain a marker character such as '!' or '?'.
constexpr tsr_case tsr_cases[] = {
    {id_mail, "Enter <YES> if you want to have the network InterCom program installed\n"
              "during the VEVIZAD procedure."},
    {id_note, "Select the type of notification you want to receive from the Intercom\n"
              "program when a message has arrived at your computer."},
    {id_ickey, "Select the key to press in combination with the ALT key to bring up the\n"
               "'pop up' window for the network intercom program.  The number shown\n"
               "above is the scan code for the selected key."},
    {id_duzo, "Enter <YES> if you want to have the network Printer Control program\n"
              "installed during the VEVIZAD procedure."},
    {id_pcnp, "Enter the number of NetServers to poll for printer information when running\n"
              "the network Printer Control program."},
    {id_pckey, "Select the key to press in combination with the ALT key to bring up the\n"
               "'pop up' window for the network printer control program.  The number shown\n"
               "above is the scan code for the selected key."},
    {id_didi, "Enter <YES> if you want to have the network Printer Queue Control\n"
              "program installed during the VEVIZAD procedure."},
    {id_qckey, "Select the key to press in combination with the ALT key to bring up the\n"
               "'pop up' window for the network printer queue control program.  The number\n"
               "shown above is the scan code for the selected key."},
};

// Each text is reached in two ways, by help_text_for and through the row's help pointer, and both
// must agree in either edition.
TEST_F(HelpTexts, TsrRowsCarryTheEditorTextsOnlyInTheTsrEdition)
{
    config_table_use_help(help_edition::tsr);
    for (const tsr_case& c : tsr_cases) {
        SCOPED_TRACE(c.id);
        EXPECT_STREQ(help_text_for(c.id, help_edition::tsr), c.text);
        EXPECT_STREQ(config_row(c.id)->help, c.text);
        EXPECT_EQ(expand(c.text), c.text);
        // The edition is an argument, so the general text can be asked for while the table itself
        // stands on tsr.
        EXPECT_STREQ(help_text_for(c.id, help_edition::general), "");
    }
    // Going back must replace the pointers again. EXPECT_STREQ tells null from "", so a row merely
    // set to null would fail.
    config_table_use_help(help_edition::general);
    for (const tsr_case& c : tsr_cases)
        EXPECT_STREQ(config_row(c.id)->help, "") << c.id;
}

// The counterpart of the test above: each row with a value that is not in tsr_cases must ignore
// the edition and have a text that is not empty.
TEST_F(HelpTexts, OtherRowsHaveOneTextInBothEditions)
{
    std::set<uint16_t> tsr_ids;
    for (const tsr_case& c : tsr_cases)
        tsr_ids.insert(c.id);
    for (const config_param& row : config_table) {
        if (!row.value || tsr_ids.count(row.identifier))
            continue;
        const char* general = help_text_for(row.identifier, help_edition::general);
        // Compares addresses, so both editions have to hand out the same string, not two with
        // equal words.
        EXPECT_EQ(general, help_text_for(row.identifier, help_edition::tsr)) << row.identifier;
        // Has to come before the next check, which reads the first character through the pointer.
        ASSERT_NE(general, nullptr) << row.identifier;
        EXPECT_NE(*general, '\0') << row.identifier;
    }
}

// The working record and board 1 are edited with the texts of board 0.
TEST_F(HelpTexts, BoardRowsShareTheBoardZeroTexts)
{
    constexpr uint16_t board0[] = {id_ses, id_lp, id_ld, id_li, id_lb,
                                   id_brd, id_ls, id_lq, id_lbc, id_lfl};
    // The same field of the other two records lies at a fixed distance, id + 8000 and id + 4000.
    // An identifier of 2010, for example, would lead to 10010 and 6010. The sums are made in int
    // and then cut back to uint16_t.
    for (uint16_t id : board0) {
        const char* text = help_text_for(id, help_edition::general);
        EXPECT_EQ(help_text_for(static_cast<uint16_t>(id - 2000 + 10000), help_edition::general), text)
            << id;
        EXPECT_EQ(help_text_for(static_cast<uint16_t>(id + 4000), help_edition::general), text) << id;
    }
}

// The rows id_nlk and id_l point at one buffer, so a search by buffer address fits both. It has to
// settle on id_nlk, while id_l keeps a text that is found by its identifier.
TEST_F(HelpTexts, SharedLockBufferFindsTheLockedRecordsText)
{
    config_param* row = config_row_for_value(model.nlk);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->identifier, id_nlk);
    EXPECT_EQ(row->help, help_text_for(id_nlk, help_edition::general));
    EXPECT_NE(help_text_for(id_l, help_edition::general), nullptr);
}

// The maximum stands before the minimum, as in the trailer; stated_checks in params_test.cpp has
// them the other way round.
struct range_case {
    uint16_t id;
    int maximum;
    int minimum;
};

// The editor ranges of the numbers; the default comes from the table row.
constexpr range_case range_cases[] = {
    {id_ses, 255, 4},       {id_lbc, 64, 2},          {id_fil, 127, 5},
    {id_sct, 255, 0},       {id_srv, 31, 1},          {id_asg, 32, 1},
    {id_nbc, 10, 2},        {id_nbs, 8192, 512},      {id_nfl, 255, 20},
    {id_nlk, 255, 20},      {id_rdr, 255, 2},         {id_req, 8, 2},
    {id_rqb, 9999, 2096},   {id_shr, 255, 1},         {id_f, 9999, 2048},
    {id_l, 255, 20},        {id_tsa_interval, 40, 5}, {id_tsa_server, 255, 2},
    {id_tsa_key_poll, 255, 0}, {id_fcb_files, 128, 4}, {id_fcb_dirs, 32, 8},
    {id_obr_1, 254, 4},     {id_obr_2, 65535, 1024},  {id_obr_3, 254, 1},
    {id_obr_4, 32, 4},      {id_obr_5, 32, 4},        {id_otu_1, 32, 0},
    {id_otu_2, 32, 2},      {id_otu_3, 16, 2},        {id_otu_4, 16, 2},
    {id_otu_5, 16, 2},      {id_1ses, 255, 4},        {id_work_lbc, 64, 2},
};

// Builds the trailer from the numbers above and the row's own default, then asks for an exact
// match with the last row of the text, so nothing may follow the default.
TEST_F(HelpTexts, RangedNumbersEndWithTheirTrailer)
{
    for (const range_case& c : range_cases) {
        const config_param* row = config_row(c.id);
        ASSERT_NE(row, nullptr) << c.id;
        // For id_ses this gives "[MAXIMUM:] 255  [MINIMUM:] 4  [DEFAULT:] 4", with two blanks
        // between the parts.
        std::string expected = "[MAXIMUM:] " + std::to_string(c.maximum) + "  [MINIMUM:] " +
                               std::to_string(c.minimum) + "  [DEFAULT:] " +
                               trimmed(row->default_text);
        EXPECT_EQ(last_line(expand(help_text_for(c.id, help_edition::general))), expected) << c.id;
    }
}

// Wherever a text names a default it is the table's.
TEST_F(HelpTexts, NamedDefaultsAreTheTableDefaults)
{
    // The blank belongs to the key, so at + key.size() lands on the first character of the value.
    const std::string key = "[DEFAULT:] ";
    // Counts the texts that name a default. Without it the test would pass if the key were spelled
    // differently and no text matched.
    int named = 0;
    for (const config_param& row : config_table) {
        const char* packed = help_text_for(row.identifier, help_edition::general);
        if (!packed || !*packed)
            continue;
        // Only the last row is searched; a default mentioned further up is not compared.
        std::string line = last_line(expand(packed));
        std::size_t at = line.find(key);
        if (at == std::string::npos)
            continue;
        ++named;
        std::string value = line.substr(at + key.size());
        // Keeps what stands before the next blank. When there is none, find gives npos and substr
        // keeps the whole rest.
        value = value.substr(0, value.find(' '));
        EXPECT_EQ(value, trimmed(row.default_text)) << row.identifier;
    }
    EXPECT_GT(named, 0);
}

// Fixes byte, order and length of each entry of help_words, and the limits its texts must keep so
// that expanded help still passes expect_fits_window.
TEST_F(HelpTexts, WordTableHasTheFifteenMarkersInOrder)
{
    constexpr unsigned char markers[help_word_count] = {
        0x21, 0x23, 0x24, 0x25, 0x26, 0x3F, 0x40, 0x5E, 0x60, 0x7B, 0x7C, 0x7D, 0x7E, 0xFB, 0xFC,
    };
    const std::set<std::string> trailers = {"MAXIMUM: ", "MINIMUM: ", "DEFAULT: "};
    std::set<std::string> texts;
    std::set<std::string> trailers_seen;
    for (int i = 0; i < help_word_count; ++i) {
        const help_word& w = help_words[i];
        SCOPED_TRACE(w.text);
        EXPECT_EQ(w.marker, markers[i]);
        // The lookup must return the table's own entry, not a copy, as the addresses are compared.
        EXPECT_EQ(help_word_for(markers[i]), &w);
        texts.insert(w.text);
        std::size_t n = std::strlen(w.text);
        if (trailers.count(w.text)) {
            // The trailer words stop before their blank: "[MAXIMUM:] 255".
            trailers_seen.insert(w.text);
            // "MAXIMUM: " has 9 characters but a length of 8. Only "MAXIMUM:" is put between the
            // brackets, and the blank before the number comes from the packed text.
            EXPECT_EQ(w.length, n - 1);
        } else {
            EXPECT_EQ(w.length, n);
        }
        // A bracket inside a word would upset the pairing counted in expect_fits_window, and a
        // marker would be refused there as shown text.
        for (const char* p = w.text; *p; ++p) {
            auto c = static_cast<unsigned char>(*p);
            EXPECT_TRUE(c >= 0x20 && c <= 0x7E && c != '[' && c != ']' && !is_marker(c));
        }
    }
    // A set drops duplicates, so the full count proves the texts distinct; the next line proves
    // that all three trailer words were met.
    EXPECT_EQ(texts.size(), std::size_t{help_word_count});
    EXPECT_EQ(trailers_seen, trailers);
}

TEST_F(HelpTexts, OnlyMarkerBytesHaveWords)
{
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // not end. Byte 0 is tried too: the string terminator must not be a marker.
    for (int c = 0; c < 256; ++c) {
        const help_word* w = help_word_for(static_cast<unsigned char>(c));
        bool marker = false;
        for (const help_word& hw : help_words)
            marker = marker || hw.marker == c;
        EXPECT_EQ(w != nullptr, marker) << c;
    }
}

// Collects the texts of both editions, the station and node texts and the fixed notices, then
// demands that each word's marker occurs in at least one. Texts shared by both editions are
// collected twice, which does no harm.
TEST_F(HelpTexts, EveryWordPacksSomeText)
{
    std::vector<const char*> all;
    for (help_edition e : both_editions)
        for (const config_param& row : config_table)
            if (const char* t = help_text_for(row.identifier, e))
                all.push_back(t);
    // Kinds 0 and 8 are left out because they only return the text of id_lq, which the table loop
    // has already collected.
    for (int kind : {1, 2, 4})
        all.push_back(help_station_count(kind));
    all.push_back(help_node_number());
    all.push_back(help_notice_written);
    all.push_back(help_notice_not_written);
    for (const help_word& w : help_words) {
        bool used = false;
        // strchr compares as char, so the cast gives a marker such as 0xFB the same value as the
        // byte in the text.
        for (const char* t : all)
            used = used || std::strchr(t, static_cast<char>(w.marker)) != nullptr;
        EXPECT_TRUE(used) << w.text;
    }
}

// The packed form of word index as a string of one byte, for building test input. The index is not
// checked.
std::string marker(int index)
{
    return std::string(1, static_cast<char>(help_words[index].marker));
}

// What the marker of the same index expands to: the first length characters, so a trailer word
// comes without its blank.
std::string word(int index)
{
    return std::string(help_words[index].text, help_words[index].length);
}

TEST(HelpExpand, ReplacesMarkersAndKeepsEverythingElse)
{
    // Found by its text, so the trailer case below does not depend on the word's place in the
    // table.
    int max = -1;
    for (int i = 0; i < help_word_count; ++i)
        if (std::strcmp(help_words[i].text, "MAXIMUM: ") == 0)
            max = i;
    // An index of -1 would make marker() read in front of help_words.
    ASSERT_GE(max, 0);
    struct expand_case {
        std::string packed;
        std::string expanded;
    };
    // Covers empty input, plain text, a leading newline, two markers side by side and words next
    // to newlines and brackets. Indexes 13 and 14 are the markers 0xFB and 0xFC, which a signed
    // char would hold as negative numbers.
    const expand_case cases[] = {
        {"", ""},
        {"[ESC] leaves", "[ESC] leaves"},
        {"\nrow one\nrow two", "\nrow one\nrow two"},
        {"[" + marker(max) + "] 255", "[MAXIMUM:] 255"},
        {marker(0) + marker(1), word(0) + word(1)},
        {"a" + marker(14) + "b\n" + marker(13) + "[c]", "a" + word(14) + "b\n" + word(13) + "[c]"},
        {"(<YES>, 'x', C:\\KX)", "(<YES>, 'x', C:\\KX)"},
    };
    for (const expand_case& c : cases) {
        char out[256];
        // Filling the buffer first makes EXPECT_STREQ prove that help_expand writes the terminator
        // itself, even for an empty text.
        std::memset(out, 'z', sizeof out);
        unsigned n = help_expand(c.packed.c_str(), out, sizeof out);
        EXPECT_EQ(n, c.expanded.size()) << c.packed;
        EXPECT_STREQ(out, c.expanded.c_str()) << c.packed;
    }
}

TEST(HelpExpand, CutsAtTheBufferSize)
{
    // Cut inside a word as well as between bytes.
    const std::string packed = "ab" + marker(1) + "cd";
    const std::string full = "ab" + word(1) + "cd";
    // Size 1 has room for the terminator alone, 3 for just "ab", full.size() loses only the last
    // 'd', and one more holds everything.
    for (unsigned size : {1u, 2u, 3u, 5u, 8u, static_cast<unsigned>(full.size()),
                          static_cast<unsigned>(full.size() + 1)}) {
        char out[64];
        std::memset(out, 'z', sizeof out);
        unsigned n = help_expand(packed.c_str(), out, size);
        std::string expected = full.substr(0, size - 1);
        EXPECT_EQ(n, expected.size()) << size;
        EXPECT_STREQ(out, expected.c_str()) << size;
        // out[size] is the first byte beyond the room offered. The array of 64 must stay larger
        // than full.size() + 1 for this to be a valid index.
        EXPECT_EQ(out[size], 'z') << "wrote past the buffer, size " << size;
    }
    char untouched = 'z';
    // With size 0 there is no room even for a terminator, so nothing may be written and the count
    // is 0.
    EXPECT_EQ(help_expand(packed.c_str(), &untouched, 0), 0u);
    EXPECT_EQ(untouched, 'z');
}

// A board kind and the station limit its text has to name.
struct station_case {
    int kind;
    const char* maximum;
};

TEST_F(HelpTexts, StationCountTextsFollowTheBoardKind)
{
    constexpr station_case cases[] = {{1, "[MAXIMUM:] 30"}, {2, "[MAXIMUM:] 64"}, {4, "[MAXIMUM:] 30"}};
    // Collects pointers, so the size of 3 asked for below means three separate strings, although
    // kinds 1 and 4 name the same maximum of 30.
    std::set<const char*> distinct;
    for (const station_case& c : cases) {
        const char* text = help_station_count(c.kind);
        distinct.insert(text);
        EXPECT_NE(text, help_text_for(id_lq, help_edition::general)) << c.kind;
        EXPECT_NE(expand(text).find(c.maximum), std::string::npos) << c.kind;
    }
    EXPECT_EQ(distinct.size(), std::size_t{3});
    // Values outside 1, 2 and 4, negative ones included, must give the very text of the id_lq row.
    for (int kind : {0, 3, 8, -1, 16})
        EXPECT_EQ(help_station_count(kind), help_text_for(id_lq, help_edition::general)) << kind;
    EXPECT_NE(expand(help_node_number()).find("[MAXIMUM:] 99  [MINIMUM:] 1"), std::string::npos);
}

TEST(HelpNotices, TellTheOutcomeAndEndWithTheKeyPrompt)
{
    struct notice_case {
        const char* packed;
        const char* must_say;
    };
    const notice_case cases[] = {
        {help_notice_written, "has been updated"},
        {help_notice_written, "rebooted"},
        {help_notice_not_written, "[NOT BEEN] written"},
        {help_notice_not_written, "write-protected diskette"},
        {help_notice_no_copy_place(), "[NOT BEEN] written"},
        {help_notice_no_copy_place(), "neither XDG_STATE_HOME nor HOME names a directory"},
    };
    for (const notice_case& c : cases) {
        std::string text = expand(c.packed);
        // rfind with position 0 can match only at the start, so this asks whether the text begins
        // with the bracketed name.
        EXPECT_EQ(text.rfind("[KXCONFIG.SYS]", 0), 0u) << text;
        EXPECT_NE(text.find(c.must_say), std::string::npos) << text;
        EXPECT_EQ(last_line(text), "Press any key to continue.");
    }
}

// The lock file's notice names it and what it is, as the help window shows it whatever
// the name holds: four rows that fit, no byte that would read as a marker.
TEST(HelpNotices, TheLockFileNoticeNamesItAndFits)
{
    struct lock_case {
        const char* name;
        const char* why;
        const char* row;  // its second row
    };
    // In the second name seven bytes turn into '_': the markers '!', '{', '}' and '~', both
    // brackets and the control byte 0x01. The reason is kept as it is and gets a full stop.
    const lock_case cases[] = {
        {".KXCONFIG.SYS.lock", "is a directory", ".KXCONFIG.SYS.lock, is a directory."},
        {".a!b{c}[d]~\x01.lock", "cannot be used: no locks available",
         ".a_b_c__d___.lock, cannot be used: no locks available."},
    };
    for (const lock_case& c : cases) {
        char text[400];
        help_notice_lock_blocked(text, sizeof text, c.name, c.why);
        std::string shown(text);
        EXPECT_EQ(shown.rfind("[KXCONFIG.SYS] has [NOT BEEN] written: the lock file beside it,\n", 0), 0u) << shown;
        EXPECT_NE(shown.find(std::string("\n") + c.row + "\n"), std::string::npos) << shown;
        EXPECT_EQ(last_line(shown), "Press any key to continue.");
        // Expansion must change nothing, which shows that no marker byte is left in the notice.
        EXPECT_EQ(expand(text), shown) << "a byte was read as a marker";
    }
    char text[400];
    // 206 characters, far more than a row of 77 holds, so here only the number and width of the
    // rows are checked, not the wording.
    std::string long_name = "." + std::string(200, 'K') + ".lock";
    help_notice_lock_blocked(text, sizeof text, long_name.c_str(), "is a directory");
    std::string shown(text);
    int rows = 0;
    // The min turns npos into the text's end, so the last row is counted without a newline behind
    // it. For "a\nb" from takes the values 0, 2 and then 4, which ends the loop after two rows.
    for (std::size_t from = 0; from <= shown.size(); ++rows) {
        std::size_t end = std::min(shown.find('\n', from), shown.size());
        EXPECT_LE(end - from, 77u) << shown;
        from = end + 1;
    }
    EXPECT_EQ(rows, 4) << shown;
}

// The notice of a file that a link keeps out of reach: the DOS path and what was not
// done in its first row, the reason after it, at most four rows that fit the window
// whatever the paths hold, the last the key prompt.
TEST(HelpNotices, TheLinkNoticeNamesThePathAndTheLinkAndFits)
{
    struct link_case {
        link_notice which;
        const char* dos_path;
        std::string why;
        const char* shown;  // the rows joined by blanks, the key prompt left out; nullptr: cut
    };
    const std::string out = "it is a link out of drive C: to /srv/out/T.SYS; to allow it, map /srv/out as a drive of "
                            "its own, or as drive C: itself";
    // 301 characters without a blank: more than the 3 x 77 = 231 that fit above the key prompt,
    // and with no blank to break a row at.
    const std::string long_path = "/" + std::string(300, 'p');
    // Each link_notice value is met at least once, and its wording has to follow: written, read or
    // saved. In the fourth case the brackets and braces of "/[x]{y}" become '_', giving "/_x__y_".
    const link_case cases[] = {
        {link_notice::config_not_written, "C:\\KX\\KXCONFIG.SYS", out,
         "[C:\\KX\\KXCONFIG.SYS] has [NOT BEEN] written: it is a link out of drive C: to /srv/out/T.SYS; to allow "
         "it, map /srv/out as a drive of its own, or as drive C: itself."},
        {link_notice::config_not_read, "C:\\NET\\KXCONFIG.SYS", "the link C:\\NET leads out",
         "[C:\\NET\\KXCONFIG.SYS] has [NOT BEEN] read: the link C:\\NET leads out."},
        {link_notice::table_not_saved, "C:\\KX\\ADAPTER0.DAT", "it is a link (to LOOP) in a loop",
         "[C:\\KX\\ADAPTER0.DAT] has [NOT BEEN] saved: it is a link (to LOOP) in a loop."},
        {link_notice::table_not_read, "C:\\KX\\ADAPTER1.DAT", "the link C:\\KX leads out of drive C: to /[x]{y}",
         "[C:\\KX\\ADAPTER1.DAT] has [NOT BEEN] read: the link C:\\KX leads out of drive C: to /_x__y_."},
        {link_notice::config_not_written, "C:\\KX\\KXCONFIG.SYS", "it is a link out of drive C: to " + long_path,
         nullptr},
    };
    for (const link_case& c : cases) {
        SCOPED_TRACE(c.dos_path);
        char text[600];
        help_notice_link_refused(text, sizeof text, c.which, c.dos_path, c.why.c_str());
        std::string shown(text);
        EXPECT_EQ(expand(text), shown) << "a byte was read as a marker";
        EXPECT_EQ(last_line(shown), "Press any key to continue.");
        std::vector<std::string> rows;
        for (std::size_t from = 0; from <= shown.size();) {
            std::size_t end = std::min(shown.find('\n', from), shown.size());
            rows.push_back(shown.substr(from, end - from));
            EXPECT_LE(rows.back().size(), 77u) << shown;
            from = end + 1;
        }
        EXPECT_LE(rows.size(), 4u) << shown;
        // Takes off the key prompt, already checked above. The loop ran at least once even for an
        // empty text, so there is a row to remove.
        rows.pop_back();
        // Joining the rows with blanks undoes the wrapping, so the expected texts do not depend on
        // where a row was broken.
        std::string joined;
        for (const std::string& row : rows)
            joined += (joined.empty() ? "" : " ") + row;
        if (c.shown) {
            EXPECT_EQ(joined, c.shown);
        } else {
            // A reason that is too long has to use all three rows above the prompt and end in
            // "..." to show the cut.
            EXPECT_EQ(rows.size(), 3u);
            EXPECT_EQ(joined.substr(joined.size() - 3), "...") << joined;
        }
    }
}

}  // namespace
