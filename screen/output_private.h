// Window text output's parts that the cursor, the menus and the fields share.
#pragma once

namespace screen {

// Attribute -1 below is the current window's text attribute (the kit-wide one with no
// window open).

// Brings w's cursor into its buffer and its view, and places the hardware cursor for the
// current window (hidden when that one has no wf_cursor or is not shown).
void cursor_sync(int w);
// Writes a text at the text cursor.
void put_text(const char* text, int attr);
// Writes text on the message line (blanking what a longer one left), or with null only
// moves the cursor there. The length of text.
int message_show(const char* text, int attr);
// Gives count cells from w's cursor on the attribute attr. 0, or -1 when w is not open.
int window_paint_attr(int w, int attr, int count);
// Lets w's view follow its cursor; true when the view moved.
bool view_follow(int w);

// The screen-level cursor.
void output_screen_cursor_set(int row, int col);
void output_screen_cursor_get(int* row, int* col);

inline constexpr int tab_stop_count = 20;

}  // namespace screen
