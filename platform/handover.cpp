/*
 * Turns a hand-over into one text and back. The text has four fields split by ';': a version, the
 * shell's modes (empty when there are none), the keys and the pending bytes. Numbers are
 * fixed-width lower-case hex with nothing between them, so encoder and decoder must agree on
 * widths and order. Decoding is strict and fills a local value first, so the caller gets a whole
 * hand-over or an empty one.
 */
#include "platform/handover.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace platform {

namespace {

constexpr char version[] = "1";

// The width is a minimum: a value needing more digits would print them all and shift what follows.
void hex_append(std::string& out, unsigned long value, int digits)
{
    char text[24];
    std::snprintf(text, sizeof text, "%0*lx", digits, value);
    out += text;
}

// Capitals are refused, since the encoder writes lower case.
int hex_digit(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    return -1;
}

// A fixed-width hex number at text[at]; false when the digits are not there.
bool hex_take(const std::string& text, std::size_t& at, int digits, unsigned long& value)
{
    if (at + static_cast<std::size_t>(digits) > text.size())
        return false;
    value = 0;
    for (int i = 0; i < digits; ++i) {
        int d = hex_digit(text[at++]);
        if (d < 0)
            return false;
        value = value * 16 + static_cast<unsigned long>(d);
    }
    return true;
}

// The fields of the text, split at ';'.
std::vector<std::string> fields_of(const char* text)
{
    // Starting with one field keeps empty ones: "1;;;" gives four, the last three empty.
    std::vector<std::string> out(1);
    for (const char* p = text; *p; ++p) {
        if (*p == ';')
            out.emplace_back();
        else
            out.back() += *p;
    }
    return out;
}

constexpr int flag_digits = 8;

// Reads in the encoder's order: four flag words, two speeds, then two digits for each control
// character. A failure can leave modes half filled.
bool modes_decode(const std::string& text, struct termios& modes)
{
    std::size_t at = 0;
    unsigned long v[6];
    for (unsigned long& x : v)
        if (!hex_take(text, at, flag_digits, x))
            return false;
    modes = {};
    modes.c_iflag = static_cast<tcflag_t>(v[0]);
    modes.c_oflag = static_cast<tcflag_t>(v[1]);
    modes.c_cflag = static_cast<tcflag_t>(v[2]);
    modes.c_lflag = static_cast<tcflag_t>(v[3]);
    for (cc_t& c : modes.c_cc) {
        unsigned long x = 0;
        if (!hex_take(text, at, 2, x))
            return false;
        c = static_cast<cc_t>(x);
    }
    // Left-over digits mean a different number of control characters, so the text is refused.
    if (at != text.size())
        return false;
    // The speeds as the fields hold them: the cfset functions would also change c_cflag.
    modes.c_ispeed = static_cast<speed_t>(v[4]);
    modes.c_ospeed = static_cast<speed_t>(v[5]);
    return true;
}

}  // namespace

std::string handover_encode(const handover& h)
{
    std::string out = version;
    out += ';';
    if (h.has_shell_modes) {
        const struct termios& m = h.shell_modes;
        for (unsigned long x : {static_cast<unsigned long>(m.c_iflag), static_cast<unsigned long>(m.c_oflag),
                                static_cast<unsigned long>(m.c_cflag), static_cast<unsigned long>(m.c_lflag),
                                static_cast<unsigned long>(m.c_ispeed),
                                static_cast<unsigned long>(m.c_ospeed)})
            hex_append(out, x, flag_digits);
        for (cc_t c : m.c_cc)
            hex_append(out, c, 2);
    }
    out += ';';
    // Beyond the limit the newest keys are dropped, as the front of the list is the oldest.
    std::size_t keys = std::min(h.keys.size(), handover_keys_max);
    for (std::size_t i = 0; i < keys; ++i)
        hex_append(out, h.keys[i], 4);
    out += ';';
    std::size_t pending = std::min(h.pending.size(), handover_pending_max);
    // Without the cast a negative char would be sign-extended and print far more than two digits;
    // byte 0xe9 must give "e9".
    for (std::size_t i = 0; i < pending; ++i)
        hex_append(out, static_cast<unsigned char>(h.pending[i]), 2);
    return out;
}

bool handover_decode(const char* text, handover& out)
{
    // Emptied before any check, so that each failing return leaves it empty.
    out = {};
    if (!text)
        return false;
    std::vector<std::string> f = fields_of(text);
    handover h;
    if (f.size() != 4 || f[0] != version)
        return false;
    if (!f[1].empty()) {
        if (!modes_decode(f[1], h.shell_modes))
            return false;
        h.has_shell_modes = true;
    }
    // Whole multiples let the loops below end exactly at the field's end; 256 keys make at most
    // 1024 digits.
    if (f[2].size() % 4 != 0 || f[2].size() / 4 > handover_keys_max ||
        f[3].size() % 2 != 0 || f[3].size() / 2 > handover_pending_max)
        return false;
    for (std::size_t at = 0; at < f[2].size();) {
        unsigned long x = 0;
        if (!hex_take(f[2], at, 4, x))
            return false;
        h.keys.push_back(static_cast<uint16_t>(x));
    }
    for (std::size_t at = 0; at < f[3].size();) {
        unsigned long x = 0;
        if (!hex_take(f[3], at, 2, x))
            return false;
        h.pending += static_cast<char>(x);
    }
    out = std::move(h);
    return true;
}

// One of the three flags still set is enough for false.
bool handover_tty_is_handed_over(const struct termios& now)
{
    return (now.c_lflag & (ICANON | ECHO | ISIG)) == 0;
}

}  // namespace platform
