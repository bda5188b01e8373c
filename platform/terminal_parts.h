// The terminal backend's pieces and the state they share: ncursesw for output, our own
// key decoder for input. terminal_console.cpp starts, stops, suspends and waits for keys;
// terminal_draw.cpp puts screen memory on the terminal; terminal_output.cpp owns what
// goes out (capture, the curses pipe, the test marker); terminal_signals.cpp the caught
// signals; terminal_render.cpp the pure pieces.
//
// States: off (never started), taken (curses owns the terminal), suspended (handed over
// before a program start: the programs' tty modes, still in the alternate screen, the
// unused keys and the shell's modes in the hand-over for the next program) and released
// (after terminal_stop: the shell screen is back, a key read takes raw mode for one key).
//
// The test marker (KX_TEST_SYNC=1) follows console_flush and every update before a key
// wait, not the updates inside a pause, so that a test never sees a window effect half
// drawn; key_waiting marks only when something changed, so polling loops do not flood.
#pragma once

#include <termios.h>

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>

#include "platform/attr_reset.h"
#include "platform/console.h"
#include "platform/effect_length.h"
#include "platform/key_decoder.h"
#include "platform/terminal_render.h"

// Functions, not macros: curses' pseudo-function macros (clear, erase, move...) would
// rewrite ordinary member calls such as std::deque::clear.
#define NCURSES_NOMACROS
#include <curses.h>

namespace platform::terminal_parts {

inline constexpr char key_modes_on[] = "\x1b[>4;1m\x1b[>1u";
// Button and motion-with-button reports in the SGR form; a terminal without SGR sends
// the X10 form. Undone always, with the key modes: harmless where never asked for.
inline constexpr char mouse_modes_on[] = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
inline constexpr char key_modes_off[] = "\x1b[>4;0m\x1b[<u\x1b[?1006l\x1b[?1002l\x1b[?1000l";
inline constexpr char sync_begin[] = "\x1b[?2026h";
inline constexpr char sync_end[] = "\x1b[?2026l";

enum class state { off, taken, suspended, released };

// What the signal handler may touch: set by the main line before it matters.
extern int signal_pipe[2];
extern volatile sig_atomic_t waiting;          // the main line sits in poll and reads the pipe
extern volatile sig_atomic_t screen_held;      // curses has (or left us in) the alternate screen
extern volatile sig_atomic_t tty_changed;      // the tty is not in the shell's modes
extern volatile sig_atomic_t output_captured;  // fds 1 and 2 go to the capture files
extern volatile sig_atomic_t captured_text;    // the capture files hold text not yet replayed
extern volatile sig_atomic_t reset_index;
extern char reset_text[2][512];
extern std::size_t reset_length[2];
extern struct termios shell_modes;
extern int tty_fd;         // the real standard output: the terminal
extern int real_err_fd;    // the real standard error
extern int capture_fd[2];  // what fds 1 and 2 go to while the screen is taken

// The main line's state.
struct terminal {
    state st = state::off;
    SCREEN* screen = nullptr;
    FILE* out = nullptr;
    terminal_colours colours = terminal_colours::mono;
    bool utf8 = true;
    bool sync = false;
    bool modes_pending = false;  // the key modes go out after the first update
    bool redraw_all = true;
    bool resized = false;
    int cursor_visible = -1;     // unknown at start
    attr_t attrs[256] = {};
    short pairs[256] = {};
    bool hidden[256] = {};
    terminal_glyph glyphs[256] = {};
    uint8_t shown[video_bytes] = {};
    key_decoder decoder;
    std::deque<uint16_t> keys;
    std::deque<mouse_event> mice;  // one for each key_mouse in keys, in screen cells
    bool mouse = true;             // KX_MOUSE=off keeps the terminal's own selection
    long keys_read = 0;
    long marker_keys = -1;
    struct sigaction old_actions[6];
    int top = 0;   // where row 0 and column 0 of the screen are: centred in a larger terminal
    int left = 0;
    std::string refusal;  // why the last start failed
    effect_length effects;  // KX_EFFECTS
    int curses_fd = -1;     // where curses writes: the terminal, or a pipe to us while taken
    bool piped = false;
    attr_reset_filter attrs_held;
};

extern terminal t;

// --- terminal_output.cpp ---

// Writes all of a buffer, async-signal-safe.
void write_all(int fd, const char* data, std::size_t n);
// Copies what a capture file holds to a real descriptor, async-signal-safe.
void replay_capture(int from, int to);
// A terminfo string capability, or null when the terminal has none.
const char* capability(const char* name);
// Appends a capability without its $<..> padding.
void append_capability(std::string& out, const char* s);
// Sends fds 1 and 2 to the capture files (text from before a suspend is kept).
void capture_output();
// Puts fds 1 and 2 back; with replay, also shows what was written to them meanwhile.
void release_output(bool replay);
// What curses wrote so far, on to the terminal.
void curses_out();
// Curses writes into the pipe from now on; false when there is none.
bool curses_to_pipe();
// Curses writes to the terminal again, with any reset it still owes.
void curses_to_tty();
// Writes the test marker: the program has drawn and reads keys.
void write_marker();

// --- terminal_signals.cpp ---

// Prepares what the signal handler writes to give the terminal back.
void prepare_reset();
// Reads the self-pipe without waiting: a resize takes effect, an end signal ends the
// program, a stop gives the terminal back until the program is continued.
void take_signals();
// Installs the handlers and the self-pipe; false when that fails.
bool install_signals();
// Puts back the handlers that were there before a failed start.
void restore_signals();

// --- terminal_draw.cpp ---

// Sends the changes of screen memory and the cursor; false when there were none. With
// wait_large a terminal too small waits in the request to enlarge.
bool draw(bool wait_large);
// Colour mode, pairs and the per-attribute and per-byte tables.
void setup_rendering();

// --- terminal_console.cpp ---

// Waits for terminal bytes or a signal (not at all unless block) and queues the keys.
void pump(bool block);
// Takes the terminal again after a suspend that was not followed by a program start.
void resume();
// The next queued key code (one is there); a mouse event's goes to the console.
uint16_t take_key();

}  // namespace platform::terminal_parts
