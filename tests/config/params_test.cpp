#include "config/params.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "config/checks.h"

namespace {

using namespace config;

class Params : public ::testing::Test {
protected:
    void SetUp() override
    {
        config_model_reset();
        config_set_defaults("NO");
    }
};

TEST_F(Params, TableHoldsTheRowsInFileOrder)
{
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
    for (const auto& r : rows) {
        EXPECT_STREQ(config_table[r.index].keyword, r.keyword) << r.index;
        EXPECT_EQ(config_table[r.index].identifier, r.id) << r.index;
    }
}

TEST_F(Params, DefaultsArePadded)
{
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
        EXPECT_EQ(std::strlen(row->value), row->width - 1u) << row->identifier;
    }
}

TEST_F(Params, KeepOnlyRepadsAndUnmanagedRowsStayAlone)
{
    std::strcpy(model.board0.sessions, "8");
    std::strcpy(model.name_display, "SRV");
    config_set_defaults("YES");
    EXPECT_STREQ(model.board0.sessions, "8  ");
    EXPECT_STREQ(model.name_display, "SRV");
    for (uint16_t id : {id_gn, id_config, id_tsa, id_fcb, id_lpt, id_obr, id_otu, id_sv})
        EXPECT_EQ(config_row(id)->width, 0) << id;
}

TEST_F(Params, NlkAndLShareOneBuffer)
{
    EXPECT_EQ(config_row(id_nlk)->value, config_row(id_l)->value);
    std::strcpy(config_row(id_l)->value, "99 ");
    EXPECT_STREQ(config_row(id_nlk)->value, "99 ");
    EXPECT_EQ(config_row_for_value(model.nlk)->identifier, id_nlk);
}

TEST_F(Params, BoardRecordsCopyAsUnits)
{
    EXPECT_EQ(sizeof(board_record), 104u);
    std::strcpy(model.board1.type, "PT-ARC   ");
    std::strcpy(model.board1.station_string, "AAA");
    model.work = model.board1;
    EXPECT_STREQ(model.work.type, "PT-ARC   ");
    EXPECT_STREQ(config_row(id_work_ls)->value, "AAA");
    EXPECT_EQ(config_row(id_work_brd)->width, config_row(id_brd)->width);
}

TEST(BoardKind, PrefixesIgnoreCase)
{
    struct { const char* type; int kind; } cases[] = {
        {"ADC      ", 1}, {"adc", 1}, {"K-SLAVE  ", 2}, {"K-SLAV", 0}, {"CUBIX    ", 4},
        {"Pt-Arc   ", 8}, {"PT-AR", 0}, {"ARCNET   ", 0}, {"", 0}, {"3COM     ", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(board_kind(c.type), c.kind) << c.type;
}

TEST(Checks, Range)
{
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
    char four[] = "4";
    EXPECT_EQ(check_range_4_255(four), 0);
    EXPECT_EQ(check_range_5_40(four), 1);
}

TEST(Checks, YesNoNodeDigitsPrinterInterrupt)
{
    struct { const char* text; int result; const char* after; } yes_no[] = {
        {"Y  ", 0, "YES"}, {"NOPE", 0, "NO"}, {"yes", 1, "yes"}, {"   ", 1, "   "}, {"", 1, ""},
    };
    for (const auto& c : yes_no) {
        char buf[8];
        std::strcpy(buf, c.text);
        EXPECT_EQ(check_yes_no(buf), c.result) << c.text;
        EXPECT_STREQ(buf, c.after);
    }
    struct { const char* text; int node, printer; } cases[] = {
        {"123456", 0, 0}, {"6  ", 0, 0}, {"7", 1, 0}, {"0", 1, 1}, {"  ", 1, 1}, {"1 2", 1, 0},
        {"N", 1, 0}, {"P", 1, 0}, {"p", 1, 1}, {"8", 1, 1},
    };
    for (const auto& c : cases) {
        char buf[8];
        std::strcpy(buf, c.text);
        EXPECT_EQ(check_node_digits(buf), c.node) << c.text;
        EXPECT_EQ(check_printer_interrupt(buf), c.printer) << c.text;
    }
}

}  // namespace
