// Text into windows (or straight onto the screen with none open): the text cursor and
// the hardware cursor that follows it, control codes, line advance, the view that
// follows the cursor, clearing, boxes, the message line and the fatal exit.
#pragma once

namespace screen {

// Attribute -1 below is the current window's text attribute (the kit-wide one with no
// window open).

// Moves the text cursor of the current window (or of the screen) to (row, col).
void cursor_set(int row, int col);
// Writes one character at the text cursor and advances it.
void put_char(int ch, int attr);
// put_text at (row, col) in the text attribute.
void print_at(int row, int col, const char* text);
// put_text at (row, col) in attr.
void print_at_attr(int row, int col, const char* text, int attr);
// Clears the current window (or the screen) to its fill, cursor home.
void screen_clear();
// The same in attr.
void screen_clear_attr(int attr);
// Clears window w to its fill character in attr (-1: its fill attribute), view and
// cursor home.
void window_clear(int w, int attr);
// Draws a box of border style 0 double, 1 single or 2 mixed; a single row or column is
// a line. Always 0.
int draw_box(int top, int left, int bottom, int right, int style, int attr);
// Sets the window of the message line: the previous one.
int message_set_window(int w);
// "TERMINAL ERROR: text" on standard output, then exit code 1.
[[noreturn]] void fatal_error(const char* text);

// Writes text into window w at (row, col) in attr (-1: w's text attribute), then places
// the hardware cursor for the current window.
void window_print_at(int w, int row, int col, const char* text, int attr);

}  // namespace screen
