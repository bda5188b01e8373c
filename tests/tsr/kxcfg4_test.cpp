// KXCFG4.EXE in a pseudo-terminal on a temporary drive: its screen, its help, its
// fields and lists, the saved KXCONFIG.SYS and the return to KXCFG1.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "config/params.h"
#include "config/writer.h"
#include "platform/save_lock.h"
#include "tests/e2e/chain_support.h"
#include "tests/e2e/config_file_of.h"
#include "tests/e2e/editor_fixture.h"
#include "tests/harness/term_session.h"
#include "tests/support/no_new_files.h"

namespace {

using kxharness::dialect;
using kxharness::key;
using kxtest::read_file;

constexpr const char* mail_help =
    "Enter <YES> if you want to have the network InterCom program installed";

// The help of the field after PCNP: seen only once PCNP is accepted.
constexpr const char* pckey_help = "'pop up' window for the network printer control program";

std::string golden(const std::string& name)
{
    return std::string(KX_SOURCE_DIR) + "/tests/tsr/golden/" + name + ".golden";
}

class Kxcfg4 : public kxtest::editor_fixture {
protected:
    kxharness::launch launch_of(std::vector<std::string> args = {"C:\\KX", "C:\\KX\\KXCONFIG.SYS",
                                                                   "SERVER1", "NS"}) const
    {
        kxharness::launch how = editor_launch(KX_KXCFG4, std::move(args));
        how.term = dialect::xterm_256color;
        return how;
    }
    void start(const kxharness::launch& how)
    {
        session_start(how);
        ASSERT_TRUE(demo->wait_sync(0));
    }
    void start(std::vector<std::string> args = {"C:\\KX", "C:\\KX\\KXCONFIG.SYS", "SERVER1", "NS"})
    {
        start(launch_of(std::move(args)));
    }
    static std::string writer_file(void (*edit)()) { return kxtest::config_file_of(edit); }
};

// The first screen as a whole (labels, boxes, values, help window and colours) is the
// golden one.
TEST_F(Kxcfg4, ScreenBoxesAndTheHelpOfTheFirstField)
{
    start();
    kxharness::golden_result screen = demo->check_golden(golden("tsr_params"));
    EXPECT_TRUE(screen.ok) << screen.message;
    struct { int row, col; uint8_t ch; } corners[] = {
        {0, 0, 0xC9}, {0, 79, 0xBB}, {2, 0, 0xC8}, {2, 79, 0xBC}, {3, 0, 0xC9}, {7, 79, 0xBC},
        {8, 0, 0xC9}, {12, 0, 0xC8}, {13, 0, 0xC9}, {16, 79, 0xBC}, {5, 0, 0xBA}, {0, 40, 0xCD},
    };
    for (const auto& c : corners)
        EXPECT_EQ(demo->cell_at(c.row, c.col).ch, c.ch) << c.row << "," << c.col;
    EXPECT_EQ(cells(4, 51, 3), "NO ");
    EXPECT_EQ(cells(6, 51, 2), "1 ");
    // The help window, rows 19-24, with its title, shows the help of MAIL.
    EXPECT_EQ(demo->cell_at(19, 0).ch, 0xC9);
    EXPECT_EQ(demo->cell_at(24, 79).ch, 0xBC);
    EXPECT_NE(demo->row_text(19).find("[ HELP WINDOW -- CTRL-RETURN to keep changes & quit, ESC to quit ]"),
              std::string::npos);
    EXPECT_EQ(cells(20, 2, static_cast<int>(std::strlen(mail_help))), mail_help) << demo->dump();
}

TEST_F(Kxcfg4, TypedYesAndAltKeyFAreSaved)
{
    start();
    type("y");
    press(key::ret);            // MAIL becomes YES; the NOTE list opens
    ASSERT_TRUE(demo->wait_text("Options"));
    EXPECT_EQ(cells(4, 51, 3), "YES");
    press(key::ret);            // BEEP ONLY stays; the ALT KEY list opens on ESC
    ASSERT_TRUE(demo->wait_text("ALT KEY"));
    press(key::end);            // the next key of the list: F
    press(key::ret);
    EXPECT_EQ(cells(6, 51, 2), "33");
    press(key::ctrl_return);    // keep the changes and quit
    ASSERT_TRUE(demo->wait_text("has been updated"));
    ASSERT_TRUE(demo->send_key(key::ret));
    ASSERT_TRUE(demo->wait_exit());
    EXPECT_EQ(demo->exit_code(), 0);

    std::string file = read_file(config_file());
    EXPECT_NE(file.find("\r\n /ICKEY:33 "), std::string::npos);
    EXPECT_NE(file.find("\r\n /MAIL "), std::string::npos);
    EXPECT_EQ(file, writer_file([] {
                  std::strcpy(config::model.mail, "YES");
                  std::strcpy(config::model.ickey, "33");
              }));

    kxtest::expect_back_to_kxcfg1(record.read());
}

// KXCFG4 saves, hands over through KXCFG3.EXE to the main menu (a stand-in that starts
// KXCFG4 again), and the second KXCFG4 shows what the first one saved.
TEST_F(Kxcfg4, ChainsThroughKxcfg3ToTheMainMenuAndBack)
{
    kxtest::program_place(KX_CHAINBACK, programs.host("BIN/KXCFG1.EXE"));
    kxtest::program_place(KX_KXCFG4, programs.host("BIN/KXCFG4.EXE"));
    start();
    type("y");
    press(key::ctrl_return);
    ASSERT_TRUE(demo->wait_text("has been updated"));
    press_and_follow(key::ret);
    ASSERT_TRUE(demo->wait_text("Stand-in KXCFG1 C:\\KX C:\\KX\\KXCONFIG.SYS YES"));
    EXPECT_NE(demo->row_text(2).find("Machine SERVER1 NS"), std::string::npos) << demo->dump();

    press_and_follow(key::ret);
    ASSERT_TRUE(demo->wait_text("Terminate and Stay Resident Parameters"));
    EXPECT_EQ(cells(4, 51, 3), "YES");
    type("n");
    press_and_follow(key::esc);  // left without saving
    ASSERT_TRUE(demo->wait_text("Stand-in KXCFG1"));
    EXPECT_NE(read_file(config_file()).find("\r\n /MAIL "), std::string::npos);
}

TEST_F(Kxcfg4, ReturnAfterTheLastFieldOffersTheChoiceLine)
{
    start();
    for (int round = 0; round < 2; ++round) {
        for (int field = 0; field < 8; ++field)
            press(key::ret);
        ASSERT_TRUE(demo->wait_text("F10 \xE2\x96\xBA Save Information and Exit")) << demo->dump();
        if (round == 0) {
            press(key::f8);  // edit again: the first field and its help come back
            ASSERT_TRUE(demo->wait_text(mail_help));
        }
    }
    ASSERT_TRUE(demo->send_key(key::f7));  // leave without writing
    ASSERT_TRUE(demo->wait_exit());
    EXPECT_FALSE(std::filesystem::exists(config_file()));
    EXPECT_TRUE(record.read().found);
}

TEST_F(Kxcfg4, ServerCountRefusesZeroAndThirtyTwo)
{
    start();
    for (int field = 0; field < 4; ++field)
        press(key::ret);  // MAIL, NOTE, ICKEY, DUZO
    ASSERT_TRUE(demo->wait_text("Enter the number of NetServers to poll"));
    for (const char* refused : {"0", "32"}) {
        type(refused);
        press(key::ret);
        EXPECT_EQ(demo->screen_text().find(pckey_help), std::string::npos) << refused << "\n" << demo->dump();
        EXPECT_NE(demo->screen_text().find("Enter the number of NetServers to poll"), std::string::npos);
    }
    type("31");
    press(key::ret);
    EXPECT_TRUE(demo->wait_text(pckey_help));
    EXPECT_EQ(cells(10, 51, 2), "31");
}

TEST_F(Kxcfg4, BlackAndWhiteModeFromTheFile)
{
    kxtest::write_file(config_file(), " /BW80\r\n");
    start();
    // Palette 1 would fill with yellow on blue; black and white fills grey on black.
    EXPECT_EQ(demo->cell_at(18, 5).attr, 0x07) << demo->dump();
    EXPECT_EQ(demo->cell_at(4, 2).attr & 0x70, 0x00);
    EXPECT_EQ(demo->cell_at(20, 2).attr & 0x70, 0x70);  // the help window: grey background
}

TEST_F(Kxcfg4, ReadOnlyFileIsNotWrittenAndKept)
{
    kxtest::write_file(config_file(), " /NAME:OLD\r\n");
    ASSERT_EQ(chmod(config_file().c_str(), 0444), 0);
    start();
    press(key::ctrl_return);
    ASSERT_TRUE(demo->wait_text("NOT BEEN")) << demo->dump();
    EXPECT_EQ(read_file(config_file()), " /NAME:OLD\r\n");
}

// The file is being saved by another program for longer than the wait: the wait is
// shown, the file is not written, and the edits stay on the screen, so that the next
// Ctrl-Return writes them.
TEST_F(Kxcfg4, AFailedWriteKeepsTheEditsForAnotherTry)
{
    kxtest::write_file(config_file(), " /NAME:OLD\r\n");
    platform::save_lock held;
    ASSERT_EQ(platform::save_lock_take_host(config_file(), &held), platform::dos_ok);
    kxharness::launch how = launch_of();
    how.env.push_back("KX_LOCK_WAIT=1000");
    start(how);
    type("y");
    press(key::ctrl_return);
    ASSERT_TRUE(demo->wait_text("KXCONFIG.SYS is being saved by another program: waiting")) << demo->dump();
    ASSERT_TRUE(demo->wait_text("NOT BEEN")) << demo->dump();
    EXPECT_EQ(demo->screen_text().find("being saved by another"), std::string::npos) << demo->dump();
    EXPECT_EQ(read_file(config_file()), " /NAME:OLD\r\n");
    press(key::ret);
    ASSERT_TRUE(demo->wait_text(mail_help)) << demo->dump();
    EXPECT_EQ(cells(4, 51, 3), "YES");
    platform::save_lock_release(&held);
    press(key::ctrl_return);
    ASSERT_TRUE(demo->wait_text("has been updated")) << demo->dump();
    ASSERT_TRUE(demo->send_key(key::ret));
    ASSERT_TRUE(demo->wait_exit());
    EXPECT_NE(read_file(config_file()).find("\r\n /MAIL "), std::string::npos);
}

TEST_F(Kxcfg4, ReadOnlyDirectoryIsNotWritten)
{
    std::string dir = drive.host("KX");
    if (mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
        umount(dir.c_str());
        GTEST_SKIP() << "no read-only bind mount here";
    }
    start();
    press(key::ctrl_return);
    bool noticed = demo->wait_text("NOT BEEN");
    std::string screen = demo->dump();
    umount2(dir.c_str(), MNT_DETACH);
    EXPECT_TRUE(noticed) << screen;
    EXPECT_FALSE(std::filesystem::exists(config_file()));
}

// A directory that takes no new file has the file rewritten in place, which keeps the old
// file first below XDG_STATE_HOME or HOME: with neither, the notice names them.
TEST_F(Kxcfg4, ARewriteInPlaceWithoutAHomeNamesIt)
{
    const std::string old_bytes = " /NAME:OLD\r\n";
    kxtest::no_new_files place(drive.host("KX"), "KXCONFIG.SYS", old_bytes);
    if (!place.ready())
        GTEST_SKIP() << place.why_not();
    kxharness::launch how = launch_of();
    how.env.insert(how.env.end(), {"XDG_STATE_HOME", "HOME"});
    start(how);
    press(key::ctrl_return);
    ASSERT_TRUE(demo->wait_text("neither XDG_STATE_HOME nor HOME names a directory")) << demo->dump();
    EXPECT_NE(demo->screen_text().find("[KXCONFIG.SYS] has [NOT BEEN] written: its directory takes no new file"),
              std::string::npos)
        << demo->dump();
    EXPECT_EQ(read_file(place.file()), old_bytes);
    EXPECT_EQ(place.names(), std::vector<std::string>{"KXCONFIG.SYS"});
}

// A directory where the lock file goes: the notice names it, not KXCONFIG.SYS.
TEST_F(Kxcfg4, ADirectoryInPlaceOfTheLockFileIsNamed)
{
    const std::string old_bytes = " /NAME:OLD\r\n";
    kxtest::write_file(config_file(), old_bytes);
    std::filesystem::create_directory(drive.host("KX/.KXCONFIG.SYS.lock"));
    start(launch_of());
    press(key::ctrl_return);
    ASSERT_TRUE(demo->wait_text(".KXCONFIG.SYS.lock, is a directory.")) << demo->dump();
    EXPECT_NE(demo->screen_text().find("[KXCONFIG.SYS] has [NOT BEEN] written: the lock file beside it,"),
              std::string::npos)
        << demo->dump();
    EXPECT_EQ(read_file(config_file()), old_bytes);
    EXPECT_TRUE(std::filesystem::is_directory(drive.host("KX/.KXCONFIG.SYS.lock")));
}

TEST_F(Kxcfg4, TooFewArgumentsAreRefusedWithTheBanner)
{
    kxtest::run_result r = kxtest::run_at(KX_KXCFG4, {"C:\\KX", "C:\\KX\\KXCONFIG.SYS"},
                                          {"KX_DRIVES=C=" + drive.root()});
    kxtest::expect_command_line_refused(r);
}

// SIGTERM at each step of the save: the handler ends the program and takes the save's
// temporary file (and the lock's companion) with it.
TEST_F(Kxcfg4, ASignalDuringTheSaveLeavesNoTemporaryFile)
{
    const std::string old_bytes = " /NAME:OLD\r\n";
    int ended = 0;
    for (long n = 1;; ++n) {
        ASSERT_LT(n, 60) << "the signal never missed the program";
        std::filesystem::remove_all(drive.host("KX"));
        std::filesystem::create_directory(drive.host("KX"));
        kxtest::write_file(config_file(), old_bytes);
        kxharness::launch how = launch_of();
        how.env.push_back("KX_FAULT=signal:" + std::to_string(n) + ":" + std::to_string(SIGTERM) + ":save");
        start(how);
        ASSERT_TRUE(demo->send_key(key::ctrl_return));  // no answer to wait for where it ends
        bool saved = false;
        ASSERT_TRUE(demo->wait_until(
            [&] { return demo->finished() || (saved = demo->screen_text().find("has been updated") != std::string::npos); },
            "the end of the program or of its save"))
            << "step " << n;
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(drive.host("KX")))
            names.push_back(e.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{"KXCONFIG.SYS"}) << "step " << n;
        std::string now = read_file(config_file());
        EXPECT_TRUE(now == old_bytes || now.find("End of Configuration file") != std::string::npos)
            << "step " << n << ": " << now;
        if (saved)
            break;  // past the save's last step
        EXPECT_EQ(demo->exit_code(), 1) << "step " << n;
        ++ended;
    }
    EXPECT_GT(ended, 8);
}

TEST_F(Kxcfg4, MissingChainProgramShowsTheSixLinesAndWaits)
{
    std::filesystem::remove(programs.host("BIN/KXCFG3.EXE"));
    start();
    ASSERT_TRUE(demo->send_key(key::esc));  // leave without saving
    ASSERT_TRUE(demo->wait_text("Your Path must contain the subdirectory")) << demo->dump();
    EXPECT_TRUE(demo->wait_text("Press any key to continue."));
    EXPECT_FALSE(demo->exited());
    demo->send_text("x");
    ASSERT_TRUE(demo->wait_exit());
    EXPECT_EQ(demo->exit_code(), 1);
    EXPECT_FALSE(record.read().found);
}

// A terminal that cannot place the cursor would get the screen as one stream and act on
// blind keys: the program refuses it before it reads or writes anything.
TEST_F(Kxcfg4, TerminalsWithoutCursorAddressingAreRefused)
{
    kxtest::write_file(config_file(), " /NAME:OLD\r\n");
    struct refused_term {
        const char* env;     // for the launch; a bare name unsets it
        const char* named;   // what the message must say
    };
    const refused_term cases[] = {
        {"TERM=dumb", "TERM=dumb"},
        {"TERM=kx-no-such-terminal", "TERM=kx-no-such-terminal"},
        {"TERM", "TERM is not set"},
        {"TERM=", "TERM is not set"},
    };
    for (const refused_term& c : cases) {
        SCOPED_TRACE(c.env);
        kxharness::launch how = launch_of();
        how.env.push_back(c.env);
        kxharness::session s(how);
        ASSERT_TRUE(s.started());
        ASSERT_TRUE(s.wait_exit());
        EXPECT_EQ(s.exit_code(), 1);
        std::string out = s.output();
        EXPECT_NE(out.find(std::string("KXCFG4: ") + c.named), std::string::npos) << out;
        EXPECT_NE(out.find("cursor addressing"), std::string::npos) << out;
        EXPECT_EQ(out.find("\x1b["), std::string::npos) << "the terminal was driven: " << out;
        EXPECT_EQ(read_file(config_file()), " /NAME:OLD\r\n");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(drive.host("KX")),
                                std::filesystem::directory_iterator()),
                  1);
        EXPECT_FALSE(record.read().found) << "the next program was started";
    }
}

// Esc writes a file on no screen, so it is passed on while the terminal is too small:
// here it leaves KXCFG4 without saving.
TEST_F(Kxcfg4, EscWhileTheEnlargeRequestShowsLeavesTheProgram)
{
    start();
    std::size_t before = demo->markers_seen();
    demo->resize(20, 60);
    ASSERT_TRUE(demo->wait_until(
        [&] {
            return demo->markers_seen() > before &&
                   demo->screen_text().find("Please enlarge the terminal") != std::string::npos;
        },
        "the request to enlarge the terminal"));
    EXPECT_NE(demo->screen_text().find("Esc goes back"), std::string::npos) << demo->dump();
    ASSERT_TRUE(demo->send_key(key::esc));
    ASSERT_TRUE(demo->wait_exit());
    EXPECT_EQ(demo->exit_code(), 0);
    EXPECT_FALSE(std::filesystem::exists(config_file()));
    EXPECT_TRUE(record.read().found);
}

// A larger terminal shows the screen in its middle, blank around it, and a resize moves it.
TEST_F(Kxcfg4, LargerTerminalShowsTheScreenCentred)
{
    kxharness::launch how = launch_of();
    how.rows = 40;
    how.cols = 120;
    start(how);
    struct place {
        int rows, cols, top, left;
    };
    const place places[] = {{40, 120, 7, 20}, {31, 101, 3, 10}, {25, 80, 0, 0}};
    kxharness::cell corner = demo->cell_at(places[0].top, places[0].left);
    for (const place& p : places) {
        SCOPED_TRACE(std::to_string(p.cols) + "x" + std::to_string(p.rows));
        if (p.rows != demo->rows() || p.cols != demo->cols()) {
            std::size_t seen = demo->markers_seen();
            demo->resize(p.rows, p.cols);
            ASSERT_TRUE(demo->wait_new_sync(seen));
        }
        EXPECT_EQ(demo->cell_at(p.top, p.left).ch, corner.ch) << demo->dump();
        const std::string title = " Terminate and Stay Resident Parameters";
        EXPECT_EQ(cells(p.top + 1, p.left + 20, static_cast<int>(title.size())), title) << demo->dump();
        EXPECT_EQ(cells(p.top + 1, 0, p.left), std::string(static_cast<std::size_t>(p.left), ' '));
        EXPECT_EQ(cells(p.top + 1, p.left + 80, p.cols - p.left - 80),
                  std::string(static_cast<std::size_t>(p.cols - p.left - 80), ' '));
        for (int r = 0; r < p.rows; ++r) {
            if (r >= p.top && r < p.top + 25)
                continue;
            EXPECT_EQ(demo->row_text(r), "") << "row " << r << "\n" << demo->dump();
        }
    }
    EXPECT_EQ(corner.ch, 0xC9) << "the first box corner (double line, top left)";
}

}  // namespace

// The default effect is its last frame: the first screen (with the help window's explode)
// sends the very bytes it sends with effects off, while a paced effect sends its rings.
TEST_F(Kxcfg4, TheDefaultEffectSendsWhatEffectsOffSend)
{
    auto first_screen = [&](const char* effects) {
        kxharness::launch how = launch_of();
        how.env.push_back(effects ? std::string("KX_EFFECTS=") + effects : std::string("KX_EFFECTS"));
        start(how);
        std::string out = demo->output();
        demo.reset();
        return out;
    };
    const std::string off = first_screen("off");
    EXPECT_EQ(first_screen(nullptr), off);
    EXPECT_GT(first_screen("1").size(), off.size()) << "a paced explode shows its rings";
}

// Keys typed ahead are answered at once, not animated: 20 keys sent in one write, with
// every ring of an effect paced at 400 ms (an effect of the help window takes 1.2 s), are
// all read before one effect could have run; and the screen after them is the screen
// after the same keys sent one at a time, each waited for.
TEST_F(Kxcfg4, TypedAheadKeysCutEffectsShortAndEndOnTheSameScreen)
{
    struct step {
        key k;
        char ch;  // typed instead of k when set
    };
    std::vector<step> steps;
    for (int i = 0; i < 7; ++i)
        steps.push_back({key::down, 0});  // through every field to QCKEY
    for (int i = 0; i < 6; ++i)
        steps.push_back({key::up, 0});    // back to NOTE
    steps.push_back({key::end, 0});       // the next item of its list
    steps.push_back({key::up, 0});        // MAIL
    for (char c : std::string("yes"))
        steps.push_back({key::ret, c});
    steps.push_back({key::left, 0});
    steps.push_back({key::left, 0});
    ASSERT_EQ(steps.size(), 20u);

    kxharness::launch paced = launch_of();
    paced.env.push_back("KX_EFFECTS=400");
    start(paced);
    std::string ahead;
    for (const step& s : steps)
        ahead += s.ch ? std::string(1, s.ch)
                      : kxharness::key_bytes(demo->term(), s.k, demo->cursor_keys_app());
    demo->send_bytes(ahead);
    ASSERT_TRUE(demo->wait_sync(20, std::chrono::milliseconds(1200)));
    kxharness::snapshot typed_ahead = demo->snap();
    demo.reset();

    start();
    for (const step& s : steps) {
        if (s.ch)
            type(std::string(1, s.ch));
        else
            press(s.k);
    }
    kxharness::snapshot one_by_one = demo->snap();
    EXPECT_EQ(typed_ahead.text, one_by_one.text) << demo->dump();
    EXPECT_EQ(typed_ahead.attrs, one_by_one.attrs) << demo->dump();
    EXPECT_EQ(cells(4, 51, 3), "YES");
}

// Only what changed goes to the terminal: a letter in a list-only field is refused with
// the bell and nothing else, and the highlight moving in the list sends its two rows.
TEST_F(Kxcfg4, AListSendsOnlyTheBellForALetterAndTwoRowsForAMove)
{
    start();
    press(key::down);  // NOTE: its list opens
    ASSERT_TRUE(demo->wait_text("Options"));
    // What the program wrote since from, without its sync markers (which end in BEL too).
    auto sent_since = [&](std::size_t from) {
        std::string out = demo->output().substr(from);
        for (std::size_t m; (m = out.find("\033]5379;")) != std::string::npos;)
            out.erase(m, out.find('\a', m) - m + 1);
        return out;
    };
    kxharness::snapshot before = demo->snap();
    int bells = demo->bells();
    std::size_t from = demo->bytes_received();
    type("q");
    ASSERT_TRUE(demo->wait_until([&] { return demo->bells() == bells + 1; }, "the bell"));
    EXPECT_TRUE(demo->wait_sync(2));
    EXPECT_EQ(sent_since(from), "\a");
    EXPECT_EQ(demo->snap().text, before.text);
    from = demo->bytes_received();
    press(key::end);
    std::string move = sent_since(from);
    EXPECT_LT(move.size(), 200u) << kxharness::visible_bytes(move);
    kxharness::snapshot after = demo->snap();
    int rows_changed = 0;
    for (std::size_t r = 0; r < before.attrs.size(); ++r)
        rows_changed += before.attrs[r] != after.attrs[r] || before.text[r] != after.text[r];
    EXPECT_EQ(rows_changed, 2) << demo->dump();
}
