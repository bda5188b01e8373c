// Terminal input bytes and their arrival times in, 16-bit DOS key codes out.
//
// A pure decoder: no terminal, no clock of its own, so every case (a lone Esc, a split
// sequence, garbage) is a row of a table in a test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/mouse.h"

namespace platform {

// A typed character that code page 437 cannot show: the backend rings the bell.
inline constexpr uint16_t key_refused = 0xFFFF;

// A sequence that a terminal sends for a key, e.g. from its terminfo entry.
struct key_seed {
    std::string bytes;
    uint16_t code;
};

struct key_decoder {
    std::vector<key_seed> table;  // longest match wins; seeds first, then built-in forms
    std::string pending;          // bytes of a sequence not yet complete
    long pending_since = 0;       // time (ms) the last pending byte arrived
    int esc_delay = 50;           // ms to wait for the rest of a sequence after Esc
    // One for each dos_keys::key_mouse put out, in order: the terminal's cells, 0-based.
    std::deque<mouse_event> mice;
};

// Sets the decoder up with the terminal's own sequences (terminfo kf1.., khome, ...)
// before the built-in xterm, VT220, rxvt, Linux console, CSI/SS3 modifier, CSI 27;m;k~
// and CSI k;m u forms. esc_delay in ms (ESCDELAY overrides 50).
void key_decoder_init(key_decoder& d, const std::vector<key_seed>& seeds, int esc_delay);

// Bytes that arrived at now (ms); the keys they complete are appended to out. A mouse
// report (SGR 1006 "CSI < b;x;y M/m", or X10 "CSI M bxy") is key_mouse in out and its
// event at the back of mice.
void key_decoder_feed(key_decoder& d, const char* bytes, std::size_t n, long now,
                      std::vector<uint16_t>& out);

// Time went by without bytes: a pending Esc (or a sequence cut short) older than the
// delay becomes its keys.
void key_decoder_tick(key_decoder& d, long now, std::vector<uint16_t>& out);

// Milliseconds until key_decoder_tick has something to do, or -1 with nothing pending.
long key_decoder_timeout(const key_decoder& d, long now);

}  // namespace platform
