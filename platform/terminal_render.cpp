// The pure pieces of the terminal's rendering (terminal_render.h) and the request to
// enlarge a small terminal (terminal_console.h).
#include "platform/terminal_render.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/console.h"
#include "platform/terminal_console.h"

namespace platform {

terminal_colours terminal_colours_choose(int colours, int pairs, const char* no_color)
{
    if (no_color && *no_color)
        return terminal_colours::mono;
    // Pair 0 is the terminal's default, so 128 (background, foreground) pairs need 129.
    if (colours >= 16 && pairs >= 129)
        return terminal_colours::full;
    if (colours >= 8 && pairs >= 64)
        return terminal_colours::eight;
    return terminal_colours::mono;
}

uint16_t terminal_equipment_word(terminal_colours mode)
{
    return mode == terminal_colours::mono ? 0x30 : 0x20;
}

short terminal_curses_colour(int pc_colour)
{
    // PC order is blue-green-red in bits 0-2, curses order red-green-blue.
    int c = pc_colour & 7;
    int swapped = (c & 2) | (c & 1) << 2 | (c & 4) >> 2;
    return static_cast<short>(swapped + (pc_colour & 8));
}

namespace {

// The eight-colour pair of a (background, foreground): light grey on black is pair 0.
short eight_pair(int bg, int fg)
{
    return static_cast<short>(bg * 8 + (7 - fg));
}

// The full-colour pair of a (background, foreground): pair 0 stays the default.
short full_pair(int bg, int fg)
{
    return static_cast<short>(1 + bg * 16 + fg);
}

}  // namespace

terminal_style terminal_style_of(uint8_t attr, terminal_colours mode)
{
    terminal_style s;
    int fg = attr & 0x0F;
    int bg = (attr >> 4) & 7;
    s.blink = (attr & 0x80) != 0;
    switch (mode) {
    case terminal_colours::full:
        s.pair = full_pair(bg, fg);
        break;
    case terminal_colours::eight:
        s.pair = eight_pair(bg, fg & 7);
        s.bold = (fg & 8) != 0;
        break;
    case terminal_colours::mono:
        // A monochrome adapter knows lit or dark background, underline (foreground 1 on
        // black), intensity, and nothing at all for dark on dark. A colour background is
        // lit only behind bright text: dim text on it (a menu's disabled item, 0x13) would
        // otherwise look like the highlight (0x70).
        s.bold = (fg & 8) != 0;
        s.reverse = bg == 7 || (bg != 0 && s.bold);
        s.underline = bg == 0 && (fg & 7) == 1;
        s.hidden = bg == 0 && (fg & 7) == 0;
        break;
    }
    return s;
}

std::vector<terminal_pair> terminal_pairs(terminal_colours mode)
{
    std::vector<terminal_pair> pairs;
    if (mode == terminal_colours::full) {
        for (int bg = 0; bg < 8; ++bg)
            for (int fg = 0; fg < 16; ++fg)
                pairs.push_back({full_pair(bg, fg), terminal_curses_colour(fg),
                                 terminal_curses_colour(bg)});
    } else if (mode == terminal_colours::eight) {
        for (int bg = 0; bg < 8; ++bg)
            for (int fg = 0; fg < 8; ++fg)
                if (eight_pair(bg, fg) != 0)
                    pairs.push_back({eight_pair(bg, fg), terminal_curses_colour(fg),
                                     terminal_curses_colour(bg)});
    }
    return pairs;
}

namespace {

// ASCII stand-ins, 16 a line like the code page chart.
constexpr char ascii_chart[257] =
    " oo*****#o#mfdd*"   // 0x: blank, smileys, suits, bullets, signs, notes, sun
    "><|!PS_|^v><L-^v"   // 1x: triangles, arrows, pilcrow, section
    " !\"#$%&'()*+,-./"  // 2x
    "0123456789:;<=>?"   // 3x
    "@ABCDEFGHIJKLMNO"   // 4x
    "PQRSTUVWXYZ[\\]^_"  // 5x
    "`abcdefghijklmno"   // 6x
    "pqrstuvwxyz{|}~^"   // 7x: 7F the house
    "CueaaaaceeeiiiAA"   // 8x
    "EaAooouuyOUcLYPf"   // 9x
    "aiounNao?--%%!<>"   // Ax
    ":##|++++++|+++++"   // Bx
    "++++-++++++++=++"   // Cx
    "+++++++++++#####"   // Dx
    "aBGpSsutFTOd8fen"   // Ex
    "=+><()/~o..vn2# ";  // Fx

// The letters of the terminal's line-drawing set (as in terminfo acsc) for the line
// characters, blocks and arrows; a blank where there is none.
constexpr char acs_chart[257] =
    "                "   // 0x
    "+,      -.+,  -."   // 1x: triangles and arrows
    "                "   // 2x
    "                "   // 3x
    "                "   // 4x
    "                "   // 5x
    "                "   // 6x
    "                "   // 7x
    "                "   // 8x
    "                "   // 9x
    "                "   // Ax
    "aaaxuuukkuxkjjjk"   // Bx: shades, single and double lines
    "mvwtqnttmlvwtqnv"   // Cx
    "vwwmmllnnjl0    "   // Dx: full block; half blocks have no letter
    "                "   // Ex
    "                ";  // Fx

}  // namespace

char terminal_ascii_of(unsigned char byte)
{
    return ascii_chart[byte];
}

terminal_glyph terminal_glyph_of(unsigned char byte, bool utf8)
{
    if (utf8) {
        char32_t cp = cp437_to_unicode(byte);
        return {cp == 0 ? L' ' : static_cast<wchar_t>(cp), false};
    }
    if (acs_chart[byte] != ' ')
        return {static_cast<wchar_t>(acs_chart[byte]), true};
    return {static_cast<wchar_t>(ascii_chart[byte]), false};
}

bool terminal_codeset_is_utf8(const char* codeset)
{
    if (!codeset)
        return false;
    std::string s;
    for (const char* p = codeset; *p; ++p)
        if (*p != '-' && *p != '_')
            s += static_cast<char>(*p >= 'a' && *p <= 'z' ? *p - 'a' + 'A' : *p);
    return s == "UTF8";
}

int terminal_esc_delay(const char* escdelay)
{
    if (!escdelay || !*escdelay)
        return 50;
    long value = 0;
    for (const char* p = escdelay; *p; ++p) {
        if (*p < '0' || *p > '9' || value > 100000)
            return 50;
        value = value * 10 + (*p - '0');
    }
    return value > 100000 ? 50 : static_cast<int>(value);
}

std::string terminal_enlarge_message(int cols, int rows)
{
    char text[96];
    std::snprintf(text, sizeof text,
                  "Please enlarge the terminal to at least %dx%d (now %dx%d); Esc goes back",
                  video_cols, video_rows, cols, rows);
    return text;
}

std::vector<std::string> terminal_text_wrap(const std::string& text, int width)
{
    std::vector<std::string> lines;
    std::size_t w = static_cast<std::size_t>(std::max(width, 1));
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = at + w;
        if (end >= text.size()) {
            lines.push_back(text.substr(at));
            break;
        }
        std::size_t blank = text.rfind(' ', end);
        if (blank == std::string::npos || blank <= at)
            blank = end;  // one word longer than the line: cut it
        std::size_t cut = blank;
        while (cut > at && text[cut - 1] == ' ')
            --cut;
        lines.push_back(text.substr(at, cut - at));
        at = blank;
        while (at < text.size() && text[at] == ' ')
            ++at;
    }
    return lines;
}

int terminal_offset(int size, int used)
{
    return size > used ? (size - used) / 2 : 0;
}

}  // namespace platform
