// The key reader: DOS console input as 16-bit key codes, the window-move key and the
// idle hook.
#pragma once

#include <cstdint>

#include "platform/dos_keys.h"

namespace screen {

// The key codes are the platform's one table, named here as the kit's own.
using namespace platform::dos_keys;
using key_code = platform::dos_keys::dos_key;

// What runs while no key is waiting.
extern void (*key_idle_hook)();

// Waits for and returns the next key code.
int key_get();
// Sets the window-move key; returns the previous one.
int key_set_move_key(int key);

}  // namespace screen
