// KXCFG1.EXE in a pseudo-terminal on a temporary drive, started by the launcher or
// directly: the password, the main menu and its items, the machine name form, and the
// editors it starts (stand-ins that record their arguments, and the real KXCFG4).
#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "records/password.h"
#include "tests/e2e/chain_support.h"
#include "tests/e2e/editor_fixture.h"
#include "tests/harness/term_session.h"

namespace {

using kxharness::key;
using kxtest::read_file;

constexpr int menu_top = 6;  // the menu box; item n is on row menu_top + n
constexpr int item_col = 23;
constexpr int attr_enabled = 0x1B;
constexpr int attr_disabled = 0x13;

std::string golden(const std::string& name)
{
    return std::string(KX_SOURCE_DIR) + "/tests/mainmenu/golden/" + name + ".golden";
}

// Record 0 of a type's file with a password: zero but for the scrambled field.
std::string header_with(int length, int offset, const char* password)
{
    std::string bytes(static_cast<std::size_t>(length), '\0');
    records::password_scramble(password, reinterpret_cast<uint8_t*>(bytes.data()) + offset);
    return bytes;
}

class Kxcfg1 : public ::testing::Test, protected kxtest::key_driver {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(drive.host("KX"));
        kxtest::program_place(KX_KXCFG1, programs.host("KXCFG1.EXE"));
        kxtest::program_place(KX_KXCFG3, programs.host("KXCFG3.EXE"));
        kxtest::program_place(KX_KXCFG4, programs.host("KXCFG4.EXE"));
        kxtest::program_place(KX_ARGVRECORD, programs.host("KXCFG2.EXE"));
        kxtest::program_place(KX_ARGVRECORD, programs.host("KXCFG1.OVL"));
    }
    void config(const std::string& lines) { kxtest::write_file(drive.host("KX/KXCONFIG.SYS"), lines); }
    // The suite as a user starts it: the launcher with its defaults.
    void launch()
    {
        kxharness::launch how = kxtest::suite_launch(KX_KXCONFIG, drive, programs);
        how.env.push_back(record.env());
        run(how);
    }
    // The suite started with the password given, as an editor starts KXCFG1.EXE again;
    // through the launcher, so that the root of C: is the start directory.
    void start(kxharness::dialect term = kxharness::dialect::xterm_256color, int rows = 25, int cols = 80)
    {
        kxharness::launch how =
            kxtest::suite_launch(KX_KXCONFIG, drive, programs, {"C:\\KX", "C:\\KX\\KXCONFIG.SYS", "YES"});
        how.term = term;
        how.rows = rows;
        how.cols = cols;
        how.env.push_back(record.env());
        run(how);
    }
    // KXCFG1.EXE on its own, with the password given, as no launcher would start it.
    void start_direct(const std::string& network_dir)
    {
        kxharness::launch how;
        how.program = programs.host("KXCFG1.EXE");
        how.args = {network_dir, "C:\\KX\\KXCONFIG.SYS", "YES"};
        how.env = {"KX_DRIVES=C=" + drive.root() + ";D=" + programs.root(), "KX_PATH=D:\\", record.env()};
        run(how);
    }
    void run(const kxharness::launch& how)
    {
        demo = std::make_unique<kxharness::session>(how);
        ASSERT_TRUE(demo->started());
        // Each program counts its keys from 0.
        static_cast<kxtest::key_driver&>(*this) = kxtest::key_driver{};
        attach(demo.get());
        ASSERT_TRUE(demo->wait_sync(0));
    }
    void log_in(const std::string& password)
    {
        ASSERT_TRUE(demo->wait_text("Enter the Configuration password : "));
        type(password);
        press(key::ret);
        ASSERT_TRUE(demo->wait_text("Quit -- Exit to DOS")) << demo->dump();
    }
    int item_attr(int item) const { return demo->cell_at(menu_top + item, item_col).attr; }
    // The last key: the program ends, here or by starting another.
    void last_key(key k)
    {
        ASSERT_TRUE(demo->send_key(k));
        ASSERT_TRUE(demo->wait_exit()) << demo->dump();
    }
    // Every file below the drive, as bytes.
    std::string drive_bytes() const
    {
        std::string all;
        for (const auto& e : std::filesystem::recursive_directory_iterator(drive.root()))
            if (e.is_regular_file())
                all += read_file(e.path().string());
        return all;
    }
    // No trace of a typed secret: not on the screen, not in what the program wrote to
    // the terminal (both streams pass through it), not in a file of the drive.
    void expect_secret_kept(const std::string& secret)
    {
        std::string upper = secret;
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        for (const std::string& s : {secret, upper}) {
            EXPECT_EQ(demo->screen_text().find(s), std::string::npos) << s;
            EXPECT_EQ(demo->output().find(s), std::string::npos) << s;
            EXPECT_EQ(drive_bytes().find(s), std::string::npos) << s;
        }
    }

    // A left click as an xterm reports it (SGR), at a cell of the terminal counted from 0.
    void click(int row, int col)
    {
        std::string at = std::to_string(col + 1) + ";" + std::to_string(row + 1);
        demo->send_bytes("\x1b[<0;" + at + "M\x1b[<0;" + at + "m");
    }
    // What the editor started with, after the program ended.
    std::vector<std::string> started_with()
    {
        EXPECT_TRUE(demo->wait_exit()) << demo->dump();
        kxtest::argv_record r = record.read();
        EXPECT_TRUE(r.found) << demo->dump();
        std::filesystem::remove(record.path());
        return r.args;
    }

    kxtest::temp_drive drive;
    kxtest::temp_drive programs;
    kxtest::record_file record;
    std::unique_ptr<kxharness::session> demo;
};

// The main menu, the machine name form and its choice line with the mouse: the editor
// starts as by the keys.
TEST_F(Kxcfg1, AMouseWalkStartsTheEditorAsTheKeysDo)
{
    config(" /CONFIG:WS\r\n /NAME:OLD\r\n");
    start();
    press(key::ret);
    ASSERT_TRUE(demo->wait_text("[ Network Machine Name Assignment ]"));
    demo->send_text("pc01\rns\r");
    ASSERT_TRUE(demo->wait_text("F10 \xE2\x96\xBA Menu")) << demo->dump();
    demo->send_key(key::f10);
    std::vector<std::string> by_keys = started_with();

    start();
    click(menu_top + 1, item_col + 3);
    ASSERT_TRUE(demo->wait_text("[ Network Machine Name Assignment ]")) << demo->dump();
    demo->send_text("pc01");
    click(8, 41);  // the type field, as Return would reach it
    demo->send_text("ns\r");
    ASSERT_TRUE(demo->wait_text("F10 \xE2\x96\xBA Menu")) << demo->dump();
    click(23, 55);  // "F10 > Menu"
    EXPECT_EQ(started_with(), by_keys);
    EXPECT_EQ(by_keys, (std::vector<std::string>{"KXCFG1.OVL", "C:\\KX", "C:\\KX\\KXCONFIG.SYS", "PC01", "NS"}));
}

// In a larger terminal the screen is centred, and so are the clicks; one beside the
// screen is nothing.
TEST_F(Kxcfg1, ClicksInACentredScreenAreWhereTheUserSeesThem)
{
    config(" /CONFIG:WS\r\n");
    start(kxharness::dialect::xterm_256color, 31, 100);
    ASSERT_TRUE(demo->wait_text("Quit -- Exit to DOS"));
    click(menu_top + 1 + 3, 5);             // beside the screen, on the row of item 1
    click(0, item_col + 10);                // above it
    click(menu_top + 3 + 3, item_col + 10); // Use Resources where it shows
    EXPECT_EQ(started_with(), (std::vector<std::string>{"KXCFG2", "C:\\KX", "C:\\KX\\KXCONFIG.SYS",
                                                         "-KXUSECFG:C:\\KX"}));
}

TEST_F(Kxcfg1, FreshDriveAsksForTheDefaultPasswordTypedInLowerCase)
{
    launch();
    kxharness::golden_result window = demo->check_golden(golden("password_window"));
    EXPECT_TRUE(window.ok) << window.message;
    EXPECT_EQ(read_file(drive.host("KX/KXUSES.SYS")), header_with(80, 54, records::password_default));
    type("marz");
    EXPECT_EQ(cells(12, 52, 5), "**** ");
    type("ipan");
    press(key::ret);
    ASSERT_TRUE(demo->wait_text("Quit -- Exit to DOS"));
    // Without a configuration file the type is unknown: items 2 to 4 stay disabled.
    kxharness::golden_result menu = demo->check_golden(golden("main_menu_fresh"));
    EXPECT_TRUE(menu.ok) << menu.message;
    expect_secret_kept("marzipan");
    last_key(key::esc);
    EXPECT_EQ(demo->exit_code(), 0);
}

TEST_F(Kxcfg1, ThreeWrongPasswordsEndTheProgram)
{
    launch();
    for (int attempt = 0; attempt < 3; ++attempt) {
        type("wrong");
        press(key::ret);
        ASSERT_TRUE(demo->wait_text("Invalid Password Entered")) << attempt;
        if (attempt < 2)
            press(key::ret);
    }
    last_key(key::ret);
    EXPECT_EQ(demo->exit_code(), 1);
    EXPECT_NE(demo->screen_text().find("Invalid password entered"), std::string::npos) << demo->dump();
    EXPECT_FALSE(record.read().found);
    expect_secret_kept("wrong");
}

TEST_F(Kxcfg1, EscAtThePasswordEndsTheProgram)
{
    launch();
    type("mar");
    last_key(key::esc);
    EXPECT_EQ(demo->exit_code(), 1);
    EXPECT_NE(demo->screen_text().find("Invalid password entered"), std::string::npos) << demo->dump();
    // The shell's prompt comes on a line of its own, not after the message.
    int row = -1, col = -1;
    demo->cursor_position(row, col);
    EXPECT_EQ(col, 0) << demo->dump();
}

// The refusal is the program's error output, not a screen text: with standard error
// sent to a file, the file holds it and the terminal does not.
TEST_F(Kxcfg1, ARefusedPasswordIsReportedOnStandardError)
{
    const std::string errors = drive.host("errors.txt");
    struct ending {
        const char* what;
        std::vector<std::string> typed;  // each refused with Return, unless the ending is Esc
        key last;
    };
    const ending endings[] = {
        {"Esc", {"mar"}, key::esc},
        {"three wrong passwords", {"wrong", "wrong", "wrong"}, key::ret},
    };
    for (const ending& e : endings) {
        SCOPED_TRACE(e.what);
        run(kxtest::errors_to_file(kxtest::suite_launch(KX_KXCONFIG, drive, programs), errors));
        ASSERT_TRUE(demo->wait_text("Enter the Configuration password : ")) << demo->dump();
        for (std::size_t i = 0; i < e.typed.size(); ++i) {
            type(e.typed[i]);
            if (e.last == key::esc)
                break;
            press(key::ret);
            ASSERT_TRUE(demo->wait_text("Invalid Password Entered")) << demo->dump();
            if (i + 1 < e.typed.size())
                press(key::ret);
        }
        last_key(e.last);
        EXPECT_EQ(demo->exit_code(), 1);
        EXPECT_EQ(read_file(errors), "\nInvalid password entered\n");
        EXPECT_EQ(demo->output().find("Invalid password entered"), std::string::npos);
    }
}

TEST_F(Kxcfg1, PasswordGivenShowsTheMenuAtOnce)
{
    config(" /CONFIG:WS\r\n");
    start();
    EXPECT_EQ(demo->screen_text().find("Enter the Configuration password"), std::string::npos);
    EXPECT_NE(demo->screen_text().find("[ Network Configuration ]"), std::string::npos);
    // A WorkStation uses resources and shares none.
    EXPECT_EQ(item_attr(2), attr_disabled) << demo->dump();
    EXPECT_EQ(item_attr(3), attr_enabled);
    EXPECT_EQ(item_attr(4), attr_disabled);
    press(key::up);  // from the first item round to Quit
    last_key(key::ret);
    EXPECT_EQ(demo->exit_code(), 0);
}

TEST_F(Kxcfg1, SecureDecidesRegistrationOnANetServer)
{
    for (const char* secure : {"", " /SECURE\r\n"}) {
        SCOPED_TRACE(secure);
        config(std::string(" /CONFIG:NS\r\n") + secure);
        start();
        EXPECT_EQ(item_attr(2), attr_enabled);
        EXPECT_EQ(item_attr(3), attr_enabled);
        EXPECT_EQ(item_attr(4), secure[0] ? attr_enabled : attr_disabled) << demo->dump();
        last_key(key::esc);
        EXPECT_EQ(demo->exit_code(), 0);
    }
}

TEST_F(Kxcfg1, OnAMonochromeTerminalTheHighlightStandsApartFromTheOtherItems)
{
    // No configuration file: items 2 to 4 are disabled, the highlight is on item 1.
    start(kxharness::dialect::vt100);
    auto shown = [&](int item) { return demo->cell_at(menu_top + item, item_col, demo->mode()).attr; };
    EXPECT_EQ(shown(1), 0x70) << demo->dump();
    EXPECT_NE(shown(2), shown(1)) << demo->dump();
    EXPECT_NE(shown(5), shown(1)) << demo->dump();
    EXPECT_NE(shown(5), shown(2)) << demo->dump();
    last_key(key::esc);
}

struct editor_case {
    const char* what;
    const char* config;
    int downs;  // from the first item
    std::vector<std::string> received;
};

TEST_F(Kxcfg1, ItemsStartTheResourceEditorInItsModes)
{
    const editor_case cases[] = {
        {"Use Resources on a WorkStation", " /CONFIG:WS\r\n", 1,
         {"KXCFG2", "C:\\KX", "C:\\KX\\KXCONFIG.SYS", "-KXUSECFG:C:\\KX"}},
        {"Share Resources in black and white", " /CONFIG:NS\r\n /SYS:C:\\SHARED\r\n /BW80\r\n", 1,
         {"KXCFG2", "C:\\KX", "C:\\KX\\KXCONFIG.SYS", "-KXRESCFG:C:\\SHARED", "-BW80"}},
        {"Registration Configuration", " /CONFIG:NS\r\n /SECURE\r\n /SSV:C:\\KX\\USERS\r\n", 3,
         {"KXCFG2", "C:\\KX", "C:\\KX\\KXCONFIG.SYS", "-KXUSRCFG:C:\\KX\\USERS"}},
    };
    for (const editor_case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(record.path());
        config(c.config);
        start();
        for (int i = 0; i < c.downs; ++i)
            press(key::down);
        last_key(key::ret);
        kxtest::argv_record r = record.read();
        ASSERT_TRUE(r.found) << demo->dump();
        EXPECT_EQ(r.args, c.received);
        EXPECT_EQ(r.cwd, kxtest::host_real(drive.root())) << "the start directory is current";
    }
    // The choice made the files of the last machine first, its users' directory too.
    EXPECT_TRUE(std::filesystem::exists(drive.host("KX/USERS/KXUSERS.SYS")));
    EXPECT_TRUE(std::filesystem::exists(drive.host("KX/KXSHARES.SYS")));
}

TEST_F(Kxcfg1, MissingEditorIsNamedAndTheMenuStays)
{
    std::filesystem::remove(programs.host("KXCFG2.EXE"));
    config(" /CONFIG:WS\r\n");
    start();
    press(key::down);
    press(key::ret);
    ASSERT_TRUE(demo->wait_text("KXCFG2.EXE")) << demo->dump();
    EXPECT_FALSE(demo->exited());
    press(key::ret);
    EXPECT_NE(demo->screen_text().find("Quit -- Exit to DOS"), std::string::npos) << demo->dump();
    EXPECT_EQ(demo->cell_at(menu_top + 3, item_col).attr, 0x70) << "the highlight stays on the item";
    last_key(key::esc);
    EXPECT_EQ(demo->exit_code(), 0);
    EXPECT_FALSE(record.read().found);
}

// A network directory that KXCFG2's mode option would cut is not handed on cut.
TEST_F(Kxcfg1, NetworkDirectoryTooLongForTheModeOptionIsNotHandedOn)
{
    std::string name(67, 'N');  // C:\ and 67: 70 characters, one more than the option holds
    std::filesystem::create_directories(drive.host(name));
    config(" /CONFIG:WS\r\n");
    start_direct("C:\\" + name);
    press(key::down);
    press(key::ret);
    EXPECT_NE(demo->screen_text().find("The directory is too long to be handed to KXCFG2.EXE"), std::string::npos)
        << demo->dump();
    press(key::ret);
    last_key(key::esc);
    EXPECT_EQ(demo->exit_code(), 0);
    EXPECT_FALSE(record.read().found);
}

// The real KXCFG4 comes back to a fresh KXCFG1 that does not ask again.
TEST_F(Kxcfg1, TsrEditorReturnsToTheMenuWithoutThePassword)
{
    config(" /CONFIG:NS\r\n /NAME:SERVER1\r\n");
    launch();
    log_in("marzipan");
    for (int i = 0; i < 4; ++i)
        press(key::down);  // 2, 3, 5 and 6: Registration is disabled
    EXPECT_EQ(demo->cell_at(menu_top + 6, item_col).attr, 0x70) << demo->dump();
    press_and_follow(key::ret);
    EXPECT_NE(demo->screen_text().find("Terminate and Stay Resident Parameters"), std::string::npos) << demo->dump();
    press_and_follow(key::esc);
    EXPECT_NE(demo->screen_text().find("Quit -- Exit to DOS"), std::string::npos) << demo->dump();
    EXPECT_EQ(demo->screen_text().find("Enter the Configuration password"), std::string::npos);
    press(key::down);  // the fresh menu takes keys, and reads the file as the editor left it
    EXPECT_EQ(demo->cell_at(menu_top + 2, item_col).attr, 0x70) << demo->dump();
    last_key(key::esc);
    EXPECT_EQ(demo->exit_code(), 0);
}

TEST_F(Kxcfg1, MachineNameFormRefusesWhatWouldSplitAndStartsTheEditor)
{
    config(" /CONFIG:WS\r\n /NAME:OLD\r\n");
    start();
    press(key::ret);
    ASSERT_TRUE(demo->wait_text("[ Network Machine Name Assignment ]"));
    kxharness::golden_result form = demo->check_golden(golden("machine_name_form"));
    EXPECT_TRUE(form.ok) << form.message;
    const std::string type_help = "Enter <NS> for NetServer configuration.";
    struct refusal {
        const char* typed;
        const char* said;  // nullptr: refused without a word, as a blank field is
    };
    const refusal refusals[] = {
        {" ", nullptr},
        {"my pc", "A machine name may not contain blanks or ';'"},
        {"pc;01", "A machine name may not contain blanks or ';'"},
        {"?pc", "A machine name may not begin with '?'"},
    };
    for (const refusal& r : refusals) {
        SCOPED_TRACE(r.typed);
        int bells = demo->bells();
        type(r.typed);
        press(key::ret);
        if (r.said) {
            EXPECT_GT(demo->bells(), bells);
            EXPECT_NE(demo->screen_text().find(r.said), std::string::npos) << demo->dump();
            press(key::ret);  // the box goes, the name is edited again
            EXPECT_EQ(demo->screen_text().find(r.said), std::string::npos) << demo->dump();
        } else {
            EXPECT_EQ(demo->bells(), bells);
        }
        EXPECT_EQ(demo->screen_text().find(type_help), std::string::npos) << demo->dump();
        EXPECT_NE(demo->screen_text().find("[ Network Machine Name Assignment ]"), std::string::npos);
    }
    type("pc01");
    press(key::ret);
    EXPECT_NE(demo->screen_text().find(type_help), std::string::npos) << demo->dump();
    type("n ");
    press(key::ret);
    EXPECT_EQ(demo->screen_text().find("F10 \xE2\x96\xBA Menu"), std::string::npos) << "N and a blank are refused";
    type("ns");
    press(key::ret);
    ASSERT_NE(demo->screen_text().find("F8 \xE2\x96\xBA Cancel        F9 \xE2\x96\xBA Edit"), std::string::npos)
        << demo->dump();
    int bells = demo->bells();
    type("x");
    EXPECT_GT(demo->bells(), bells);
    EXPECT_NE(demo->screen_text().find("F10 \xE2\x96\xBA Menu"), std::string::npos) << "the choice line stays";
    press(key::f9);  // back to the form with the values typed
    EXPECT_EQ(cells(6, 41, 15), "PC01           ");
    EXPECT_EQ(cells(8, 41, 2), "NS");
    press(key::ret);
    press(key::ret);
    last_key(key::f10);
    kxtest::argv_record r = record.read();
    ASSERT_TRUE(r.found) << demo->dump();
    EXPECT_EQ(r.args, (std::vector<std::string>{"KXCFG1.OVL", "C:\\KX", "C:\\KX\\KXCONFIG.SYS", "PC01", "NS"}));
}

// Ctrl-Return accepts at once, but not a form whose type was never given: a new machine
// has none, and a blank type would not reach the editor at all.
TEST_F(Kxcfg1, CtrlReturnStartsTheEditorOnlyWithANameAndAType)
{
    start();
    press(key::ret);
    ASSERT_TRUE(demo->wait_text("[ Network Machine Name Assignment ]"));
    type("pc01");
    int bells = demo->bells();
    press(key::ctrl_j);
    EXPECT_GT(demo->bells(), bells);
    EXPECT_FALSE(demo->exited());
    EXPECT_NE(demo->screen_text().find("[ Network Machine Name Assignment ]"), std::string::npos) << demo->dump();
    press(key::ret);
    type("ws");
    last_key(key::ctrl_j);
    kxtest::argv_record r = record.read();
    ASSERT_TRUE(r.found) << demo->dump();
    EXPECT_EQ(r.args, (std::vector<std::string>{"KXCFG1.OVL", "C:\\KX", "C:\\KX\\KXCONFIG.SYS", "PC01", "WS"}));
}

TEST_F(Kxcfg1, CancelledNameFormStartsNothing)
{
    config(" /CONFIG:WS\r\n /NAME:OLD\r\n");
    start();
    press(key::ret);
    press(key::esc);
    ASSERT_TRUE(demo->wait_text("Quit -- Exit to DOS"));
    press(key::ret);
    press(key::ret);
    press(key::ret);
    press(key::f8);
    ASSERT_TRUE(demo->wait_text("Quit -- Exit to DOS"));
    last_key(key::esc);
    EXPECT_FALSE(record.read().found);
}

// A type typed and then cancelled is not the file's: without a CONFIG line the items
// of a NetServer stay disabled.
TEST_F(Kxcfg1, CancelledTypeDoesNotEnableTheItemsOfTheFile)
{
    for (const char* file : {"", " /NAME:OLD\r\n"}) {
        SCOPED_TRACE(file[0] ? "no CONFIG line" : "no file");
        if (file[0])
            config(file);
        start();
        press(key::ret);
        type("pc01");
        press(key::ret);
        type("ns");
        press(key::ret);
        press(key::f8);
        ASSERT_TRUE(demo->wait_text("Quit -- Exit to DOS"));
        EXPECT_EQ(item_attr(2), attr_disabled) << demo->dump();
        EXPECT_EQ(item_attr(3), attr_disabled);
        press(key::ret);  // the form again shows what the file says
        EXPECT_EQ(cells(6, 41, 15), file[0] ? "OLD            " : "               ") << demo->dump();
        EXPECT_EQ(cells(8, 41, 2), "  ");
        press(key::esc);
        last_key(key::esc);
        EXPECT_EQ(demo->exit_code(), 0);
    }
}

TEST_F(Kxcfg1, ChangedPasswordIsWrittenToEveryFileAndAskedNextTime)
{
    config(" /CONFIG:NS\r\n /SECURE\r\n");
    launch();
    log_in("marzipan");
    // The record that follows the header in each file must survive the change.
    struct file { const char* path; int length, offset; };
    const file files[] = {{"KX/KXSHARES.SYS", 167, 88}, {"KX/KXUSERS/KXUSERS.SYS", 96, 32}, {"KX/KXUSES.SYS", 80, 54}};
    for (const file& f : files) {
        ASSERT_EQ(read_file(drive.host(f.path)), header_with(f.length, f.offset, records::password_default)) << f.path;
        kxtest::write_file(drive.host(f.path), header_with(f.length, f.offset, records::password_default) +
                                                   std::string(static_cast<std::size_t>(f.length), 'r'));
    }
    for (int i = 0; i < 4; ++i)
        press(key::down);
    press(key::ret);
    ASSERT_TRUE(demo->wait_text("Enter new CONFIGURATION password : ")) << demo->dump();
    type("abc");
    press(key::ret);
    EXPECT_NE(demo->screen_text().find("[ Configuration Password Change ]"), std::string::npos) << "3 are refused";
    type("abcd");
    EXPECT_EQ(cells(12, 44, 5), "**** ");
    press(key::ret);
    EXPECT_NE(demo->screen_text().find("Confirm CONFIGURATION password   : "), std::string::npos) << demo->dump();
    type("abcd");
    EXPECT_EQ(cells(13, 44, 5), "**** ");
    press(key::ret);
    ASSERT_TRUE(demo->wait_text("Quit -- Exit to DOS"));
    EXPECT_EQ(demo->cell_at(menu_top + 5, item_col).attr, 0x70) << "the highlight stays on the item";
    expect_secret_kept("abcd");
    last_key(key::esc);
    for (const file& f : files)
        EXPECT_EQ(read_file(drive.host(f.path)), header_with(f.length, f.offset, "ABCD") +
                                                     std::string(static_cast<std::size_t>(f.length), 'r'))
            << f.path;

    launch();
    type("marzipan");
    press(key::ret);
    ASSERT_TRUE(demo->wait_text("Invalid Password Entered"));
    press(key::ret);
    log_in("abcd");
    last_key(key::esc);
    EXPECT_EQ(demo->exit_code(), 0);
}

// Two entries that differ are said, and no record file changes by a byte.
TEST_F(Kxcfg1, MismatchedPasswordsChangeNoFile)
{
    config(" /CONFIG:NS\r\n /SECURE\r\n");
    launch();
    log_in("marzipan");
    const char* const paths[] = {"KX/KXSHARES.SYS", "KX/KXUSERS/KXUSERS.SYS", "KX/KXUSES.SYS"};
    std::vector<std::string> before;
    for (const char* path : paths)
        before.push_back(read_file(drive.host(path)));
    struct mismatch {
        const char* what;
        const char* first;
        const char* second;
    };
    const mismatch cases[] = {
        {"a typo", "abcd", "abce"},
        {"the second a character short", "abcde", "abcd"},
        {"the second left empty", "abcd", ""},
    };
    for (int i = 0; i < 4; ++i)
        press(key::down);
    for (const mismatch& c : cases) {
        SCOPED_TRACE(c.what);
        press(key::ret);
        ASSERT_TRUE(demo->wait_text("Enter new CONFIGURATION password : ")) << demo->dump();
        type(c.first);
        press(key::ret);
        type(c.second);
        press(key::ret);
        EXPECT_NE(demo->screen_text().find("The passwords do not match: the password was NOT changed"),
                  std::string::npos)
            << demo->dump();
        press(key::ret);
        ASSERT_TRUE(demo->wait_text("Quit -- Exit to DOS"));
        for (std::size_t f = 0; f < std::size(paths); ++f)
            EXPECT_EQ(read_file(drive.host(paths[f])), before[f]) << paths[f];
        expect_secret_kept(c.first);
    }
    last_key(key::esc);
    EXPECT_EQ(demo->exit_code(), 0);

    launch();
    log_in("marzipan");
    last_key(key::esc);
    EXPECT_EQ(demo->exit_code(), 0);
}

TEST_F(Kxcfg1, TooFewArgumentsAreRefusedWithTheBanner)
{
    kxtest::expect_command_line_refused(kxtest::run_at(KX_KXCFG1, {"C:\\KX"}, {"KX_DRIVES=C=" + drive.root()}));
}

}  // namespace
