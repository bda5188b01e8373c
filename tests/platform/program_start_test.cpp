// The DOS program start: the command tail as the started program receives it, and the
// resolution of a DOS program name to a host file.
#include "platform/program_start.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos_drive.h"
#include "tests/support/temp_drive.h"

namespace {

// Runs the program start in three stages: splitting the argument vector, finding the host file for
// a DOS name, and starting it. The first two are table driven, while the failing starts use files
// made for the purpose. The tests that touch files build their own temporary drive and fill it
// before any lookup, because the results depend on what exists there.
struct tail_case {
    const char* what;
    std::vector<const char*> argv;  // without the null entry
    // Blanks and tabs in later arguments separate words, so the count can grow or shrink: "MY
    // SERVER" arrives as two entries and "" as none. Only argv[0] passes unsplit.
    std::vector<std::string> received;
};

const tail_case tail_cases[] = {
    {"plain arguments", {"KXCFG1.exe", "C:\\KX", "C:\\KX\\KXCONFIG.SYS", "YES"},
     {"KXCFG1.exe", "C:\\KX", "C:\\KX\\KXCONFIG.SYS", "YES"}},
    {"an empty argument does not arrive", {"KXCFG2", "C:\\KX", "C:\\K.SYS", "-KXUSECFG:C:\\KX", ""},
     {"KXCFG2", "C:\\KX", "C:\\K.SYS", "-KXUSECFG:C:\\KX"}},
    {"an empty argument in the middle", {"P", "A", "", "B"}, {"P", "A", "B"}},
    {"padding blanks only separate", {"KXCFG1.OVL", "C:\\KX", "C:\\K.SYS", "SRV1           ", "NS"},
     {"KXCFG1.OVL", "C:\\KX", "C:\\K.SYS", "SRV1", "NS"}},
    {"leading blanks too", {"P", "   A", "B  "}, {"P", "A", "B"}},
    {"a blank inside an argument splits it", {"P", "MY SERVER"}, {"P", "MY", "SERVER"}},
    {"a tab separates as a blank", {"P", "A\tB"}, {"P", "A", "B"}},
    {"argv[0] stays as given", {"KXCFG3  X"}, {"KXCFG3  X"}},
    {"no arguments", {"P"}, {"P"}},
    {"only blanks", {"P", "  ", ""}, {"P"}},
};

TEST(ProgramStart, CommandTailSplitting)
{
    for (const tail_case& c : tail_cases) {
        SCOPED_TRACE(c.what);
        std::vector<const char*> argv = c.argv;
        // The splitter gets no length and finds the end by the null entry. It is added to a copy
        // because the table is const.
        argv.push_back(nullptr);
        EXPECT_EQ(platform::dos_command_tail_split(argv.data()), c.received);
    }
    // A null vector gives an empty list, unlike {"P"}, which still yields its program name.
    EXPECT_TRUE(platform::dos_command_tail_split(nullptr).empty());
}

// Ties a DOS name to its outcome. The host path keeps the spelling found on disk, so
// C:\TOOLS\KxCfg1.Exe gives tools/kxcfg1.exe. A null host means the output string is not checked.
struct resolve_case {
    const char* dos_name;
    platform::dos_error result;
    const char* host;  // below the drive root, when found
};

const resolve_case resolve_cases[] = {
    {"KXCFG3.EXE", platform::dos_ok, "KXCFG3.EXE"},
    {"kxcfg3.exe", platform::dos_ok, "KXCFG3.EXE"},
    {"C:\\TOOLS\\KxCfg1.Exe", platform::dos_ok, "tools/kxcfg1.exe"},
    {"c:/tools/KXCFG1.EXE", platform::dos_ok, "tools/kxcfg1.exe"},
    {"KXCFG4.EXE", platform::dos_file_not_found, nullptr},
    {"C:\\TOOLS", platform::dos_file_not_found, nullptr},  // a directory is no program
    {"C:\\TOOLS\\", platform::dos_file_not_found, nullptr},
    {"C:\\NOWHERE\\KXCFG3.EXE", platform::dos_path_not_found, nullptr},
    {"Q:\\KXCFG3.EXE", platform::dos_path_not_found, nullptr},  // a drive without a mapping
    {"..\\..\\KXCFG3.EXE", platform::dos_ok, "KXCFG3.EXE"},     // never above the root
    {"KX*.EXE", platform::dos_path_not_found, nullptr},
};

TEST(ProgramStart, ResolvesNamesInsideTheDrives)
{
    kxtest::temp_drive drive;
    // The directory must exist before the file below it is written, and it also serves as the case
    // of a name that leads to a directory.
    std::filesystem::create_directories(drive.host("tools"));
    kxtest::write_file(drive.host("KXCFG3.EXE"), "#!/bin/sh\n");
    kxtest::write_file(drive.host("tools/kxcfg1.exe"), "#!/bin/sh\n");
    for (const resolve_case& c : resolve_cases) {
        SCOPED_TRACE(c.dos_name);
        // A fresh string for each case keeps a path found earlier from satisfying a later
        // comparison.
        std::string host;
        EXPECT_EQ(platform::dos_program_resolve(c.dos_name, host), c.result);
        if (c.host) {
            EXPECT_EQ(host, drive.host(c.host));
        }
    }
}

TEST(ProgramStart, ReturnsTheErrorOfAFailedStart)
{
    kxtest::temp_drive drive;
    kxtest::write_file(drive.host("PLAIN.EXE"), "not a program\n");
    // Replaces the whole mode with owner read and write, so no execute bit is left whatever the
    // file was created with.
    std::filesystem::permissions(drive.host("PLAIN.EXE"), std::filesystem::perms::owner_read |
                                                              std::filesystem::perms::owner_write);
    // The name in argv[0] differs from every file name below: the file is looked up from the first
    // parameter, not from here.
    const char* argv[] = {"X", nullptr};
    EXPECT_EQ(platform::dos_program_start("MISSING.EXE", argv), platform::dos_file_not_found);
    EXPECT_EQ(platform::dos_program_start("C:\\NO\\MISSING.EXE", argv), platform::dos_path_not_found);
    // No execute permission: refused by the kernel even for root.
    EXPECT_EQ(platform::dos_program_start("plain.exe", argv), platform::dos_access_denied);
}

}  // namespace
