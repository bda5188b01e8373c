// The key reader's help hook and type-ahead queue, for the parts of the kit.
#pragma once

#include "screen/keyboard.h"

namespace screen {

inline constexpr int key_queue_size = 99;

// The help key's action while key_help_context is set (the form runner sets it while a
// field is edited).
extern const void* key_help_context;
extern void (*key_help_hook)();

// 1 when a key can be read without waiting.
int key_ready();
// Puts a code back in front of the keyboard; -1 when 99 are waiting already.
int key_push(int key);

}  // namespace screen
