// The headless backend: keys come from a queue, screen memory is read back by tests.
#pragma once

#include <cstdint>

#include "platform/effect_length.h"
#include "platform/mouse.h"

namespace platform {

// Makes the headless backend current with the given equipment word and EGA byte
// (0x20 is an 80x25 colour adapter, 0x30 monochrome), and empties its queue and counts.
void headless_start(uint16_t equipment_word = 0x20, uint8_t ega_info = 0);

// Queues a key code (a character, or 0x100 + scan code).
void headless_push_key(uint16_t code);

// Queues a mouse event (screen cells), read as dos_keys::key_mouse.
void headless_push_mouse(const mouse_event& e);

// When the queue is empty, key reads return this code (Esc by default), so that a loop
// under test that waits for more keys ends instead of hanging.
void headless_set_fallback_key(uint16_t code);

// How effects are wanted (paced after headless_start: every pause is taken and counted;
// none: no pause is taken).
void headless_set_pace(effect_pace pace);

// What the backend saw.
long headless_pause_count();
long headless_pause_loops();   // sum of the loop counts of all pauses
long headless_bell_count();
long headless_flush_count();

// One cell of screen memory.
uint8_t headless_char(int row, int col);
uint8_t headless_attr(int row, int col);

}  // namespace platform
