// kxconfig, the launcher: the drive map, the DOS PATH, the network directory and the
// start of KXCFG1.EXE, with a stand-in that records how it was started.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/banner.h"
#include "tests/e2e/chain_support.h"
#include "tests/harness/term_session.h"

namespace {

using kxtest::host_real;
using kxtest::program_place;
using kxtest::run_at;

// The launcher's own directory holds the suite's programs in the build.
std::string programs_dir()
{
    // The tests expect this directory as drive Z: at the end of the drive map, so it goes through
    // host_real to be comparable with the launcher's own text.
    return host_real(std::filesystem::path(KX_KXCONFIG).parent_path().string());
}

struct launch_case {
    const char* what;
    std::vector<std::string> args;  // after the --drive option
    // The place varies on purpose: BIN is reached through KX_PATH, the root through the current
    // directory, and a lower-case file name must still be found.
    const char* stand_in;           // below the drive root
    // The whole argument list including the program name, which is KXCFG1.EXE even where the file
    // on the drive is kxcfg1.exe.
    std::vector<std::string> received;
    const char* made;  // the network directory that must exist afterwards, below the root
};

// The paths received are absolute: NET becomes C:\NET, and c:\net\sub becomes C:\net\sub, with the
// drive letter in upper case and the rest as typed. In the longest case the directory has 3 + 66 =
// 69 characters, and the 10 of -KXUSECFG: bring it to exactly 79.
const launch_case launch_cases[] = {
    {"the defaults", {}, "BIN/KXCFG1.EXE", {"KXCFG1.EXE", "C:\\KX", "C:\\KX\\KXCONFIG.SYS"}, "KX"},
    {"YES", {"C:\\KX", "C:\\KX\\KXCONFIG.SYS", "YES"}, "BIN/KXCFG1.EXE",
     {"KXCFG1.EXE", "C:\\KX", "C:\\KX\\KXCONFIG.SYS", "YES"}, "KX"},
    {"a nested network directory", {"c:\\net\\sub", "C:\\NET\\KX.SYS"}, "BIN/KXCFG1.EXE",
     {"KXCFG1.EXE", "C:\\net\\sub", "C:\\NET\\KX.SYS"}, "net/sub"},
    {"relative paths from the root of C:", {"NET", "NET\\KX.SYS"}, "BIN/kxcfg1.exe",
     {"KXCFG1.EXE", "C:\\NET", "C:\\NET\\KX.SYS"}, "NET"},
    {"the current directory before the PATH", {}, "KXCFG1.EXE", {"KXCFG1.EXE", "C:\\KX", "C:\\KX\\KXCONFIG.SYS"},
     "KX"},
    // -KXUSECFG: and this directory are KXCFG2's mode option of 79 characters.
    {"the longest network directory", {"C:\\" + std::string(66, 'N'), "C:\\KX.SYS"}, "BIN/KXCFG1.EXE",
     {"KXCFG1.EXE", "C:\\" + std::string(66, 'N'), "C:\\KX.SYS"}, "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN"},
};

TEST(Launcher, StartsKxcfg1WithTheNetworkDirectoryAndTheFile)
{
    for (const launch_case& c : launch_cases) {
        SCOPED_TRACE(c.what);
        // A fresh drive and record for each case, so a directory or record left by one case cannot
        // satisfy the next.
        kxtest::temp_drive drive;
        kxtest::record_file record;
        program_place(KX_ARGVRECORD, drive.host(c.stand_in));
        std::vector<std::string> args{"--drive", "C=" + drive.root()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // An entry without '=', such as KX_DRIVES here, stands for a variable that is not set, so
        // the map comes from --drive alone and not from the environment of the test run.
        kxtest::run_result r = run_at(KX_KXCONFIG, args, {record.env(), "KX_PATH=C:\\BIN", "KX_DRIVES"});
        EXPECT_EQ(r.exit_code, 0) << r.err;
        kxtest::argv_record got = record.read();
        // Without a record the comparisons below would mean nothing, so this ends the test. The
        // EXPECT checks let the remaining cases run.
        ASSERT_TRUE(got.found) << r.err;
        EXPECT_EQ(got.args, c.received);
        EXPECT_TRUE(std::filesystem::is_directory(drive.host(c.made))) << c.made;
        EXPECT_EQ(got.cwd, host_real(drive.root())) << "the root of C: is current";
        EXPECT_EQ(got.kx_path, "C:\\BIN") << "a DOS PATH that is set stays";
        // The launcher adds Z: after the drives it was given, which lets the started programs find
        // the suite's directory.
        EXPECT_EQ(got.kx_drives, "C=" + drive.root() + ";Z=" + programs_dir());
    }
}

TEST(Launcher, AnExistingNetworkDirectoryIsFoundWithoutRegardToCase)
{
    kxtest::temp_drive drive;
    kxtest::record_file record;
    // Lower case on purpose: the default network directory is C:\KX, and the launcher has to
    // accept this one for it.
    std::filesystem::create_directories(drive.host("kx"));
    program_place(KX_ARGVRECORD, drive.host("KXCFG1.EXE"));
    kxtest::run_result r = run_at(KX_KXCONFIG, {"--drive", "C=" + drive.root()}, {record.env(), "KX_PATH"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // The two entries are kx and KXCFG1.EXE. A directory KX made beside them would be the third.
    EXPECT_EQ(drive.entry_count(), 2u) << "no second directory KX beside kx";
}

TEST(Launcher, SetsTheDosPathToZWhenUnset)
{
    kxtest::temp_drive drive;
    kxtest::record_file record;
    program_place(KX_ARGVRECORD, drive.host("KXCFG1.EXE"));
    kxtest::run_result r =
        run_at(KX_KXCONFIG, {}, {record.env(), "KX_PATH", "KX_DRIVES=C=" + drive.root()});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    kxtest::argv_record got = record.read();
    ASSERT_TRUE(got.found) << r.err;
    EXPECT_EQ(got.kx_path, "Z:\\");
    EXPECT_EQ(got.kx_drives, "C=" + drive.root() + ";Z=" + programs_dir()) << "the drive map of the environment";
}

TEST(Launcher, WithoutAMapDriveCIsTheDefaultDirectory)
{
    kxtest::temp_drive data;  // stands in for XDG_DATA_HOME
    kxtest::record_file record;
    std::string c = data.root() + "/velmora/drive_c";
    program_place(KX_ARGVRECORD, c + "/BIN/KXCFG1.EXE");
    kxtest::run_result r = run_at(KX_KXCONFIG, {},
                                  {record.env(), "KX_PATH=C:\\BIN", "KX_DRIVES", "XDG_DATA_HOME=" + data.root()});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(std::filesystem::is_directory(c + "/KX"));
    EXPECT_EQ(record.read().kx_drives, "C=" + c + ";Z=" + programs_dir());
}

TEST(Launcher, SaysSoWhenKxcfg1CannotBeFound)
{
    kxtest::temp_drive drive;
    // The search has nowhere to succeed: the root of C: is empty, C:\EMPTY does not exist and D:
    // is not in the map.
    kxtest::run_result r = run_at(KX_KXCONFIG, {"--drive", "C=" + drive.root()}, {"KX_PATH=C:\\EMPTY;D:\\"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.err.find("KXCFG1.EXE"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("C:\\EMPTY;D:\\"), std::string::npos) << "the message names the PATH searched: " << r.err;
}

// One refusal. The last three members have defaults, so a row gives them only when its case needs
// a message text, a file in the way or another source for the map.
struct refused_case {
    const char* what;
    std::vector<std::string> args;  // after the --drive option ({R} the drive's directory)
    // In the table 2 goes with arguments or a drive map that are wrong in themselves, and 1 with
    // paths that are well formed but fail on the drives, such as an unmapped drive or a file in
    // the way.
    int exit_code;
    // An empty text is found in any message, so such a row asks only for the exit code and for
    // some message.
    const char* says = "";          // in the message ({R} the drive's directory)
    const char* file_at = nullptr;  // a file made below the drive first
    const char* kx_drives = nullptr;  // the drive map by KX_DRIVES instead of --drive
};

// The over-long network directory has 3 + 67 = 70 characters, which with the 10 of -KXUSECFG:
// makes 80, one more than fits and one more than the longest accepted case above. YES counts in
// upper case only, so "yes" is refused. The --drive rows add a second --drive after the good one
// for C:.
const refused_case refused_cases[] = {
    {"a third argument other than YES", {"C:\\KX", "C:\\KX\\KXCONFIG.SYS", "yes"}, 2},
    {"too many arguments", {"C:\\KX", "C:\\KX\\KXCONFIG.SYS", "YES", "MORE"}, 2},
    {"an unknown option", {"--colour"}, 2, "kxconfig: unknown option --colour\n"},
    {"an unknown option after the arguments", {"C:\\KX", "-j"}, 2, "kxconfig: unknown option -j\n"},
    {"a blank in a path", {"C:\\MY KX"}, 2},
    {"an empty network directory", {""}, 2, "kxconfig: the network directory is empty\n"},
    {"a wildcard in a path", {"C:\\KX", "C:\\KX\\*.SYS"}, 2,
     "kxconfig: the configuration file \"C:\\KX\\*.SYS\" holds a wildcard, which no DOS path can\n"},
    {"a network directory too long for KXCFG2's mode option", {"C:\\" + std::string(67, 'N')}, 2},
    {"a configuration path too long for the programs", {"C:\\KX", "C:\\" + std::string(80, 'K')}, 2},
    {"a drive that does not exist", {"Q:\\KX"}, 1, "drive Q: is not in the drive map (KX_DRIVES=C={R};Z="},
    {"a --drive without a directory", {"--drive", "D"}, 2, "kxconfig: --drive: \"D\" is not a drive letter"},
    {"a --drive on a missing directory", {"--drive", "D=/nonexistent/velmora/test"}, 2,
     "kxconfig: --drive: \"D=/nonexistent/velmora/test\" is not a drive letter, '=' and an existing absolute"},
    {"a bad KX_DRIVES", {}, 2, "kxconfig: KX_DRIVES: \"C=relative\" is not a drive letter, '=' and an existing absolute",
     nullptr, "C=relative"},
    {"a file as the network directory", {"C:\\FILE"}, 1,
     "kxconfig: cannot make the network directory C:\\FILE: C:\\FILE is a file, not a directory "
     "(C:\\FILE is {R}/FILE; drive C: is {R}, from --drive)",
     "FILE"},
    {"a file on the way", {"C:\\FILE\\KX"}, 1,
     "kxconfig: cannot make the network directory C:\\FILE\\KX: C:\\FILE is a file, not a directory", "FILE"},
    {"a drive map by KX_DRIVES", {"C:\\FILE"}, 1, "drive C: is {R}, from KX_DRIVES)", "FILE", "C={R}"},
    {"a device name in the network directory", {"C:\\KX\\con\\X"}, 2,
     "kxconfig: the network directory \"C:\\KX\\con\\X\": CON is a DOS device name, which no file or directory "
     "can have\n"},
    {"a device name as the configuration file", {"C:\\KX", "C:\\KX\\Lpt1.SYS"}, 2,
     "kxconfig: the configuration file \"C:\\KX\\Lpt1.SYS\": LPT1 is a DOS device name"},
};

// Fills in the drive's directory, known only at run time: C={R} with the root /tmp/x gives
// C=/tmp/x. The search starts again from the beginning after each replacement, so root itself must
// not contain {R}.
std::string with_root(std::string s, const std::string& root)
{
    for (std::size_t at; (at = s.find("{R}")) != std::string::npos;)
        s.replace(at, 3, root);
    return s;
}

TEST(Launcher, RefusesWhatTheProgramsCouldNotUse)
{
    for (const refused_case& c : refused_cases) {
        SCOPED_TRACE(c.what);
        kxtest::temp_drive drive;
        kxtest::record_file record;
        program_place(KX_ARGVRECORD, drive.host("KXCFG1.EXE"));
        if (c.file_at)
            kxtest::write_file(drive.host(c.file_at), "a file\r\n");
        // The messages are compared with the resolved path, so the same form is used for the
        // option, the map and the expected text.
        std::string root = host_real(drive.root());
        std::vector<std::string> args, env{record.env(), "KX_PATH"};
        // Either the environment or the option supplies the map. With KX_DRIVES no --drive is
        // passed, since the message says which of the two the drive came from.
        if (c.kx_drives)
            env.push_back("KX_DRIVES=" + with_root(c.kx_drives, root));
        else
            args = {"--drive", "C=" + root};
        for (const std::string& a : c.args)
            args.push_back(with_root(a, root));
        kxtest::run_result r = run_at(KX_KXCONFIG, args, env);
        EXPECT_EQ(r.exit_code, c.exit_code) << r.err;
        EXPECT_FALSE(r.err.empty());
        EXPECT_NE(r.err.find(with_root(c.says, root)), std::string::npos) << r.err;
        EXPECT_FALSE(record.read().found) << "KXCFG1.EXE was started";
    }
}

TEST(Launcher, HelpAndVersion)
{
    kxtest::run_result help = run_at(KX_KXCONFIG, {"--help"});
    EXPECT_EQ(help.exit_code, 0);
    EXPECT_NE(help.out.find("kxconfig [--drive L=DIR]... [NETDIR [CONFIG [YES]]]"), std::string::npos) << help.out;
    for (const char* option : {"--help", "--version"}) {
        // A look makes nothing: no default drive in a fresh home.
        kxtest::temp_drive home;
        // The C:\KX argument would make a directory in a normal start. With no map and no
        // XDG_DATA_HOME the default drive would fall below HOME, so an empty home shows that
        // nothing was made.
        kxtest::run_result r = run_at(KX_KXCONFIG, {option, "C:\\KX"}, {"KX_DRIVES", "XDG_DATA_HOME", "HOME=" + home.root()});
        EXPECT_EQ(r.exit_code, 0) << option;
        EXPECT_EQ(home.entry_count(), 0u) << option;
    }
    kxtest::run_result version = run_at(KX_KXCONFIG, {"--version"});
    EXPECT_EQ(version.exit_code, 0);
    // Compared with the constant from the banner, so a new version number needs no change here.
    EXPECT_NE(version.out.find(frame::banner_version), std::string::npos) << version.out;
}

// The default drive lives in the home directory, which the launcher never makes.
TEST(Launcher, AMissingHomeIsNamedAndNotMade)
{
    kxtest::temp_drive scratch;
    // Only the name is formed. The directory must not exist, before or after the run.
    std::string gone = scratch.host("gone");
    kxtest::run_result r = run_at(KX_KXCONFIG, {}, {"KX_DRIVES", "XDG_DATA_HOME", "KX_PATH", "HOME=" + gone});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.err.find("kxconfig: cannot use C:\\: drive C: is " + gone + "/.local/share/velmora/drive_c"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("the home directory " + gone + " does not exist"), std::string::npos) << r.err;
    // Making even one parent of .local/share/velmora/drive_c would leave the entry gone here.
    EXPECT_EQ(scratch.entry_count(), 0u);
}

// In a terminal that cannot show the screen the launcher stops before it makes anything.
TEST(Launcher, RefusesADumbTerminalBeforeMakingTheNetworkDirectory)
{
    kxtest::temp_drive drive;
    kxharness::launch how;
    how.program = KX_KXCONFIG;
    how.args = {"--drive", "C=" + drive.root()};
    how.env = {"TERM=dumb", "KX_PATH"};
    // Run in a terminal session rather than with run_at, because the launcher's check of TERM is
    // what is tested.
    kxharness::session s(how);
    ASSERT_TRUE(s.started());
    ASSERT_TRUE(s.wait_exit());
    EXPECT_EQ(s.exit_code(), 1);
    EXPECT_NE(s.output().find("kxconfig: TERM=dumb cannot address the cursor"), std::string::npos) << s.output();
    EXPECT_EQ(drive.entry_count(), 0u);
}

}  // namespace
