// Data set names and new data set files on a temporary drive.
#include "records/use_data_set.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/dos_file.h"
#include "platform/fault.h"
#include "tests/support/child.h"
#include "tests/support/temp_drive.h"

namespace {

using namespace records;

TEST(DataSetName, FileNamesOnlyTrimmedAndUpperCased)
{
    struct name_case {
        const char* entry;
        int want;
        const char* name;
    };
    const name_case cases[] = {
        {"JOHN    ", data_set_name_ok, "JOHN"},    {"john", data_set_name_ok, "JOHN"},
        {"ABCDEFGH", data_set_name_ok, "ABCDEFGH"}, {"J_1-X", data_set_name_ok, "J_1-X"},
        {"        ", data_set_name_blank, ""},     {"", data_set_name_blank, ""},
        {"..      ", data_set_name_bad, ""},       {"A.B     ", data_set_name_bad, ""},
        {"A/B     ", data_set_name_bad, ""},       {"..\\X    ", data_set_name_bad, ""},
        {"\\ETC    ", data_set_name_bad, ""},      {"C:X     ", data_set_name_bad, ""},
        {"A\tB     ", data_set_name_bad, ""},      {" JOHN   ", data_set_name_bad, ""},
        {"JO HN   ", data_set_name_bad, ""},       {"*       ", data_set_name_bad, ""},
        {"ABCDEFGHI", data_set_name_bad, ""},
        // names DOS keeps for its devices, in any case; only a longer name is free
        {"CON     ", data_set_name_device, "CON"},   {"nul", data_set_name_device, "NUL"},
        {"Aux", data_set_name_device, "AUX"},        {"prn", data_set_name_device, "PRN"},
        {"LPT1", data_set_name_device, "LPT1"},      {"com1", data_set_name_device, "COM1"},
        {"COM4", data_set_name_device, "COM4"},      {"LPT3", data_set_name_device, "LPT3"},
        {"CONSOLE", data_set_name_ok, "CONSOLE"},    {"LPT4", data_set_name_ok, "LPT4"},
    };
    for (const name_case& c : cases) {
        char name[data_set_name_size] = "KEPT";
        EXPECT_EQ(data_set_name_take(c.entry, name), c.want) << '"' << c.entry << '"';
        bool named = c.want == data_set_name_ok || c.want == data_set_name_device;
        EXPECT_STREQ(name, named ? c.name : "KEPT") << '"' << c.entry << '"';
    }
}

class DataSetFile : public ::testing::Test {
protected:
    kxtest::temp_drive drive;
};

TEST_F(DataSetFile, NewFileHoldsRecordZeroAndATakenNameIsLeftAlone)
{
    int h = -1;
    ASSERT_EQ(data_set_create("JOHN.USR", &h), platform::dos_ok);
    EXPECT_EQ(platform::dos_close(h), platform::dos_ok);
    EXPECT_EQ(kxtest::read_file(drive.host("JOHN.USR")), std::string(80, '\0'));

    kxtest::write_file(drive.host("mary.usr"), "someone's records");
    // The name on disk differs only in case and must still count as taken. Otherwise a second file
    // would appear beside it, which the last check rules out.
    EXPECT_EQ(data_set_create("MARY.USR", &h), platform::dos_file_exists);
    EXPECT_EQ(kxtest::read_file(drive.host("mary.usr")), "someone's records");
    EXPECT_FALSE(std::filesystem::exists(drive.host("MARY.USR")));
}

TEST_F(DataSetFile, AFailedHeaderLeavesNoFile)
{
    // Record 0 is 80 bytes long, so a limit of 40 makes its write fail partway. The lambda gives 0
    // when the create reports a failure.
    int code = kxtest::run_with_file_limit(40, [] {
        int h = -1;
        return data_set_create("JOHN.USR", &h) == platform::dos_ok ? 1 : 0;
    });
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(std::filesystem::exists(drive.host("JOHN.USR")));
    // Counting the entries also catches a leftover under another name, such as a lock file.
    EXPECT_EQ(drive.entry_count(), 0u);
}

TEST_F(DataSetFile, DyingWhileItIsMadeLeavesNoEmptyFile)
{
    platform::fault_reset();
    int h = -1;
    ASSERT_EQ(data_set_create("JOHN.USR", &h), platform::dos_ok);
    // An undisturbed create tells how many fault points there are. The loop then ends a child at
    // each of them in turn.
    long steps = platform::fault_steps();
    platform::dos_close(h);
    for (long n = 1; n <= steps; ++n) {
        // Each round needs the name free, or the create would stop at dos_file_exists before
        // reaching step n.
        std::filesystem::remove(drive.host("JOHN.USR"));
        std::filesystem::remove(drive.host(".JOHN.USR.lock"));  // a crashed save's
        int code = kxtest::run_in_child([n] {
            platform::fault_reset();
            platform::fault_exit_at(n, 7);
            int made = -1;
            data_set_create("JOHN.USR", &made);
            return 0;
        });
        // Exit code 7 proves that step n was reached, since a child that finishes the create
        // returns 0.
        EXPECT_EQ(code, 7) << "step " << n;
        if (std::filesystem::exists(drive.host("JOHN.USR"))) {
            EXPECT_EQ(kxtest::read_file(drive.host("JOHN.USR")), std::string(80, '\0')) << "step " << n;
        }
    }
}

}  // namespace
