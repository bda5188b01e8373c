// Start-up and chaining of a program on the frame (kxchaindemo) in a pseudo-terminal:
// the refusal of a short command line, chain_start through KXCFG3.EXE to a stand-in,
// and the six lines when KXCFG3.EXE is nowhere to be found.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "frame/banner.h"
#include "platform/dos_drive.h"
#include "tests/e2e/chain_support.h"
#include "tests/harness/term_session.h"

namespace {

using kxtest::host_real;
using kxtest::program_place;

const char refusal[] = "You must run kxconfig.exe to access this program.\n\n";

// The banner as the frame writes it for a path.
std::string banner_for(const std::string& path)
{
    return std::string("\n\n") + frame::banner_product + " v" + frame::banner_version + frame::banner_release + " (" +
           frame::banner_date + ")\n" + frame::banner_notice + "\nPath: " + path + "\n";
}

TEST(Chain, TooFewArgumentsWriteTheMessageAndTheBanner)
{
    kxtest::temp_drive drive;
    const std::vector<std::vector<std::string>> too_few = {{}, {"C:\\KX"}, {"C:\\KX", "C:\\KX\\KXCONFIG.SYS"}};
    for (const auto& args : too_few) {
        SCOPED_TRACE(args.size());
        kxtest::run_result r = kxtest::run_at(KX_CHAINDEMO, args, {"KX_DRIVES=C=" + drive.root()});
        EXPECT_EQ(r.exit_code, 0) << r.err;
        EXPECT_EQ(r.out, refusal + banner_for(KX_CHAINDEMO));
    }
}

// The demo in a pseudo-terminal, started in C:\WORK of a temporary drive with a D: beside.
class ChainSession : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(drive_.host("WORK"));
        std::filesystem::create_directories(drive_.host("KX"));
        std::filesystem::create_directories(drive_.host("ddrive"));
        ASSERT_EQ(platform::drive_map_set('D', d_root().c_str()), 0);
        // The child inherits the working directory: its start directory is C:\WORK.
        ASSERT_EQ(platform::dos_dir_change("C:\\WORK"), platform::dos_ok);
    }

    std::string d_root() const { return drive_.host("ddrive"); }

    // Starts the demo; args empty: the full command line of an editor.
    bool start(const std::string& kx_path, std::vector<std::string> args = {})
    {
        kxharness::launch how;
        how.program = KX_CHAINDEMO;
        how.args = args.empty() ? std::vector<std::string>{"C:\\KX", "C:\\KX\\KXCONFIG.SYS", "SRV1", "NS"} : args;
        how.env = {"KX_DRIVES=C=" + drive_.root() + ";D=" + d_root(), "KX_PATH=" + kx_path, record_.env()};
        session_ = std::make_unique<kxharness::session>(how);
        EXPECT_TRUE(session_->started());
        return session_->started();
    }

    // Waits for the work window, then sends the key that chains.
    void chain()
    {
        ASSERT_TRUE(s().wait_sync(0)) << "the work window never came";
        EXPECT_NE(s().row_text(3).find("Machine [SRV1           ]"), std::string::npos) << s().dump();
        EXPECT_NE(s().row_text(4).find("Start directory C:\\WORK"), std::string::npos) << s().dump();
        s().send_text("x");
    }

    kxharness::session& s() { return *session_; }

    kxtest::temp_drive drive_;
    kxtest::record_file record_;
    std::unique_ptr<kxharness::session> session_;
};

struct placement {
    const char* what;
    const char* kxcfg3;  // host path of KXCFG3.EXE, below the drive root
    const char* kx_path;
};

const placement placements[] = {
    {"in the current directory", "WORK/KXCFG3.EXE", "C:\\BIN"},
    {"on the PATH, element with a backslash", "ddrive/TOOLS/KXCFG3.EXE", "C:\\BIN;D:\\TOOLS\\"},
    {"on the PATH, element without one", "ddrive/tools/kxcfg3.exe", "C:\\NONE;D:\\TOOLS;C:\\BIN"},
};

TEST_F(ChainSession, ChainsThroughKxcfg3ToTheTarget)
{
    for (const placement& p : placements) {
        SCOPED_TRACE(p.what);
        std::error_code ec;
        std::filesystem::remove_all(drive_.host("WORK/KXCFG3.EXE"), ec);
        std::filesystem::remove_all(d_root() + "/TOOLS", ec);
        std::filesystem::remove_all(d_root() + "/tools", ec);
        std::filesystem::remove(record_.path(), ec);
        program_place(KX_KXCFG3, drive_.host(p.kxcfg3));
        program_place(KX_ARGVRECORD, drive_.host("BIN/KXCFG1.EXE"));
        ASSERT_TRUE(start(p.kx_path));
        ASSERT_NO_FATAL_FAILURE(chain());
        ASSERT_TRUE(s().wait_exit());
        EXPECT_EQ(s().exit_code(), 0) << s().dump();
        EXPECT_TRUE(s().alt_screen()) << "the hand-over must not leave the alternate screen";
        kxtest::argv_record got = record_.read();
        ASSERT_TRUE(got.found) << s().dump();
        // The padded machine name arrives without its blanks, the empty switch not at all.
        std::vector<std::string> expected{"KXCFG1.exe", "C:\\KX", "C:\\KX\\KXCONFIG.SYS", "SRV1", "YES"};
        EXPECT_EQ(got.args, expected);
        EXPECT_EQ(got.cwd, host_real(drive_.host("WORK"))) << "the start directory is current again";
    }
}

// The row of the screen whose text is text, or -1.
int row_of(kxharness::session& s, const std::string& text)
{
    for (int r = 0; r < s.rows(); ++r)
        if (s.row_text(r) == text)
            return r;
    return -1;
}

TEST_F(ChainSession, WithoutKxcfg3TheSixLinesStayUntilAKey)
{
    program_place(KX_ARGVRECORD, drive_.host("BIN/KXCFG1.EXE"));
    ASSERT_TRUE(start("C:\\BIN;D:\\"));
    ASSERT_NO_FATAL_FAILURE(chain());
    const std::string last = "Press any key to continue.";
    // Waiting for a key is marked after the text.
    ASSERT_TRUE(s().wait_until(
        [&] {
            std::size_t at = s().output().find(last);
            std::vector<kxharness::sync_marker> m = s().markers();
            return at != std::string::npos && !m.empty() && m.back().bytes > at;
        },
        "the six lines and the wait for a key"));
    EXPECT_FALSE(s().exited()) << "the program must wait for a key";
    EXPECT_FALSE(s().alt_screen()) << "the lines belong on the normal screen";

    int first = row_of(s(), " Your Path must contain the subdirectory on a NetServer which contains");
    ASSERT_GE(first, 0) << s().dump();
    const std::vector<std::string> rows = {
        "the KXCFG1.EXE, KXCFG2.EXE, KXCFG3.EXE, KXCFG4.EXE and KXCFG1.OVL files.",
        "You may instead copy these files to your WorkStation network",
        "subdirectory if there is enough space.",
        "",
        "",
        "Press any key to continue.",
    };
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(s().row_text(first + 1 + static_cast<int>(i)), rows[i]) << s().dump();

    s().send_text("k");
    ASSERT_TRUE(s().wait_exit());
    EXPECT_EQ(s().exit_code(), 1);
    EXPECT_FALSE(record_.read().found);
}

TEST_F(ChainSession, Kxcfg3WithoutItsTargetGivesTheTerminalBack)
{
    program_place(KX_KXCFG3, drive_.host("WORK/KXCFG3.EXE"));
    ASSERT_TRUE(start("C:\\BIN"));
    ASSERT_NO_FATAL_FAILURE(chain());
    ASSERT_TRUE(s().wait_exit());
    EXPECT_EQ(s().exit_code(), 1);
    EXPECT_FALSE(s().alt_screen()) << "left in the alternate screen";
    EXPECT_NE(s().screen_text().find("KXCFG3: cannot start KXCFG1.exe"), std::string::npos) << s().dump();
}

TEST_F(ChainSession, TheRefusalAppearsInTheShellAfterTheScreen)
{
    ASSERT_TRUE(start("C:\\BIN", {"C:\\KX", "C:\\KX\\KXCONFIG.SYS"}));
    ASSERT_TRUE(s().wait_exit());
    EXPECT_EQ(s().exit_code(), 0);
    EXPECT_FALSE(s().alt_screen());
    EXPECT_NE(row_of(s(), "You must run kxconfig.exe to access this program."), -1) << s().dump();
    EXPECT_NE(row_of(s(), std::string("Path: ") + KX_CHAINDEMO), -1) << s().dump();
}

}  // namespace
