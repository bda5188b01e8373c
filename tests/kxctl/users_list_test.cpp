// kxctl users list and uses list against the real binary, on files made byte by byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/records/use_fixture.h"
#include "tests/support/run_program.h"
#include "tests/support/sparse_file.h"
#include "tests/support/temp_drive.h"

namespace {

using namespace kxtest;

// Runs the kxctl program on record files built in a temporary drive and compares its exit code,
// output and error text. SetUp writes a users file and a use file before each test, mixing records
// that must be listed with ones that must be passed over. Each test then calls kxctl() and may
// write further files first; gtest builds a new fixture per test, so no change carries over.
class KxctlRecords : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(drive.host("KX/KXUSERS"));
        std::string john = user_bytes("JOHN", "John Smith", "SECRET1", "JOHN", "", 0);
        john[2] = 0x5A;  // bytes of the network software, not shown
        // The header counts as record 0, so JOHN is 1, OLD 2, ODD 3 and MARY 4. The last argument
        // decides the listing: 0 is shown, while 0xFFFF and 7 are both left out.
        write_file(drive.host("KX/KXUSERS/KXUSERS.SYS"),
                   file_of({header_bytes(96, 32), john, user_bytes("OLD", "Gone", "X", "", "", 0xFFFF),
                            user_bytes("ODD", "Foreign", "X", "", "", 7),
                            user_bytes("MARY", "Mary \"Q\" Jones", "", "", "09", 0)}));
        // L: takes number 2 and is passed over, so the later entries must still appear as 3, 4 and
        // 5.
        write_file(drive.host("KX/JOHN.USR"),
                   file_of({header_bytes(80), use_bytes("K:", "HOST", "DOS_DIR", "PW"),
                            use_bytes("L:", "HOST", "GONE", "", 0xFFFF), drive_bytes("K"),
                            use_bytes("LPT1", "PRINTS", "LASER", ""), batch_bytes("START.BAT")}));
    }
    run_result kxctl(std::vector<std::string> args)
    {
        // Maps C: to the drive's host root, so C:\KX\JOHN.USR and drive.host("KX/JOHN.USR") reach
        // the same file.
        return run_program("kxctl", args, {"KX_DRIVES=C=" + drive.root()});
    }
    temp_drive drive;
};

TEST_F(KxctlRecords, UsersInTextAndJsonWithoutPasswords)
{
    auto text = kxctl({"users", "list", "C:\\KX\\KXUSERS"});
    ASSERT_EQ(text.exit_code, 0) << text.err;
    // An empty field keeps its tab: JOHN has no security level and MARY no use file, hence the
    // doubled tabs.
    EXPECT_EQ(text.out, "JOHN\tJohn Smith\tJOHN\t\tYES\n"
                        "MARY\tMary \"Q\" Jones\t\t09\tNO\n");
    auto json = kxctl({"users", "list", drive.host("KX/KXUSERS"), "--json"});  // a host directory
    ASSERT_EQ(json.exit_code, 0) << json.err;
    // Quotes in MARY's name are escaped here but printed bare in the text form.
    EXPECT_EQ(json.out,
              "[\n"
              "  {\"record\": 1, \"user_id\": \"JOHN\", \"user_name\": \"John Smith\", \"use_file\": \"JOHN\", "
              "\"security_level\": \"\", \"password\": true},\n"
              "  {\"record\": 4, \"user_id\": \"MARY\", \"user_name\": \"Mary \\\"Q\\\" Jones\", \"use_file\": \"\", "
              "\"security_level\": \"09\", \"password\": false}\n"
              "]\n");
    for (const auto* out : {&text.out, &json.out}) {
        EXPECT_EQ(out->find("SECRET1"), std::string::npos);
        EXPECT_EQ(out->find("MARZIPAN"), std::string::npos);
    }
}

TEST_F(KxctlRecords, UsesInTextAndJsonWithoutPasswords)
{
    // The file was written as JOHN.USR, so this also needs DOS names to match regardless of case.
    auto text = kxctl({"uses", "list", "C:\\KX\\john.usr"});
    ASSERT_EQ(text.exit_code, 0) << text.err;
    EXPECT_EQ(text.out, "use\tK:\tHOST\tDOS_DIR\tYES\n"
                        "drive\tK\n"
                        "use\tLPT1\tPRINTS\tLASER\tNO\n"
                        "batch\tSTART.BAT\n");
    auto json = kxctl({"uses", "list", drive.host("KX/JOHN.USR"), "--json"});
    ASSERT_EQ(json.exit_code, 0) << json.err;
    EXPECT_EQ(json.out,
              "[\n"
              "  {\"record\": 1, \"kind\": \"use\", \"device\": \"K:\", \"netserver\": \"HOST\", "
              "\"short_name\": \"DOS_DIR\", \"password\": true},\n"
              "  {\"record\": 3, \"kind\": \"drive\", \"drive\": \"K\"},\n"
              "  {\"record\": 4, \"kind\": \"use\", \"device\": \"LPT1\", \"netserver\": \"PRINTS\", "
              "\"short_name\": \"LASER\", \"password\": false},\n"
              "  {\"record\": 5, \"kind\": \"batch\", \"batch_file\": \"START.BAT\"}\n"
              "]\n");
    // The search is case-sensitive, so the "password" keys do not trip it.
    EXPECT_EQ(json.out.find("PW"), std::string::npos);

    // A file with only a header is valid and lists nothing: success and an empty array, not an
    // error.
    write_file(drive.host("KX/EMPTY.USR"), header_bytes(80));
    auto empty = kxctl({"uses", "list", "C:\\KX\\EMPTY.USR", "--json"});
    EXPECT_EQ(empty.exit_code, 0);
    EXPECT_EQ(empty.out, "[]\n");
}

TEST_F(KxctlRecords, UsageAndMissingFiles)
{
    // Exit code 2 means a wrong command line, 1 a file that could not be read. The --xml case
    // names an existing file, so only the option can fail it.
    struct { std::vector<std::string> args; int code; const char* says; } cases[] = {
        {{"users"}, 2, "users needs list"},
        {{"users", "show", "C:\\KX"}, 2, "unknown users command: show (users takes list, add, set or delete)"},
        {{"uses", "list"}, 2, "uses list needs FILE"},
        {{"uses", "list", "C:\\KX\\JOHN.USR", "--xml"}, 2, "unknown option --xml"},
        {{"uses", "list", "--json", "C:\\KX\\NONE.USR"}, 1, "cannot read C:\\KX\\NONE.USR"},
        {{"users", "list", "C:\\KX"}, 1, "cannot read C:\\KX\\KXUSERS.SYS: no such file or directory"},
        {{"uses", "list", "C:\\KX\\NONE.USR"}, 1, "cannot read C:\\KX\\NONE.USR"},
    };
    for (const auto& c : cases) {
        auto r = kxctl(c.args);
        EXPECT_EQ(r.exit_code, c.code) << c.args.back();
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}

// A file longer than DOS can address is refused by every listing, not read into
// positions that overflow.
TEST_F(KxctlRecords, AFileLongerThanDosCanAddressIsRefused)
{
    struct large_case {
        std::vector<std::string> args;
        const char* host;  // the file, below the drive
        int length;
    };
    const large_case cases[] = {
        {{"shares", "list", "C:\\KX", "--json"}, "KX/KXSHARES.SYS", 167},
        {{"users", "list", "C:\\KX\\KXUSERS"}, "KX/KXUSERS/KXUSERS.SYS", 96},
        {{"uses", "list", "C:\\KX\\JOHN.USR", "--json"}, "KX/JOHN.USR", 80},
    };
    for (const large_case& c : cases) {
        SCOPED_TRACE(c.host);
        // One header and one zeroed record of equal length, so 80 gives 160 bytes of content.
        sparse_file(drive.host(c.host), header_bytes(c.length) + std::string(static_cast<std::size_t>(c.length), '\0'),
                    past_dos_limit);
        auto r = kxctl(c.args);
        EXPECT_EQ(r.exit_code, 1);
        // Even with --json no opening bracket may appear, so the refusal must precede any output.
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(": larger than DOS can address (2 GiB or more) (C:\\"), std::string::npos) << r.err;
    }
}

}  // namespace
