#include "screen/output.h"
#include "screen/output_private.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "tests/screen/kit_fixture.h"

namespace {

using namespace screen;
using kxtest::Kit;
using kxtest::screen_text;

const window_record& win(int w) { return windows[w]; }

TEST_F(Kit, ControlCodesWithAndWithoutScrolling)
{
    // 0x00A6: control codes, no scrolling: CR on the last row goes to the top.
    int w = window_open_flags(0, 0, 4, 20, nullptr, 0x00A6, 0, 0);
    cursor_set(2, 5);
    put_char(13, -1);
    EXPECT_EQ(win(w).cursor_row, 0);
    EXPECT_EQ(win(w).cursor_col, 0);
    window_close(w);

    // 0x00B6: the buffer scrolls and the cursor stays on the last row.
    w = window_open_flags(0, 0, 4, 20, nullptr, 0x00B6, 0, 0);
    print_at(0, 0, "TOP");
    cursor_set(2, 0);
    put_text("LAST", -1);
    put_char(13, -1);
    EXPECT_EQ(win(w).cursor_row, 2);
    EXPECT_EQ(screen_text(2, 1, 4), "LAST");  // moved up from the last row
    EXPECT_EQ(screen_text(1, 1, 3), "   ");   // TOP scrolled out
    EXPECT_EQ(screen_text(3, 1, 4), "    ");
    window_close(w);
}

TEST_F(Kit, ReturnAndLineFeed)
{
    int w = window_open_flags(0, 0, 9, 30, nullptr, 0x00A6, 0, 0);
    put_text("A\rB", -1);
    EXPECT_EQ(screen_text(1, 1, 1), "A");
    EXPECT_EQ(screen_text(2, 1, 1), "B");
    window_clear(w, -1);
    put_text("A\nB", -1);
    EXPECT_EQ(screen_text(1, 1, 2), "A ");
    EXPECT_EQ(screen_text(2, 1, 2), " B");
}

TEST_F(Kit, TabStopsAndBackspace)
{
    int w = window_open_flags(0, 0, 4, 79, nullptr, 0x0086, 1, 160);
    struct { int from, to; } tabs[] = {{0, 8}, {3, 8}, {8, 16}, {151, 152}, {152, 8}, {159, 8}};
    for (const auto& t : tabs) {
        windows[w].cursor_col = static_cast<int16_t>(t.from);
        put_char(9, -1);
        EXPECT_EQ(win(w).cursor_col, t.to) << t.from;
    }
    cursor_set(0, 0);
    put_char(8, -1);
    EXPECT_EQ(win(w).cursor_col, -1);  // normalised when the cursor is next placed
    put_char('Z', -1);                  // ... or a character is written there
    EXPECT_EQ(windows[w].buffer[(2 * 160 + 159) * 2], 'Z');
}

TEST_F(Kit, LastColumnWrapsAtOnce)
{
    int w = window_open_flags(0, 0, 4, 11, nullptr, 0x0006, 0, 0);
    cursor_set(0, 9);
    put_char('Z', -1);
    EXPECT_EQ(win(w).cursor_row, 1);
    EXPECT_EQ(win(w).cursor_col, 0);
}

TEST_F(Kit, ViewFollowsTheCursor)
{
    // 20 inner columns over a buffer of 40.
    int w = window_open_flags(0, 0, 5, 21, nullptr, 0x0006, 0, 40);
    print_at(0, 0, "ABCDEFGHIJKLMNOPQRS");
    EXPECT_EQ(win(w).view_left, 0);
    put_char('T', -1);  // the cursor goes on to column 20
    EXPECT_EQ(win(w).view_left, 8);
    EXPECT_EQ(screen_text(1, 1, 13), "IJKLMNOPQRST ");
    cursor_set(0, 3);  // back under the view's left edge
    EXPECT_EQ(win(w).view_left, 0);

    // Rows: a buffer of 10 rows behind 4.
    window_close(w);
    w = window_open_flags(0, 0, 5, 21, nullptr, 0x0006, 10, 0);
    cursor_set(7, 0);
    EXPECT_EQ(win(w).view_top, 4);
    cursor_set(2, 0);
    EXPECT_EQ(win(w).view_top, 2);
}

TEST_F(Kit, MessageLineBlanksTheRestOfTheLastMessage)
{
    int w = window_open_flags(24, 0, 24, 79, nullptr, 0x0004, 0, 0);
    int work = window_open(0, 0, 20, 79, "W");
    message_set_window(w);
    EXPECT_EQ(message_show("SEVENxx", -1), 7);
    EXPECT_EQ(screen_text(24, 0, 8), "SEVENxx ");
    EXPECT_EQ(message_show("ABC", 0x4F), 3);
    EXPECT_EQ(screen_text(24, 0, 8), "ABC     ");
    EXPECT_EQ(platform::headless_attr(24, 1), 0x4F);
    EXPECT_EQ(platform::headless_attr(24, 4), windows[w].fill_attr);
    EXPECT_EQ(message_show(nullptr, -1), 0);
    EXPECT_EQ(screen_text(24, 0, 4), "    ");
    EXPECT_EQ(current_window, work);
}

TEST_F(Kit, FirstMessageWritesNoFill)
{
    int w = window_open_flags(24, 0, 24, 79, nullptr, 0x0004, 0, 0);
    message_set_window(w);
    windows[w].buffer[20] = 'Q';  // a cell past the message
    window_clear(w, -1);
    print_at(0, 5, "Q");
    message_show("AB", -1);
    EXPECT_EQ(screen_text(24, 0, 6), "AB   Q");
}

TEST_F(Kit, TextWithoutWindowsBecomesBackground)
{
    print_at(10, 70, "ABCDEFGHIJKLMN");  // runs past column 79 into the next row
    EXPECT_EQ(screen_text(10, 70, 10), "ABCDEFGHIJ");
    EXPECT_EQ(screen_text(11, 0, 4), "KLMN");
    int w = window_open(8, 60, 12, 79, "OVER");
    EXPECT_NE(screen_text(10, 70, 4), "ABCD");
    window_close(w);
    EXPECT_EQ(screen_text(10, 70, 10), "ABCDEFGHIJ");
}

TEST_F(Kit, OverlapTestKeepsCoveredCells)
{
    int low = window_open(2, 2, 10, 40, "LOW");
    int high = window_open(4, 20, 12, 60, "HIGH");
    window_print_at(low, 3, 10, "0123456789ABCDEFGHIJ", -1);
    // Row 3 of LOW is screen row 6; HIGH covers columns 20.. there.
    EXPECT_EQ(screen_text(6, 13, 7), "0123456");
    EXPECT_NE(screen_text(6, 20, 3), "789");
    EXPECT_EQ(current_window, high);
    window_close(high);
    EXPECT_EQ(screen_text(6, 13, 20), "0123456789ABCDEFGHIJ");

    // With the test switched off every cell counts as visible.
    high = window_open(4, 20, 12, 60, "HIGH");
    overlap_test = false;
    window_print_at(low, 3, 10, "abcdefghij", -1);
    EXPECT_EQ(screen_text(6, 20, 3), "hij");
}

TEST_F(Kit, DrawBoxAndPaintAttr)
{
    int w = window_open(0, 0, 10, 40, nullptr);
    draw_box(1, 1, 3, 6, 1, -1);
    EXPECT_EQ(screen_text(2, 2, 6), "\xDA\xC4\xC4\xC4\xC4\xBF");
    EXPECT_EQ(screen_text(3, 2, 6), "\xB3    \xB3");
    EXPECT_EQ(screen_text(4, 2, 6), "\xC0\xC4\xC4\xC4\xC4\xD9");
    draw_box(5, 1, 5, 3, 0, -1);
    EXPECT_EQ(screen_text(6, 2, 3), "\xCD\xCD\xCD");

    print_at(7, 0, "ITEM");
    cursor_set(7, 0);
    EXPECT_EQ(window_paint_attr(w, 0x4F, 100), 0);  // cut at the right inner edge
    EXPECT_EQ(platform::headless_attr(8, 1), 0x4F);
    EXPECT_EQ(platform::headless_attr(8, 39), 0x4F);
    EXPECT_EQ(platform::headless_attr(8, 40), windows[w].border_attr);
    EXPECT_EQ(screen_text(8, 1, 4), "ITEM");
    EXPECT_EQ(window_paint_attr(33, 0x4F, 1), -1);
}

TEST_F(Kit, ClearingWithAndWithoutWindows)
{
    print_at(0, 0, "X");
    screen_clear_attr(0x1F);
    EXPECT_EQ(screen_text(0, 0, 1), " ");
    EXPECT_EQ(platform::headless_attr(0, 0), 0x1F);
    int w = window_open(5, 5, 10, 20, nullptr);
    print_at(1, 1, "Y");
    screen_clear();
    EXPECT_EQ(screen_text(7, 7, 1), " ");
    EXPECT_EQ(win(w).cursor_row, 0);
    EXPECT_EQ(win(w).cursor_col, 0);
}

TEST_F(Kit, HardwareCursorFollowsTheWindowCursor)
{
    window_open(5, 10, 15, 40, nullptr);  // 0x000E: cursor flag
    print_at(2, 3, "AB");
    int row, col;
    platform::bios_cursor_get(&row, &col);
    EXPECT_EQ(row, 5 + 1 + 2);
    EXPECT_EQ(col, 10 + 1 + 5);
}

TEST_F(Kit, WritingIntoAWindowThatIsNotOpenDoesNothing)
{
    window_print_at(7, 0, 0, "NOPE", -1);
    int w = window_open(5, 10, 15, 40, nullptr);
    window_close(w);
    put_text("STILL NOTHING", -1);  // the current window is closed, none is open
    EXPECT_EQ(screen_text(0, 0, 5), "STILL");  // with no window open text goes to the screen
}

}  // namespace
