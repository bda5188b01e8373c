// The pure pieces of the terminal's rendering: attribute to colours and attributes per
// colour mode, code page 437 to what the terminal can show, and the small choices made
// at start. Small functions, so that tests can check them without a terminal.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// How the terminal shows colours, chosen once at start.
enum class terminal_colours {
    full,   // 16 colours and a pair per (background, foreground)
    eight,  // 8 colours, bright foreground as bold
    mono,   // as a monochrome adapter shows it
};

// The mode for a terminal with this many colours and pairs (0 and 0 when it has none)
// and the NO_COLOR variable (null when unset).
terminal_colours terminal_colours_choose(int colours, int pairs, const char* no_color);

// The equipment word of the adapter the mode stands in for: colour (0x20) or
// monochrome (0x30).
uint16_t terminal_equipment_word(terminal_colours mode);

// The curses colour of a PC colour 0..15 (curses swaps red and blue; bright is +8).
short terminal_curses_colour(int pc_colour);

// What a PC attribute becomes on the terminal.
struct terminal_style {
    short pair = 0;  // colour pair number, 0 in monochrome
    bool bold = false;
    bool reverse = false;
    bool underline = false;
    bool blink = false;
    bool hidden = false;  // a monochrome adapter shows nothing: the cell is a blank
};

// The style of a PC attribute in a mode.
terminal_style terminal_style_of(uint8_t attr, terminal_colours mode);

// One colour pair to define at start: its number and curses colours.
struct terminal_pair {
    short pair;
    short fg;
    short bg;
};

// The pairs a mode needs defined (none in monochrome). In the eight-colour mode light grey
// on black is pair 0, the terminal's default pair, so that 64 pairs are enough.
std::vector<terminal_pair> terminal_pairs(terminal_colours mode);

// What the terminal shows for a code page 437 byte.
struct terminal_glyph {
    wchar_t ch;  // the character; with acs, the letter of the terminal's line-drawing set
    bool acs;    // shown from the line-drawing set (curses adds its own fallback)
};

// The glyph of a byte: its Unicode character in a UTF-8 locale; otherwise line-drawing
// characters from the terminal's line set and the rest as ASCII.
terminal_glyph terminal_glyph_of(unsigned char byte, bool utf8);

// The ASCII stand-in for a byte (a blank for 0x00 and the no-break space).
char terminal_ascii_of(unsigned char byte);

// Whether a locale's code set (nl_langinfo(CODESET)) is UTF-8.
bool terminal_codeset_is_utf8(const char* codeset);

// The Esc delay in ms: ESCDELAY when it is a number, else 50.
int terminal_esc_delay(const char* escdelay);

// Where a screen of used cells starts on a terminal line or column of size cells:
// centred, 0 when it does not fit.
int terminal_offset(int size, int used);

}  // namespace platform
