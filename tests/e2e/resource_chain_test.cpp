// The whole chain from the launcher: KXCFG1's main menu starts KXCFG2 in each of its
// three modes, and each comes back to the main menu without asking the password again.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "tests/e2e/chain_support.h"
#include "tests/e2e/editor_fixture.h"
#include "tests/harness/term_session.h"

namespace {

using kxharness::key;

TEST(ResourceChain, EveryModeFromTheMainMenuAndBack)
{
    kxtest::temp_drive drive;
    kxtest::temp_drive programs;
    std::filesystem::create_directories(drive.host("KX"));
    // The built programs are placed under their DOS names in one directory, because the programs
    // of the chain start each other by these names. The first element spells out std::pair so that
    // the type of the whole list can be deduced.
    for (auto [built, name] : {std::pair{KX_KXCFG1, "KXCFG1.EXE"}, {KX_KXCFG2, "KXCFG2.EXE"}, {KX_KXCFG3, "KXCFG3.EXE"}})
        kxtest::program_place(built, programs.host(name));
    // SECURE brings up the password prompt that the test answers once. SSV names the directory in
    // which KXUSERS.SYS is looked for at the end.
    kxtest::write_file(drive.host("KX/KXCONFIG.SYS"), " /CONFIG:NS\r\n /SECURE\r\n /SSV:C:\\KX\\USERS\r\n");

    kxharness::session suite(kxtest::suite_launch(KX_KXCONFIG, drive, programs));
    ASSERT_TRUE(suite.started());
    ASSERT_TRUE(suite.wait_text("Enter the Configuration password : ")) << suite.dump();
    suite.send_text("marzipan");
    ASSERT_TRUE(suite.send_key(key::ret));
    ASSERT_TRUE(suite.wait_text("Quit -- Exit to DOS")) << suite.dump();

    struct mode_case {
        int downs;  // from the first item of the main menu
        const char* menu;
    };
    const mode_case modes[] = {
        {1, "[ NetServer Resource Sharing ]"},
        {2, "[ USE Data Set Maintenance ]"},
        {3, "[ Network User Registration Setup ]"},
    };
    // The counts 1, 2 and 3 are not cumulative: each return from KXCFG2 has to leave the bar on
    // the first item again, or the next round would open the wrong mode.
    for (const mode_case& m : modes) {
        SCOPED_TRACE(m.menu);
        for (int i = 0; i < m.downs; ++i)
            ASSERT_TRUE(suite.send_key(key::down));
        ASSERT_TRUE(suite.send_key(key::ret));
        ASSERT_TRUE(suite.wait_text(m.menu)) << suite.dump();
        ASSERT_TRUE(suite.send_key(key::esc));
        // Waiting for the menu first makes sure that the search for the prompt looks at the screen
        // after the return.
        ASSERT_TRUE(suite.wait_text("Quit -- Exit to DOS")) << suite.dump();
        EXPECT_EQ(suite.screen_text().find("Enter the Configuration password"), std::string::npos);
    }
    ASSERT_TRUE(suite.send_key(key::esc));
    ASSERT_TRUE(suite.wait_exit());
    EXPECT_EQ(suite.exit_code(), 0);
    // The file lies in the SSV directory of KXCONFIG.SYS and not beside it, so that setting must
    // have reached the programs.
    EXPECT_TRUE(std::filesystem::exists(drive.host("KX/USERS/KXUSERS.SYS")));
}

// The first cell that shows a colour: black and white allows black, grey, white and
// bright white, and a grey background; "" when there is none.
std::string first_colour(const kxharness::session& s)
{
    for (int r = 0; r < s.rows(); ++r)
        for (int c = 0; c < s.cols(); ++c) {
            // The top bit is dropped, which leaves the foreground in the low four bits and the
            // background in the three above. 0x70 is black on grey and passes; 0x1F is bright
            // white on background 1 and is reported.
            uint8_t attr = s.cell_at(r, c).attr & 0x7F;
            int fg = attr & 0x0F;
            int bg = attr >> 4;
            if ((fg != 0 && fg != 7 && fg != 8 && fg != 15) || (bg != 0 && bg != 7))
                return "row " + std::to_string(r) + " column " + std::to_string(c) + " attribute " +
                       std::to_string(attr) + "\n" + s.dump();
        }
    return "";
}

TEST(ResourceChain, BlackAndWhiteReachesEveryProgram)
{
    kxtest::temp_drive drive;
    kxtest::temp_drive programs;
    std::filesystem::create_directories(drive.host("KX"));
    // This walk also opens the configuration editor and the resident parameters, so KXCFG1.OVL and
    // KXCFG4.EXE are needed besides the three programs of the test above.
    for (auto [built, name] : {std::pair{KX_KXCFG1, "KXCFG1.EXE"}, {KX_KXCFG2, "KXCFG2.EXE"}, {KX_KXCFG3, "KXCFG3.EXE"},
                               {KX_KXCFG4, "KXCFG4.EXE"}, {KX_KXCFG1_OVL, "KXCFG1.OVL"}})
        kxtest::program_place(built, programs.host(name));
    // Without SECURE the walk starts at the main menu, with no password to type.
    kxtest::write_file(drive.host("KX/KXCONFIG.SYS"), " /CONFIG:NS\r\n /NAME:SERVER1\r\n /BW80\r\n");

    kxharness::session suite(
        kxtest::suite_launch(KX_KXCONFIG, drive, programs, {"C:\\KX", "C:\\KX\\KXCONFIG.SYS", "YES"}));
    ASSERT_TRUE(suite.started());
    // Waits for the text before looking at the colours, so the cells examined belong to the new
    // screen and not to the one before it.
    auto shown = [&](const char* text) {
        ASSERT_TRUE(suite.wait_text(text)) << suite.dump();
        EXPECT_EQ(first_colour(suite), "") << text;
    };
    auto keys = [&](std::initializer_list<key> ks) {
        for (key k : ks)
            ASSERT_TRUE(suite.send_key(k));
    };
    shown("Quit -- Exit to DOS");
    keys({key::ret});
    shown("Network Machine Name Assignment");
    // Ctrl-Return accepts the machine name form as it stands and leads on to the configuration
    // menu.
    keys({key::ctrl_j});
    shown("[ NetServer Configuration ]");
    keys({key::ret});
    shown("NetServer's GENERAL Set-up");
    keys({key::esc});
    // Screens seen before are only waited for. The wait is still needed, so that the next keys go
    // to the program that has taken over again.
    ASSERT_TRUE(suite.wait_text("[ NetServer Configuration ]")) << suite.dump();
    keys({key::esc});
    ASSERT_TRUE(suite.wait_text("Quit -- Exit to DOS")) << suite.dump();
    keys({key::down, key::ret});
    shown("[ NetServer Resource Sharing ]");
    keys({key::right, key::ret});
    shown("Shared Resource Definition");
    keys({key::esc});
    ASSERT_TRUE(suite.wait_text("[ NetServer Resource Sharing ]")) << suite.dump();
    keys({key::esc});
    ASSERT_TRUE(suite.wait_text("Quit -- Exit to DOS")) << suite.dump();
    // The bar is back on the first item, so the first Up wraps round to the end of the menu and
    // the second reaches the item above the last.
    keys({key::up, key::up, key::ret});
    shown("Terminate and Stay Resident Parameters");
    keys({key::esc});
    ASSERT_TRUE(suite.wait_text("Quit -- Exit to DOS")) << suite.dump();
    keys({key::esc});
    ASSERT_TRUE(suite.wait_exit());
    EXPECT_EQ(suite.exit_code(), 0);
}

}  // namespace
