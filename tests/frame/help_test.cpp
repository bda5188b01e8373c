#include "frame/help.h"

#include <gtest/gtest.h>

#include <string>

#include "config/help_texts.h"
#include "frame/message.h"
#include "tests/screen/kit_fixture.h"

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

}  // namespace
