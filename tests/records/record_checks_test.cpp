// The forms' checks without a screen: what each takes, what it refuses, and which
// refusals the editor says in words, on real files in a temporary drive.
#include "records/record_checks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/dos_file.h"
#include "records/record_column.h"
#include "records/share_record.h"
#include "records/use_record.h"
#include "records/user_record.h"
#include "tests/records/share_fixture.h"
#include "tests/records/use_fixture.h"
#include "tests/support/temp_drive.h"

namespace {

using namespace records;

struct verdict_case {
    const char* text;
    bool accepted;
    bool said;
    const char* reason;  // "" when accepted
};

template <typename Check>
void expect_verdicts(Check check, std::initializer_list<verdict_case> cases)
{
    for (const verdict_case& c : cases) {
        check_result r = check(c.text);
        EXPECT_EQ(r.accepted, c.accepted) << '"' << c.text << '"';
        EXPECT_EQ(r.said, c.said) << '"' << c.text << '"';
        EXPECT_STREQ(r.reason, c.reason) << '"' << c.text << '"';
    }
}

TEST(RecordChecks, BlankLengthAndDevice)
{
    expect_verdicts(not_blank_check, {{"X", true, false, ""}, {"  ", false, false, "not blank"},
                                      {"", false, false, "not blank"}});
    expect_verdicts([](const char* t) { return field_fits_check(user_security_level, t); },
                    {{"12", true, false, ""}, {"12    ", true, false, ""}, {"", true, false, ""},
                     {"123", false, false, "at most 2 characters"}});
    expect_verdicts(security_level_check, {{"07", true, false, ""}, {"007", false, false, "at most 2 characters"}});
    const char* device_words = "A: to Z:, PRN, LPT1, LPT2 or LPT3";
    expect_verdicts(use_device_check, {{"K:  ", true, false, ""}, {"PRN", true, false, ""},
                                       {"LPT3", true, false, ""}, {"COM1", false, false, device_words},
                                       {"k:", false, false, device_words}, {"", false, false, device_words}});
}

TEST(RecordChecks, ChoicesAreTheStoredValuesWithoutTheirPadding)
{
    auto rights = [](const char* t) { return choice_check(share_rights_choices, t); };
    const char* words = "RWC, RW, R or W";
    expect_verdicts(rights, {{"RWC", true, false, ""}, {"RW", true, false, ""}, {"RW ", true, false, ""},
                             {"R", true, false, ""}, {"W  ", true, false, ""}, {"rw", false, false, words},
                             {"WR", false, false, words}, {"RWCX", false, false, words},
                             {"", false, false, words}, {"   ", false, false, words}});
    auto header = [](const char* t) { return choice_check(share_header_choices, t); };
    expect_verdicts(header, {{"BANNER", true, false, ""}, {"FF", true, false, ""},
                             {"BANNERX", false, false, "NONE, FF or BANNER"}});
    auto trailer = [](const char* t) { return choice_check(share_trailer_choices, t); };
    expect_verdicts(trailer, {{"NONE", true, false, ""}, {"FF    ", true, false, ""},
                              {"BANNER", false, false, "NONE or FF"}});
}

TEST(RecordChecks, ASharePathIsADeviceOrAnExistingDirectory)
{
    kxtest::temp_drive drive;
    std::filesystem::create_directories(drive.host("APPS/BIN"));
    const std::string too_long = "C:\\" + std::string(45, 'A');
    const char* missing = "Given Dos name does not exist. Select another";
    expect_verdicts(share_path_check,
                    {{"C:\\APPS\\BIN   ", true, false, ""}, {"C:\\", true, false, ""},
                     {"c:\\apps", true, false, ""}, {"LPT1", true, false, ""}, {"com2:", true, false, ""},
                     {"C:\\NONE", false, true, missing}, {"Q:\\", false, true, missing},
                     {"PRN", false, true, missing}, {"   ", false, false, "not blank"},
                     {too_long.c_str(), false, false, "at most 47 characters"}});
}

// Short names and user ids, each unique among the records of its file that are not
// deleted, the one being changed aside; only that refusal is said in words.
TEST(RecordChecks, ShortNamesAndUserIdsInUse)
{
    kxtest::temp_drive drive;
    auto share = [](uint16_t status, const char* name) {
        kxtest::share_values s;
        s.status = status;
        s.name = name;
        s.path = "C:\\";
        return kxtest::share_bytes(s);
    };
    kxtest::write_file(drive.host("KXSHARES.SYS"),
                       kxtest::share_header() + share(0, "APPS") + share(0xFFFF, "OLD") + share(7, "ODD"));
    kxtest::write_file(drive.host("KXUSERS.SYS"),
                       kxtest::file_of({kxtest::header_bytes(96, 32), kxtest::user_bytes("JOHN", "John", "PW", ""),
                                        kxtest::user_bytes("GONE", "Gone", "X", "", "", 0xFFFF)}));
    int shares = -1, users = -1;
    ASSERT_EQ(platform::dos_open("C:\\KXSHARES.SYS", platform::dos_read_only, &shares), platform::dos_ok);
    ASSERT_EQ(platform::dos_open("C:\\KXUSERS.SYS", platform::dos_read_only, &users), platform::dos_ok);
    const char* name_used = "Short name is already in use. Select another";
    const char* id_used = "User Id is already in use. Select another";
    const struct {
        bool share;
        const char* text;
        int32_t except;
        bool accepted;
        bool said;
        const char* reason;
    } cases[] = {
        {true, "APPS", -1, false, true, name_used},  {true, "APPS  ", -1, false, true, name_used},
        {true, "APPS", 167, true, false, ""},        {true, "ODD", -1, false, true, name_used},
        {true, "OLD", -1, true, false, ""},          {true, "apps", -1, true, false, ""},
        {true, "  ", -1, false, false, "not blank"},
        {true, "SIXTEENCHARSLONG", -1, false, false, "at most 15 characters"},
        {false, "JOHN", -1, false, true, id_used},   {false, "JOHN", 96, true, false, ""},
        {false, "GONE", -1, true, false, ""},        {false, "", -1, false, false, "not blank"},
    };
    for (const auto& c : cases) {
        check_result r = c.share ? share_name_check(shares, c.text, c.except) : user_id_check(users, c.text, c.except);
        EXPECT_EQ(r.accepted, c.accepted) << c.text << " " << c.except;
        EXPECT_EQ(r.said, c.said) << c.text << " " << c.except;
        EXPECT_STREQ(r.reason, c.reason) << c.text << " " << c.except;
    }
    platform::dos_close(shares);
    platform::dos_close(users);
}

// A column's check is its field's width first, then its rule.
TEST(RecordChecks, ColumnsCheckTheWidthThenTheirRule)
{
    const struct {
        const record_column& column;
        const char* text;
        const char* reason;  // "" when accepted
    } cases[] = {
        {share_column::print_header, "BANNER", ""},
        {share_column::print_header, "BANNERX", "at most 6 characters"},
        {share_column::print_header, "FFX", "NONE, FF or BANNER"},
        {share_column::tab_expansion, "", ""},
        {share_column::tab_expansion, "123", "at most 2 characters"},
        {user_column::password, "  ", "not blank"},
        {user_column::security_level, "", ""},
        {use_column::device, "LPT2", ""},
        {use_column::device, "LPT22", "A: to Z:, PRN, LPT1, LPT2 or LPT3"},
        {use_column::netserver, "", "not blank"},
    };
    for (const auto& c : cases) {
        check_result r = column_value_check(c.column, c.text);
        EXPECT_EQ(r.accepted, c.reason[0] == '\0') << c.column.name << " \"" << c.text << '"';
        EXPECT_STREQ(r.reason, c.reason) << c.column.name << " \"" << c.text << '"';
    }
}

TEST(RecordChecks, DataSetNamesRefusedInTwoLines)
{
    char name[data_set_name_size] = "";
    int taken = -1;
    check_result r = data_set_name_check("john    ", name, &taken);
    EXPECT_TRUE(r.accepted);
    EXPECT_EQ(taken, data_set_name_ok);
    EXPECT_STREQ(name, "JOHN");

    r = data_set_name_check("con", name, &taken);
    EXPECT_FALSE(r.accepted);
    EXPECT_TRUE(r.said);
    EXPECT_EQ(taken, data_set_name_device);
    EXPECT_STREQ(r.reason, "CON is a DOS device name, which no file or directory can have");
    EXPECT_STREQ(r.more, "Choose another data set name");

    for (const char* entry : {"A.B", "        ", "ABCDEFGHI"}) {
        r = data_set_name_check(entry, name);
        EXPECT_FALSE(r.accepted) << entry;
        EXPECT_TRUE(r.said) << entry;
        EXPECT_STREQ(r.reason, "A data set name is 1 to 8 characters, without blanks or dots,") << entry;
        EXPECT_STREQ(r.more, "and without any of these: \"*+,/:;<=>?[\\]|") << entry;
    }
}

}  // namespace
