#include "screen/window.h"

#include <algorithm>
#include <cstring>

#include "screen/kit_state.h"
#include "screen/output.h"
#include "screen/output_private.h"
#include "screen/video_private.h"
#include "screen/window_effects.h"
#include "screen/window_private.h"

namespace screen {

const uint8_t border_chars[3][11] = {
    {0xBA, 0xCD, 0xC9, 0xBB, 0xC8, 0xBC, 0xCC, 0xB9, 0xCA, 0xCB, 0xCE},
    {0xB3, 0xC4, 0xDA, 0xBF, 0xC0, 0xD9, 0xC3, 0xB4, 0xC1, 0xC2, 0xC5},
    {0xB3, 0xCD, 0xD5, 0xB8, 0xD4, 0xBE, 0xC6, 0xB5, 0xCF, 0xD1, 0xD8},
};

namespace {

// Column numbers into border_chars, so their order must match the table. The row is the border
// style.
enum { bc_vertical, bc_horizontal, bc_top_left, bc_top_right, bc_bottom_left, bc_bottom_right,
       bc_cross = 10 };

bool on_screen(int row, int col)
{
    return row >= 0 && row < screen_rows && col >= 0 && col < screen_cols;
}

void composite_set(int row, int col, uint8_t ch, uint8_t attr)
{
    // Cells off the screen are dropped, which lets draw_border run without clipping of its own.
    if (!on_screen(row, col))
        return;
    composite_image[cell_offset(row, col)] = ch;
    composite_image[cell_offset(row, col) + 1] = attr;
}

// A rectangle the kit can open: inside the screen and room for the border.
bool rectangle_ok(int top, int left, int bottom, int right, int b)
{
    // At least one inner cell must remain: with a border, top 5 needs bottom 7 or more; without
    // one, bottom 5 is enough.
    return bottom >= top + 2 * b && right >= left + 2 * b && right < screen_cols &&
           bottom < screen_rows && top >= 0 && left >= 0;
}

// The position is the depth, 0 being the lowest. -1 is normal for a window that was opened hidden
// and not shown since.
int stacking_index(int w)
{
    for (int i = 0; i < stacking_length; ++i)
        if (stacking[i] == w)
            return i;
    return -1;
}

void stacking_remove(int w)
{
    int i = stacking_index(w);
    if (i < 0)
        return;
    // Closes the gap and keeps the order of the rest, so the other windows hold their relative
    // depth.
    std::copy(stacking + i + 1, stacking + stacking_length, stacking + i);
    --stacking_length;
}

void stacking_append(int w)
{
    // Callers make sure w is not in the list yet; a second entry would survive stacking_remove,
    // which takes out one.
    stacking[stacking_length++] = w;
}

// The view as painting uses it: inside the buffer.
void view_clamp(window_record& w)
{
    int b = window_border_width(w);
    int inner_rows = w.bottom - w.top + 1 - 2 * b;
    int inner_cols = w.right - w.left + 1 - 2 * b;
    // With 20 buffer rows and 8 visible ones the last possible view_top is 12, so 15 becomes 12.
    // The outer max keeps a view from going negative.
    int top = std::max(0, std::min<int>(w.view_top, w.buffer_rows - inner_rows));
    int left = std::max(0, std::min<int>(w.view_left, w.buffer_cols - inner_cols));
    w.view_top = static_cast<uint16_t>(top);
    w.view_left = static_cast<uint16_t>(left);
}

// Where the scroll mark of one direction sits: 0 for none, else 1..inner.
int scroll_position(int buffer, int inner, int view)
{
    int n = buffer - inner;
    if (n <= 0)
        return 0;
    // Integer percentages: buffer 30, inner 10 and view 10 give n = 20, 50 percent and position 5.
    // The steps below keep the first position for a view at the very start: view 1 gives 5
    // percent, which rounds to 0, then goes to 1 and on to 2.
    int v = inner * ((view * 100) / n) / 100;
    if (v == 0)
        v = 1;
    if (v == 1 && view != 0)
        v = 2;
    if (v == inner && view != n)
        v = v - 1;
    return v;
}

void draw_border(const window_record& w)
{
    // A style value above 2 uses the last row of the table.
    const uint8_t* set = border_chars[std::min((w.flags & wf_border_style) >> 5, 2)];
    auto a = static_cast<uint8_t>(w.border_attr);
    composite_set(w.top, w.left, set[bc_top_left], a);
    composite_set(w.top, w.right, set[bc_top_right], a);
    composite_set(w.bottom, w.left, set[bc_bottom_left], a);
    composite_set(w.bottom, w.right, set[bc_bottom_right], a);
    for (int c = w.left + 1; c < w.right; ++c) {
        composite_set(w.top, c, set[bc_horizontal], a);
        composite_set(w.bottom, c, set[bc_horizontal], a);
    }
    for (int r = w.top + 1; r < w.bottom; ++r) {
        composite_set(r, w.left, set[bc_vertical], a);
        composite_set(r, w.right, set[bc_vertical], a);
    }
    // The marks replace border cells just drawn, the vertical one on the left side and the
    // horizontal one on the bottom, so they have to come after the lines.
    if (w.flags & wf_scroll_marks) {
        int inner_rows = w.bottom - w.top - 1;
        int inner_cols = w.right - w.left - 1;
        int v = scroll_position(w.buffer_rows, inner_rows, w.view_top);
        int h = scroll_position(w.buffer_cols, inner_cols, w.view_left);
        if (v)
            composite_set(w.top + v, w.left, set[bc_cross], a);
        if (h)
            composite_set(w.bottom, w.left + h, set[bc_cross], a);
    }
    if (!w.title.empty()) {
        // Cut to the space between the corners, then centred: left 10, right 29 and 5 letters
        // leave 18 - 5 = 13 cells, so the title starts at 11 + 6 = 17 and the odd cell falls to
        // the right.
        int length = std::min<int>(static_cast<int>(w.title.size()), w.right - w.left - 1);
        int start = w.left + 1 + (w.right - w.left - 1 - length) / 2;
        for (int i = 0; i < length; ++i)
            composite_set(w.top, start + i, static_cast<uint8_t>(w.title[static_cast<std::size_t>(i)]),
                          static_cast<uint8_t>(w.title_attr));
    }
}

void paint(window_record& w)
{
    view_clamp(w);
    int b = window_border_width(w);
    int inner_rows = w.bottom - w.top + 1 - 2 * b;
    int inner_cols = w.right - w.left + 1 - 2 * b;
    for (int r = 0; r < inner_rows; ++r) {
        // The copy has no bounds check. It relies on view_clamp above and on a buffer at least as
        // large as the inside, which window_open_ex and window_move see to.
        const uint8_t* from = w.buffer.data() + ((w.view_top + r) * w.buffer_cols + w.view_left) * 2;
        std::memcpy(composite_image + cell_offset(w.top + b + r, w.left + b), from,
                    static_cast<std::size_t>(inner_cols) * 2);
    }
}

// The window on the composite, border and all.
void paint_with_border(int w)
{
    if (windows[w].flags & wf_border)
        draw_border(windows[w]);
    paint(windows[w]);
}

// What lies under w's rectangle, then every other shown window over it.
void uncover(int w)
{
    // Changes only the composite. w itself is skipped even if still flagged as shown, which
    // window_select uses to lift it out before painting it on top.
    const window_record& r = windows[w];
    int top = std::max<int>(r.top, 0), bottom = std::min<int>(r.bottom, screen_rows - 1);
    int left = std::max<int>(r.left, 0), right = std::min<int>(r.right, screen_cols - 1);
    for (int row = top; row <= bottom; ++row)
        std::memcpy(composite_image + cell_offset(row, left), background_image + cell_offset(row, left),
                    static_cast<std::size_t>(right - left + 1) * 2);
    // The others are repainted whole and from the bottom up, so their overlaps come out right
    // without working out which of them touched w.
    for (int i = 0; i < stacking_length; ++i) {
        int other = stacking[i];
        if (other != w && window_is_shown(other))
            paint_with_border(other);
    }
}

void fill_buffer(window_record& w)
{
    for (std::size_t i = 0; i < w.buffer.size(); i += 2) {
        w.buffer[i] = w.fill_char;
        w.buffer[i + 1] = static_cast<uint8_t>(w.fill_attr);
    }
}

}  // namespace

bool window_is_open(int w)
{
    // Slot 0 is the bare screen and does not count as an open window.
    return w > 0 && w < window_table_size && (windows[w].flags & wf_in_use);
}

bool window_is_shown(int w)
{
    // Shown is a flag, not visibility: a window wholly covered by others still counts.
    return window_is_open(w) && (windows[w].flags & wf_shown);
}

int window_border_width(const window_record& w)
{
    return (w.flags & wf_border) ? 1 : 0;
}

int window_inner_rows(int w)
{
    const window_record& r = windows[w];
    return r.bottom - r.top + 1 - 2 * window_border_width(r);
}

int window_inner_cols(int w)
{
    const window_record& r = windows[w];
    return r.right - r.left + 1 - 2 * window_border_width(r);
}

void window_recompose()
{
    // Does not restore the background, so it suits a window being added, not one that has gone;
    // uncover handles that.
    for (int i = 0; i < stacking_length; ++i)
        if (window_is_shown(stacking[i]))
            paint_with_border(stacking[i]);
}

void window_put_cells(int row, int col, int count)
{
    if (row < 0 || row >= screen_rows)
        return;
    // Cuts off what lies left of the screen: col -3 with count 10 becomes col 0 with count 7.
    if (col < 0) {
        count += col;
        col = 0;
    }
    count = std::min(count, screen_cols - col);
    if (count > 0)
        video_write_run(row, col, composite_image + cell_offset(row, col), count);
}

// Sends the composite and not w's buffer, so parts of w under other windows stay covered.
void window_put_rect(int w)
{
    const window_record& r = windows[w];
    for (int row = r.top; row <= r.bottom; ++row)
        window_put_cells(row, r.left, r.right - r.left + 1);
}

bool window_cell_visible(int w, int row, int col)
{
    if (!overlap_test)
        return true;
    int i = stacking_index(w);
    // Only windows later in the stacking list can cover w. One that is not in the list has index
    // -1, the loop does not run and the cell counts as visible.
    for (int j = i + 1; j < stacking_length && i >= 0; ++j) {
        const window_record& above = windows[stacking[j]];
        if (window_is_shown(stacking[j]) && row >= above.top && row <= above.bottom &&
            col >= above.left && col <= above.right)
            return false;
    }
    return true;
}

int window_open_ex(int top, int left, int bottom, int right, const char* title, int flags,
                   int rows, int cols, int palette_number, int fill)
{
    // The first window takes what is on the screen as the background, so text printed before it
    // reappears when the windows go. This happens even if the rectangle is then refused.
    if (open_count == 0)
        screen_adopt();
    int b = (flags & wf_border) ? 1 : 0;
    if (!rectangle_ok(top, left, bottom, right, b))
        return -1;
    // Takes the lowest free slot from 1 up. A full table returns -1 and leaves kit_error as it
    // was.
    int w = 1;
    while (w < window_table_size && (windows[w].flags & wf_in_use))
        ++w;
    if (w == window_table_size)
        return -1;

    window_record& r = windows[w];
    r = window_record{};
    // A caller's in-use bit is refused below, as the record's own would be.
    r.flags = static_cast<uint16_t>(flags);
    r.top = static_cast<int16_t>(top);
    r.left = static_cast<int16_t>(left);
    r.bottom = static_cast<int16_t>(bottom);
    r.right = static_cast<int16_t>(right);
    int inner_rows = bottom - top + 1 - 2 * b, inner_cols = right - left + 1 - 2 * b;
    // The buffer may be larger than the inside and is then scrolled, but is not made smaller; rows
    // or cols of 0 mean just the visible size.
    r.buffer_rows = static_cast<uint16_t>(std::max(rows, inner_rows));
    r.buffer_cols = static_cast<uint16_t>(std::max(cols, inner_cols));
    r.left_margin = 0;
    r.right_margin = static_cast<uint16_t>(r.buffer_cols - 1);
    r.fill_char = static_cast<uint8_t>(fill);
    // A negative number picks the palette by slot: slot 3 gets palette 3, and with ten palettes
    // slot 10 gets palette 0.
    const palette& p = palettes[palette_number < 0 ? w % palette_count : palette_number % palette_count];
    r.border_attr = p.border;
    r.fill_attr = p.fill;
    r.text_attr = p.text;
    r.active_attr = p.active;
    r.inactive_attr = p.inactive;
    r.title_attr = p.title;
    r.buffer.assign(static_cast<std::size_t>(r.buffer_rows) * r.buffer_cols * 2, 0);
    if (title)
        r.title = title;

    if (r.flags & wf_in_use) {
        r = window_record{};
        kit_error = kit_slot_in_use;
        return -1;
    }
    // Set only after the last refusal, so a failed open leaves the slot free.
    r.flags |= wf_in_use;
    fill_buffer(r);
    current_window = w;
    // A window opened hidden becomes current but enters the stacking list only when window_show
    // first brings it up.
    if (r.flags & wf_shown) {
        paint_with_border(w);
        stacking_append(w);
        window_effect_open(w);
        cursor_sync(w);
    }
    ++open_count;
    return w;
}

int window_open_flags(int top, int left, int bottom, int right, const char* title, int flags,
                      int rows, int cols)
{
    return window_open_ex(top, left, bottom, right, title, flags, rows, cols, -1, ' ');
}

int window_open(int top, int left, int bottom, int right, const char* title)
{
    return window_open_flags(top, left, bottom, right, title, default_window_flags, 0, 0);
}

int window_close(int w)
{
    if (!window_is_open(w))
        return -1;
    window_record& r = windows[w];
    bool shown = r.flags & wf_shown;
    // Both flags go before uncover and the selection below, so w no longer counts as open or shown
    // there.
    r.flags = static_cast<uint16_t>(r.flags & ~(wf_in_use | wf_shown));
    if (shown) {
        uncover(w);
        stacking_remove(w);
        window_effect_close(r);
        if (stacking_length > 0) {
            if (w == current_window)
                window_select(stacking[stacking_length - 1]);
            else
                cursor_sync(current_window);
        }
    } else {
        stacking_remove(w);
    }
    // When this reaches 0, the next window_open_ex reads the screen afresh as its background.
    --open_count;
    // Freed last, because window_effect_close is still given the record above.
    r.buffer = {};
    r.title = {};
    return 0;
}

int window_hide(int w)
{
    if (!window_is_open(w))
        return -1;
    window_record& r = windows[w];
    if (!(r.flags & wf_shown))
        return 0;
    // The stacking entry stays, so window_show can put the window back at its old depth.
    r.flags = static_cast<uint16_t>(r.flags & ~wf_shown);
    uncover(w);
    // Row 24, column 80 is the position that hides the hardware cursor.
    if (w == current_window)
        cursor_bios_set(24, 80);
    window_effect_hide(w);
    return 0;
}

int window_show(int w)
{
    if (!window_is_open(w))
        return -1;
    window_record& r = windows[w];
    if (r.flags & wf_shown)
        return 0;
    r.flags |= wf_shown;
    if (stacking_index(w) >= 0) {
        // Windows above w must be painted over it again, so the whole stack is redrawn and not
        // just w.
        window_recompose();  // back at its old depth
    } else {
        paint_with_border(w);
        stacking_append(w);
    }
    window_effect_open(w);
    cursor_sync(current_window);
    return 0;
}

// Returns the window that was current before, so a caller can select it again later.
int window_select(int w)
{
    if (!window_is_open(w))
        return -1;
    int previous = current_window;
    window_record& r = windows[w];
    if ((r.flags & wf_shown) && w != current_window) {
        // Takes w out of the composite at its old depth, then paints it over everything before its
        // entry moves to the top of the list.
        uncover(w);
        paint_with_border(w);
        stacking_remove(w);
        stacking_append(w);
        window_put_rect(w);
        current_window = w;
        cursor_sync(w);
    } else {
        // A hidden window is not painted, but it moves to the top of the list and so comes up
        // there when shown.
        current_window = w;
        if (stacking_index(w) >= 0) {
            stacking_remove(w);
            stacking_append(w);
        }
    }
    // The screen-level cursor takes over the position of w's cursor.
    output_screen_cursor_set(r.cursor_row, r.cursor_col);
    return previous;
}

void window_close_all(int mode)
{
    if (mode == 1)
        while (stacking_length > 0)
            window_close(stacking[stacking_length - 1]);
    cursor_bios_set(23, 0);
}

int window_move(int w, int top, int left, int bottom, int right)
{
    if (!window_is_shown(w))
        return -1;
    window_record& r = windows[w];
    int b = window_border_width(r);
    if (!rectangle_ok(top, left, bottom, right, b))
        return -2;
    // Has to come before the new coordinates are stored, since uncover restores the rectangle the
    // record still holds.
    window_hide(w);
    // Keeps the inside no larger than the buffer: 5 buffer rows with a border at top 2 turn bottom
    // 20 into 2 + 2 + 5 - 1 = 8.
    bottom = std::min(bottom, top + 2 * b + r.buffer_rows - 1);
    right = std::min(right, left + 2 * b + r.buffer_cols - 1);
    r.top = static_cast<int16_t>(top);
    r.left = static_cast<int16_t>(left);
    r.bottom = static_cast<int16_t>(bottom);
    r.right = static_cast<int16_t>(right);
    // The view starts again from the corner, and view_follow then scrolls it to the cursor if the
    // new size leaves that outside.
    r.view_top = 0;
    r.view_left = 0;
    view_follow(w);
    window_show(w);
    return 0;
}

int window_current()
{
    return current_window;
}

int window_attr(int w, int kind)
{
    // Slot 0 is accepted and gives the attributes used with no window open. Whether w is open is
    // not checked.
    if (w < 0 || w >= window_table_size)
        return -1;
    const window_record& r = windows[w];
    return kind == 1 ? r.active_attr : kind == 2 ? r.inactive_attr : kind == 3 ? r.text_attr : -1;
}

int kit_error_get()
{
    // Reading does not clear the code, so it may stem from an earlier call; several of the -1
    // results above do not set it.
    return kit_error;
}

}  // namespace screen
