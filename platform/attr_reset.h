// The attribute reset that ends every curses update, held back until it is needed.
//
// curses puts the terminal back to normal attributes at the end of each update, and the
// next update then sets the colours of its first changed cell again: about a third of
// the bytes of a one-cell change. The filter keeps the reset back and lets it out only
// when what follows depends on it; an update that starts with cursor moves and a setting
// of both colours does not (and that setting goes too when the terminal already shows
// those colours). It reads the bytes as an ANSI terminal does; whatever it does not know
// lets the reset out, so the terminal always ends up as curses meant it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The attributes of a terminal as its output has set them.
struct attr_state {
    bool known = false;     // colours and modes: a reset has been seen, nothing unknown since
    int fg = -1, bg = -1;   // -1 the terminal's default colour
    unsigned modes = 0;     // bit n: SGR n (bold, underline, blink, reverse...) on
    bool charset_known = false;
    bool g0_ascii = true;   // ESC ( B, not the line-drawing set
    bool shifted = false;   // SO: the G1 set in use
};

struct attr_reset_filter {
    std::vector<std::string> resets;  // the sequences curses ends an update with (op+sgr0, sgr0)
    attr_state shown;                 // the terminal as the bytes let out leave it
    std::string held;                 // a reset held back, empty for none
};

// The bytes to send for what curses wrote (one update or a part of one).
std::string attr_reset_pass(attr_reset_filter& f, std::string_view bytes);

// A held reset, to send before the terminal is given back or drawn on by anything else.
std::string attr_reset_release(attr_reset_filter& f);

}  // namespace platform
