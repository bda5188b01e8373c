// Keys as the raw bytes a terminal of a given dialect sends for them.
//
// The tables are written down from what the terminals send, not read from terminfo, so
// that a test does not check the decoder against the same source it was seeded from.
#pragma once

#include <string>

namespace kxharness {

// The terminal types the end-to-end tests speak.
enum class dialect {
    xterm_256color,
    linux_console,
    screen,
    vt100,
};

// The TERM value of a dialect.
const char* dialect_term(dialect d);

enum class key {
    f1, f2, f3, f4, f5, f6, f7, f8, f9, f10,
    up, down, left, right,
    home, end, pgup, pgdn, ins, del,
    ctrl_home, ctrl_end,
    ret,          // Return: CR
    ctrl_j,       // LF
    ctrl_return,  // the dialect's own Ctrl-Return (xterm: CSI 27;5;13~ under modifyOtherKeys)
    ctrl_return_u,  // CSI 13;5u, the form of terminals with the extended key protocol
    esc,
    tab,
    backspace,
};

// A readable name of a key, for failure messages.
const char* key_name(key k);

// The bytes for k in dialect d; cursor_app is the terminal's cursor-key mode (DECCKM),
// which changes what xterm-like terminals send for the arrows and Home/End. Empty when
// the terminal has no distinct encoding (the Linux console's Ctrl-Home, say).
std::string key_bytes(dialect d, key k, bool cursor_app);

// Esc followed at once by a digit: the stand-in for F1..F10 (digit 1..9, 0).
std::string key_esc_digit(int digit);

// Raw terminal bytes in a readable form, for messages: Esc as "ESC ", other control
// bytes and bytes from 0x7F on as "\xNN ".
std::string visible_bytes(const std::string& bytes);

}  // namespace kxharness
