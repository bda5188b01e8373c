// The DOS key codes: a character key is its byte, a key without a character is 0x100 +
// the PC scan code, as the console gives them (0, then the scan code). The one table of
// them: the decoder, the kit and the programs all name the keys from here.
#pragma once

namespace platform::dos_keys {

enum dos_key : int {
    key_ctrl_2 = 0x103,  // Ctrl-2 / Ctrl-@: the console gives 0 and then scan code 3
    key_backspace = 8, key_tab = 9, key_ctrl_return = 10, key_return = 13, key_esc = 27,
    key_shift_tab = 0x10F,

    key_f1 = 0x13B, key_f2 = 0x13C, key_f3 = 0x13D, key_f4 = 0x13E, key_f5 = 0x13F,
    key_f6 = 0x140, key_f7 = 0x141, key_f8 = 0x142, key_f9 = 0x143, key_f10 = 0x144,
    key_f11 = 0x185, key_f12 = 0x186,
    key_shift_f1 = 0x154, key_shift_f2 = 0x155, key_shift_f3 = 0x156, key_shift_f4 = 0x157,
    key_shift_f5 = 0x158, key_shift_f6 = 0x159, key_shift_f7 = 0x15A, key_shift_f8 = 0x15B,
    key_shift_f9 = 0x15C, key_shift_f10 = 0x15D, key_shift_f11 = 0x187, key_shift_f12 = 0x188,
    key_ctrl_f1 = 0x15E, key_ctrl_f2 = 0x15F, key_ctrl_f3 = 0x160, key_ctrl_f4 = 0x161,
    key_ctrl_f5 = 0x162, key_ctrl_f6 = 0x163, key_ctrl_f7 = 0x164, key_ctrl_f8 = 0x165,
    key_ctrl_f9 = 0x166, key_ctrl_f10 = 0x167, key_ctrl_f11 = 0x189, key_ctrl_f12 = 0x18A,
    key_alt_f1 = 0x168, key_alt_f2 = 0x169, key_alt_f3 = 0x16A, key_alt_f4 = 0x16B,
    key_alt_f5 = 0x16C, key_alt_f6 = 0x16D, key_alt_f7 = 0x16E, key_alt_f8 = 0x16F,
    key_alt_f9 = 0x170, key_alt_f10 = 0x171, key_alt_f11 = 0x18B, key_alt_f12 = 0x18C,

    key_home = 0x147, key_up = 0x148, key_pgup = 0x149, key_left = 0x14B, key_centre = 0x14C,
    key_right = 0x14D, key_end = 0x14F, key_down = 0x150, key_pgdn = 0x151, key_ins = 0x152,
    key_del = 0x153,
    key_ctrl_left = 0x173, key_ctrl_right = 0x174, key_ctrl_end = 0x175, key_ctrl_pgdn = 0x176,
    key_ctrl_home = 0x177, key_ctrl_pgup = 0x184, key_ctrl_up = 0x18D, key_ctrl_centre = 0x18F,
    key_ctrl_down = 0x191, key_ctrl_ins = 0x192, key_ctrl_del = 0x193, key_ctrl_tab = 0x194,
    key_alt_home = 0x197, key_alt_up = 0x198, key_alt_pgup = 0x199, key_alt_left = 0x19B,
    key_alt_right = 0x19D, key_alt_end = 0x19F, key_alt_down = 0x1A0, key_alt_pgdn = 0x1A1,
    key_alt_ins = 0x1A2, key_alt_del = 0x1A3, key_alt_tab = 0x1A5,
    key_alt_esc = 0x101, key_alt_backspace = 0x10E, key_alt_return = 0x11C,

    key_alt_q = 0x110, key_alt_w = 0x111, key_alt_e = 0x112, key_alt_r = 0x113,
    key_alt_t = 0x114, key_alt_y = 0x115, key_alt_u = 0x116, key_alt_i = 0x117,
    key_alt_o = 0x118, key_alt_p = 0x119, key_alt_a = 0x11E, key_alt_s = 0x11F,
    key_alt_d = 0x120, key_alt_f = 0x121, key_alt_g = 0x122, key_alt_h = 0x123,
    key_alt_j = 0x124, key_alt_k = 0x125, key_alt_l = 0x126, key_alt_z = 0x12C,
    key_alt_x = 0x12D, key_alt_c = 0x12E, key_alt_v = 0x12F, key_alt_b = 0x130,
    key_alt_n = 0x131, key_alt_m = 0x132,

    // No key: a mouse event came, and platform::console_mouse_last says which. No PC
    // key has scan code 0xFF, so no key is ever mistaken for it.
    key_mouse = 0x1FF,
};

// The extended flag of a code: 0x100 + scan code.
inline constexpr int key_extended_base = 0x100;

// The Alt codes of A..Z, in the order of the alphabet.
inline constexpr dos_key key_alt_letters[26] = {
    key_alt_a, key_alt_b, key_alt_c, key_alt_d, key_alt_e, key_alt_f, key_alt_g, key_alt_h,
    key_alt_i, key_alt_j, key_alt_k, key_alt_l, key_alt_m, key_alt_n, key_alt_o, key_alt_p,
    key_alt_q, key_alt_r, key_alt_s, key_alt_t, key_alt_u, key_alt_v, key_alt_w, key_alt_x,
    key_alt_y, key_alt_z,
};

// F1..F10 in order, for the keys that stand for them by number.
inline constexpr dos_key key_function[10] = {
    key_f1, key_f2, key_f3, key_f4, key_f5, key_f6, key_f7, key_f8, key_f9, key_f10,
};

}  // namespace platform::dos_keys
