#include "config/reader.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "config/params.h"
#include "platform/fault.h"
#include "tests/support/temp_drive.h"

namespace {

using namespace config;

std::string value(uint16_t id)
{
    return config_row(id)->value;
}

class Reader : public ::testing::Test {
protected:
    void SetUp() override
    {
        config_model_reset();
        config_set_defaults("NO");
    }
    int16_t read_text(const std::string& bytes)
    {
        kxtest::write_file(drive.host("KXCONFIG.SYS"), bytes);
        return config_read("C:\\KXCONFIG.SYS");
    }
    kxtest::temp_drive drive;
};

// One file line and what the model holds after reading it alone.
struct line_case {
    const char* line;
    uint16_t id;  // 0: the machine type, 1: the machine name
    const char* expected;
};

std::string model_value(uint16_t id)
{
    if (id == 0)
        return model.machine_type;
    if (id == 1)
        return model.machine_name;
    return value(id);
}

TEST_F(Reader, LinesSetTheirRows)
{
    const line_case cases[] = {
        {" /SES:8                  ;Max number of sessions", id_ses, "8"},
        {";/SES:8                  ;Max number of sessions", id_ses, "4  "},
        {" / SES : 8", id_ses, "8"},
        {"      /SES:9", id_ses, "9"},
        {"\t/SES:9", id_ses, "4  "},  // only the blank counts as leading space
        {" /SSV:D:\\SEC", id_ssv, "D:\\SEC"},
        {" /SSV:D:\\SEC", id_secure, "NO "},
        {" /NCD", id_ncd, "NO"},
        {" /NRV", id_nrv, "YES"},
        {" /NRV:NO", id_nrv, "YES"},  // a flag line's value is not used
        {" /NOTE:3", id_note, "BEEP ONLY          "},
        {" /NOTE:1", id_note, "SHOW ONE LINE      "},
        {" /NOTE:2 ;x", id_note, "SHOW ENTIRE MESSAGE"},
        {" /TSA:12,6,41", id_tsa_key_poll, "41"},
        {" /TSA:12", id_tsa_server, "5  "},  // pieces the value lacks stay
        {" /TSA:1,2,3,4", id_tsa_key_poll, "3,4"},  // the last piece takes the rest
        {" /FCB:20,9", id_fcb_dirs, "9"},
        {" /OBR:7,4000,21,9,10", id_obr_5, "10"},
        {" /OBR:7,4000,21,9,10", id_obr_2, "4000"},
        {" /OTU:1,2,3,4,5", id_otu_1, "1"},
        {" /CONFIG:WS", 0, "WS"},
        {" /CONFIG:ws", 0, "  "},
        {" /CONFIG:NSX", 0, "  "},
        {" /NAME:?", 1, ""},
        {" /NAME:ABCDEFGHIJKLMNOPQRST", 1, "ABCDEFGHIJKLMNO"},
        {" /APN:123", id_apn_string, "123"},
        {" /APN:123", id_apn, "YES"},
        {" /XMEM:/X=1", id_xmem_string, "/X=1"},
        {" /BSV:1", id_bsv_card, "1"},
        {" /MSV:D:\\MAIL", id_msv_dir, "D:\\MAIL"},
        {" /MSV:D:\\MAIL", id_msv, "YES"},
        {" /LPT:7P3", id_lpt2, "P"},
        {" /LPT:7P3", id_com1, "N"},  // devices past a short value: no printer
        {" /LPT1:=5", id_lpt1, "5"},   // the first character of the value is dropped
        {" /L:100", id_nlk, "100"},
        {" /SYS:C:\\NET:X", id_sys, "C:\\NET:X"},  // further colons stay in the value
        {" /BRD:ABCDEFGHIJKLMNOP", id_brd, "ABCDEFGHI"},  // cut to the buffer
        {" /sys:D:\\", id_sys, "C:\\KX                           "},  // keywords are exact
        {" /:5", id_ses, "4  "},
        {" /", id_ses, "4  "},
        {" /XYZ:1", id_ses, "4  "},
    };
    for (const line_case& c : cases) {
        SetUp();
        ASSERT_EQ(read_text(std::string(c.line) + "\r\n"), 0);
        EXPECT_EQ(model_value(c.id), c.expected) << "line: [" << c.line << "]";
    }
}

TEST_F(Reader, DirectoriesAreDerivedFromSys)
{
    ASSERT_EQ(read_text(" /SYS:D:\\NET\r\n"), 0);
    EXPECT_EQ(value(id_msv_dir), "D:\\NET\\KXMAIL" + std::string(42 - 13, ' '));
    EXPECT_EQ(value(id_ssv), "D:\\NET\\KXUSERS" + std::string(42 - 14, ' '));

    // An SSV line wins, wherever the SYS line stands.
    SetUp();
    ASSERT_EQ(read_text(" /SSV:E:\\SEC\r\n /SYS:D:\\NET\r\n"), 0);
    EXPECT_EQ(value(id_ssv), "E:\\SEC");
    EXPECT_EQ(value(id_msv_dir), "D:\\NET\\KXMAIL" + std::string(42 - 13, ' '));
}

TEST_F(Reader, BadInputNeverBreaksTheReader)
{
    struct { const char* what; std::string bytes; uint16_t id; std::string expected; } cases[] = {
        {"empty file", "", id_ses, "4  "},
        {"no final newline", " /SES:8", id_ses, "8"},
        {"LF only", " /SES:8\n /FIL:30\n", id_fil, "30"},
        {"NUL ends the line", std::string(" /SES:8\0 /FIL:30\r\n", 18), id_fil, "20 "},
        {"NUL keeps the start", std::string(" /SES:8\0 /FIL:30\r\n", 18), id_ses, "8"},
        {"0x1A is a byte", " /SES:8\x1A\r\n /FIL:30\r\n", id_fil, "30"},
        {"0x1A in a value", " /SES:8\x1A\r\n", id_ses, "8\x1A"},
        {"bytes above 0x7F", " /LS:\x81\xFF\r\n", id_ls, "\x81\xFF"},
        // A long line is read in pieces; the piece after 127 characters is a line too.
        {"long line", " /LS:" + std::string(122, 'A') + " /FIL:30\r\n", id_fil, "30"},
        {"long value cut", " /LS:" + std::string(100, 'B') + "\r\n", id_ls, std::string(64, 'B')},
        {"long comment", " /SES:8 ;" + std::string(300, 'x') + "\r\n", id_ses, "8"},
        {"CR alone", " /SES:8\r /FIL:30\r\n", id_ses, "8\r/"},
    };
    for (const auto& c : cases) {
        SetUp();
        ASSERT_EQ(read_text(c.bytes), 0) << c.what;
        std::string got = model_value(c.id);
        if (c.id == id_ls && c.expected.size() == 64)
            EXPECT_EQ(got, c.expected) << c.what;
        else
            EXPECT_EQ(got.substr(0, c.expected.size()), c.expected) << c.what;
    }
}

TEST_F(Reader, UnreadableFileLeavesTheModel)
{
    std::strcpy(model.machine_name, "KEEP");
    EXPECT_EQ(config_read("C:\\MISSING.SYS"), -1);
    EXPECT_EQ(config_read("C:\\NODIR\\KXCONFIG.SYS"), -1);
    ASSERT_EQ(mkdir(drive.host("ADIR").c_str(), 0755), 0);
    EXPECT_EQ(config_read("C:\\ADIR"), -1);
    EXPECT_EQ(config_read("Q:\\KXCONFIG.SYS"), -1);
    EXPECT_STREQ(model.machine_name, "KEEP");
    // The directories are not derived either.
    EXPECT_EQ(value(id_ssv), "C:\\KX\\KXUSERS" + std::string(42 - 13, ' '));

    // A file that cannot be opened (no read permission; root reads anything, so the
    // refusal comes through the fault seam).
    kxtest::write_file(drive.host("KXCONFIG.SYS"), " /NAME:OTHER\r\n");
    int refused = 0;
    for (long n = 1; n < 50; ++n) {
        platform::fault_reset();
        platform::fault_fail_at(n, EACCES);
        if (config_read("C:\\KXCONFIG.SYS") != -1)
            break;  // the failure came after the open
        ++refused;
        EXPECT_STREQ(model.machine_name, "KEEP") << "step " << n;
    }
    EXPECT_GT(refused, 0);
    platform::fault_reset();
}

TEST_F(Reader, NamesMatchWithoutRegardToCase)
{
    kxtest::write_file(drive.host("kxconfig.sys"), " /SES:12\r\n");
    EXPECT_EQ(config_read("C:\\KXCONFIG.SYS"), 0);
    EXPECT_EQ(value(id_ses), "12");
}

// The configuration lines a read counts: option lines of a parameter, and nothing else.
TEST_F(Reader, CountsTheConfigurationLinesItRead)
{
    struct { const char* what; std::string bytes; int options; } cases[] = {
        {"an empty file", "", 0},
        {"comments and text", ";/SES:8\r\nSES:8\r\n;GN General\r\nsome words\r\n", 0},
        {"options of no parameter", " /FOO:1\r\n /:2\r\n /\r\n", 0},
        {"binary bytes", std::string("\0\x01/\xFF\x00\x7F", 6) + "/ZZZ\n", 0},
        {"parameters", ";a comment\r\n /SES:8 ;sessions\r\n / NRV\r\n /FOO:1\r\n /LPT:NNNNN\r\n", 3},
        {"a flag without its line end", " /BW80", 1},
    };
    for (const auto& c : cases) {
        kxtest::write_file(drive.host("KXCONFIG.SYS"), c.bytes);
        int options = -1;
        ASSERT_EQ(config_read("C:\\KXCONFIG.SYS", &options), 0) << c.what;
        EXPECT_EQ(options, c.options) << c.what;
    }
}

}  // namespace
