// KXCFG3.EXE on its own: the program it starts, found through the DOS current directory
// and then KX_PATH, with the arguments as a command tail delivers them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/chain_support.h"

namespace {

using kxtest::program_place;
using kxtest::run_at;

// Neither no argument at all nor the program name alone is enough. Two arguments are the least
// that get past this check, as the access denied test below shows: the program to look for and the
// argv[0] to hand it.
TEST(Kxcfg3, TooFewArgumentsSayHowToCallIt)
{
    kxtest::temp_drive drive;
    const std::vector<std::vector<std::string>> too_few = {{}, {"KXCFG1.exe"}};
    for (const auto& args : too_few) {
        kxtest::run_result r = run_at(KX_KXCFG3, args, {"KX_DRIVES=C=" + drive.root()});
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_NE(r.err.find("usage"), std::string::npos) << r.err;
    }
}

struct start_case {
    const char* what;
    const char* placed;   // host path of the stand-in below the drive root
    const char* kx_path;  // nullptr: unset
    const char* name;     // KXCFG3's first argument
};

// Apart from the first and the last case, file and argument differ in letter case, so the search
// has to ignore case even on a host file system that does not. In the first case C:\BIN is never
// made, which leaves the current directory as the one place to find the file.
const start_case start_cases[] = {
    {"the current directory", "KXCFG1.EXE", "C:\\BIN", "KXCFG1.exe"},
    {"a PATH element with a backslash", "BIN/KXCFG1.EXE", "C:\\NONE;C:\\BIN\\", "KXCFG1.exe"},
    {"a PATH element without one", "BIN/KXCFG1.EXE", "C:\\BIN", "kxcfg1.EXE"},
    {"no PATH, the current directory only", "kxcfg1.exe", nullptr, "KXCFG1.EXE"},
    {"a name with its directory", "BIN/KXCFG1.EXE", nullptr, "C:\\BIN\\KXCFG1.EXE"},
};

TEST(Kxcfg3, StartsTheProgramWithItsArgv0AndTheSplitTail)
{
    for (const start_case& c : start_cases) {
        SCOPED_TRACE(c.what);
        kxtest::temp_drive drive;
        kxtest::record_file record;
        program_place(KX_ARGVRECORD, drive.host(c.placed));
        // A bare KX_PATH without '=' takes the variable out of the child's environment, so a value
        // set where the tests run cannot leak into the case.
        std::vector<std::string> env{"KX_DRIVES=C=" + drive.root(), record.env(),
                                     c.kx_path ? std::string("KX_PATH=") + c.kx_path : std::string("KX_PATH")};
        kxtest::run_result r =
            run_at(KX_KXCFG3, {c.name, "KXCFG1.exe", "C:\\KX", "C:\\KX\\KXCONFIG.SYS", "SRV1           ", "", "YES"}, env);
        EXPECT_EQ(r.exit_code, 0) << r.err;
        kxtest::argv_record got = record.read();
        // Fatal, because got.args means nothing without a record; a failure here also skips the
        // remaining cases.
        ASSERT_TRUE(got.found) << "the stand-in did not run; " << r.err;
        // Six arguments follow the program name, but five arrive: the tail is split at blanks, so
        // the padding after SRV1 goes and the empty argument vanishes. The first one is KXCFG3's
        // second argument, not the name or path used for the search.
        std::vector<std::string> expected{"KXCFG1.exe", "C:\\KX", "C:\\KX\\KXCONFIG.SYS", "SRV1", "YES"};
        EXPECT_EQ(got.args, expected);
    }
}

struct missing_case {
    const char* what;
    const char* name;
    const char* kx_path;
};

const missing_case missing_cases[] = {
    {"nowhere", "KXCFG1.exe", "C:\\BIN;D:\\"},
    // Only files inside the mapped drives can be named: this is C:\BIN\SH.
    {"a host path", "/bin/sh", nullptr},
    {"above the root", "..\\..\\..\\..\\bin\\sh", nullptr},
};

TEST(Kxcfg3, SaysSoWhenTheProgramCannotBeStarted)
{
    for (const missing_case& c : missing_cases) {
        SCOPED_TRACE(c.what);
        kxtest::temp_drive drive;
        std::vector<std::string> env{"KX_DRIVES=C=" + drive.root(),
                                     c.kx_path ? std::string("KX_PATH=") + c.kx_path : std::string("KX_PATH")};
        // Were the host's shell reached, it would take X as its argv[0], run "exit 0" and return
        // 0. The exit code 1 below therefore also proves that no shell ran.
        kxtest::run_result r = run_at(KX_KXCFG3, {c.name, "X", "-c", "exit 0"}, env);
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_NE(r.err.find("cannot start"), std::string::npos) << r.err;
    }
}

TEST(Kxcfg3, AProgramWithoutExecutePermissionIsAccessDenied)
{
    kxtest::temp_drive drive;
    // The file lies in the root of C:, so the search finds it and the start itself has to fail.
    // Execution needs at least one execute bit even for root, so the result does not depend on the
    // user running the tests.
    kxtest::write_file(drive.host("KXCFG1.EXE"), "#!/bin/sh\n");
    kxtest::run_result r = run_at(KX_KXCFG3, {"KXCFG1.EXE", "KXCFG1.EXE"}, {"KX_DRIVES=C=" + drive.root()});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.err.find("access denied"), std::string::npos) << r.err;
}

}  // namespace
