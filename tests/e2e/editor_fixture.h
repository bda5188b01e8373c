// The suite and its editors in a pseudo-terminal on a temporary drive C:, the programs in
// D:\, the DOS PATH: what the end-to-end tests of the editors share.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/chain_support.h"
#include "tests/e2e/key_driver.h"
#include "tests/harness/term_session.h"

namespace kxtest {

// A start with its standard error sent to the file path (through a shell), so that
// what a program writes there is told apart from what reaches the terminal.
inline kxharness::launch errors_to_file(kxharness::launch how, const std::string& path)
{
    how.args.insert(how.args.begin(), {"-c", "exec \"$0\" \"$@\" 2>\"$KX_ERRORS\"", how.program});
    how.program = "/bin/sh";
    how.env.push_back("KX_ERRORS=" + path);
    return how;
}

// The suite as a user starts it: the launcher (its built path) with C: the drive and D:
// the programs, D:\ the DOS PATH; args follow the drive options.
inline kxharness::launch suite_launch(const char* launcher, const temp_drive& drive, const temp_drive& programs,
                                      const std::vector<std::string>& args = {})
{
    kxharness::launch how;
    how.program = launcher;
    how.args = {"--drive", "C=" + drive.root(), "--drive", "D=" + programs.root()};
    how.args.insert(how.args.end(), args.begin(), args.end());
    how.env = {"KX_DRIVES", "KX_PATH=D:\\"};
    return how;
}

// An editor with KXCFG3.EXE and a stand-in KXCFG1.EXE that records its arguments.
class editor_fixture : public ::testing::Test, protected key_driver {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(drive.host("KX"));
        program_place(KX_KXCFG3, programs.host("BIN/KXCFG3.EXE"));
        program_place(KX_ARGVRECORD, programs.host("BIN/KXCFG1.EXE"));
    }
    std::string config_file() const { return drive.host("KX/KXCONFIG.SYS"); }

    // program with args, C: the drive and D: the programs, the stand-in's record set.
    kxharness::launch editor_launch(const char* program, std::vector<std::string> args) const
    {
        kxharness::launch how;
        how.program = program;
        how.args = std::move(args);
        how.env = {"KX_DRIVES=C=" + drive.root() + ";D=" + programs.host("BIN"), "KX_PATH=D:\\",
                   record.env()};
        return how;
    }
    // The session started and driven by the keys that follow.
    void session_start(const kxharness::launch& how)
    {
        demo = std::make_unique<kxharness::session>(how);
        ASSERT_TRUE(demo->started());
        attach(demo.get());
    }

    temp_drive drive;
    temp_drive programs;
    record_file record;
    std::unique_ptr<kxharness::session> demo;
};

}  // namespace kxtest
