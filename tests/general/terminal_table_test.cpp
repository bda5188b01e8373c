// The terminal table screen on the headless console, keys from a script, the file on a
// temporary drive.
#include "general/terminal_table.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "config/params.h"
#include "frame/help.h"
#include "tests/screen/key_script.h"
#include "tests/screen/kit_fixture.h"
#include "tests/general/terminal_bytes.h"
#include "tests/support/temp_drive.h"

namespace {

using kxtest::key_script;
using screen::key_end;
using screen::key_esc;
using screen::key_home;
using screen::key_return;

constexpr const char* path = "C:\\ADAPTER0.DAT";

using kxtest::default_records;
using kxtest::record_bytes;

class TerminalTable : public kxtest::Kit {
protected:
    void SetUp() override
    {
        Kit::SetUp();
        frame::help_kit_reset();
        frame::help_window_open(19);
        general::terminal_table_reset();
        general::terminal_lists_build();
        config::config_model_reset();
        std::strcpy(config::model.work.stations, "03");
    }
    void TearDown() override { screen::key_idle_hook = nullptr; }

    // Runs the table with the keys; the screen as it was before each key.
    const std::vector<kxtest::screen_shot>& run(const std::vector<int>& keys)
    {
        key_script::play(keys);
        EXPECT_EQ(general::terminal_table(path), 0);
        return key_script::shots();
    }
    std::string file() { return kxtest::read_file(drive.host("ADAPTER0.DAT")); }

    kxtest::temp_drive drive;
};

// Screen row and column of grid cell text: the grid window has a border.
std::string cell(const kxtest::screen_shot& s, int terminal, int length = 18)
{
    int cols[] = {1, 20, 39, 58};
    return s.text(1 + (terminal - 1) / 4, 1 + cols[(terminal - 1) % 4], length);
}

TEST_F(TerminalTable, NewCardShowsDefaultsAndEscWritesThemAll)
{
    const auto& shots = run({key_esc});
    ASSERT_EQ(shots.size(), 1u);
    const kxtest::screen_shot& s = shots[0];
    EXPECT_EQ(cell(s, 1), " 1 221 19.2 KT-70 ");
    EXPECT_EQ(cell(s, 3), " 3 221 19.2 KT-70 ");
    EXPECT_EQ(cell(s, 4), std::string(18, ' '));  // three terminals only
    EXPECT_NE(s.text(0, 0, 80).find("# PORT BAUD TERM   # PORT"), std::string::npos);
    EXPECT_NE(s.text(17, 0, 80).find("[ MPS Terimal Information ]"), std::string::npos);
    EXPECT_EQ(s.text(18, 2, 20), "Enter Terminal #: 01");
    EXPECT_EQ(s.text(18, 37, 3), "221");
    EXPECT_EQ(s.text(22, 2, 16), "[HOME] and [END]");
    EXPECT_EQ(file(), default_records(64));
    EXPECT_FALSE(screen::window_is_shown(frame::help_window));
}

TEST_F(TerminalTable, EditsOneTerminalAndRefusesNumbersOffTheCard)
{
    const auto& shots = run({
        '4', key_return,                        // refused: three terminals
        '0', key_return,                        // refused: there is no terminal 0
        '2', key_return,                        //
        '3', 'f', '8', key_return,              // port
        key_home, key_return,                   // 19.2 -> 38.4, the list wraps
        key_end, key_return,                    // KT-70 -> KT-220
        '3', key_return, '3', 'G', '8', key_return,  // not hexadecimal: refused
        '2', 'E', '8', key_return,
        key_end, key_end, key_end, key_end, key_return,  // 600
        key_esc,                                // on the type: terminal 3 is not stored
    });
    // Before the fourth key the field still holds the refused number.
    EXPECT_EQ(shots[2].text(18, 20, 2), "4 ");
    EXPECT_EQ(shots[4].text(18, 20, 2), "0 ");
    // After the entry of terminal 2 the grid shows it.
    const kxtest::screen_shot& after = shots[14];
    EXPECT_EQ(cell(after, 2), " 2 3F8 38.4 KT-220");
    // While the third entry's baud list is open at 600.
    EXPECT_EQ(shots[28].text(18, 53, 4), "600 ");
    std::string expected = default_records(64);
    expected.replace(10, 10, record_bytes(0x3F8, 38400, 0x0220));
    EXPECT_EQ(file(), expected);
}

// The wheel on the table is the arrows: down from the port to the baud list, whose own
// wheel moves its highlight as End does.
TEST_F(TerminalTable, TheWheelIsTheArrows)
{
    std::vector<kxtest::screen_shot> by_keys =
        run({'2', key_return, screen::key_down, key_end, key_return, screen::key_up, key_esc});
    std::string file_by_keys = file();
    std::vector<kxtest::screen_shot> by_wheel = run({'2', key_return, key_script::wheel_down, key_script::wheel_down,
                                                     key_return, key_script::wheel_up, key_esc});
    ASSERT_EQ(by_wheel.size(), by_keys.size());
    for (std::size_t i = 0; i < by_keys.size(); ++i)
        for (int row = 0; row < 25; ++row)
            EXPECT_EQ(by_wheel[i].text(row, 0, 80), by_keys[i].text(row, 0, 80)) << "shot " << i << " row " << row;
    EXPECT_EQ(file(), file_by_keys);
}

TEST_F(TerminalTable, ValuesTheLineCannotShowSurviveAPassOverThem)
{
    std::string odd = record_bytes(0x1234, 12345, 0x0001, "\x01\x02\x03\x04") + record_bytes(0x2F8, 600, 0x0220);
    kxtest::write_file(drive.host("ADAPTER0.DAT"), odd + default_records(62) + "tail");
    const auto& shots = run({
        key_return,                          // terminal 1
        key_return,                          // port kept as it is
        key_return, key_return,              // the lists offer their first items: chosen
        '2', key_return,                     // terminal 2 passed over: nothing changes
        key_return, key_return, key_return,
        key_esc,
    });
    EXPECT_EQ(cell(shots[0], 1), " 1 *** ****       ");
    EXPECT_EQ(cell(shots[0], 2), " 2 2F8  600 KT-220");
    EXPECT_EQ(shots[7].text(18, 53, 4), "600 ");  // the list opens on the terminal's rate
    std::string expected = record_bytes(0x1234, 19200, 0x0070, "\x01\x02\x03\x04") +
                           record_bytes(0x2F8, 600, 0x0220) + default_records(62) + "tail";
    EXPECT_EQ(file(), expected);
}

TEST_F(TerminalTable, ReadOnlyFileIsShownAndItsFailedSaveReported)
{
    std::string old = record_bytes(0x3F8, 2400, 0x0220) + default_records(63);
    kxtest::write_file(drive.host("ADAPTER0.DAT"), old);
    chmod(drive.host("ADAPTER0.DAT").c_str(), 0444);
    const auto& shots = run({'1', key_return, '2', 'F', '8', key_return, key_return, key_return,
                             key_esc, 'x'});
    EXPECT_EQ(cell(shots[0], 1), " 1 3F8 2400 KT-220");
    ASSERT_EQ(shots.size(), 10u);
    EXPECT_NE(shots.back().text(20, 0, 80).find("NOT BEEN] saved"), std::string::npos);
    EXPECT_EQ(file(), old);
    EXPECT_FALSE(screen::window_is_shown(frame::help_window));
}

// The edits of a table that could not be saved are not lost: the next time the table
// is left, they are saved.
TEST_F(TerminalTable, AFailedSaveKeepsTheEditsForTheNextTry)
{
    std::string old = record_bytes(0x3F8, 2400, 0x0220) + default_records(63);
    kxtest::write_file(drive.host("ADAPTER0.DAT"), old);
    chmod(drive.host("ADAPTER0.DAT").c_str(), 0444);
    run({'1', key_return, '2', 'F', '8', key_return, key_return, key_return, key_esc, 'x'});
    EXPECT_EQ(file(), old);
    chmod(drive.host("ADAPTER0.DAT").c_str(), 0644);
    const auto& shots = run({key_esc});
    EXPECT_EQ(cell(shots[0], 1), " 1 2F8 2400 KT-220");
    std::string expected = old;
    expected.replace(0, 10, record_bytes(0x2F8, 2400, 0x0220));
    EXPECT_EQ(file(), expected);
}

}  // namespace
