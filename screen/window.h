// Overlapping framed windows over the composite image: the window table, the stacking
// order, opening and closing with their effects, moving and dragging.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace screen {

enum window_flag : uint16_t {
    wf_in_use = 0x0001,
    wf_border = 0x0002,
    wf_shown = 0x0004,
    wf_cursor = 0x0008,        // the hardware cursor follows the text cursor
    wf_scroll = 0x0010,        // output past the last row scrolls the buffer
    wf_border_style = 0x0060,  // 0 double, 1 single, 2 single vertical + double horizontal
    wf_controls = 0x0080,      // output interprets Backspace, Tab, LF, CR
    wf_insert = 0x0100,
    wf_word_wrap = 0x0200,
    wf_scroll_marks = 0x0400,  // scroll-position marks on the border
    wf_margins = 0x0800,
    wf_fixed = 0x1000,         // window_drag refuses it
    wf_effect = 0x6000,
    wf_explode = 0x2000,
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
extern window_record windows[window_table_size];

extern int current_window;
extern int open_count;
extern int stacking[window_table_size];  // bottom to top
extern int stacking_length;
extern bool overlap_test;
extern uint16_t default_window_flags;
extern int kit_error;

// The eleven border characters of a style: vertical, horizontal, the four corners, left
// tee, right tee, bottom tee, top tee, cross.
extern const uint8_t border_chars[3][11];

int window_open_ex(int top, int left, int bottom, int right, const char* title, int flags,
                   int rows, int cols, int palette, int fill);
int window_open_flags(int top, int left, int bottom, int right, const char* title, int flags,
                      int rows, int cols);
int window_open(int top, int left, int bottom, int right, const char* title);
int window_close(int w);
int window_hide(int w);
int window_show(int w);
int window_select(int w);
void window_close_all(int mode);
int window_inner_rows(int w);
int window_move(int w, int top, int left, int bottom, int right);
int window_drag(int w);

// For the other parts of the kit.
bool window_is_open(int w);
bool window_is_shown(int w);
int window_border_width(const window_record& w);
int window_inner_cols(int w);
// Paints every shown window of the stacking list into the composite, bottom to top.
void window_recompose();
// Writes w's rectangle from the composite to the screen, row by row, no effect.
void window_put_rect(int w);
// The cells of the composite from (row, col) on, count of them, to the screen.
void window_put_cells(int row, int col, int count);
// Whether (row, col) of w is not covered by a shown window above it.
bool window_cell_visible(int w, int row, int col);

void window_kit_reset();

}  // namespace screen
