// Keys typed ahead of a hand-over reach the next program, and a Ctrl-C typed while one
// program starts the next is a key like any other: the terminal stays in the programs'
// mode from the first program of the chain to the last, which gives the shell its modes
// back.
#include <gtest/gtest.h>

#include <termios.h>
#include <time.h>

#include <filesystem>
#include <string>
#include <utility>

#include "tests/e2e/chain_support.h"
#include "tests/e2e/editor_fixture.h"
#include "tests/harness/term_session.h"

namespace {

using kxharness::key;

class Handover : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(drive.host("KX"));
        for (auto [built, name] : {std::pair{KX_KXCFG1, "KXCFG1.EXE"}, {KX_KXCFG2, "KXCFG2.EXE"},
                                   {KX_KXCFG3, "KXCFG3.EXE"}, {KX_KXCFG4, "KXCFG4.EXE"},
                                   {KX_KXCFG1_OVL, "KXCFG1.OVL"}})
            kxtest::program_place(built, programs.host(name));
        kxtest::write_file(drive.host("KX/KXCONFIG.SYS"), " /CONFIG:NS\r\n /NAME:SERVER1\r\n /SYS:C:\\KX\r\n");
        suite = std::make_unique<kxharness::session>(
            kxtest::suite_launch(KX_KXCONFIG, drive, programs, {"C:\\KX", "C:\\KX\\KXCONFIG.SYS", "YES"}));
        ASSERT_TRUE(suite->started());
        ASSERT_TRUE(suite->wait_text("Quit -- Exit to DOS")) << suite->dump();
    }

    // Several keys in one write, as a fast typist's keys reach the terminal.
    void type_at_once(std::initializer_list<std::string> keys)
    {
        std::string bytes;
        for (const std::string& k : keys)
            bytes += k;
        suite->send_bytes(bytes);
    }
    std::string bytes_of(key k) const
    {
        return kxharness::key_bytes(suite->term(), k, suite->cursor_keys_app());
    }
    void gone(const char* text)
    {
        ASSERT_TRUE(suite->wait_until([&] { return suite->screen_text().find(text) == std::string::npos; },
                                      std::string("gone: ") + text))
            << suite->dump();
    }
    // The suite ends at its main menu; the shell gets its own modes back.
    void quit_and_check_modes()
    {
        type_at_once({"q", "\r"});
        ASSERT_TRUE(suite->wait_exit()) << suite->dump();
        EXPECT_EQ(suite->exit_signal(), 0);
        EXPECT_EQ(suite->exit_code(), 0);
        termios now{};
        termios fresh{};
        ASSERT_TRUE(suite->termios_now(now));
        ASSERT_TRUE(kxharness::session::termios_fresh(fresh));
        EXPECT_EQ(now.c_lflag, fresh.c_lflag);
        EXPECT_EQ(now.c_iflag, fresh.c_iflag);
        EXPECT_EQ(now.c_oflag, fresh.c_oflag);
    }

    // Each program asks for the mouse and undoes it before the next one starts, and the
    // last undoes it at its end.
    void mouse_undone_before_each_hand_over()
    {
        const std::string asked = "\033[?1000h", undone = "\033[?1000l";
        std::string out = suite->output();
        int started = 0;
        for (std::size_t at = out.find(asked); at != std::string::npos; at = out.find(asked, at + 1)) {
            ++started;
            std::size_t off = out.find(undone, at);
            ASSERT_NE(off, std::string::npos) << "mouse left on by program " << started;
            std::size_t next = out.find(asked, at + 1);
            EXPECT_TRUE(next == std::string::npos || off < next)
                << "program " << started << " handed over with the mouse on";
        }
        EXPECT_GE(started, 5);
    }

    kxtest::temp_drive drive;
    kxtest::temp_drive programs;
    std::unique_ptr<kxharness::session> suite;
};

// Each hand-over of the chain with the keys of the next program typed in the same write
// as the key that leaves: KXCFG1 to KXCFG1.OVL, KXCFG1.OVL to KXCFG1 to KXCFG2, KXCFG2 to
// KXCFG1 to KXCFG4, KXCFG4 to KXCFG1.
TEST_F(Handover, KeysTypedAheadReachTheNextProgram)
{
    type_at_once({"\r"});
    ASSERT_TRUE(suite->wait_text("Network Machine Name Assignment")) << suite->dump();
    type_at_once({bytes_of(key::ctrl_j), "w"});
    ASSERT_TRUE(suite->wait_text("Write start-up information to KXCONFIG.SYS file")) << suite->dump();

    type_at_once({"q", "\r", "s", "\r", "a", "\r"});
    ASSERT_TRUE(suite->wait_text("Shared Resource Definition")) << suite->dump();
    type_at_once({bytes_of(key::esc)});
    gone("Shared Resource Definition");

    type_at_once({"q", "\r", "t", "\r"});
    ASSERT_TRUE(suite->wait_text("Terminate and Stay Resident Parameters")) << suite->dump();
    type_at_once({bytes_of(key::ctrl_j)});
    ASSERT_TRUE(suite->wait_text("has been updated")) << suite->dump();

    type_at_once({"\r", "q", "\r"});
    quit_and_check_modes();
    mouse_undone_before_each_hand_over();
}

// Ctrl-C in the same write as the key that hands over, and a moment after it, so that
// it arrives while one program starts the next: never a signal, never a lost key.
TEST_F(Handover, CtrlCDuringHandOversIsAKey)
{
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        long delay_us = (round % 6) * 700L;
        if (round % 2 == 0) {
            type_at_once({"u", "\r", "\x03"});
        } else {
            type_at_once({"u", "\r"});
            timespec pause{0, delay_us * 1000};
            ::nanosleep(&pause, nullptr);
            type_at_once({"\x03"});
        }
        ASSERT_TRUE(suite->wait_text("[ USE Data Set Maintenance ]")) << suite->dump();
        ASSERT_FALSE(suite->exited());
        type_at_once({"q", "\r", "\x03"});
        if (round % 2 == 1) {
            timespec pause{0, delay_us * 1000};
            ::nanosleep(&pause, nullptr);
            type_at_once({"\x03"});
        }
        gone("[ USE Data Set Maintenance ]");
        ASSERT_TRUE(suite->wait_text("Quit -- Exit to DOS")) << suite->dump();
        ASSERT_FALSE(suite->exited()) << "ended by signal " << suite->exit_signal();
    }
    quit_and_check_modes();
}

}  // namespace
