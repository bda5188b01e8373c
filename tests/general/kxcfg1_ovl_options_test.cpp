// KXCFG1.OVL in a pseudo-terminal on a temporary drive: the software, special and
// workstation options screens, a K-SLAVE card's terminal table, and the files they leave.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "config/params.h"
#include "tests/e2e/config_file_of.h"
#include "tests/general/kxcfg1_ovl_session.h"
#include "tests/general/terminal_bytes.h"

namespace {

using config::model;
using kxharness::key;
using kxtest::config_file_of;
using kxtest::default_records;
using kxtest::help_line;
using kxtest::read_file;
using kxtest::record_bytes;

// Returns that pass the printer fields of the hardware screen and reach its decision line.
constexpr int printer_fields = 5;

// A WorkStation's K-SLAVE card, and what it implies whatever was typed before.
void kslave_workstation()
{
    // Edits the global model, so it is meant to run inside config_file_of, either passed directly
    // or called from a lambda that changes more fields afterwards.
    std::strcpy(model.board0.type, "K-SLAVE");
    std::strcpy(model.apn, "YES");
    std::strcpy(model.apn_string, "6");
    std::strcpy(model.xmem, "YES");
    std::strcpy(model.xmem_string, "E000,64,A,NC,NR");
}

// The tests drive the editor by keys and then compare whole files with bytes built separately:
// KXCONFIG.SYS through config_file_of, the terminal tables through record_bytes and
// default_records. A setting changed by accident therefore fails a test as surely as a missing
// one.
class Options : public kxtest::kxcfg1_ovl_session {
protected:
    std::string adapter(int nic) const { return drive.host("KX/ADAPTER" + std::to_string(nic) + ".DAT"); }

    // On the hardware screen: a K-SLAVE card for n MPS users, which leads to its table.
    void kslave_card(const char* users)
    {
        // The list must open on its first entry, because kslave counts End presses from there. A
        // failed ASSERT here ends this helper, not the calling test.
        ASSERT_TRUE(shows("NetServer Hardware Set-up")) << demo->dump();
        presses(key::end, kslave);
        press(key::ret);
        presses(key::ret, 3);  // port, interrupt, sessions
        ASSERT_TRUE(shows("# of MPS Users")) << demo->dump();
        type(users);
        press(key::ret);
        ASSERT_TRUE(shows("[ MPS Terimal Information ]")) << demo->dump();
    }
    // The terminal table's number field holds text (screen row 18, column 20).
    std::string number_field() const { return cells(18, 20, 2); }
};

// Ctrl-J leaves the screen with the typed values held in memory, including the lock count that no
// Return has confirmed. Write File then puts them on disk.
TEST_F(Options, SoftwareValuesStayUntilWriteFile)
{
    start();
    item("S");
    ASSERT_TRUE(shows(help_line(config::id_rdr))) << demo->dump();
    golden_check("software_options");
    type("20");
    // The first Return accepts the 20 and the other five pass fields that keep their values.
    presses(key::ret, 6);  // to the locks
    ASSERT_TRUE(shows(help_line(config::id_nlk))) << demo->dump();
    type("100");
    press(key::ctrl_j);
    ASSERT_TRUE(shows("[ NetServer Configuration ]")) << demo->dump();
    EXPECT_FALSE(std::filesystem::exists(config_file()));  // nothing reaches the disk before Write
    item("W");
    written_notice("[ NetServer Configuration ]");
    std::string expected = config_file_of([] {
        std::strcpy(model.rdr, "20");
        std::strcpy(model.nlk, "100");
    });
    EXPECT_EQ(read_file(config_file()), expected);
    // Both sides of the comparison above come from the same model, so these two lines also pin the
    // text itself: the one lock count appears under /NLK and again under /L.
    EXPECT_NE(expected.find(" /NLK:100 "), std::string::npos);
    EXPECT_NE(expected.find(" /L:100 "), std::string::npos);
}

TEST_F(Options, AppendedNodeDigitsAreOneToSix)
{
    start();
    item("M");
    ASSERT_TRUE(shows(help_line(config::id_ncd))) << demo->dump();
    golden_check("special_options");
    type("N");             // no floppy i/o beside the network's: an active /NCD line
    presses(key::ret, 6);  // to the STRING of APN
    // 160 fails on its 0 and 17 on its 7, since a digit must be from 1 to 6. The help line shows
    // that Return did not leave the field.
    for (const char* refused : {"160", "17"}) {
        type(refused);
        press(key::ret);
        EXPECT_TRUE(shows(help_line(config::id_apn_string))) << refused << demo->dump();
        // The comparison is cut to the length of the refused text, three cells for 160 and two for
        // 17, so what stands in the cells after it does not matter.
        EXPECT_EQ(cells(9, 66, 3).substr(0, std::strlen(refused)), refused);
    }
    press(key::backspace);
    presses(key::del, 3);
    type("125");
    press(key::ret);
    ASSERT_TRUE(shows(help_line(config::id_ubrdg))) << demo->dump();
    press(key::ctrl_j);
    item("W");
    written_notice("[ NetServer Configuration ]");
    std::string expected = config_file_of([] {
        std::strcpy(model.ncd, "NO");
        std::strcpy(model.apn_string, "125");
    });
    EXPECT_EQ(read_file(config_file()), expected);
    // The newline ties the match to the start of a line, so /NCD further along some other line
    // would not satisfy it.
    EXPECT_NE(expected.find("\n /NCD "), std::string::npos);
}

TEST_F(Options, WorkStationKSlaveCardAppendsTheNodeAndLoadsHigh)
{
    start("WS");
    ASSERT_TRUE(shows("Options  More Options  Write File  Quit")) << demo->dump();
    item("O");
    ASSERT_TRUE(shows("Workstation Options")) << demo->dump();
    golden_check("workstation_options");
    // Same count of End presses as on the server's hardware screen: the list is taken to open on
    // its first entry.
    presses(key::end, kslave);
    press(key::ret);
    press(key::ret);  // sessions: a K-SLAVE workstation card offers nothing else
    ASSERT_TRUE(shows(help_line(config::id_srv))) << demo->dump();
    presses(key::ret, 9);
    decide(key::f10);
    // More Options next, showing what the card set.
    ASSERT_TRUE(shows("More Software Options")) << demo->dump();
    EXPECT_EQ(cells(9, 51, 3), "YES");
    // Compared with its trailing blanks, so leftovers of a longer value would show. The memory
    // string below has 15 characters and is checked over 16 cells for the same reason.
    EXPECT_EQ(cells(9, 66, 6), "6     ");
    EXPECT_EQ(cells(16, 51, 3), "YES");
    EXPECT_EQ(cells(17, 16, 16), "E000,64,A,NC,NR ");
    presses(key::ret, 15);
    // F10 on this second screen writes the file by itself, without the Write File item.
    decide(key::f10);
    written_notice("[ WorkStation Configuration ]");
    std::string expected = config_file_of(
        [] {
            kslave_workstation();
            // Going through the card's fields empties these four settings. Setting the first byte
            // to zero makes each an empty string.
            model.board0.stations[0] = model.board0.station_string[0] = '\0';
            model.board0.buffer_count[0] = model.board0.flow_control[0] = '\0';
        },
        "WS");
    EXPECT_EQ(read_file(config_file()), expected);
}

// The file starts with the card type but a different memory string and none of the other implied
// settings. Opening the options screen and leaving with Esc is enough to bring them in.
TEST_F(Options, WorkStationKSlaveCardLeftWithEscStillSetsItsNeeds)
{
    auto card = [] {
        std::strcpy(model.board0.type, "K-SLAVE");
        std::strcpy(model.xmem_string, "C800,32");
    };
    kxtest::write_file(config_file(), config_file_of(card, "WS"));
    start("WS");
    item("O");
    ASSERT_TRUE(shows("Workstation Options")) << demo->dump();
    press(key::esc);
    ASSERT_TRUE(shows("[ WorkStation Configuration ]")) << demo->dump();
    item("W");
    written_notice("[ WorkStation Configuration ]");
    // C800,32 has become E000,64,A,NC,NR. The station and buffer fields are not emptied here,
    // unlike in the test above, where the card's fields were passed.
    EXPECT_EQ(read_file(config_file()), config_file_of(kslave_workstation, "WS"));
}

TEST_F(Options, KSlaveCardEditsItsTerminalTable)
{
    start();
    item("H");
    kslave_card("3");
    golden_check("terminal_table");
    // With three users the valid numbers are 1 to 3, so these are the nearest values outside. The
    // refused digit stays in the field.
    for (const char* refused : {"4", "0"}) {
        type(refused);
        press(key::ret);
        EXPECT_EQ(number_field(), std::string(refused) + " ") << demo->dump();
        EXPECT_TRUE(shows("Port Address: 221")) << demo->dump();  // still terminal 1's line
    }
    type("2");
    press(key::ret);
    type("3f8");
    press(key::ret);
    press(key::home);  // 19.2 -> 38.4: the one-row list wraps
    press(key::ret);
    press(key::end);  // KT-70 -> KT-220
    press(key::ret);
    // Entries are 18 cells wide and start 19 columns apart, at 2, 21 and 40 for terminals 1 to 3.
    // The port typed in lower case is shown in capitals.
    EXPECT_EQ(cells(1, 21, 18), " 2 3F8 38.4 KT-220") << demo->dump();
    type("3");
    press(key::ret);
    press(key::ret);
    presses(key::end, 4);  // to 600
    press(key::ret);
    press(key::ret);
    EXPECT_EQ(cells(1, 40, 18), " 3 221  600 KT-70 ") << demo->dump();
    // Terminal 1 typed over, then Esc: that entry is not stored and the table is left.
    type("1");
    press(key::ret);
    type("2E8");
    press(key::esc);
    ASSERT_TRUE(shows("NetServer Hardware Set-up")) << demo->dump();
    std::string expected = default_records(64);
    // Records are 10 bytes long and terminal n starts at (n - 1) * 10, so terminals 2 and 3 fill
    // bytes 10 to 29.
    expected.replace(10, 20, record_bytes(0x03F8, 38400, 0x0220) + record_bytes(0x0221, 600, 0x0070));
    EXPECT_EQ(read_file(adapter(0)), expected);
    // Low byte first: port 0x0221 is 21 02, 19200 is 0x4B00 and so 00 4B, type 0x0070 is 70 00,
    // then four reserved bytes. The explicit length keeps the zeros in the string.
    EXPECT_EQ(expected.substr(0, 10), std::string("\x21\x02\x00\x4B\x70\x00\0\0\0\0", 10));
    presses(key::ret, printer_fields);
    decide(key::f9);
    EXPECT_FALSE(std::filesystem::exists(adapter(1)));
}

TEST_F(Options, SecondCardOfABridgeServerHasItsOwnTable)
{
    kxtest::write_file(config_file(), config_file_of([] {
                           std::strcpy(model.brdg, "YES");
                           std::strcpy(model.board0.type, "GENERIC");
                           std::strcpy(model.board1.type, "K-SLAVE");
                           std::strcpy(model.board1.stations, "02");
                       }));
    start();
    item("H");
    press(key::ret);  // NIC 0 keeps its generic type
    press(key::ret);  // and its sessions
    ASSERT_TRUE(shows("# of MPS Users")) << demo->dump();
    press(key::ret);  // NIC 1: the list opens on its K-SLAVE type; its values are kept
    // Port, interrupt, sessions and the number of users, which stays at the 02 from the file and
    // gives two terminals.
    presses(key::ret, 4);
    ASSERT_TRUE(shows("[ MPS Terimal Information ]")) << demo->dump();
    EXPECT_EQ(cells(1, 21, 18), " 2 221 19.2 KT-70 ") << demo->dump();
    press(key::ctrl_j);
    ASSERT_TRUE(shows("NetServer Hardware Set-up")) << demo->dump();
    // Leaving with Ctrl-J saves the table although nothing was edited, and under the number of its
    // own card.
    EXPECT_EQ(read_file(adapter(1)), default_records(64));
    EXPECT_FALSE(std::filesystem::exists(adapter(0)));
}

TEST_F(Options, ReadOnlyTableIsShownAndNotSaved)
{
    // 645 bytes: a first record with reserved bytes of its own, 63 defaults and five bytes past
    // the table. The last check needs them all unchanged.
    std::string old = record_bytes(0x03F8, 2400, 0x0220, "\x01\x02\x03\x04") + default_records(63) + "extra";
    kxtest::write_file(adapter(0), old);
    chmod(adapter(0).c_str(), 0444);
    start();
    item("H");
    kslave_card("2");
    EXPECT_EQ(cells(1, 2, 18), " 1 3F8 2400 KT-220") << demo->dump();
    type("1");
    press(key::ret);
    type("2F8");
    // Port, speed and type are accepted, so the entry is stored in the table before Esc tries to
    // save it.
    presses(key::ret, 3);
    press(key::esc);
    ASSERT_TRUE(shows("[NOT BEEN] saved")) << demo->dump();
    press(key::ret);
    ASSERT_TRUE(shows("NetServer Hardware Set-up")) << demo->dump();
    EXPECT_EQ(read_file(adapter(0)), old);
}

}  // namespace
