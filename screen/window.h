// Overlapping framed windows over the composite image: the window table, the stacking
// order, opening and closing with their effects, moving and dragging.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "screen/kit_error.h"

namespace screen {

enum window_flag : uint16_t {
    wf_in_use = 0x0001,
    wf_border = 0x0002,
    wf_shown = 0x0004,
    wf_cursor = 0x0008,        // the hardware cursor follows the text cursor
    wf_scroll = 0x0010,        // output past the last row scrolls the buffer
    wf_border_style = 0x0060,  // 0 double, 1 single, 2 single vertical + double horizontal
    wf_border_single = 0x0020,
    wf_border_mixed = 0x0040,
    wf_controls = 0x0080,      // output interprets Backspace, Tab, LF, CR
    wf_insert = 0x0100,
    wf_word_wrap = 0x0200,
    wf_scroll_marks = 0x0400,  // scroll-position marks on the border
    wf_margins = 0x0800,
    wf_fixed = 0x1000,         // window_drag refuses it
    wf_effect = 0x6000,
    wf_explode = 0x2000,
    wf_default = wf_border | wf_shown | wf_cursor,  // what window_open gives
};

struct window_record {
    uint16_t flags = 0;
    int16_t top = 0, left = 0, bottom = 0, right = 0;
    uint8_t fill_char = ' ';
    uint16_t border_attr = 0, fill_attr = 0, text_attr = 0, active_attr = 0, inactive_attr = 0,
             title_attr = 0;
    std::string title;  // the kit's copy; empty for none
    uint16_t buffer_cols = 0, buffer_rows = 0;
    int16_t cursor_col = 0, cursor_row = 0;
    uint16_t view_top = 0, view_left = 0;
    std::vector<uint8_t> buffer;  // buffer_rows x buffer_cols cells of (character, attribute)
    uint16_t left_margin = 0, right_margin = 0;
};

inline constexpr int window_table_size = 52;

// Opens a window on the screen rectangle top..bottom, left..right (border included),
// with a buffer of at least rows x cols cells, the attributes of palette (-1: the
// window number's), cleared to fill, title centred on the top border (null or "" for
// none), flags a window_flag set without wf_in_use. The new current window, or -1 for a
// bad rectangle, no free slot or a caller's in-use bit (error kit_slot_in_use).
int window_open_ex(int top, int left, int bottom, int right, const char* title, int flags,
                   int rows, int cols, int palette, int fill);
// window_open_ex with the window number's palette and a blank fill.
int window_open_flags(int top, int left, int bottom, int right, const char* title, int flags,
                      int rows, int cols);
// window_open_flags with the default flags (border, shown, cursor) and no larger buffer.
int window_open(int top, int left, int bottom, int right, const char* title);
// Closes w, uncovering what lay beneath; the top window becomes current. 0, or -1.
int window_close(int w);
// Takes w off the screen, keeping its contents. 0, or -1 when w is not open.
int window_hide(int w);
// Puts w on top of every other window. 0, or -1 when w is not open.
int window_show(int w);
// Makes w the window that output and fields go to: the previous one, or -1.
int window_select(int w);
// Mode 1 closes every window, topmost first; then the cursor goes to row 23, column 0.
void window_close_all(int mode);
// The rows inside w's border.
int window_inner_rows(int w);
// The window that output and fields go to (0: the screen itself).
int window_current();
// The attribute of kind 1 (active field), 2 (inactive field) or 3 (text) of window w
// (0: the kit-wide defaults), or -1 for another kind or no such window number.
int window_attr(int w, int kind);

// Whether w is a window number in use (the screen, 0, is none).
bool window_is_open(int w);
// Whether w is open and on the screen.
bool window_is_shown(int w);

}  // namespace screen
