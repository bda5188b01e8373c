// The key reader: DOS console input as 16-bit key codes, the window-move key and the
// idle hook.
#pragma once

#include <cstdint>

#include "platform/dos_keys.h"
#include "platform/mouse.h"

namespace screen {

// The key codes are the platform's one table, named here as the kit's own.
using namespace platform::dos_keys;
using key_code = platform::dos_keys::dos_key;

// What runs while no key is waiting.
extern void (*key_idle_hook)();

// Waits for and returns the next key code. The mouse gives only keys here: a wheel turn
// the keys key_set_wheel_keys names, a press on a movable window's title the move key's
// drag; any other mouse event is passed over.
int key_get();
// As key_get, but a left press (or a wheel turn without wheel keys) comes back as
// key_mouse, for a caller that knows what is at the cell (key_mouse_last).
int key_get_mouse();
// For a wait for any key ("Press a key to continue"): the key, or key_mouse for a click
// anywhere, which stands for one; the wheel without wheel keys and a release are none.
int key_get_or_click();
// The event of the last key_mouse, in screen cells.
platform::mouse_event key_mouse_last();
// The keys a wheel turn up and down stands for (0: none); the previous pair is put in
// previous when it is not null, for the caller to set back.
void key_set_wheel_keys(int up, int down, int* previous = nullptr);
// Sets the window-move key; returns the previous one.
int key_set_move_key(int key);

}  // namespace screen
