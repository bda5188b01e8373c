// The key reader: DOS console input as 16-bit key codes, a type-ahead queue, the
// window-move key and the help and idle hooks.
#pragma once

#include <cstdint>

namespace screen {

enum key_code : int {
    key_backspace = 8, key_tab = 9, key_ctrl_return = 10, key_return = 13, key_esc = 27,
    key_f1 = 0x13B, key_f2 = 0x13C, key_f10 = 0x144,
    key_home = 0x147, key_up = 0x148, key_pgup = 0x149, key_left = 0x14B, key_right = 0x14D,
    key_end = 0x14F, key_down = 0x150, key_pgdn = 0x151, key_ins = 0x152, key_del = 0x153,
    key_ctrl_end = 0x175, key_ctrl_home = 0x177,
};

inline constexpr int key_queue_size = 99;

extern bool key_extended;            // the last key read was 0x100 + scan code
extern int keyboard_move_key;        // 0: dragging off
extern bool keyboard_drag_running;
extern int key_help_key;
extern const void* key_help_context;  // set by the form runner while a field is edited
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

void keyboard_kit_reset();

}  // namespace screen
