// What one program of the chain hands the next across a program start, as DOS keeps it
// for the next program: the keys read from the terminal but not yet used, and the tty
// modes of the shell the chain was started from. The terminal stays in the programs'
// mode in between, so that no key is a signal and none is lost; the last program of the
// chain puts the shell's modes back.
//
// It travels in one environment variable, which the next program takes out at start.
#pragma once

#include <termios.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

inline constexpr char handover_variable[] = "KX_HANDOVER";
// Type-ahead beyond these is not kept (a person types far less between two programs).
inline constexpr std::size_t handover_keys_max = 256;
inline constexpr std::size_t handover_pending_max = 64;

struct handover {
    bool has_shell_modes = false;
    struct termios shell_modes {};
    std::vector<uint16_t> keys;  // key codes, oldest first
    std::string pending;         // bytes of a key sequence not yet complete
};

// The text of the variable.
std::string handover_encode(const handover& h);

// The hand-over a text gives; false (and out empty) when it is not one.
bool handover_decode(const char* text, handover& out);

// Whether a tty in these modes was left in the programs' mode by a program that handed
// over: a shell's modes would read lines and echo.
bool handover_tty_is_handed_over(const struct termios& now);

}  // namespace platform
