// The terminal around the program: resizes, signals, the modes it takes and gives back.
#include <gtest/gtest.h>

#include <termios.h>

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/terminal_console.h"
#include "tests/e2e/e2e_support.h"

namespace {

using kxharness::dialect;
using kxtest::Demo;

struct too_small {
    int rows, cols;
};

const too_small too_small_sizes[] = {{20, 60}, {25, 79}, {24, 80}};

TEST_F(Demo, TooSmallShowsTheRequestAndTheFullSizeRedraws)
{
    ASSERT_TRUE(start(dialect::xterm_256color));
    for (const too_small& t : too_small_sizes) {
        SCOPED_TRACE(std::to_string(t.cols) + "x" + std::to_string(t.rows));
        // Wrapped at blanks to the width: every line of it on its own row.
        std::vector<std::string> lines =
            platform::terminal_text_wrap(platform::terminal_enlarge_message(t.cols, t.rows), t.cols);
        ASSERT_FALSE(lines.empty());
        // The request's own marker must be in before the resize back, or it would pass
        // for the marker of the redraw.
        std::size_t before = demo().markers_seen();
        demo().resize(t.rows, t.cols);
        ASSERT_TRUE(demo().wait_until(
            [&] {
                if (demo().markers_seen() <= before)
                    return false;
                for (std::size_t i = 0; i < lines.size(); ++i)
                    if (demo().row_text(static_cast<int>(i)) != lines[i])
                        return false;
                return true;
            },
            "the request to enlarge the terminal"));
        EXPECT_EQ(demo().screen_text().find("Palette 1"), std::string::npos)
            << "the scene is still shown beside the request";

        std::size_t seen = demo().markers_seen();
        demo().resize(25, 80);
        ASSERT_TRUE(demo().wait_until(
            [&] {
                return demo().markers_seen() > seen &&
                       demo().screen_text().find("Palette 3") != std::string::npos;
            },
            "the scene after the resize back to 80x25"));
        kxharness::golden_result r = demo().check_golden(kxtest::e2e_golden("frames_colour"));
        EXPECT_TRUE(r.ok) << r.message;
    }
    demo().send_key(kxharness::key::f1);
    ASSERT_TRUE(demo().wait_sync(1));
    EXPECT_NE(demo().row_text(22).find("key 013B"), std::string::npos) << demo().dump();
}

// Without the test markers, as a user runs it: the request shows while the terminal is
// too small, not only once something else is drawn.
TEST_F(Demo, TheRequestShowsWithoutTestMarkers)
{
    kxharness::launch how = kxtest::demo_launch(drive_, dialect::xterm_256color, false);
    how.sync = false;
    demo_ = std::make_unique<kxharness::session>(how);
    ASSERT_TRUE(demo().started());
    ASSERT_TRUE(demo().wait_text("Palette 3"));
    demo().resize(20, 60);
    std::vector<std::string> lines =
        platform::terminal_text_wrap(platform::terminal_enlarge_message(60, 20), 60);
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(demo().wait_until([&] { return demo().row_text(0) == lines[0]; }, "the request to enlarge"));
}

// The modes a program must give back as it found them, and what it must change while
// it runs.
struct mode_flag {
    const char* name;
    tcflag_t termios::*field;
    tcflag_t bit;
    bool off_while_running;
};

const mode_flag mode_flags[] = {
    {"ICANON", &termios::c_lflag, ICANON, true},
    {"ECHO", &termios::c_lflag, ECHO, true},
    {"ISIG", &termios::c_lflag, ISIG, true},  // Ctrl-C is a key
    {"IEXTEN", &termios::c_lflag, IEXTEN, false},
    {"ICRNL", &termios::c_iflag, ICRNL, true},  // Return is CR
    {"IXON", &termios::c_iflag, IXON, false},
    {"OPOST", &termios::c_oflag, OPOST, false},
    {"ONLCR", &termios::c_oflag, ONLCR, false},
};

// Whether the dialect's terminal has an alternate screen for the program to take.
bool has_alt_screen(dialect d)
{
    return d == dialect::xterm_256color || d == dialect::screen;
}

// The program holds the terminal: raw input, the alternate screen.
void expect_taken(const kxharness::session& s)
{
    termios now{};
    ASSERT_TRUE(s.termios_now(now));
    for (const mode_flag& f : mode_flags) {
        if (f.off_while_running) {
            EXPECT_EQ(now.*f.field & f.bit, 0u) << f.name << " on while the program runs";
        }
    }
    EXPECT_EQ(s.alt_screen(), has_alt_screen(s.term()));
}

// The terminal is as a fresh pty was: modes, main screen, cursor.
void expect_restored(const kxharness::session& s)
{
    termios fresh{}, now{};
    ASSERT_TRUE(kxharness::session::termios_fresh(fresh));
    ASSERT_TRUE(s.termios_now(now));
    for (const mode_flag& f : mode_flags)
        EXPECT_EQ(now.*f.field & f.bit, fresh.*f.field & f.bit) << f.name << " not restored";
    EXPECT_FALSE(s.alt_screen()) << "still on the alternate screen";
    EXPECT_TRUE(s.cursor_visible()) << "cursor left hidden";
}

// Ctrl-Return needs the terminal's extended key reports: asked for at start, undone at
// the end (each in one of the forms terminals accept).
struct key_mode {
    const char* what;
    std::vector<std::string> asked;
    std::vector<std::string> undone;
};

const key_mode key_modes[] = {
    {"modifyOtherKeys", {"\033[>4;1m"}, {"\033[>4;0m", "\033[>4m"}},
    {"extended key reports", {"\033[>1u"}, {"\033[<u", "\033[<1u"}},
    {"mouse button reports", {"\033[?1000h"}, {"\033[?1000l"}},
    {"mouse drag reports", {"\033[?1002h"}, {"\033[?1002l"}},
    {"SGR mouse reports", {"\033[?1006h"}, {"\033[?1006l"}},
};

// Where the first of forms appears in out from from on.
std::size_t first_of(const std::string& out, const std::vector<std::string>& forms, std::size_t from)
{
    std::size_t best = std::string::npos;
    for (const std::string& f : forms)
        best = std::min(best, out.find(f, from));
    return best;
}

struct ending_signal {
    const char* name;
    int sig;
    dialect term;
};

const ending_signal ending_signals[] = {
    {"SIGTERM_xterm", SIGTERM, dialect::xterm_256color},
    {"SIGHUP_xterm", SIGHUP, dialect::xterm_256color},
    {"SIGQUIT_xterm", SIGQUIT, dialect::xterm_256color},
    {"SIGINT_xterm", SIGINT, dialect::xterm_256color},
    {"SIGINT_linux", SIGINT, dialect::linux_console},
    {"SIGTERM_linux", SIGTERM, dialect::linux_console},
    {"SIGTERM_screen", SIGTERM, dialect::screen},
    {"SIGTERM_vt100", SIGTERM, dialect::vt100},
};

void PrintTo(const ending_signal& s, std::ostream* os) { *os << s.name; }

class Signal : public Demo, public ::testing::WithParamInterface<ending_signal> {};

TEST_P(Signal, RestoresTheTerminalAndExitsWithOne)
{
    ASSERT_TRUE(start(GetParam().term));
    expect_taken(demo());
    demo().signal(GetParam().sig);
    ASSERT_TRUE(demo().wait_exit());
    EXPECT_EQ(demo().exit_signal(), 0) << "killed by the signal instead of handling it";
    EXPECT_EQ(demo().exit_code(), 1);
    expect_restored(demo());
    std::string out = demo().output();
    for (const key_mode& m : key_modes) {
        std::size_t asked = first_of(out, m.asked, 0);
        ASSERT_NE(asked, std::string::npos) << m.what << " never asked for";
        EXPECT_NE(first_of(out, m.undone, asked), std::string::npos) << m.what << " not undone";
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, Signal, ::testing::ValuesIn(ending_signals),
                         [](const auto& p) { return std::string(p.param.name); });

// A stop from outside gives the shell its terminal back, key modes included; the
// program, continued, takes it again and shows its screen whole.
TEST_F(Demo, AStopGivesTheTerminalBackAndAContinueTakesItAgain)
{
    // As a job of a shell: a process group that is not orphaned can be stopped.
    kxharness::launch how = kxtest::demo_launch(drive_, dialect::xterm_256color, false);
    how.as_job = true;
    demo_ = std::make_unique<kxharness::session>(how);
    ASSERT_TRUE(demo().started());
    ASSERT_TRUE(demo().wait_sync(0));
    expect_taken(demo());
    std::size_t before = demo().output().size();
    demo().signal(SIGTSTP);
    termios fresh{};
    ASSERT_TRUE(kxharness::session::termios_fresh(fresh));
    ASSERT_TRUE(demo().wait_until(
        [&] {
            termios now{};
            return demo().termios_now(now) && (now.c_lflag & ICANON) == (fresh.c_lflag & ICANON) &&
                   !demo().alt_screen();
        },
        "the shell's modes and screen while stopped"));
    expect_restored(demo());
    std::string out = demo().output();
    for (const key_mode& m : key_modes)
        EXPECT_NE(first_of(out, m.undone, before), std::string::npos) << m.what << " left on while stopped";

    std::size_t stopped = demo().output().size();
    std::size_t seen = demo().markers_seen();
    demo().signal(SIGCONT);
    ASSERT_TRUE(demo().wait_until(
        [&] {
            return demo().markers_seen() > seen && demo().alt_screen() &&
                   demo().screen_text().find("Palette 3") != std::string::npos;
        },
        "the scene again after the continue"));
    expect_taken(demo());
    kxharness::golden_result r = demo().check_golden(kxtest::e2e_golden("frames_colour"));
    EXPECT_TRUE(r.ok) << r.message;
    out = demo().output();
    for (const key_mode& m : key_modes)
        EXPECT_NE(first_of(out, m.asked, stopped), std::string::npos) << m.what << " not asked for again";
    demo().send_text("q");
    ASSERT_TRUE(demo().wait_exit());
    EXPECT_EQ(demo().exit_code(), 0);
    expect_restored(demo());
}

TEST_F(Demo, NormalEndRestoresTheTerminalWithExitCodeZero)
{
    ASSERT_TRUE(start(dialect::xterm_256color));
    expect_taken(demo());
    demo().send_text("q");
    ASSERT_TRUE(demo().wait_exit());
    EXPECT_EQ(demo().exit_code(), 0);
    expect_restored(demo());
}

TEST_F(Demo, ExtendedKeyModesAreAskedForAndUndone)
{
    ASSERT_TRUE(start(dialect::xterm_256color));
    demo().send_text("q");
    ASSERT_TRUE(demo().wait_exit());
    std::string out = demo().output();
    for (const key_mode& m : key_modes) {
        std::size_t asked = first_of(out, m.asked, 0);
        ASSERT_NE(asked, std::string::npos) << m.what << " never asked for";
        EXPECT_NE(first_of(out, m.undone, asked), std::string::npos) << m.what << " not undone";
    }
}

// KX_MOUSE=off: the terminal keeps its own selection, the mouse is never asked for.
TEST_F(Demo, MouseOffAsksForNoMouse)
{
    ASSERT_TRUE(start(dialect::xterm_256color, false, {"KX_MOUSE=off"}));
    demo().send_text("q");
    ASSERT_TRUE(demo().wait_exit());
    std::string out = demo().output();
    for (const char* asked : {"\033[?1000h", "\033[?1002h", "\033[?1006h"})
        EXPECT_EQ(out.find(asked), std::string::npos) << "asked for " << asked + 1;
}

}  // namespace
