// Return through a screen changes nothing: each program starts on a KXCONFIG.SYS that
// kxctl wrote (and, for what only a hand can write, edited and rewrote) with other values
// than the defaults in every field the screen shows, every field is passed with Return,
// the screen is accepted and the file written as the program writes it; its bytes are
// the ones it started from.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/chain_support.h"
#include "tests/e2e/editor_fixture.h"
#include "tests/general/terminal_bytes.h"
#include "tests/harness/term_keys.h"
#include "tests/harness/term_session.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_drive.h"

namespace {

using kxharness::key;

enum class program { editor, tsr, main_menu };

// One thing done to the program: keys, typed text, a text the screen must show before
// going on, or a key after which the next program of the chain takes over.
struct step {
    enum kind { keys, typing, screen, hand_over } what;
    key k = key::ret;
    int times = 1;
    const char* text = nullptr;
};

step rets(int n) { return {step::keys, key::ret, n}; }
step press(key k) { return {step::keys, k, 1}; }
step typed(const char* t) { return {step::typing, key::ret, 0, t}; }
step shows(const char* t) { return {step::screen, key::ret, 0, t}; }
step hand_over(key k) { return {step::hand_over, k, 1}; }

constexpr const char editor_decision[] = "F10 \xE2\x96\xBA Next Menu Selection";
constexpr const char tsr_decision[] = "F10 \xE2\x96\xBA Save Information and Exit";
constexpr const char name_decision[] = "F10 \xE2\x96\xBA Menu";
constexpr const char written[] = "has been updated";

// A menu item of KXCFG1.OVL by its letter.
std::vector<step> item(const char* letter, const char* screen)
{
    return {typed(letter), rets(1), shows(screen)};
}

// Write File from the menu of KXCFG1.OVL.
std::vector<step> write_file() { return {typed("w"), rets(1), shows(written)}; }

// A value as a file edited by hand may hold it, where kxctl (as the editors) would
// upper-case it or refuse it: the live line of the keyword gets it in place of its value.
struct hand_made {
    const char* keyword;
    const char* value;
};

struct pass_row {
    const char* name;
    program runs;
    const char* type;                  // CONFIG, and the editor's command line
    std::vector<const char*> values;   // kxctl config set assignments besides CONFIG and NAME
    std::vector<std::vector<step>> steps;
    std::vector<const char*> lines;    // what the file holds before the pass and after
    bool terminals = false;            // a K-SLAVE card's ADAPTER0.DAT beside, passed too
    std::vector<hand_made> by_hand = {};  // then changed by hand, the file rewritten as a save does
};

// The table of a K-SLAVE card with five terminals, none as a new table has them, and
// bytes after the 64 records. Port 2A shows as " 2A", 600 baud as " 600".
std::string terminal_table()
{
    return kxtest::record_bytes(0x3F8, 38400, 0x0220, "\x01\x02\x03\x04") +
           kxtest::record_bytes(0x02A, 600, 0x0070) + kxtest::record_bytes(0x2F8, 2400, 0x0220) +
           kxtest::record_bytes(0x3E8, 300, 0x0220) + kxtest::record_bytes(0x100, 9600, 0x0220) +
           kxtest::default_records(59) + "tail";
}

// The terminal table of five terminals passed: each number typed, every field Return.
std::vector<step> terminals_passed()
{
    return {shows("[ MPS Terimal Information ]"),
            rets(4),                 // terminal 01 as offered, its port, baud rate and type
            typed("2"), rets(4), typed("3"), rets(4), typed("4"), rets(4), typed("5"), rets(4),
            press(key::ctrl_j)};     // leaves the table, which is written
}

const std::vector<const char*> general_values = {
    "BSV=YES", "BSV.CARD=1", "SECURE=YES", "LOG=YES", "MSV=YES", "BRDG=YES", "UBRDG=YES",
    "OBR=254,65535,254,32,32", "SYS=C:\\NETWORK\\SYSTEM\\FILES\\VERSION2",  // 32 characters
    "SPL=C:\\SPL", "SSV=C:\\SSV", "MSV.DIRECTORY=C:\\MSV", "TSA=40,255,0"};

// Longer than the fields' 32 characters, which only a file edited by hand holds.
const std::vector<hand_made> general_by_hand = {
    {"SPL", "C:\\NETWORK\\SPOOL\\PRINTERS\\QUEUE\\ONE"},
    {"SSV", "C:\\NETWORK\\SECURITY\\USERS\\REGISTERED"},
    {"MSV", "C:\\NETWORK\\MESSAGES\\INTERCOM\\BOXES"}};

const std::vector<const char*> software_values = {
    "RDR=40", "SHR=20", "NFL=200", "REQ=8", "RQB=9999", "F=4096", "NLK=100",
    "SRV=8", "ASG=20", "FIL=60", "MXD=P", "SCT=10", "NBC=5", "NBS=2048", "FCB=32,16"};

const std::vector<const char*> user_values = {
    "SRV=8", "ASG=20", "FIL=60", "MXD=P", "SCT=10", "NBC=5", "NBS=2048", "FCB=32,16"};

const std::vector<const char*> special_values = {
    "NCD=NO", "GN=YES", "NRV=YES", "LOG=YES", "BW80=YES", "APN=YES", "APN.STRING=123456", "UBRDG=YES",
    "OTU=10,12,14,16,6", "XMEM=YES",
    "XMEM.STRING=D000,32,A,NC,NR,XX,YY,ZZ,1234567890,ABCDEFGHIJ,KLMNOPQRS"};  // 60 characters

const std::vector<const char*> tsr_values = {
    "MAIL=YES", "NOTE=2", "ICKEY=33", "DUZO=YES", "PCNP=3", "PCKEY=1", "DIDI=YES", "QCKEY=2"};

std::vector<const char*> joined(std::vector<const char*> a, const std::vector<const char*>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const pass_row rows[] = {
    {"GeneralWithF10", program::editor, "NS", general_values,
     {item("g", "NetServer's GENERAL Set-up"), {rets(17), shows(editor_decision), press(key::f10)},
      {shows("Options"), press(key::esc)},  // the hardware screen's board list: back to the menu
      write_file()},
     {" /BSV:1 ", " /SPL:C:\\NETWORK\\SPOOL\\PRINTERS\\QUEUE\\ONE ", " /OBR:254,65535,254,32,32 "},
     false, general_by_hand},
    {"GeneralWithCtrlReturn", program::editor, "NS", general_values,
     {item("g", "NetServer's GENERAL Set-up"), {rets(16), press(key::ctrl_j)}, write_file()},
     {" /BSV:1 ", " /TSA:40,255,0 "}, false, general_by_hand},
    {"GeneralEditedTwice", program::editor, "NS", general_values,
     {item("g", "NetServer's GENERAL Set-up"), {rets(17), shows(editor_decision), press(key::f8)},
      {rets(17), shows(editor_decision), press(key::f9)}, write_file()},
     {" /BSV:1 "}, false, general_by_hand},
    {"HardwareThreeComAndPtArcOfABridge", program::editor, "NS",
     {"BRDG=YES", "UBRDG=YES", "BRD=3COM", "LP=0310", "LI=05", "LD=3", "SES=12", "1BRD=PT-ARC",
      "1SES=16", "1LBC=8", "1LFL=YES", "LPT=P5273"},
     {item("h", "NetServer Hardware Set-up"),
      {rets(1), rets(4)},            // NIC 0: its type from the list, port, interrupt, DMA, sessions
      {rets(1), rets(3)},            // NIC 1: type, sessions, buffer count, flow control
      {rets(5), shows(editor_decision), press(key::f10)},  // the printer ports
      {shows("NetServer Software Options"), press(key::esc)}, write_file()},
     {" /BRD:3COM ", " /1BRD:PT-ARC ", " /1LBC:8 ", " /LPT:P5273 "}},
    {"HardwareArcmasterEditedTwice", program::editor, "NS",
     {"BRD=ARCMASTER", "LI=07", "LB=E000", "SES=20", "LPT=7NP12"},
     {item("h", "NetServer Hardware Set-up"),
      {rets(1), rets(3)},            // type (shown ARCMASTER, stored ARCM); interrupt, segment, sessions
      {rets(5), shows(editor_decision), press(key::f8)},
      {rets(1), rets(3), rets(5), shows(editor_decision), press(key::f10)},
      {shows("NetServer Software Options"), press(key::esc)}, write_file()},
     {" /BRD:ARCM ", " /LB:E000 "}},
    {"HardwareLantasticSessionsOnly", program::editor, "NS", {"BRD=LANTASTIC", "SES=255"},
     {item("h", "NetServer Hardware Set-up"), {rets(1), rets(1)},
      {rets(5), shows(editor_decision), press(key::f10)},
      {shows("NetServer Software Options"), press(key::esc)}, write_file()},
     {" /BRD:LANTASTIC ", " /SES:255 "}},
    {"HardwareAdcStations", program::editor, "NS",
     {"BSV=YES", "BRD=ADC", "LP=0240", "LI=04", "LB=C800", "SES=10", "LQ=3", "LS=ABA"},
     {item("h", "NetServer Hardware Set-up"),
      {rets(1), rets(5), rets(1)},   // type; port, interrupt, segment, sessions, stations; string
      {rets(5), shows(editor_decision), press(key::f10)},
      {shows("NetServer Software Options"), press(key::esc)}, write_file()},
     {" /BRD:ADC ", " /LS:ABA ", " /LQ:3 "}},
    {"HardwareAdcLowerCaseAndShortValues", program::editor, "NS",
     {"BSV=YES", "BRD=ADC", "LP=2A0", "LI=5", "LB=C8", "SES=10", "LQ=2", "LS=AB"},
     {item("h", "NetServer Hardware Set-up"),
      {rets(1), rets(5), rets(1)},
      {rets(5), shows(editor_decision), press(key::f10)},
      {shows("NetServer Software Options"), press(key::esc)}, write_file()},
     {" /LS:ab ", " /LP:2a0 ", " /LI:5 "}, false, {{"LP", "2a0"}, {"LB", "c8"}, {"LS", "ab"}}},
    {"HardwareCubixStations", program::editor, "NS",
     {"BSV=YES", "BSV.CARD=1", "BRD=CUBIX", "LP=0260", "LD=2", "SES=9", "LQ=2", "LS=BA"},
     {item("h", "NetServer Hardware Set-up"),
      {rets(1), rets(4), rets(1)},   // type; port, DMA, sessions, stations; string
      {rets(5), shows(editor_decision), press(key::f10)},
      {shows("NetServer Software Options"), press(key::esc)}, write_file()},
     {" /BRD:CUBIX ", " /LS:BA ", " /BSV:1 "}},
    {"HardwareKSlaveAndItsTerminalTable", program::editor, "NS",
     {"BSV=YES", "BRD=K-SLAVE", "LP=0230", "LI=05", "SES=6", "LQ=5", "LS=AAAAA"},
     {item("h", "NetServer Hardware Set-up"),
      {rets(1), rets(4)},            // type; port, interrupt, sessions, MPS users
      terminals_passed(),
      {shows("NetServer Hardware Set-up"), rets(5), shows(editor_decision), press(key::f10)},
      {shows("NetServer Software Options"), press(key::esc)}, write_file()},
     {" /BRD:K-SLAVE ", " /LQ:5 "},
     true},
    {"Software", program::editor, "NS", software_values,
     {item("s", "NetServer Software Options"), {rets(16), shows(editor_decision), press(key::f10)},
      {shows("More Software Options"), press(key::esc)}, write_file()},
     {" /RDR:40 ", " /MXD:P ", " /FCB:32,16 "}},
    {"MoreSoftwareWritesAtTheEndOfItsChain", program::editor, "NS", special_values,
     {item("m", "More Software Options"), {rets(15), shows(editor_decision), press(key::f10), shows(written)}},
     {" /APN:123456 ", " /NCD ", " /XMEM:D000,32,A,NC,NR,XX,YY,ZZ,1234567890,ABCDEFGHIJ,KLMNOPQRS "}},
    {"WorkStationOptions", program::editor, "WS",
     joined({"BRD=WD-8003", "LP=0300", "LI=05", "LB=D000", "SES=10"}, user_values),
     {item("o", "Workstation Options"),
      {rets(1), rets(4)},            // type; port, interrupt, segment, sessions
      {rets(9), shows(editor_decision), press(key::f10)},
      {shows("More Software Options"), press(key::esc)}, write_file()},
     {" /BRD:WD-8003 ", " /LB:D000 ", " /SRV:8 "}},
    {"WorkStationPtArcOptions", program::editor, "WS",
     joined({"BRD=PT-ARC", "SES=30", "LBC=64", "LFL=YES"}, user_values),
     {item("o", "Workstation Options"),
      {rets(1), rets(3)},            // type; sessions, buffer count, flow control
      {rets(9), shows(editor_decision), press(key::f10)},
      {shows("More Software Options"), press(key::esc)}, write_file()},
     {" /BRD:PT-ARC ", " /LBC:64 ", " /LFL "}},
    {"WorkStationKSlaveOptions", program::editor, "WS",
     joined({"BRD=K-SLAVE", "SES=10", "APN=YES", "APN.STRING=6", "XMEM=YES", "XMEM.STRING=E000,64,A,NC,NR"},
            user_values),
     {item("o", "Workstation Options"),
      {rets(1), rets(1)},            // type; sessions, all a K-SLAVE workstation card has
      {rets(9), shows(editor_decision), press(key::f10)},
      {shows("More Software Options"), press(key::esc)}, write_file()},
     {" /BRD:K-SLAVE ", " /SES:10 "}},
    {"WorkStationLowerCaseDrive", program::editor, "WS", {"BRD=GENERIC", "SES=5", "MXD=P"},
     {item("o", "Workstation Options"), {rets(1), rets(1), rets(9), shows(editor_decision), press(key::f10)},
      {shows("More Software Options"), press(key::esc)}, write_file()},
     {" /MXD:p "}, false, {{"MXD", "p"}}},
    {"WorkStationMoreOptions", program::editor, "WS", special_values,
     {item("m", "More Software Options"), {rets(15), shows(editor_decision), press(key::f10), shows(written)}},
     {" /APN:123456 ", " /GN "}},
    {"TsrWithF10", program::tsr, "NS", tsr_values,
     {{rets(8), shows(tsr_decision), press(key::f10), shows(written)}},
     {" /NOTE:2 ", " /ICKEY:33 ", " /PCKEY:1 ", " /QCKEY:2 "}},
    {"TsrWithCtrlReturn", program::tsr, "WS",
     {"MAIL=YES", "NOTE=1", "ICKEY=10", "DUZO=YES", "PCNP=31", "PCKEY=F10", "DIDI=YES", "QCKEY=ESC"},
     {{rets(6), press(key::ctrl_j), shows(written)}},  // in DIDI: a list takes no Ctrl-Return
     {" /NOTE:1 ", " /ICKEY:10 ", " /PCKEY:68 ", " /QCKEY:1 "}},
    // The machine name form writes nothing itself: it starts KXCFG1.OVL with the name and
    // the type, and Write File there writes them.
    {"MachineNameFormWithF10", program::main_menu, "NS", {"SECURE=YES", "LOG=YES"},
     {{shows("Quit -- Exit to DOS"), rets(1), shows("[ Network Machine Name Assignment ]")},
      {rets(2), shows(name_decision), hand_over(key::f10)},
      {shows("[ NetServer Configuration ]")}, write_file()},
     {" /NAME:HOST_MACHINE_01 ", " /CONFIG:NS "}},
    {"MachineNameFormWithCtrlReturn", program::main_menu, "WS", {"NAME=PC07"},  // over the NAME given first
     {{shows("Quit -- Exit to DOS"), rets(1), shows("[ Network Machine Name Assignment ]")},
      {rets(1), hand_over(key::ctrl_j)},
      {shows("[ WorkStation Configuration ]")}, write_file()},
     {" /NAME:pc07 ", " /CONFIG:WS "}, false, {{"NAME", "pc07"}}},
};

// A row by its name in failure messages.
void PrintTo(const pass_row& row, std::ostream* out) { *out << row.name; }

class ReturnPass : public kxtest::editor_fixture, public ::testing::WithParamInterface<pass_row> {
protected:
    std::string adapter() const { return drive.host("KX/ADAPTER0.DAT"); }

    // The file as kxctl writes it with the row's values.
    std::string file_made(const pass_row& row)
    {
        std::vector<std::string> args = {"config", "set", config_file(), std::string("CONFIG=") + row.type,
                                         row.runs == program::main_menu ? "NAME=HOST_MACHINE_01" : "NAME=SERVER1"};
        args.insert(args.end(), row.values.begin(), row.values.end());
        kxtest::run_result r = kxtest::run_program("kxctl", args);
        EXPECT_EQ(r.exit_code, 0) << r.err;
        if (row.by_hand.empty())
            return kxtest::read_file(config_file());
        std::string text = kxtest::read_file(config_file());
        for (const hand_made& h : row.by_hand) {
            std::string live = std::string("\r\n /") + h.keyword + ":";
            std::size_t at = text.find(live);
            EXPECT_NE(at, std::string::npos) << h.keyword;
            if (at == std::string::npos)
                continue;
            at += live.size();
            text.replace(at, text.find(' ', at) - at, h.value);
        }
        std::string edited = drive.host("KX/EDITED.SYS");
        kxtest::write_file(edited, text);
        r = kxtest::run_program("kxctl", {"config", "rewrite", edited, config_file()});
        EXPECT_EQ(r.exit_code, 0) << r.err;
        std::filesystem::remove(edited);
        return kxtest::read_file(config_file());
    }

    void start(const pass_row& row)
    {
        std::vector<std::string> args = {"C:\\KX", "C:\\KX\\KXCONFIG.SYS", "SERVER1", row.type};
        switch (row.runs) {
        case program::editor:
            session_start(editor_launch(KX_KXCFG1_OVL, args));
            break;
        case program::tsr:
            session_start(editor_launch(KX_KXCFG4, args));
            break;
        case program::main_menu: {
            // The real main menu, which starts the real editor through KXCFG3.EXE.
            kxtest::program_place(KX_KXCFG1, programs.host("KXCFG1.EXE"));
            kxtest::program_place(KX_KXCFG3, programs.host("KXCFG3.EXE"));
            kxtest::program_place(KX_KXCFG1_OVL, programs.host("KXCFG1.OVL"));
            session_start(kxtest::suite_launch(KX_KXCONFIG, drive, programs,
                                               {"C:\\KX", "C:\\KX\\KXCONFIG.SYS", "YES"}));
            break;
        }
        }
        ASSERT_TRUE(demo->wait_sync(0));
    }

    void run(const step& s)
    {
        switch (s.what) {
        case step::keys:
            for (int i = 0; i < s.times; ++i)
                press(s.k);
            break;
        case step::typing:
            type(s.text);
            break;
        case step::screen:
            ASSERT_NE(demo->screen_text().find(s.text), std::string::npos) << s.text << "\n" << demo->dump();
            break;
        case step::hand_over:
            press_and_follow(s.k);
            break;
        }
    }
};

TEST_P(ReturnPass, WritesTheFileItStartedFrom)
{
    const pass_row& row = GetParam();
    std::string before = file_made(row);
    for (const char* line : row.lines)
        ASSERT_NE(before.find(line), std::string::npos) << line << "\n" << before;
    if (row.terminals)
        kxtest::write_file(adapter(), terminal_table());
    start(row);
    for (const std::vector<step>& group : row.steps)
        for (const step& s : group) {
            run(s);
            if (HasFatalFailure())
                return;
        }
    EXPECT_EQ(kxtest::read_file(config_file()), before);
    if (row.terminals) {
        EXPECT_EQ(kxtest::read_file(adapter()), terminal_table());
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ReturnPass, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<pass_row>& p) { return std::string(p.param.name); });

}  // namespace
