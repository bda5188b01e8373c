// The terminal backend: screen memory shown through ncursesw, terminal bytes turned into
// DOS key codes by the key decoder.
//
// Besides start and stop, the pure pieces of the rendering (attribute to colours and
// attributes per colour mode, code page 437 to what the terminal can show) are here as
// small functions, so that tests can check them without a terminal.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Takes the terminal (stdin and stdout must be one) and makes this backend current.
// Returns 0, or -1 when there is no terminal, its type is unknown or it cannot address
// the cursor (nothing changed then; terminal_refusal says which).
// Installs the SIGWINCH, SIGTERM, SIGHUP, SIGQUIT, SIGINT and SIGTSTP handlers first
// (a stop gives the terminal back until the program is continued), sends stdout and
// stderr to capture files until the terminal is given back, and registers terminal_stop
// with atexit. A program started by a suspended one takes the screen over as it is, in
// the alternate screen, with the keys the other had read and not used first in its queue
// and the shell's tty modes to give back at the end (handover.h); after a suspend
// without a program start it takes it back.
int terminal_start();

// Gives the terminal back fully: undoes the key modes, leaves the alternate screen, puts
// stdout and stderr back and replays what the program wrote to them meanwhile (also what
// it wrote before a suspend). The backend stays current, released: a key read then puts
// the tty in raw mode for that one key and restores it (no screen is taken, text written
// before stays visible), flush shows nothing, the bell is BEL.
void terminal_stop();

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

// The request shown while the terminal is smaller than 80x25 (it says that Esc is
// passed on meanwhile).
std::string terminal_enlarge_message(int cols, int rows);

// Text cut into lines of at most width characters, at blanks where it can be.
std::vector<std::string> terminal_text_wrap(const std::string& text, int width);

// Where a screen of used cells starts on a terminal line or column of size cells:
// centred, 0 when it does not fit.
int terminal_offset(int size, int used);

// Why the last terminal_start failed ("TERM=dumb cannot address the cursor; ..."),
// empty after a successful one.
const std::string& terminal_refusal();

}  // namespace platform
