#include "frame/help.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "config/help_texts.h"
#include "config/params.h"
#include "config/writer.h"
#include "frame/message.h"
#include "platform/fault.h"
#include "tests/screen/key_script.h"
#include "tests/screen/kit_fixture.h"
#include "tests/support/temp_drive.h"

namespace {

using kxtest::screen_text;

constexpr int normal = 0x71;     // blue on grey
constexpr int highlight = 0x7E;  // yellow on grey

class Help : public kxtest::Kit {
protected:
    void SetUp() override
    {
        Kit::SetUp();
        frame::help_kit_reset();
        frame::help_window_open(19);
    }
    // Screen row of help text row r, column of text column c (inside the border).
    static int row(int r) { return 20 + r; }
    static int col(int c) { return 1 + c; }
};

TEST_F(Help, BracketsHighlightAndMarkersBecomeWords)
{
    frame::help_show("[ESC] leaves", frame::help_window);
    EXPECT_EQ(screen_text(row(0), col(1), 12), "[ESC] leaves");
    for (int c = 1; c <= 5; ++c)
        EXPECT_EQ(platform::headless_attr(row(0), col(c)), highlight) << c;
    EXPECT_EQ(platform::headless_attr(row(0), col(7)), normal);
    EXPECT_NE(screen_text(19).find(frame::help_title_editors), std::string::npos);  // on the border

    const config::help_word& word = config::help_words[0];
    std::string packed = std::string("A") + static_cast<char>(word.marker) + "B";
    frame::help_show(packed.c_str(), frame::help_window);
    EXPECT_EQ(screen_text(row(0), col(1), word.length + 2),
              "A" + std::string(word.text, word.length) + "B");
}

TEST_F(Help, NewlineFirstAndAnUnclosedBracket)
{
    frame::help_show("\nsecond [open", frame::help_window);
    EXPECT_EQ(screen_text(row(0), col(1), 6), "      ");
    EXPECT_EQ(screen_text(row(1), col(1), 12), "second [open");
    EXPECT_EQ(platform::headless_attr(row(1), col(12)), highlight);
    frame::help_show("plain", frame::help_window);
    EXPECT_EQ(platform::headless_attr(row(0), col(1)), normal);
}

TEST_F(Help, HideAndTheCurrentWindowStays)
{
    int work = screen::window_open(0, 0, 18, 79, nullptr);
    frame::help_show("text", frame::help_window);
    EXPECT_EQ(screen::current_window, work);
    EXPECT_TRUE(screen::window_is_shown(frame::help_window));
    frame::help_hide();
    EXPECT_FALSE(screen::window_is_shown(frame::help_window));
    EXPECT_EQ(screen_text(row(0), col(1), 4), "    ");
}

std::string seen;
int seen_col = -1;
// While a box waits for its key: note where its text starts, then give the key.
void note_message_row()
{
    seen = screen_text(23);
    seen_col = static_cast<int>(seen.find_first_not_of(' ', 1));
    platform::headless_push_key('x');
}

TEST_F(Help, MessageBoxCentresItsText)
{
    screen::key_idle_hook = note_message_row;
    frame::message_box("12345678901234567890");
    EXPECT_EQ(seen_col, 31);  // column 30 of the window, behind its left border
    std::string wide(80, 'W');
    frame::message_box(wide.c_str());
    EXPECT_EQ(seen_col, 1);  // column 0
    screen::key_idle_hook = nullptr;
}

// Whatever step of the save fails, the notice says what the file holds: written when the
// new file is in place (the sync of the directory after the rename may have failed), not
// written when the old one is.
TEST_F(Help, TheSaveNoticeSaysWhatTheFileHolds)
{
    kxtest::temp_drive drive;
    const std::string host = drive.host("KXCONFIG.SYS");
    const char* path = "C:\\KXCONFIG.SYS";
    config::config_model_reset();
    config::config_set_defaults("NO");
    const std::string old_bytes = " /NAME:OLD\r\n";
    kxtest::write_file(host, old_bytes);
    platform::fault_reset();
    ASSERT_EQ(config::config_write(path), 0);
    long steps = platform::fault_steps();
    ASSERT_NE(kxtest::read_file(host), old_bytes);
    const std::string written = kxtest::read_file(host);
    int unsynced = 0;
    for (long n = 1; n <= steps; ++n) {
        kxtest::write_file(host, old_bytes);
        kxtest::key_script::play({'x'});
        platform::fault_reset();
        platform::fault_fail_at(n, EIO);
        int result = frame::config_save_and_report(path);
        platform::fault_reset();
        bool is_new = kxtest::read_file(host) == written;
        EXPECT_TRUE(is_new || kxtest::read_file(host) == old_bytes) << "step " << n;
        EXPECT_EQ(result, is_new ? 0 : 1) << "step " << n;
        ASSERT_EQ(kxtest::key_script::shots().size(), 1u) << "step " << n;
        std::string notice = kxtest::key_script::shots()[0].text(20, 0, 80);
        EXPECT_NE(notice.find(is_new ? "has been updated" : "[NOT BEEN] written"), std::string::npos)
            << "step " << n << ": " << notice;
        unsynced += is_new;
    }
    EXPECT_GT(unsynced, 0) << "no failing step after the rename";
}

}  // namespace
