// KXCFG1.OVL in a pseudo-terminal on a temporary drive: its menus, the server set-up and
// hardware screens, the KXCONFIG.SYS it writes and the return to KXCFG1.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "config/help_texts.h"
#include "config/params.h"
#include "tests/e2e/config_file_of.h"
#include "tests/general/kxcfg1_ovl_session.h"
#include "tests/harness/term_session.h"
#include "tests/support/no_new_files.h"

namespace {

using kxharness::key;
using kxtest::read_file;
using config::model;
using kxtest::help_line;

// The path starts at the source directory, so the tests do not depend on the directory they are
// run from.
std::string golden(const std::string& name)
{
    return kxtest::general_golden(name);
}

// The number of Returns from the first field of the general set-up to its decision line. A field
// added to or taken from that screen changes it, and each test that walks the screen depends on
// it.
constexpr int screen1_fields = 17;
constexpr int printer_fields = 5;

// The editor runs as a process of its own, so its model cannot be looked at. The tests judge it by
// its screen and by the file it writes, which is compared with what config_file_of makes from this
// process's model. The lambda passed there names only the values that the keys should have
// changed.
class Kxcfg1Ovl : public kxtest::kxcfg1_ovl_session {
protected:
    // A generic card as the file has it: no stations, no LAN buffers or flow control.
    static void generic_card(config::board_record& b)
    {
        std::strcpy(b.type, "GENERIC");
        b.buffer_count[0] = b.flow_control[0] = '\0';
    }
    // Returns void because the ASSERT macros inside need it. A failed one leaves only this helper,
    // and the calling test goes on to its next line.
    void security_server(key k);
    void hardware_from_printers()
    {
        // Expects the cursor on the first printer field, which is where the last field of the last
        // card leads.
        returns(printer_fields);
        decide(key::f10);
    }
};

TEST_F(Kxcfg1Ovl, ItemOneWithF10OnEveryScreenWritesTheFile)
{
    start();
    ASSERT_TRUE(shows("Assign NetServer Name and select general server options"));
    press(key::ret);  // General
    // The help window follows the cursor, so the first line of a field's help tells which field is
    // being edited. The tests find their place this way throughout.
    ASSERT_TRUE(shows(help_line(config::id_bsv))) << demo->dump();
    kxharness::golden_result g = demo->check_golden(golden("server_setup"));
    EXPECT_TRUE(g.ok) << g.message;
    returns(screen1_fields);
    decide(key::f10);
    // Passing the general screen with F10 leads straight into the hardware screen, which opens
    // with the board list.
    board_choose(generic);
    press(key::ret);  // sessions, the only field of a generic card
    hardware_from_printers();
    next_screens_then_write();
    // The whole file is compared, so an option that should not have been written fails the test as
    // well as a missing one.
    EXPECT_EQ(read_file(config_file()), kxtest::config_file_of([] { generic_card(model.board0); }));
}

TEST_F(Kxcfg1Ovl, CtrlReturnKeepsTypedValuesForWriteAndEscDropsThem)
{
    start();
    press(key::ret);
    // One letter answers a yes/no field: the y is kept as YES.
    type("y");
    // Ctrl-Return leaves from the middle of the screen, without passing the remaining fields or
    // the decision line.
    press(key::ctrl_return);
    ASSERT_TRUE(shows("[ NetServer Configuration ]")) << demo->dump();
    item("w");
    written_notice();
    EXPECT_EQ(read_file(config_file()), kxtest::config_file_of([] { std::strcpy(model.bsv, "YES"); }));

    item("g");  // the value typed before is on screen
    EXPECT_EQ(cells(4, 35, 3), "YES");
    type("n");
    // Esc drops the n, so the file written next must still say YES. This runs in the same session,
    // since the value to fall back on is the one kept by Ctrl-Return and not the default.
    press(key::esc);
    item("w");
    written_notice();
    EXPECT_EQ(read_file(config_file()), kxtest::config_file_of([] { std::strcpy(model.bsv, "YES"); }));
}

// A security server: SECURE typed as "y", then the decision line gets k.
void Kxcfg1Ovl::security_server(key k)
{
    start();
    press(key::ret);
    returns(2);  // BSV, the card list
    type("y");   // SECURE
    // Two fields were passed before SECURE, so 15 of the 17 Returns are left, the first of them
    // ending SECURE itself.
    returns(screen1_fields - 2);
    decide(k);
    // F10 goes on to the hardware screen, which has to be left before the menu can be reached. The
    // other key used here, F7, goes to the menu directly.
    if (k == key::f10) {
        ASSERT_TRUE(shows("Options"));  // the board list of the hardware screen
        press(key::esc);
    }
    ASSERT_TRUE(shows("[ NetServer Configuration ]")) << demo->dump();
    item("w");
    written_notice();
}

TEST_F(Kxcfg1Ovl, SecurityServerWithF10TurnsOnUserRegistration)
{
    security_server(key::f10);
    EXPECT_EQ(read_file(config_file()), kxtest::config_file_of([] {
                  // Only SECURE was typed. LOG is switched on by the step that follows the edit
                  // when the screen is passed with F10.
                  std::strcpy(model.secure, "YES");
                  std::strcpy(model.log, "YES");
              }));
}

TEST_F(Kxcfg1Ovl, CancelSkipsTheAfterEditStepButKeepsTheValues)
{
    security_server(key::f7);
    // The same keys as in the test above except for F7: SECURE is kept, but LOG stays as it was
    // because the step after the edit did not run.
    EXPECT_EQ(read_file(config_file()), kxtest::config_file_of([] { std::strcpy(model.secure, "YES"); }));
}

TEST_F(Kxcfg1Ovl, F8EditsAgainAndF9GoesToTheMenu)
{
    start();
    press(key::ret);
    returns(screen1_fields);
    // F8 puts the cursor back on the first field, so the full count of Returns leads to the
    // decision line a second time.
    decide(key::f8);
    EXPECT_TRUE(shows(help_line(config::id_bsv))) << demo->dump();
    EXPECT_TRUE(shows("NetServer's GENERAL Set-up"));
    returns(screen1_fields);
    decide(key::f9);
    EXPECT_TRUE(shows("[ NetServer Configuration ]")) << demo->dump();
    // Going through the screens writes nothing; the file appears only with Write File.
    EXPECT_FALSE(std::filesystem::exists(config_file()));
}

TEST_F(Kxcfg1Ovl, BridgeBufferSizeFrom1024To65535)
{
    start();
    press(key::ret);
    returns(6);  // to the buffer size
    ASSERT_TRUE(shows(help_line(config::id_obr_2))) << demo->dump();
    // 1023 is one below the lower limit. The other two fit the five places but not 16 bits: cut
    // down to 16 bits, 70000 would become 4464 and 99999 would become 34463, both inside the
    // range, so the check must see the full number.
    for (const char* refused : {"1023", "70000", "99999"}) {
        type(refused);
        press(key::ret);
        // The help of the same field still showing means that the cursor was held there.
        EXPECT_TRUE(shows(help_line(config::id_obr_2))) << refused << "\n" << demo->dump();
    }
    type("65535");
    press(key::ret);
    EXPECT_TRUE(shows(help_line(config::id_obr_3))) << demo->dump();
    press(key::ctrl_return);
    item("w");
    written_notice();
    EXPECT_EQ(read_file(config_file()), kxtest::config_file_of([] { std::strcpy(model.obr[1], "65535"); }));
}

TEST_F(Kxcfg1Ovl, ThreeComOffersPortInterruptDmaAndSessions)
{
    start();
    item("h");
    board_choose(22);  // 3COM
    EXPECT_EQ(cells(4, 40, 9), "3COM     ");
    EXPECT_EQ(cells(5, 40, 4), "0300");
    EXPECT_EQ(cells(6, 40, 2), "03");
    EXPECT_EQ(cells(7, 40, 4), "    ");  // the segment stays 0000, shown blank
    EXPECT_EQ(cells(8, 40, 1), "1");
    // The order in which the cursor visits the fields. The segment is not among them, because this
    // board does not use one.
    for (uint16_t id : {config::id_work_lp, config::id_work_li, config::id_work_ld, config::id_work_ses}) {
        EXPECT_TRUE(shows(help_line(id))) << id << "\n" << demo->dump();
        press(key::ret);
    }
    EXPECT_TRUE(shows(help_line(config::id_lpt1))) << demo->dump();
    // F8 takes the card up again: the list opens on 3COM, and the same type keeps the
    // port typed over its default.
    returns(printer_fields);
    // Back at the board list, where the Return below takes 3COM again without moving.
    decide(key::f8);
    press(key::ret);
    type("310");
    // Port, interrupt, DMA and sessions, which leads to the first printer field.
    returns(4);
    hardware_from_printers();
    next_screens_then_write();
    EXPECT_EQ(read_file(config_file()), kxtest::config_file_of([] {
                  std::strcpy(model.board0.type, "3COM");
                  // The port is written as typed, three digits, and not filled up to the four of
                  // the default 0300.
                  std::strcpy(model.board0.port, "310");
                  std::strcpy(model.board0.irq, "03");
                  std::strcpy(model.board0.dma, "1");
                  model.board0.buffer_count[0] = model.board0.flow_control[0] = '\0';
              }));
}

TEST_F(Kxcfg1Ovl, PtArcBringsBufferCountAndFlowControl)
{
    start();
    item("h");
    board_choose(18);  // PT-ARC
    EXPECT_EQ(cells(10, 40, 2), "2 ");
    EXPECT_EQ(cells(11, 40, 3), "NO ");
    // An empty string types nothing, so the Return alone passes the sessions field with its value
    // unchanged.
    struct { uint16_t id; const char* typed; } fields[] = {
        {config::id_work_ses, ""}, {config::id_work_lbc, "8"}, {config::id_work_lfl, "y"},
    };
    for (const auto& f : fields) {
        EXPECT_TRUE(shows(help_line(f.id))) << f.id << "\n" << demo->dump();
        type(f.typed);
        press(key::ret);
    }
    hardware_from_printers();
    next_screens_then_write();
    std::string file = read_file(config_file());
    // Both options are looked for by themselves before the whole file is compared, so that a
    // failure names the one that is missing. The count is written with its value, while flow
    // control set to YES is a bare switch.
    EXPECT_NE(file.find("\r\n /LBC:8 "), std::string::npos) << file;
    EXPECT_NE(file.find("\r\n /LFL "), std::string::npos) << file;
    EXPECT_EQ(file, kxtest::config_file_of([] {
                  std::strcpy(model.board0.type, "PT-ARC");
                  std::strcpy(model.board0.buffer_count, "8");
                  std::strcpy(model.board0.flow_control, "YES");
              }));
}

TEST_F(Kxcfg1Ovl, StationCountHelpAndLabelFollowTheBoardKind)
{
    // The list comes up on the type chosen before: the moves are from there.
    struct row { int down; int kind; int fields_before; const char* label; };
    // The moves add up over the loop: ADC is the first item, CUBIX lies 7 below it, and K-SLAVE
    // another 7 below that, which makes 14 from the top. The rows can therefore not be reordered
    // without new numbers.
    const row rows[] = {
        {0, config::board_adc, 4, "# of Personal Network Stations   : "},  // port, irq, segment, sessions
        {7, config::board_cubix, 3, "# of Diskless WorkStations       : "},  // port, DMA, sessions
        {7, config::board_kslave, 3, "# of MPS Users                   : "},  // port, irq, sessions
    };
    start();
    for (const row& r : rows) {
        item("h");
        board_choose(r.down);
        returns(r.fields_before);
        EXPECT_EQ(cells(12, 5, 35), r.label);
        EXPECT_TRUE(shows(help_line(config::help_station_count(r.kind)))) << r.label << "\n" << demo->dump();
        // Leaves the card from the station count. The type chosen stays for the next round, where
        // the list opens on it.
        press(key::esc);
        ASSERT_TRUE(shows("[ NetServer Configuration ]")) << demo->dump();
    }
}

TEST_F(Kxcfg1Ovl, BridgeServerEditsNicOne)
{
    // Written before the start, because the editor has to find the bridge switch and the second
    // board when it reads the file.
    kxtest::write_file(config_file(), " /BRDG\r\n /1BRD:WD-8000\r\n /1LP:0290\r\n");
    start();
    item("h");
    ASSERT_TRUE(shows(" NIC 1 ")) << demo->dump();
    board_choose(generic);
    press(key::ret);  // NIC 0: sessions
    // NIC 1: the list comes up on its own type, which keeps the port typed before.
    press(key::ret);
    // The values of NIC 1 stand at column 52, those of NIC 0 at column 40.
    EXPECT_EQ(cells(5, 52, 4), "0290");
    kxharness::golden_result g = demo->check_golden(golden("hardware_nic1"));
    EXPECT_TRUE(g.ok) << g.message;
    returns(2);  // port, sessions
    hardware_from_printers();
    next_screens_then_write();
    EXPECT_EQ(read_file(config_file()), kxtest::config_file_of([] {
                  std::strcpy(model.brdg, "YES");
                  generic_card(model.board0);
                  std::strcpy(model.board1.type, "WD-8000");
                  std::strcpy(model.board1.port, "0290");
                  // The second card was edited, so its buffer count and flow control are emptied
                  // too, as this type has neither.
                  model.board1.buffer_count[0] = model.board1.flow_control[0] = '\0';
              }));
}

TEST_F(Kxcfg1Ovl, WithoutBridgeBoardOneKeepsItsValues)
{
    kxtest::write_file(config_file(), " /1BRD:WD-8000\r\n /1LP:0290\r\n /1SES:9\r\n");
    start();
    item("h");
    // Without the bridge switch there is no second column, even though the file describes a second
    // board.
    EXPECT_FALSE(shows(" NIC 1 "));
    board_choose(generic);
    press(key::ret);
    hardware_from_printers();
    next_screens_then_write();
    // Board 1 is written back although it was not offered for editing. Its buffer count and flow
    // control are not emptied here, unlike in the bridge test, because nobody passed through that
    // card.
    EXPECT_EQ(read_file(config_file()), kxtest::config_file_of([] {
                  generic_card(model.board0);
                  std::strcpy(model.board1.type, "WD-8000");
                  std::strcpy(model.board1.port, "0290");
                  std::strcpy(model.board1.sessions, "9");
              }));
}

TEST_F(Kxcfg1Ovl, ReadOnlyFileIsNotWrittenAndARetryWorks)
{
    kxtest::write_file(config_file(), " /NAME:OLD\r\n");
    ASSERT_EQ(chmod(config_file().c_str(), 0444), 0);
    start();
    item("w");
    ASSERT_TRUE(shows("NOT BEEN")) << demo->dump();
    press(key::ret);
    EXPECT_TRUE(shows("[ NetServer Configuration ]"));
    // The failed write must leave the old file byte for byte, not empty or half written.
    EXPECT_EQ(read_file(config_file()), " /NAME:OLD\r\n");
    // The same session tries again, which shows that the failure left the editor able to write.
    ASSERT_EQ(chmod(config_file().c_str(), 0644), 0);
    item("w");
    written_notice();
    EXPECT_EQ(read_file(config_file()), kxtest::config_file_of([] {}));
}

// The directory takes no new file and there is no home for the copy of the old file that
// the rewrite in place keeps first: the notice names the cause, and the menu comes back.
TEST_F(Kxcfg1Ovl, ARewriteInPlaceWithoutAHomeNamesIt)
{
    const std::string old_bytes = " /NAME:OLD\r\n";
    kxtest::no_new_files place(drive.host("KX"), "KXCONFIG.SYS", old_bytes);
    // Where the directory cannot be made to refuse new files, the case cannot arise, so the test
    // is skipped with the reason.
    if (!place.ready())
        GTEST_SKIP() << place.why_not();
    kxharness::launch how = editor_launch(KX_KXCFG1_OVL, {"C:\\KX", "C:\\KX\\KXCONFIG.SYS", "SERVER1", "NS"});
    // start() is not used because the environment has to be changed before the launch. Both
    // variables are added by name alone, without a value, and the notice below names the two.
    how.env.insert(how.env.end(), {"XDG_STATE_HOME", "HOME"});
    session_start(how);
    ASSERT_TRUE(demo->wait_sync(0));
    item("w");
    ASSERT_TRUE(shows("neither XDG_STATE_HOME nor HOME names a directory")) << demo->dump();
    EXPECT_TRUE(shows("[KXCONFIG.SYS] has [NOT BEEN] written: its directory takes no new file")) << demo->dump();
    press(key::ret);
    EXPECT_TRUE(shows("[ NetServer Configuration ]"));
    EXPECT_EQ(read_file(place.file()), old_bytes);
    // The old file is the only name in the directory, so the attempt left no temporary file or
    // copy behind.
    EXPECT_EQ(place.names(), std::vector<std::string>{"KXCONFIG.SYS"});
}

TEST_F(Kxcfg1Ovl, WorkStationMenuAndQuitBackToKxcfg1)
{
    start("WS");
    ASSERT_TRUE(shows("[ WorkStation Configuration ]")) << demo->dump();
    for (const char* item : {"Options", "More Options", "Write File", "Quit"})
        EXPECT_TRUE(shows(item)) << item;
    // A workstation gets a menu without the hardware item that the server menu has.
    EXPECT_FALSE(shows("Hardware"));
    type("q");
    ASSERT_TRUE(demo->send_key(key::ret));  // the last key: the program hands over
    ASSERT_TRUE(demo->wait_exit());
    EXPECT_EQ(demo->exit_code(), 0);
    kxtest::expect_back_to_kxcfg1(record.read());
    // Quit does not save by itself.
    EXPECT_FALSE(std::filesystem::exists(config_file()));
}

TEST_F(Kxcfg1Ovl, TooFewArgumentsAreRefusedWithTheBanner)
{
    // Two arguments, where the editor is otherwise started with four. It is run without a session,
    // since it ends before it shows a screen to work with.
    kxtest::run_result r = kxtest::run_at(KX_KXCFG1_OVL, {"C:\\KX", "C:\\KX\\KXCONFIG.SYS"},
                                          {"KX_DRIVES=C=" + drive.root()});
    kxtest::expect_command_line_refused(r);
}

TEST_F(Kxcfg1Ovl, KSlaveCardLeadsToItsTerminalTable)
{
    start();
    item("h");
    board_choose(14);  // K-SLAVE
    EXPECT_EQ(cells(12, 5, 35), "# of MPS Users                   : ");
    returns(3);  // port, interrupt, sessions
    // The Return after the count accepts it and opens the terminal table, with as many rows filled
    // as there are terminals.
    type("3");
    press(key::ret);
    ASSERT_TRUE(shows("# PORT BAUD TERM")) << demo->dump();
    EXPECT_EQ(cells(1, 40, 18), " 3 221 19.2 KT-70 ") << demo->dump();
    EXPECT_EQ(cells(1, 59, 18), std::string(18, ' '));  // three terminals only
    press(key::esc);
    ASSERT_TRUE(shows("NetServer Hardware Set-up")) << demo->dump();
    // The table is written in full when it is left with Esc, whatever the count: 64 records of 10
    // bytes, three 16-bit words and 4 reserved bytes each, make 640.
    EXPECT_EQ(std::filesystem::file_size(drive.host("KX/ADAPTER0.DAT")), 640u);
    hardware_from_printers();
    next_screens_then_write();
    std::string file = read_file(config_file());
    // Neither the station string nor BSV was typed. The count of 3 filled the string with three
    // A's, and the board type brought BSV with it.
    EXPECT_NE(file.find("\r\n /LQ:3 "), std::string::npos) << file;
    EXPECT_NE(file.find("\r\n /LS:AAA "), std::string::npos) << file;
    EXPECT_NE(file.find("\r\n /BSV:0 "), std::string::npos) << file;
}

// The whole suite: the launcher, KXCFG1 with its password and name form, this editor,
// and back to the main menu, which does not ask for the password again.
class RoundTrip : public ::testing::Test, protected kxtest::key_driver {
protected:
    void SetUp() override
    {
        // The configuration directory lies on one temporary drive and the programs on another,
        // under the names by which they start each other.
        std::filesystem::create_directories(drive.host("KX"));
        kxtest::program_place(KX_KXCFG1, programs.host("KXCFG1.EXE"));
        kxtest::program_place(KX_KXCFG3, programs.host("KXCFG3.EXE"));
        kxtest::program_place(KX_KXCFG1_OVL, programs.host("KXCFG1.OVL"));
    }
    // Members are destroyed in reverse order, so the session goes before the two drives it works
    // on.
    kxtest::temp_drive drive;
    kxtest::temp_drive programs;
    std::unique_ptr<kxharness::session> demo;
};

TEST_F(RoundTrip, MainMenuNameFormEditorAndBackWithoutThePassword)
{
    demo = std::make_unique<kxharness::session>(kxtest::suite_launch(KX_KXCONFIG, drive, programs));
    ASSERT_TRUE(demo->started());
    attach(demo.get());
    ASSERT_TRUE(demo->wait_sync(0));
    ASSERT_TRUE(demo->wait_text("Enter the Configuration password : ")) << demo->dump();
    type("marzipan");
    press(key::ret);
    ASSERT_TRUE(demo->wait_text("Quit -- Exit to DOS")) << demo->dump();
    press(key::ret);  // Overall Network Configuration
    ASSERT_TRUE(demo->wait_text("[ Network Machine Name Assignment ]")) << demo->dump();
    type("pc01");
    press(key::ret);
    type("ns");
    press(key::ret);
    // This key ends one program and starts the next, so it is sent with press_and_follow instead
    // of press. The Return after Quit below does the same on the way back.
    press_and_follow(key::f10);
    ASSERT_TRUE(demo->wait_text("[ NetServer Configuration ]")) << demo->dump();
    press(key::ret);  // General: the name from the form
    // The name typed as pc01 arrives in capitals and fills the 15 places of its field.
    EXPECT_EQ(cells(1, 62, 15), "PC01           ") << demo->dump();
    press(key::esc);
    type("q");
    press_and_follow(key::ret);
    ASSERT_TRUE(demo->wait_text("Quit -- Exit to DOS")) << demo->dump();
    // Looked at only once the main menu is back on the screen; earlier the absence of the prompt
    // would prove nothing.
    EXPECT_EQ(demo->screen_text().find("Enter the Configuration password"), std::string::npos);
    ASSERT_TRUE(demo->send_key(key::esc));
    ASSERT_TRUE(demo->wait_exit());
    EXPECT_EQ(demo->exit_code(), 0);
}

}  // namespace
