// The README's script that sets up a NetServer with kxctl, run as it is written there on a
// fresh home directory: what it prints, the files it leaves, and its second run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/records/use_fixture.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_drive.h"

namespace {

using kxtest::read_file;

// The first sh block after the heading of the script.
std::string readme_script()
{
    std::string readme = read_file(std::string(KX_SOURCE_DIR) + "/README.md");
    std::size_t heading = readme.find("#### A NetServer from a script");
    if (heading == std::string::npos)
        return "";
    std::size_t begin = readme.find("```sh\n", heading);
    std::size_t end = begin == std::string::npos ? begin : readme.find("```\n", begin + 6);
    return end == std::string::npos ? "" : readme.substr(begin + 6, end - begin - 6);
}

TEST(ReadmeScript, SetsUpANetServerOnAFreshHome)
{
    const std::string script = readme_script();
    ASSERT_NE(script, "") << "the README has no script under its heading";
    kxtest::temp_drive home;
    const std::vector<std::string> env = {
        "HOME=" + home.root(), "PATH=" + std::string(KX_BIN_DIR) + ":/usr/bin:/bin", "KX_DRIVES", "XDG_DATA_HOME",
        "XDG_STATE_HOME", "KX_PASSWORD=topsecret", "DATA_PASSWORD=data1", "USER_PASSWORD=welcome1"};
    kxtest::run_result r = kxtest::run_at("/bin/sh", {"-c", script}, env);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out,
              "APPS\tC:\\APPS\tR\tNO\n"
              "DATA\tC:\\DATA\tRWC\tYES\n"
              "LASER\tLPT1\tRW\tNO\tBANNER\tNONE\tALLOW\t00\tPUBLIC\tNONE\n"
              "JOHN\t\tSTAFF\t\tYES\n"
              "MARY\tMary Q. Jones\tSTAFF\t\tYES\n"
              "use\tK:\tSERVER1\tAPPS\tNO\n"
              "use\tL:\tSERVER1\tDATA\tYES\n"
              "use\tLPT1\tSERVER1\tLASER\tNO\n"
              "drive\tK\n");
    for (const char* secret : {"topsecret", "TOPSECRET", "DATA1", "WELCOME1"})
        EXPECT_EQ(r.out.find(secret), std::string::npos) << secret;
    const std::string kx = home.host(".local/share/velmora/drive_c/KX/");
    // The password the main menu checks, and the users' own.
    EXPECT_EQ(read_file(kx + "KXUSES.SYS"), kxtest::header_bytes(80, 54, "TOPSECRET"));
    EXPECT_EQ(read_file(kx + "KXUSERS/KXUSERS.SYS"),
              kxtest::header_bytes(96, 32, "TOPSECRET") + kxtest::user_bytes("JOHN", "", "WELCOME1", "STAFF") +
                  kxtest::user_bytes("MARY", "Mary Q. Jones", "WELCOME1", "STAFF"));
    EXPECT_EQ(read_file(kx + "KXSHARES.SYS").size(), 4u * 167);

    r = kxtest::run_at("/bin/sh", {"-c", script}, env);
    EXPECT_NE(r.exit_code, 0);
    EXPECT_NE(r.err.find("short_name=APPS: refused: Short name is already in use"), std::string::npos) << r.err;
    EXPECT_EQ(read_file(kx + "KXSHARES.SYS").size(), 4u * 167);
}

}  // namespace
