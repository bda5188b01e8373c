#include "screen/output.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/console.h"
#include "screen/kit_state.h"
#include "screen/output_private.h"
#include "screen/video_private.h"
#include "screen/window_private.h"

namespace screen {

namespace {

// These references stay good across screen_kit_reset, which assigns new values into kit and does
// not replace the object.
int& screen_row = kit.output.screen_row;
int& screen_col = kit.output.screen_col;
bool& update_cursor = kit.output.update_cursor;
int& message_window = kit.output.message_window;
int& message_row = kit.output.message_row;
int& message_col = kit.output.message_col;
int& message_length = kit.output.message_length;

// The control codes that a window with wf_controls interprets.
enum : int {
    ctl_backspace = key_backspace, ctl_tab = key_tab, ctl_line_feed = 10, ctl_return = key_return,
};

bool is_control(int ch)
{
    return ch == ctl_backspace || ch == ctl_tab || ch == ctl_line_feed || ch == ctl_return;
}

// With no window open the attribute comes from record 0, the screen itself.
int text_attr_default()
{
    return windows[open_count > 0 ? current_window : 0].text_attr;
}

// Screen position of w's buffer cell (row, col).
void screen_position(const window_record& w, int row, int col, int* srow, int* scol)
{
    // With a border of 1, top 5 and view_top 2, buffer row 3 lands on screen row 5 + 1 + 3 - 2 =
    // 7. The result may lie outside the window, so callers check the range.
    int b = window_border_width(w);
    *srow = w.top + b + row - w.view_top;
    *scol = w.left + b + col - w.view_left;
}

// Brings w's cursor back inside the buffer: past the end wraps, -1 goes back.
void cursor_normalise(window_record& w)
{
    // In a buffer of 80 columns, column 80 of row 3 becomes column 0 of row 4. The column is
    // handled before the row because it can push the row past the end, which then wraps to the
    // top.
    if (w.cursor_col >= w.buffer_cols) {
        w.cursor_row = static_cast<int16_t>(w.cursor_row + 1);
        w.cursor_col = static_cast<int16_t>(w.cursor_col % w.buffer_cols);
    }
    if (w.cursor_row >= w.buffer_rows)
        w.cursor_row = static_cast<int16_t>(w.cursor_row % w.buffer_rows);
    // Column -1 of row 0 becomes the last column of the last row.
    if (w.cursor_col < 0) {
        w.cursor_col = static_cast<int16_t>(w.buffer_cols - 1);
        w.cursor_row = static_cast<int16_t>(w.cursor_row - 1);
    }
    if (w.cursor_row < 0)
        w.cursor_row = static_cast<int16_t>(w.buffer_rows - 1);
}

// The next line; true when the buffer scrolled.
bool next_line(window_record& w)
{
    if (w.cursor_row < w.buffer_rows - 1) {
        w.cursor_row = static_cast<int16_t>(w.cursor_row + 1);
        return false;
    }
    // Without wf_scroll the cursor goes back to the top row and the old text stays until it is
    // overwritten.
    if (!(w.flags & wf_scroll)) {
        w.cursor_row = 0;
        return false;
    }
    std::size_t row_bytes = static_cast<std::size_t>(w.buffer_cols) * 2;
    // Source and destination overlap, hence memmove. A cell takes two bytes, character then
    // attribute, so a row of 80 columns is 160 bytes; the row freed at the bottom is then filled
    // with blank cells.
    std::memmove(w.buffer.data(), w.buffer.data() + row_bytes, w.buffer.size() - row_bytes);
    for (std::size_t i = w.buffer.size() - row_bytes; i < w.buffer.size(); i += 2) {
        w.buffer[i] = w.fill_char;
        w.buffer[i + 1] = static_cast<uint8_t>(w.fill_attr);
    }
    return true;
}

// Recompose and rewrite w's rectangle: the view moved or the buffer scrolled.
void refresh(int w)
{
    // The composite image must be rebuilt first, since the rectangle is written to the screen
    // after it.
    window_recompose();
    window_put_rect(w);
}

void control_code(window_record& w, int ch, bool& scrolled)
{
    switch (ch) {
    case ctl_return:
        w.cursor_col = 0;
        scrolled = next_line(w);
        break;
    case ctl_line_feed:
        scrolled = next_line(w);
        break;
    case ctl_tab:
        // Stops are 8 columns apart: column 5 goes to 8, and 8 goes to 16. From 152 on the cursor
        // returns to column 8.
        w.cursor_col = static_cast<int16_t>(w.cursor_col >= 152 ? 8 : (w.cursor_col / 8 + 1) * 8);
        break;
    case ctl_backspace:
        // May leave -1, which cursor_normalise turns into the end of the previous row. Nothing is
        // erased.
        w.cursor_col = static_cast<int16_t>(w.cursor_col - 1);
        break;
    default:
        break;
    }
}

// One character into window w at its cursor.
void window_put_char(int w, int ch, int attr)
{
    if (!window_is_open(w))
        return;
    window_record& r = windows[w];
    bool shown = r.flags & wf_shown;
    bool scrolled = false;
    if ((r.flags & wf_controls) && is_control(ch)) {
        control_code(r, ch, scrolled);
    } else {
        // A Backspace may have left the column at -1; the cell goes where the cursor shows.
        cursor_normalise(r);
        // Row 2, column 5 of an 80-column buffer is at byte (2 * 80 + 5) * 2 = 330.
        std::size_t at = (static_cast<std::size_t>(r.cursor_row) * r.buffer_cols + static_cast<std::size_t>(r.cursor_col)) * 2;
        r.buffer[at] = static_cast<uint8_t>(ch);
        r.buffer[at + 1] = static_cast<uint8_t>(attr);
        int inner_rows = window_inner_rows(w), inner_cols = window_inner_cols(w);
        int in_row = r.cursor_row - r.view_top, in_col = r.cursor_col - r.view_left;
        // The buffer has the character in any case. The screen gets it only if the window is
        // shown, the cell is inside the view and no other window hides it; updating that one cell
        // avoids a full recompose.
        if (shown && inner_rows > 0 && inner_cols > 0 && in_row >= 0 && in_row < inner_rows &&
            in_col >= 0 && in_col < inner_cols) {
            int srow, scol;
            screen_position(r, r.cursor_row, r.cursor_col, &srow, &scol);
            if (window_cell_visible(w, srow, scol)) {
                composite_image[cell_offset(srow, scol)] = static_cast<uint8_t>(ch);
                composite_image[cell_offset(srow, scol) + 1] = static_cast<uint8_t>(attr);
                window_put_cells(srow, scol, 1);
            }
        }
        if (r.cursor_col < r.buffer_cols - 1) {
            r.cursor_col = static_cast<int16_t>(r.cursor_col + 1);
        } else {
            r.cursor_col = 0;
            scrolled = next_line(r);
        }
    }
    // view_follow has to stand first: it moves the view as well as testing it, and with scrolled
    // in front the short circuit would skip the move.
    if (shown && (view_follow(w) || scrolled))
        refresh(w);
    if ((r.flags & wf_cursor) && update_cursor)
        cursor_sync(current_window);
}

void screen_put_char(int ch, int attr)
{
    uint8_t cell[2] = {static_cast<uint8_t>(ch), static_cast<uint8_t>(attr)};
    video_write_run(screen_row, screen_col, cell, 1);
    // After the last cell of the screen, output goes on at the top left; the screen does not
    // scroll.
    if (++screen_col >= screen_cols) {
        screen_col = 0;
        if (++screen_row >= screen_rows)
            screen_row = 0;
    }
    cursor_bios_set(screen_row, screen_col);
}

}  // namespace

void output_screen_cursor_set(int row, int col)
{
    screen_row = row;
    screen_col = col;
}

void output_screen_cursor_get(int* row, int* col)
{
    *row = screen_row;
    *col = screen_col;
}

// Moves the view just far enough to hold the cursor, with a sideways margin of 8 columns when the
// window is that wide. With 20 columns in view from 0 and a buffer of 80, cursor column 20 gives
// left = 20 + 8 - 20 = 8. Going back, column 30 with left at 40 gives 22. Rows move without a
// margin. Only the record changes, so the caller must refresh when this returns true.
bool view_follow(int w)
{
    window_record& r = windows[w];
    int rows = window_inner_rows(w), cols = window_inner_cols(w);
    int s = cols >= 8 ? 8 : 1;
    int top = r.view_top, left = r.view_left;
    int col = r.cursor_col, row = r.cursor_row;
    if (col >= left + cols) {
        if (col < r.buffer_cols - s)
            left = std::max(0, col + s - cols);
        else
            left = cols < 2 ? r.buffer_cols - 1 : r.buffer_cols - cols + 1;
    }
    if (col < left)
        left = col < s ? 0 : col - s;
    if (row >= top + rows)
        top = row - rows + 1;
    if (row < top)
        top = row;
    top = std::max(top, 0);
    left = std::max(left, 0);
    bool changed = top != r.view_top || left != r.view_left;
    r.view_top = static_cast<uint16_t>(top);
    r.view_left = static_cast<uint16_t>(left);
    return changed;
}

void cursor_sync(int w)
{
    if (window_is_open(w)) {
        window_record& r = windows[w];
        cursor_normalise(r);
        if ((r.flags & wf_shown) && view_follow(w))
            refresh(w);
    }
    // w may be a window other than the current one; the hardware cursor follows only the current
    // window.
    if (!window_is_open(current_window))
        return;
    const window_record& c = windows[current_window];
    if ((c.flags & wf_cursor) && (c.flags & wf_shown)) {
        int row, col;
        screen_position(c, c.cursor_row, c.cursor_col, &row, &col);
        cursor_bios_set(row, col);
    } else {
        // A window that is hidden or has no wf_cursor gets this fixed position, whatever its text
        // cursor.
        cursor_bios_set(24, 80);
    }
}

void cursor_set(int row, int col)
{
    screen_row = row;
    screen_col = col;
    if (open_count > 0) {
        // With a window open, row and col count within its buffer, not on the screen.
        if (window_is_open(current_window)) {
            windows[current_window].cursor_row = static_cast<int16_t>(row);
            windows[current_window].cursor_col = static_cast<int16_t>(col);
        }
        cursor_sync(current_window);
    } else {
        cursor_bios_set(row, col);
    }
}

void put_char(int ch, int attr)
{
    if (attr < 0)
        attr = text_attr_default();
    if (open_count > 0)
        window_put_char(current_window, ch & 0xFF, attr);
    else
        screen_put_char(ch & 0xFF, attr);
}

void put_text(const char* text, int attr)
{
    if (attr < 0)
        attr = text_attr_default();
    if (open_count == 0) {
        for (const char* p = text; *p; ++p)
            screen_put_char(static_cast<unsigned char>(*p), attr);
        return;
    }
    // Held off during the loop; the cursor_set at the end then places the hardware cursor once,
    // from where the text stopped.
    update_cursor = false;
    for (const char* p = text; *p; ++p)
        window_put_char(current_window, static_cast<unsigned char>(*p), attr);
    update_cursor = true;
    if (window_is_open(current_window))
        cursor_set(windows[current_window].cursor_row, windows[current_window].cursor_col);
}

void print_at(int row, int col, const char* text)
{
    print_at_attr(row, col, text, -1);
}

void print_at_attr(int row, int col, const char* text, int attr)
{
    cursor_set(row, col);
    put_text(text, attr);
}

void screen_clear()
{
    screen_clear_attr(-1);
}

void screen_clear_attr(int attr)
{
    if (open_count > 0)
        window_clear(current_window, attr);
    else
        screen_bios_clear(attr);
}

void window_clear(int w, int attr)
{
    if (!window_is_open(w))
        return;
    window_record& r = windows[w];
    auto a = static_cast<uint8_t>(attr < 0 ? r.fill_attr : attr);
    for (std::size_t i = 0; i < r.buffer.size(); i += 2) {
        r.buffer[i] = r.fill_char;
        r.buffer[i + 1] = a;
    }
    // Cursor and view go back to the origin before the refresh, so that the redrawn rectangle
    // shows the top left of the buffer.
    r.cursor_row = r.cursor_col = 0;
    r.view_top = r.view_left = 0;
    if (r.flags & wf_shown)
        refresh(w);
    if (w == current_window)
        output_screen_cursor_set(0, 0);
    cursor_sync(current_window);
}

int draw_box(int top, int left, int bottom, int right, int style, int attr)
{
    // Out-of-range styles are clamped, so 7 draws as 2. In a set, 0 is the vertical line, 1 the
    // horizontal, 2 and 3 the top corners, 4 and 5 the bottom ones.
    const uint8_t* set = border_chars[std::clamp(style, 0, 2)];
    if (attr < 0)
        attr = text_attr_default();
    bool saved = update_cursor;
    update_cursor = false;
    cursor_set(top, left);
    // A box one row high becomes a horizontal line and one a single column wide a vertical line,
    // both without corners.
    if (top == bottom) {
        for (int c = left; c <= right; ++c)
            put_char(set[1], attr);
    } else if (left == right) {
        for (int i = 0; i <= bottom - top; ++i) {
            cursor_set(top + i, left);
            put_char(set[0], attr);
        }
    } else {
        put_char(set[2], attr);
        for (int c = left + 1; c < right; ++c)
            put_char(set[1], attr);
        // No cursor_set is needed here, because writing the edge has already moved the cursor to
        // the right column.
        put_char(set[3], attr);
        for (int row = top + 1; row < bottom; ++row) {
            cursor_set(row, left);
            put_char(set[0], attr);
            cursor_set(row, right);
            put_char(set[0], attr);
        }
        cursor_set(bottom, left);
        put_char(set[4], attr);
        for (int c = left + 1; c < right; ++c)
            put_char(set[1], attr);
        put_char(set[5], attr);
    }
    update_cursor = saved;
    return 0;
}

int message_set_window(int w)
{
    // The old window is returned so that a caller can put it back later.
    int previous = message_window;
    message_window = w;
    return previous;
}

int message_show(const char* text, int attr)
{
    int w = message_window;
    int length = text ? static_cast<int>(std::strlen(text)) : 0;
    if (!window_is_open(w))
        return length;
    window_record& r = windows[w];
    if (text) {
        window_print_at(w, message_row, message_col, text, attr < 0 ? r.text_attr : attr);
    } else {
        // With no text the cursor still has to go to the start of the line, because the padding
        // below is written from there.
        r.cursor_row = static_cast<int16_t>(message_row);
        r.cursor_col = static_cast<int16_t>(message_col);
    }
    // Covers what is left of a longer earlier message: after 20 characters, a new text of 12 is
    // followed by 8 fill characters.
    for (int i = length; i < message_length; ++i)
        window_put_char(w, r.fill_char, r.fill_attr);
    message_length = length;
    cursor_sync(current_window);
    return length;
}

void fatal_error(const char* text)
{
    std::printf("\nTERMINAL ERROR: %s\n", text);
    // Does not return, which menu_item_add_or_die relies on to hand back only valid items.
    std::exit(1);
}

int window_paint_attr(int w, int attr, int count)
{
    if (!window_is_open(w))
        return -1;
    window_record& r = windows[w];
    cursor_normalise(r);
    std::size_t start = (static_cast<std::size_t>(r.cursor_row) * r.buffer_cols + static_cast<std::size_t>(r.cursor_col)) * 2;
    // Changes attribute bytes only, from the window's cursor onwards, so callers set the cursor
    // first, as highlight does. The run may pass the end of a row but stops at the end of the
    // buffer.
    for (int i = 0; i < count && start + static_cast<std::size_t>(i) * 2 < r.buffer.size(); ++i)
        r.buffer[start + static_cast<std::size_t>(i) * 2 + 1] = static_cast<uint8_t>(attr);
    if (r.flags & wf_shown) {
        window_recompose();
        int srow, scol;
        screen_position(r, r.cursor_row, r.cursor_col, &srow, &scol);
        int right = r.right - window_border_width(r);
        int inner_top = r.top + window_border_width(r);
        // On the screen only the cursor's row is rewritten, cut at the inner right edge: with
        // right 40, scol 35 and count 10, 40 - 35 + 1 = 6 cells go out.
        if (srow >= inner_top && srow <= r.bottom - window_border_width(r))
            window_put_cells(srow, scol, std::min(count, right - scol + 1));
    }
    if (r.flags & wf_cursor)
        cursor_sync(current_window);
    return 0;
}

void window_print_at(int w, int row, int col, const char* text, int attr)
{
    if (!window_is_open(w))
        return;
    window_record& r = windows[w];
    if (attr < 0)
        attr = r.text_attr;
    r.cursor_row = static_cast<int16_t>(row);
    r.cursor_col = static_cast<int16_t>(col);
    // The old value is restored rather than true, so a caller that has already turned updates off
    // keeps them off.
    bool saved = update_cursor;
    update_cursor = false;
    for (const char* p = text; *p; ++p)
        window_put_char(w, static_cast<unsigned char>(*p), attr);
    update_cursor = saved;
    cursor_sync(current_window);
}

}  // namespace screen
