// The key reader: DOS console input as 16-bit key codes, a type-ahead queue, the
// window-move key and the help and idle hooks.
#pragma once

#include <cstdint>

#include "platform/dos_keys.h"

namespace screen {

// The key codes are the platform's one table, named here as the kit's own.
using namespace platform::dos_keys;
using key_code = platform::dos_keys::dos_key;

inline constexpr int key_queue_size = 99;

// The hooks of the key reader: the help key's action while key_help_context is set (the
// form runner sets it while a field is edited), and what runs while no key is waiting.
extern const void* key_help_context;
extern void (*key_help_hook)();
extern void (*key_idle_hook)();

// Waits for and returns the next key code.
int key_get();
// 1 when a key can be read without waiting.
int key_ready();
// Puts a code back in front of the keyboard; -1 when 99 are waiting already.
int key_push(int key);
// Sets the window-move key; returns the previous one.
int key_set_move_key(int key);

}  // namespace screen
