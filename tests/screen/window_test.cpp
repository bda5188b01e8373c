/*
 * Exercises overlapping windows from opening to closing on a headless screen. Windows are drawn in
 * stacking order, bottom first, over a saved background into a composite image, which is then
 * shown in video memory; the tests compare these images or single cells. The window table, the
 * stacking list, the current window and the open count are shared state that opening, hiding,
 * selecting and closing must keep in step. Pause counts stand in for the visible opening and
 * closing effects. The flag words combine bits: 0x02 gives a border, 0x04 shows the window at once
 * and 0x08 gives it a cursor.
 */
#include "screen/window.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>

#include "screen/video_private.h"
#include "screen/window_effects.h"
#include "screen/window_private.h"
#include "tests/screen/kit_fixture.h"

namespace {

using namespace screen;
using kxtest::Kit;
using kxtest::screen_text;
using kxtest::whole_screen;

TEST_F(Kit, InnerSizesAndRefusedRectangles)
{
    // Corners are inclusive, so this is the whole 25 by 80 screen, and the border takes two from
    // each direction.
    int w = window_open(0, 0, 24, 79, nullptr);
    ASSERT_GT(w, 0);
    EXPECT_EQ(window_inner_rows(w), 23);
    EXPECT_EQ(window_inner_cols(w), 78);

    // A border needs at least one inner row and column, so bottom and right must each be at least
    // 2 past top and left. Row 24 and column 79 are the last allowed.
    struct { int top, left, bottom, right, flags; } refused[] = {
        {5, 5, 6, 20, 0x0E},   // bottom = top + 1 with a border
        {5, 5, 10, 6, 0x0E},   // no room for the side borders
        {5, 5, 25, 20, 0x0E},  // past the last row
        {5, 5, 10, 80, 0x0E},  // past the last column
        {-1, 5, 10, 20, 0x0E}, {5, -1, 10, 20, 0x0E},
    };
    for (const auto& r : refused)
        EXPECT_EQ(window_open_flags(r.top, r.left, r.bottom, r.right, nullptr, r.flags, 0, 0), -1)
            << r.top << "," << r.left << "-" << r.bottom << "," << r.right;
    EXPECT_GT(window_open_flags(5, 5, 5, 20, nullptr, 0x0004, 0, 0), 0);  // one line, no border
}

// The in-use bit belongs to the window table. If a caller's flags could carry it, a failed opening
// might leave a slot taken, so the next opening must still get number 1.
TEST_F(Kit, ACallersInUseBitIsRefusedAndTheSlotStaysFree)
{
    int before = open_count;
    EXPECT_EQ(window_open_flags(5, 5, 10, 20, "T", wf_default | wf_in_use, 0, 0), -1);
    EXPECT_EQ(kit_error_get(), kit_slot_in_use);
    EXPECT_EQ(open_count, before);
    EXPECT_EQ(platform::headless_char(5, 5), ' ');  // nothing was drawn
    int w = window_open(5, 5, 10, 20, nullptr);
    EXPECT_EQ(w, 1);  // the first slot was not taken
    EXPECT_EQ(window_current(), w);
}

// The rectangle has 4 inner rows and 18 inner columns. The 40 rows asked for are kept, the 10
// columns are raised to 18, and the right margin is the last column counted from 0.
TEST_F(Kit, BuffersAreNeverSmallerThanTheInnerArea)
{
    int w = window_open_flags(2, 2, 7, 21, nullptr, 0x0E, 40, 10);
    EXPECT_EQ(windows[w].buffer_rows, 40);
    EXPECT_EQ(windows[w].buffer_cols, 18);
    EXPECT_EQ(windows[w].right_margin, 17);
}

TEST_F(Kit, TitleIsCentredAndCut)
{
    int w = window_open(0, 0, 4, 9, "ABCDEFGHIJKLMN");  // room for 8 characters
    // The literals are split because a hex escape swallows all hex digits that follow, and the
    // letters A to F are hex digits. Joined, "\xC9ABCDEF" would be read as one oversized
    // character.
    EXPECT_EQ(screen_text(0, 0, 10), "\xC9" "ABCDEFGH" "\xBB");
    window_close(w);
    window_open(0, 0, 4, 9, "AB");
    // Eight columns less two letters leave three border characters on either side, so the title
    // starts at column 4.
    EXPECT_EQ(screen_text(0, 0, 10), "\xC9\xCD\xCD\xCD" "AB" "\xCD\xCD\xCD\xBB");
    EXPECT_EQ(platform::headless_attr(0, 4), palettes[1].title);
    window_open(5, 0, 9, 9, "");
    EXPECT_EQ(screen_text(5, 0, 10), "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB");
}

TEST_F(Kit, BorderStyles)
{
    // The borders differ only in bits 0x20 and 0x40: double lines without them, single lines with
    // 0x20, and double horizontals with single sides with 0x40.
    struct { int flags; const char* top; const char* side; } cases[] = {
        {0x0E, "\xC9\xCD\xCD\xBB", "\xBA"},
        {0x2E, "\xDA\xC4\xC4\xBF", "\xB3"},
        {0x4E, "\xD5\xCD\xCD\xB8", "\xB3"},
    };
    for (const auto& c : cases) {
        start(0x20, 0);
        window_open_flags(1, 1, 4, 4, nullptr, c.flags, 0, 0);
        EXPECT_EQ(screen_text(1, 1, 4), c.top) << c.flags;
        EXPECT_EQ(screen_text(2, 1, 1), c.side) << c.flags;
    }
}

TEST_F(Kit, PaletteByWindowNumber)
{
    int numbers[13];
    // Numbers start at 1 and the palette is the number modulo 10, so window 10 uses palette 0 and
    // window 13 uses palette 3.
    for (int i = 0; i < 13; ++i)
        numbers[i] = window_open_flags(0, 0, 2, 2, nullptr, 0x02, 0, 0);  // never shown
    EXPECT_EQ(numbers[9], 10);
    EXPECT_EQ(windows[10].fill_attr, palettes[0].fill);
    EXPECT_EQ(windows[13].fill_attr, palettes[3].fill);
    EXPECT_EQ(windows[13].active_attr, palettes[3].active);
    // A closed number is given out again, lowest first.
    window_close(4);
    EXPECT_EQ(window_open_flags(0, 0, 2, 2, nullptr, 0x02, 0, 0), 4);
}

TEST_F(Kit, ClosingRevealsExactlyWhatWasUnder)
{
    // Text printed with no window open becomes part of the background, so closing the windows must
    // bring it back.
    print_at(3, 10, "BACKGROUND TEXT");  // no window open: straight onto the screen
    std::string bare = whole_screen();
    int a = window_open(1, 5, 10, 40, "A");
    print_at(2, 2, "in A");
    std::string with_a = whole_screen();
    int b = window_open_ex(5, 20, 15, 60, "B", 0x0E, 0, 0, 3, ' ');
    print_at(1, 1, "in B");
    window_close(b);
    EXPECT_EQ(whole_screen(), with_a);
    window_close(a);
    EXPECT_EQ(whole_screen(), bare);
    EXPECT_EQ(screen_text(3, 10, 15), "BACKGROUND TEXT");
}

TEST_F(Kit, HideAndShowKeepTheDepthSelectRaises)
{
    int a = window_open(2, 2, 10, 30, "A");
    int b = window_open(5, 10, 15, 40, "B");
    // A cell inside both, where B lies on top.
    auto top_at = [] { return platform::headless_attr(6, 20); };
    uint8_t b_fill = static_cast<uint8_t>(windows[b].fill_attr);
    uint8_t a_fill = static_cast<uint8_t>(windows[a].fill_attr);
    // If both fills were the same, the checks at the shared cell could not tell which window is on
    // top.
    ASSERT_NE(a_fill, b_fill);
    EXPECT_EQ(top_at(), b_fill);

    EXPECT_EQ(window_hide(a), 0);
    EXPECT_EQ(window_hide(a), 0);  // hiding twice does nothing
    EXPECT_EQ(window_show(a), 0);
    // Showing a window puts it back at its old depth, below B. Only selecting it moves it to the
    // end of the stacking list, which is the top.
    EXPECT_EQ(top_at(), b_fill);  // back at its old depth
    EXPECT_EQ(stacking[0], a);

    // Selecting returns the window that was current before.
    EXPECT_EQ(window_select(a), b);
    EXPECT_EQ(top_at(), a_fill);
    EXPECT_EQ(stacking[stacking_length - 1], a);
    EXPECT_EQ(current_window, a);

    EXPECT_EQ(window_hide(99), -1);
    EXPECT_EQ(window_show(50), -1);
    EXPECT_EQ(window_select(51), -1);
    EXPECT_EQ(window_close(a), 0);
    EXPECT_EQ(window_close(a), -1);
}

TEST_F(Kit, ClosingTheCurrentWindowSelectsTheTopOne)
{
    int a = window_open(2, 2, 10, 30, "A");
    int b = window_open(5, 10, 15, 40, "B");
    int c = window_open(1, 50, 5, 70, "C");
    // The order from the bottom is now b, c, a. Closing a makes c current as the topmost one left,
    // and closing b, which is not current, changes nothing.
    window_select(a);
    window_close(a);
    EXPECT_EQ(current_window, c);
    window_close(b);
    EXPECT_EQ(current_window, c);
    window_close(c);
    EXPECT_EQ(current_window, c);  // the last one: left as it was
    EXPECT_EQ(open_count, 0);
}

TEST_F(Kit, CloseAllClosesTheStackingListOnly)
{
    window_open(2, 2, 10, 30, "A");
    // Opened without the show bit, so it is not in the stacking list and outlives
    // window_close_all().
    int hidden = window_open_flags(3, 3, 8, 20, nullptr, 0x02, 0, 0);
    window_open(5, 10, 15, 40, "B");
    window_close_all(1);
    EXPECT_EQ(open_count, 1);
    EXPECT_TRUE(window_is_open(hidden));
    int row, col;
    platform::bios_cursor_get(&row, &col);
    EXPECT_EQ(row, 23);
    EXPECT_EQ(col, 0);
}

TEST_F(Kit, ExplodeRingsAndPause)
{
    // The pause is a loop count for each ring. It shrinks for larger rectangles and can fall below
    // zero, as for the full screen.
    struct { int height, width; int rings; long pause; } cases[] = {
        {8, 80, 4, 1200}, {25, 80, 12, -400}, {3, 10, 3, 1800}, {10, 4, 4, 1800}, {2, 2, 2, 2000},
    };
    for (const auto& c : cases) {
        effect_rings e = window_effect_rings(c.height, c.width, true);
        EXPECT_EQ(e.rings, c.rings) << c.height << "x" << c.width;
        EXPECT_EQ(e.pause, c.pause) << c.height << "x" << c.width;
    }
    // Rows 0 to 7 and columns 0 to 79 match the first case: 4 rings of 1200 loops. Closing adds
    // another 4 pauses to the running count.
    int w = window_open_flags(0, 0, 7, 79, "E", 0x2006, 0, 0);
    EXPECT_EQ(platform::headless_pause_count(), 4);
    EXPECT_EQ(platform::headless_pause_loops(), 4 * 1200);
    window_close(w);
    EXPECT_EQ(platform::headless_pause_count(), 8);  // implode: the same four rings
}

TEST_F(Kit, EffectsLeaveTheWholeRectangleOnTheScreen)
{
    for (int h = 1; h <= 25; h += 3) {
        for (int wdt = 1; wdt <= 80; wdt += 7) {
            // A border needs 3 rows and 3 columns, so smaller sizes drop bit 0x02 and still play
            // the effect.
            int flags = h >= 3 && wdt >= 3 ? 0x2006 : 0x2004;
            int w = window_open_flags(0, 0, h - 1, wdt - 1, "T", flags, 0, 0);
            ASSERT_GT(w, 0) << h << "x" << wdt;
            for (int r = 0; r < h; ++r)
                ASSERT_EQ(std::memcmp(platform::video_memory() + cell_offset(r, 0), composite_image + cell_offset(r, 0),
                                      static_cast<std::size_t>(wdt) * 2), 0)
                    << "opening " << h << "x" << wdt << " row " << r;
            window_close(w);
            ASSERT_EQ(std::memcmp(platform::video_memory(), background_image, screen_bytes), 0)
                << "closing " << h << "x" << wdt;
        }
    }
}

// A hide waits for the next look at the screen: a show of the same window at the same
// place before it plays neither effect (unless effects are paced), anything else that
// reads or shows the screen gets the implode first.
TEST_F(Kit, AHideAndShowOfOneWindowPlayNoEffectUnlessPaced)
{
    int under = window_open_flags(0, 0, 24, 79, nullptr, 0x0006, 0, 0);
    window_print_at(under, 20, 2, "under the help", -1);
    // Six rows make 3 rings. A paced hide and show therefore cost 3 + 3 = 6 pauses, and the other
    // paces none.
    int w = window_open_flags(19, 0, 24, 79, "HELP", 0x2006, 0, 0);  // 3 rings
    auto screen_is_composite = [] {
        return std::memcmp(platform::video_memory(), composite_image, screen_bytes) == 0;
    };
    struct { platform::effect_pace pace; long pauses; } cases[] = {
        {platform::effect_pace::brief, 0}, {platform::effect_pace::none, 0},
        {platform::effect_pace::paced, 6},
    };
    for (const auto& c : cases) {
        platform::headless_set_pace(c.pace);
        long before = platform::headless_pause_count();
        window_hide(w);
        window_print_at(w, 1, 1, "the next help", -1);
        window_show(w);
        EXPECT_EQ(platform::headless_pause_count() - before, c.pauses) << static_cast<int>(c.pace);
        EXPECT_TRUE(screen_is_composite());
    }
    platform::headless_set_pace(platform::effect_pace::paced);
    long before = platform::headless_pause_count();
    window_hide(w);
    // Must come before anything looks at video memory, since that look plays the waiting implode.
    EXPECT_EQ(platform::headless_pause_count(), before);
    EXPECT_TRUE(screen_is_composite());  // the read played the implode
    EXPECT_EQ(platform::headless_pause_count(), before + 3);
    EXPECT_EQ(screen_text(21, 3, 14), "under the help");
    window_show(w);  // an explode of 3 rings
    window_hide(w);
    window_move(under, 0, 0, 23, 79);  // another window's effect: the implode first
    // Nine is 3 for the implode played by the read, 3 for the explode of the show, and 3 for the
    // implode that the move forces. The moved window has no effect of its own.
    EXPECT_EQ(platform::headless_pause_count(), before + 9);
}

TEST_F(Kit, ScrollMarkFollowsTheView)
{
    // A list window: 5 inner rows over a buffer of 20.
    int w = window_open_flags(2, 10, 8, 30, nullptr, 0x0406, 20, 0);
    // The view can go down to 20 - 5 = 15. The first and last rows are kept for the exact ends:
    // view 1 already marks row 2, and view 14 still marks row 4.
    struct { int view_top; int mark; } cases[] = {
        {0, 1}, {1, 2}, {5, 2}, {14, 4}, {15, 5},
    };
    for (const auto& c : cases) {
        // Writing the field redraws nothing, so the image has to be composed again and then copied
        // to the screen.
        windows[w].view_top = static_cast<uint16_t>(c.view_top);
        window_recompose();
        window_put_rect(w);
        int mark = -1;
        for (int r = 3; r <= 7; ++r)
            if (platform::headless_char(r, 10) == 0xCE)
                mark = r - 2;
        EXPECT_EQ(mark, c.mark) << "view " << c.view_top;
    }
}

TEST_F(Kit, MoveKeepsTheInnerAreaWithinTheBuffer)
{
    int w = window_open(2, 2, 6, 12, "M");
    // The rectangle asked for is larger than the buffer of 3 by 9, so it is cut: 10 + 3 + 1 = 14
    // and 10 + 9 + 1 = 20.
    EXPECT_EQ(window_move(w, 10, 10, 24, 79), 0);
    EXPECT_EQ(windows[w].bottom, 14);  // 3 inner rows
    EXPECT_EQ(windows[w].right, 20);   // 9 inner columns
    EXPECT_EQ(window_move(w, 10, 10, 11, 79), -2);
    window_hide(w);
    EXPECT_EQ(window_move(w, 1, 1, 5, 11), -1);
}

TEST_F(Kit, DragMovesAndSizesWithTheArrows)
{
    int w = window_open_flags(2, 2, 6, 12, "D", 0x0E, 10, 30);
    key_set_move_key(key_f2);
    // Down and two Rights move the window to 3,4-7,14. End switches to sizing, where Down makes
    // the bottom 8 and Left the right 13. Return finishes, all within one key_get(), which then
    // delivers the x. The 10 by 30 buffer leaves room to grow.
    for (int k : std::initializer_list<int>{key_f2, key_down, key_right, key_right, key_end, key_down, key_left, key_return,
                  'x'})
        platform::headless_push_key(static_cast<uint16_t>(k));
    EXPECT_EQ(key_get(), 'x');
    EXPECT_EQ(windows[w].top, 3);
    EXPECT_EQ(windows[w].left, 4);
    EXPECT_EQ(windows[w].bottom, 8);
    EXPECT_EQ(windows[w].right, 13);
    EXPECT_EQ(open_count, 1);  // the status window is gone

    // Bit 0x1000 fixes the window in place, so dragging is refused before any key is read.
    int fixed = window_open_flags(10, 10, 14, 20, nullptr, 0x100E, 0, 0);
    EXPECT_EQ(window_drag(fixed), -2);
}

}  // namespace
