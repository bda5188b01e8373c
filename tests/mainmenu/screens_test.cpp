// KXCFG1's screens on the headless console: the field checks, the password entry and a
// password change that the disk refuses.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "config/params.h"
#include "frame/startup.h"
#include "mainmenu/machine_name.h"
#include "mainmenu/password.h"
#include "mainmenu/record_files.h"
#include "records/password.h"
#include "screen/form.h"
#include "tests/mainmenu/kxcfg1_state.h"
#include "tests/screen/key_script.h"
#include "tests/screen/kit_fixture.h"
#include "tests/support/child.h"
#include "tests/support/temp_drive.h"

namespace {

// Checks three field validators against tables of padded text, then runs the password entry and
// the password change on the headless console with scripted keys. A validator answers 0 for a
// value it accepts and 1 for one it refuses, so the tables hold the refusal, not the success. The
// console tests share a fixture that resets the form kit and readies a temporary drive before each
// test. Keys are queued before the call that reads them, and the screen is read back before its
// window closes.
struct check_case {
    const char* value;
    int refused;
};

TEST(MainMenuChecks, MachineNameRefusesEmptyAndSplittingNames)
{
    const check_case cases[] = {
        {"PC01           ", 0}, {"HOST_MACHINE", 0}, {"A", 0}, {"               ", 1}, {"", 1},
        {"MY PC          ", 1}, {" PC", 1},           {"PC;2", 1}, {"X", 0},
        // What the file and the command tail would not pass on whole, as kxctl refuses it.
        {"?PC            ", 1}, {"PC\x1b", 1},          {"PC\t2", 1}, {"ABCDEFGHIJKLMNO", 0}, {"ABCDEFGHIJKLMNOP", 1},
    };
    for (const check_case& c : cases) {
        // 24 bytes hold the longest value, the 16 letters of the last case and the null. That one
        // is refused, while the 15 letters before it still pass.
        char text[24];
        std::strcpy(text, c.value);
        EXPECT_EQ(mainmenu::machine_name_valid(text), c.refused) << '"' << c.value << '"';
    }
}

TEST(MainMenuChecks, TypeIsExactlyNsOrWs)
{
    // "NSX" shows that the check looks past the second character, and "ns" that it does not fold
    // case.
    const check_case cases[] = {{"NS", 0}, {"WS", 0}, {"N ", 1}, {"  ", 1}, {"ns", 1}, {"SW", 1}, {"NSX", 1}};
    for (const check_case& c : cases) {
        char text[4];
        std::strcpy(text, c.value);
        EXPECT_EQ(mainmenu::machine_type_valid(text), c.refused) << '"' << c.value << '"';
    }
}

TEST(MainMenuChecks, NewPasswordHasFourCharactersAtLeast)
{
    // Blanks at the end do not count but inner ones do: "ABC" with padding is 3 and refused, "A B
    // C" is 5 and passes.
    const check_case cases[] = {{"ABC            ", 1}, {"ABCD           ", 0}, {"   ", 1}, {" AB ", 1}, {"A B C", 0}};
    for (const check_case& c : cases) {
        char text[16];
        std::strcpy(text, c.value);
        EXPECT_EQ(mainmenu::password_length_valid(text), c.refused) << '"' << c.value << '"';
    }
}

class PasswordScreens : public kxtest::Kit {
protected:
    void SetUp() override
    {
        Kit::SetUp();
        screen::form_kit_reset();
        kxtest::kxcfg1_state_start(drive);
    }
    // The hook is a global pointer and would otherwise stay set for the next test.
    void TearDown() override { screen::key_idle_hook = nullptr; }

    kxtest::temp_drive drive;
};

struct entry_case {
    const char* what;
    std::vector<int> keys;
    int result;
    // Null where the buffer is not compared, as after Esc.
    const char* text;
    const char* shown;  // the 16 cells from the entry's first
};

TEST_F(PasswordScreens, EntryEchoesStarsAndUpperCases)
{
    const entry_case cases[] = {
        {"lower case", {'a', 'b', 'c', 13}, 0, "ABC", "***             "},
        {"backspace at the start does nothing", {8, 'x', 8, 8, 'y', 13}, 0, "Y", "*               "},
        {"a 16th character is ignored", {'1', '2', '3', '4', '5', '6', '7', '8', '9', '0', 'a', 'b', 'c', 'd', 'e', 'f', 13},
         0, "1234567890ABCDE", "*************** "},
        {"a trailing blank is kept", {'a', ' ', 13}, 0, "A ", "**              "},
        {"function keys are ignored", {0x13B, 'q', 13}, 0, "Q", "*               "},
        {"Esc", {'s', 27}, 1, nullptr, "*               "},
    };
    for (const entry_case& c : cases) {
        SCOPED_TRACE(c.what);
        int w = screen::window_open(10, 1, 14, 79, "");
        kxtest::key_script::play(c.keys);
        char buffer[16];
        // The filler leaves no null in the buffer, so the comparison below depends on the entry
        // ending its own text.
        std::memset(buffer, 'z', sizeof buffer);
        EXPECT_EQ(mainmenu::password_entry(1, 50, buffer, 15), c.result);
        if (c.text) {
            EXPECT_STREQ(buffer, c.text);
        }
        // Position 1, 50 in a window whose corner is 10, 1 shows at row 12, column 52, one further
        // each way than the sum.
        EXPECT_EQ(kxtest::screen_text(12, 52, 16), c.shown);
        screen::window_close(w);
    }
}

// The disk takes no new record 0: the box says so, naming the file.
TEST_F(PasswordScreens, ChangeThatCannotBeWrittenSaysSo)
{
    mainmenu::record_files_open();
    mainmenu::record_files_close();
    std::string before = kxtest::read_file(drive.host("KX/KXUSES.SYS"));
    int code = kxtest::run_in_child([] {
        // With the signal ignored, a write past the limit fails with an error instead of killing
        // the child.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{40, 40};
        setrlimit(RLIMIT_FSIZE, &limit);
        kxtest::key_script::play({'w', 'x', 'y', 'z', 13, 'w', 'x', 'y', 'z', 13, 13});
        mainmenu::password_change();
        // The kept shots are searched because the message may be gone from the screen once the
        // call returns.
        for (const kxtest::screen_shot& shot : kxtest::key_script::shots())
            if (shot.text(23, 0, 80).find("The password could NOT be written into KXUSES.SYS") != std::string::npos)
                return 0;
        return 1;
    });
    EXPECT_EQ(code, 0);
    std::string after = kxtest::read_file(drive.host("KX/KXUSES.SYS"));
    EXPECT_EQ(after.substr(54, 16), before.substr(54, 16)) << "the old password is still the one";
}

}  // namespace
