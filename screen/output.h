// Text into windows (or straight onto the screen with none open): the text cursor and
// the hardware cursor that follows it, control codes, line advance, the view that
// follows the cursor, clearing, boxes, the message line and the fatal exit.
#pragma once

namespace screen {

void cursor_set(int row, int col);
void cursor_sync(int w);
void put_char(int ch, int attr);
void put_text(const char* text, int attr);
void print_at(int row, int col, const char* text);
void print_at_attr(int row, int col, const char* text, int attr);
void screen_clear();
void screen_clear_attr(int attr);
void window_clear(int w, int attr);
int draw_box(int top, int left, int bottom, int right, int style, int attr);
int message_set_window(int w);
int message_show(const char* text, int attr);
[[noreturn]] void fatal_error(const char* text);
int window_paint_attr(int w, int attr, int count);

// Writes text into window w at (row, col) in attr (-1: w's text attribute), then places
// the hardware cursor for the current window.
void window_print_at(int w, int row, int col, const char* text, int attr);

// Lets w's view follow its cursor; true when the view moved.
bool view_follow(int w);

// The screen-level cursor.
void output_screen_cursor_set(int row, int col);
void output_screen_cursor_get(int* row, int* col);

inline constexpr int tab_stop_count = 20;

void output_kit_reset();

}  // namespace screen
