// The command lines of the programs: argument tests, the buffers and their cut lengths,
// KXCFG2's options, the start directory and the black-and-white rules.
#include "frame/startup.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "frame/bw_mode.h"
#include "frame/directory.h"
#include "platform/dos_drive.h"
#include "tests/support/temp_drive.h"

namespace {

using frame::program_id;

// An argv of strings, with the null entry after the last.
struct args {
    // The strings are moved into text before their addresses are taken, since ptrs points into the
    // characters text owns. Changing text later, or copying an args, would leave pointers to the
    // wrong strings, so each test builds one in place and only reads it.
    explicit args(std::vector<std::string> words) : text(std::move(words))
    {
        for (const std::string& w : text)
            ptrs.push_back(w.c_str());
        ptrs.push_back(nullptr);
    }
    // Counts the words alone. The closing null entry is in ptrs and not in the count, as with
    // main's argv.
    int argc() const { return static_cast<int>(text.size()); }
    const char* const* argv() const { return ptrs.data(); }
    std::vector<std::string> text;
    std::vector<const char*> ptrs;
};

// argv includes the program name as entry 0, so the first real argument is entry 1.
struct accept_case {
    program_id program;
    std::vector<std::string> argv;
    bool accepted;
};

// What the rows pin down: KXCFG1 needs a directory and a path, with the password flag optional,
// while KXCFG1.OVL and KXCFG4 need a machine name as well. KXCFG2 needs one of its three mode
// options after the first two arguments, in either case of letters. The colon is part of the
// option: "-KXRESCFG" is refused, but "-KXRESCFG:" with no directory after it is accepted.
const accept_case accept_cases[] = {
    {program_id::kxcfg1, {"KXCFG1"}, false},
    {program_id::kxcfg1, {"KXCFG1", "C:\\KX"}, false},
    {program_id::kxcfg1, {"KXCFG1", "C:\\KX", "C:\\KX\\KXCONFIG.SYS"}, true},
    {program_id::kxcfg1, {"KXCFG1", "C:\\KX", "C:\\KX\\KXCONFIG.SYS", "YES"}, true},
    {program_id::kxcfg1_ovl, {"KXCFG1.OVL", "C:\\KX", "C:\\KX\\KXCONFIG.SYS"}, false},
    {program_id::kxcfg1_ovl, {"KXCFG1.OVL", "C:\\KX", "C:\\KX\\KXCONFIG.SYS", "SRV1"}, true},
    {program_id::kxcfg1_ovl, {"KXCFG1.OVL", "C:\\KX", "C:\\KX\\KXCONFIG.SYS", "SRV1", "NS"}, true},
    {program_id::kxcfg4, {"KXCFG4.EXE", "C:\\KX", "C:\\KX\\KXCONFIG.SYS"}, false},
    {program_id::kxcfg4, {"KXCFG4.EXE", "C:\\KX", "C:\\KX\\KXCONFIG.SYS", "SRV1", "WS"}, true},
    {program_id::kxcfg2, {"KXCFG2", "C:\\KX", "C:\\KX\\KXCONFIG.SYS"}, false},
    {program_id::kxcfg2, {"KXCFG2", "C:\\KX", "C:\\KX\\KXCONFIG.SYS", "-BW80"}, false},
    {program_id::kxcfg2, {"KXCFG2", "C:\\KX", "C:\\KX\\KXCONFIG.SYS", "-KXUSECFG:C:\\KX"}, true},
    {program_id::kxcfg2, {"KXCFG2", "C:\\KX", "C:\\KX\\KXCONFIG.SYS", "-bw80", "-kxusrcfg:C:\\SSV"}, true},
    {program_id::kxcfg2, {"KXCFG2", "-KXRESCFG:C:\\SYS", "C:\\KX\\KXCONFIG.SYS"}, false},
    {program_id::kxcfg2, {"KXCFG2", "C:\\KX", "-KXRESCFG:C:\\SYS"}, false},
    {program_id::kxcfg2, {"KXCFG2", "C:\\KX", "C:\\KX\\KXCONFIG.SYS", "-KXRESCFG"}, false},
    {program_id::kxcfg2, {"KXCFG2", "C:\\KX", "C:\\KX\\KXCONFIG.SYS", "-KXOTHER:C:\\"}, false},
    {program_id::kxcfg2, {"KXCFG2", "C:\\KX", "C:\\KX\\KXCONFIG.SYS", "-KXRESCFG:"}, true},
};

TEST(Startup, ArgumentTests)
{
    for (const accept_case& c : accept_cases) {
        // Every case starts from reset startup data, so that its result cannot hang on the case
        // before it.
        frame::startup_reset();
        args a(c.argv);
        std::string line;
        for (const std::string& w : c.argv)
            line += w + " ";
        SCOPED_TRACE(line);
        EXPECT_EQ(frame::args_accepted(c.program, a.argc(), a.argv()), c.accepted);
    }
}

// A null dir marks the row whose directory is too long; the test works out the expected text for
// that one itself.
struct option_case {
    std::vector<std::string> argv;
    int mode;
    const char* dir;
    bool bw;
};

// Options count from entry 3 on. The row with "-BW80" and "-KXUSECFG:" in entries 1 and 2
// therefore expects no mode, an empty directory and colour, although both are spelled correctly.
const option_case option_cases[] = {
    {{"KXCFG2", "C:\\KX", "C:\\KX\\KXCONFIG.SYS", "-BW80", "-KXUSECFG:C:\\KX"}, frame::mode_uses, "C:\\KX", true},
    {{"KXCFG2", "C:\\KX", "C:\\KX\\KXCONFIG.SYS", "-KXRESCFG:C:\\SYS"}, frame::mode_resources, "C:\\SYS", false},
    {{"KXCFG2", "C:\\KX", "C:\\KX\\KXCONFIG.SYS", "-KxUsRcFg:D:\\SSV", "-Bw80"}, frame::mode_users, "D:\\SSV", true},
    // A later mode option replaces an earlier one.
    {{"KXCFG2", "N", "P", "-KXRESCFG:C:\\A", "-KXUSRCFG:C:\\B"}, frame::mode_users, "C:\\B", false},
    {{"KXCFG2", "N", "P", "-KXUSRCFG:C:\\B", "-KXRESCFG:C:\\A"}, frame::mode_resources, "C:\\A", false},
    // Other arguments are ignored; "-BW80" must be the whole argument.
    {{"KXCFG2", "N", "P", "-BW800", "X", "-KXUSECFG:C:\\"}, frame::mode_uses, "C:\\", false},
    {{"KXCFG2", "-BW80", "-KXUSECFG:C:\\"}, frame::mode_none, "", false},
    // The directory keeps at most 79 characters.
    {{"KXCFG2", "N", "P", "-KXUSECFG:C:\\" + std::string(100, 'A')}, frame::mode_uses, nullptr, false},
};

TEST(Startup, Kxcfg2Options)
{
    for (const option_case& c : option_cases) {
        frame::startup_reset();
        args a(c.argv);
        SCOPED_TRACE(c.argv.back());
        // The mode is both returned and stored in startup, and the two must agree.
        EXPECT_EQ(frame::kxcfg2_options_read(a.argc(), a.argv()), c.mode);
        EXPECT_EQ(frame::startup.mode, c.mode);
        EXPECT_EQ(frame::startup.bw_mode, c.bw);
        if (c.dir) {
            EXPECT_STREQ(frame::startup.mode_dir, c.dir);
        } else {
            // The argument's directory has 3 + 100 = 103 characters; the first 79 stay, which is
            // "C:\" and 76 letters.
            EXPECT_EQ(std::string(frame::startup.mode_dir), ("C:\\" + std::string(100, 'A')).substr(0, 79));
        }
    }
}

TEST(Startup, ArgumentsAreCutToTheirBuffers)
{
    // One text, longer than any of the buffers, serves as every argument, so each buffer must hold
    // a plain prefix of it.
    std::string longer(300, 'x');
    args a({"KXCFG1.OVL", longer, longer, longer, longer});
    frame::startup_reset();
    frame::args_copy(program_id::kxcfg1_ovl, a.argc(), a.argv());
    // The lengths are characters kept, without the closing null. Reading each buffer as a C string
    // also shows that a cut argument is still terminated.
    struct {
        const char* what;
        const char* buf;
        std::size_t length;
    } cuts[] = {
        {"network directory", frame::startup.network_dir, 127},
        {"configuration path", frame::startup.config_path, 79},
        {"machine name", frame::startup.machine_name, 15},
        {"configuration type", frame::startup.config_type, 2},
    };
    for (const auto& c : cuts)
        EXPECT_EQ(std::string(c.buf), longer.substr(0, c.length)) << c.what;

    // The same arguments are read by another program's rule: KXCFG1 fills the password flag, where
    // KXCFG1.OVL fills the machine name and type. Five characters of the flag are kept.
    frame::startup_reset();
    frame::args_copy(program_id::kxcfg1, a.argc(), a.argv());
    EXPECT_EQ(std::string(frame::startup.password_flag), "xxxxx") << "password flag";
}

TEST(Startup, MissingArgumentsAreEmpty)
{
    args a({"KXCFG1", "C:\\KX", "C:\\KX\\KXCONFIG.SYS"});
    frame::startup_reset();
    // Puts an old value in the flag, with its null, so that the empty result below proves
    // args_copy clears a buffer whose argument is missing instead of leaving it alone.
    std::memcpy(frame::startup.password_flag, "YES", 4);
    frame::args_copy(program_id::kxcfg1, a.argc(), a.argv());
    EXPECT_STREQ(frame::startup.network_dir, "C:\\KX");
    EXPECT_STREQ(frame::startup.config_path, "C:\\KX\\KXCONFIG.SYS");
    EXPECT_STREQ(frame::startup.password_flag, "");

    char buf[8] = "junk";
    // With a count of 0, entry 1 does not exist, so the buffer is emptied even though argv is
    // null. The call after it asks for entry 7 of 3, with the same result.
    frame::arg_copy(buf, sizeof buf, 0, nullptr, 1);
    EXPECT_STREQ(buf, "");
    frame::arg_copy(buf, sizeof buf, a.argc(), a.argv(), 7);
    EXPECT_STREQ(buf, "");
}

TEST(Startup, StartDirectoryAndDirEnter)
{
    kxtest::temp_drive drive;
    std::filesystem::create_directories(drive.host("kx/sub"));
    ASSERT_EQ(platform::dos_dir_change("C:\\KX\\SUB"), platform::dos_ok);
    frame::startup_reset();
    frame::start_dir_save();
    // The change was asked for in capitals, but the saved directory has the spelling of the host's
    // directories, "kx/sub".
    EXPECT_STREQ(frame::startup.start_dir, "C:\\kx\\sub");

    ASSERT_EQ(frame::dir_enter("c:\\"), 0);
    char cwd[128];
    platform::dos_cwd_get(cwd, sizeof cwd);
    EXPECT_STREQ(cwd, "C:\\");
    EXPECT_EQ(frame::dir_enter(frame::startup.start_dir), 0);
    platform::dos_cwd_get(cwd, sizeof cwd);
    EXPECT_STREQ(cwd, "C:\\kx\\sub");

    // A failed change is not reported beyond -1: the program stays where it was.
    EXPECT_EQ(frame::dir_enter("C:\\NOWHERE"), -1);
    // A drive that does not exist gives the same -1 as a missing directory. The one check of the
    // current directory below covers both failures.
    EXPECT_EQ(frame::dir_enter("Q:\\"), -1);
    platform::dos_cwd_get(cwd, sizeof cwd);
    EXPECT_STREQ(cwd, "C:\\kx\\sub");
}

// Each level adds a backslash and 8 letters, so twelve levels after "C:" give 2 + 12 * 9 = 110
// characters. The 79 that are kept end inside the ninth name, at "\DIRE".
TEST(Startup, StartDirectoryKeeps79Characters)
{
    kxtest::temp_drive drive;
    std::string dos = "C:";
    std::string host = drive.root();
    for (int i = 0; i < 12; ++i) {
        // The host path and the DOS path grow in step, so the directory made on the host is the
        // one the DOS change enters.
        host += "/DIRECTRY";
        dos += "\\DIRECTRY";
    }
    std::filesystem::create_directories(host);
    ASSERT_EQ(platform::dos_dir_change(dos.c_str()), platform::dos_ok);
    frame::startup_reset();
    frame::start_dir_save();
    EXPECT_EQ(std::string(frame::startup.start_dir), dos.substr(0, 79));
}

TEST(Startup, ModeDirectoryTakesItsDriveThenTheRest)
{
    kxtest::temp_drive drive;
    std::filesystem::create_directories(drive.host("SSV"));
    frame::startup_reset();
    // Written straight into startup, so this test does not depend on the reading of options.
    std::strcpy(frame::startup.mode_dir, "c:\\ssv");
    EXPECT_EQ(frame::mode_dir_enter(), 0);
    EXPECT_TRUE(frame::startup.mode_dir_entered);
    char cwd[128];
    platform::dos_cwd_get(cwd, sizeof cwd);
    EXPECT_STREQ(cwd, "C:\\SSV");

    // Whatever fails, the mode is told, and the current directory stays.
    for (const char* bad : {"", "C:\\MISSING", "Q:\\SSV", "Q:"}) {
        // There is no reset between the rounds: mode_dir_entered is still true from the success
        // above, so the first failure must clear it and not merely leave it unset.
        std::strcpy(frame::startup.mode_dir, bad);
        EXPECT_EQ(frame::mode_dir_enter(), -1) << bad;
        EXPECT_FALSE(frame::startup.mode_dir_entered) << bad;
        platform::dos_cwd_get(cwd, sizeof cwd);
        EXPECT_STREQ(cwd, "C:\\SSV") << bad;
    }
}

struct bw_case {
    program_id program;
    const char* value;
    bool on;
};

// KXCFG1 wants all three letters of YES and ignores what follows, so "YESS" turns the mode on and
// "YE " does not. For KXCFG1.OVL and KXCFG4 the letters YE are enough. Case does not matter.
const bw_case bw_cases[] = {
    {program_id::kxcfg1, "YES", true},  {program_id::kxcfg1, "yes", true},  {program_id::kxcfg1, "YE ", false},
    {program_id::kxcfg1, "NO ", false}, {program_id::kxcfg1, "YESS", true}, {program_id::kxcfg1, "", false},
    {program_id::kxcfg1_ovl, "YE ", true}, {program_id::kxcfg1_ovl, "yEs", true}, {program_id::kxcfg1_ovl, "Y  ", false},
    {program_id::kxcfg4, "YE", true},   {program_id::kxcfg4, "NO ", false},
};

TEST(Startup, BlackAndWhiteRules)
{
    for (const bw_case& c : bw_cases) {
        frame::startup_reset();
        SCOPED_TRACE(std::string("\"") + c.value + "\" program " + std::to_string(static_cast<int>(c.program)));
        EXPECT_EQ(frame::bw_mode_wanted(c.program, c.value), c.on);
    }
    frame::startup_reset();
    EXPECT_FALSE(frame::bw_mode_wanted(program_id::kxcfg2, "YES")) << "KXCFG2 follows its option only";
    // The value and the option are set against each other both ways: "YES" without the option gave
    // false, and "NO " with it must give true.
    frame::startup.bw_mode = true;
    EXPECT_TRUE(frame::bw_mode_wanted(program_id::kxcfg2, "NO "));
}

}  // namespace
