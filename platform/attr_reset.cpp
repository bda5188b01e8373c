#include "platform/attr_reset.h"

#include <cstddef>

namespace platform {

namespace {

// One piece of terminal output.
struct token {
    enum kind { glyph, neutral, sgr, charset, other } what;
    std::string_view text;
};

// Control sequences that move the cursor or switch a private mode: they draw nothing.
bool csi_neutral(std::string_view params, char final)
{
    if (!params.empty() && params[0] == '?')
        return final == 'h' || final == 'l';
    switch (final) {
    case 'A': case 'B': case 'C': case 'D': case 'E': case 'F': case 'G': case 'H':
    case 'd': case 'f': case '`':
        return true;
    default:
        return false;
    }
}

// The piece at the start of bytes.
token next_token(std::string_view bytes)
{
    unsigned char c = static_cast<unsigned char>(bytes[0]);
    if (c == 0x1B && bytes.size() >= 2 && bytes[1] == '[') {
        std::size_t i = 2;
        while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) >= 0x20 &&
               static_cast<unsigned char>(bytes[i]) <= 0x3F)
            ++i;
        if (i >= bytes.size())
            return {token::other, bytes};
        std::string_view params = bytes.substr(2, i - 2);
        char final = bytes[i];
        std::string_view text = bytes.substr(0, i + 1);
        if (final == 'm')
            return {token::sgr, text};
        return {csi_neutral(params, final) ? token::neutral : token::other, text};
    }
    if (c == 0x1B && bytes.size() >= 3 && (bytes[1] == '(' || bytes[1] == ')'))
        return {token::charset, bytes.substr(0, 3)};
    if (c == 0x1B)
        return {token::other, bytes.substr(0, bytes.size() >= 2 ? 2 : 1)};
    if (c == 0x0E || c == 0x0F)
        return {token::charset, bytes.substr(0, 1)};
    if (c == '\r' || c == '\b' || c == '\a')
        return {token::neutral, bytes.substr(0, 1)};
    if (c < 0x20 || c == 0x7F)
        return {token::other, bytes.substr(0, 1)};
    return {token::glyph, bytes.substr(0, 1)};
}

// The SGR parameters of "ESC [ ... m" applied to s. Colours and modes set are recorded
// in set_fg / set_bg (explicit colours only).
void apply_sgr(attr_state& s, std::string_view text, bool& set_fg, bool& set_bg)
{
    std::string_view p = text.substr(2, text.size() - 3);
    std::vector<int> codes;
    int value = 0;
    bool digits = false;
    for (std::size_t i = 0; i <= p.size(); ++i) {
        if (i == p.size() || p[i] == ';') {
            codes.push_back(digits ? value : 0);
            value = 0;
            digits = false;
        } else if (p[i] >= '0' && p[i] <= '9' && value < 1000) {
            value = value * 10 + (p[i] - '0');
            digits = true;
        } else {
            s.known = false;  // sub-parameters, private forms
            return;
        }
    }
    for (std::size_t i = 0; i < codes.size(); ++i) {
        int n = codes[i];
        if (n == 0) {
            s.known = true;
            s.fg = s.bg = -1;
            s.modes = 0;
        } else if (n >= 1 && n <= 9) {
            s.modes |= 1u << n;
        } else if (n == 22) {
            s.modes &= ~(1u << 1 | 1u << 2);
        } else if (n >= 23 && n <= 29 && n != 26) {
            s.modes &= ~(1u << (n - 20));
            if (n == 25)
                s.modes &= ~(1u << 6);
        } else if ((n >= 30 && n <= 37) || (n >= 90 && n <= 97)) {
            s.fg = n >= 90 ? n - 90 + 8 : n - 30;
            set_fg = true;
        } else if ((n >= 40 && n <= 47) || (n >= 100 && n <= 107)) {
            s.bg = n >= 100 ? n - 100 + 8 : n - 40;
            set_bg = true;
        } else if (n == 39) {
            s.fg = -1;
            set_fg = false;
        } else if (n == 49) {
            s.bg = -1;
            set_bg = false;
        } else if ((n == 38 || n == 48) && i + 2 < codes.size() && codes[i + 1] == 5 &&
                   codes[i + 2] < 256) {
            (n == 38 ? s.fg : s.bg) = codes[i + 2];
            (n == 38 ? set_fg : set_bg) = true;
            i += 2;
        } else {
            s.known = false;
            return;
        }
    }
}

// What a piece does to the terminal's state.
void apply(attr_state& s, const token& t)
{
    bool set_fg = false, set_bg = false;
    if (t.what == token::sgr) {
        apply_sgr(s, t.text, set_fg, set_bg);
    } else if (t.what == token::charset) {
        if (t.text.size() == 1) {
            s.shifted = t.text[0] == 0x0E;
        } else if (t.text[1] == '(') {
            s.g0_ascii = t.text[2] == 'B';
            s.charset_known = true;
        }
    } else if (t.what == token::other && t.text.size() == 2 && t.text[1] == '8') {
        s.known = false;  // a saved cursor comes back with its attributes
    }
}

// What all the pieces of bytes do to the terminal's state.
void apply_all(attr_state& s, std::string_view bytes)
{
    while (!bytes.empty()) {
        token t = next_token(bytes);
        apply(s, t);
        bytes.remove_prefix(t.text.size());
    }
}

// Whether the terminal is in a state a held reset may be left out of: known colours,
// no modes, the ASCII set.
bool plain(const attr_state& s)
{
    return s.known && s.modes == 0 && s.charset_known && s.g0_ascii && !s.shifted;
}

bool same_colours(const attr_state& a, const attr_state& b)
{
    return a.fg == b.fg && a.bg == b.bg && a.modes == b.modes;
}

}  // namespace

std::string attr_reset_release(attr_reset_filter& f)
{
    std::string out;
    out.swap(f.held);
    apply_all(f.shown, out);
    return out;
}

std::string attr_reset_pass(attr_reset_filter& f, std::string_view bytes)
{
    std::string out;
    // A reset at the very end is held back, when the terminal can do without it.
    std::string_view tail;
    for (const std::string& r : f.resets)
        if (!r.empty() && bytes.size() >= r.size() && bytes.substr(bytes.size() - r.size()) == r) {
            tail = bytes.substr(bytes.size() - r.size());
            bytes.remove_suffix(r.size());
            break;
        }

    while (!bytes.empty()) {
        token t = next_token(bytes);
        if (!f.held.empty() && t.what == token::neutral) {
            out += t.text;
            bytes.remove_prefix(t.text.size());
            continue;
        }
        if (!f.held.empty() && t.what == token::sgr) {
            // curses believes the reset went out: the colours it sets now are meant from
            // normal. Both colours set explicitly make them right from here as well.
            std::string_view group = bytes;
            std::size_t length = 0;
            attr_state meant;
            meant.known = true;
            bool set_fg = false, set_bg = false;
            while (length < group.size()) {
                token g = next_token(group.substr(length));
                if (g.what != token::sgr)
                    break;
                apply_sgr(meant, g.text, set_fg, set_bg);
                length += g.text.size();
            }
            if (meant.known && set_fg && set_bg && plain(f.shown)) {
                f.held.clear();
                if (!same_colours(meant, f.shown))
                    out += group.substr(0, length);
                f.shown.fg = meant.fg;
                f.shown.bg = meant.bg;
                f.shown.modes = meant.modes;
                bytes.remove_prefix(length);
                continue;
            }
        }
        if (!f.held.empty())
            out += attr_reset_release(f);
        apply(f.shown, t);
        out += t.text;
        bytes.remove_prefix(t.text.size());
    }

    if (!tail.empty()) {
        if (!f.held.empty())
            out += attr_reset_release(f);  // two resets in a row: the first one stays
        if (plain(f.shown)) {
            f.held = std::string(tail);
        } else {
            out += tail;
            apply_all(f.shown, tail);
        }
    }
    return out;
}

}  // namespace platform
