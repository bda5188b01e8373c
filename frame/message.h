// Small windows that wait for the user: the message box and the choice line.
#pragma once

namespace frame {

// A one-line message centred on the bottom rows until a key is pressed.
void message_box(const char* text);

// The resource editor's variant: with the bell, from the left.
void message_box_beep(const char* text);

// A line of function-key choices on the bottom rows; the caller reads the keys and
// closes the window it returns.
int choice_line_open(const char* text);

// The save layer's wait notice (platform::save_lock_set_wait_notice): a window that
// names the file another program is saving while a save waits for it, gone after.
void save_wait_notice(const char* target);

}  // namespace frame
