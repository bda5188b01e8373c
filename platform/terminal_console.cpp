// The terminal backend: ncursesw for output, our own key decoder for input.
//
// States: off (never started), taken (curses owns the terminal), suspended (handed over
// before a program start: the programs' tty modes, still in the alternate screen, the
// unused keys and the shell's modes in the hand-over for the next program) and released
// (after terminal_stop: the shell screen is back, a key read takes raw mode for one key).
//
// Signals: the handlers write to a self-pipe while the program waits (for a key or in a
// pause), and the wait restores the terminal through curses and exits. A SIGTERM, SIGHUP
// or SIGQUIT that arrives while the program is busy is handled in the handler itself with
// async-signal-safe calls only: it removes the temporary file of a save in progress,
// writes reset sequences prepared in advance, puts the tty modes back, replays the
// captured output and ends the process with _exit(1). A SIGTSTP always waits for the
// next wait: the program gives the terminal back, stops, and takes it again.
//
// While the screen is taken curses writes into a pipe that this backend empties onto the
// terminal after each call, so that the attribute reset curses ends an update with can
// wait for the next update (attr_reset.h); for tty modes it writes to the terminal.
//
// The test marker (KX_TEST_SYNC=1) follows console_flush and every update before a key
// wait, not the updates inside a pause, so that a test never sees a window effect half
// drawn; key_waiting marks only when something changed, so polling loops do not flood.
#include "platform/terminal_console.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>

#include "platform/attr_reset.h"
#include "platform/codepage.h"
#include "platform/console.h"
#include "platform/dos_keys.h"
#include "platform/effect_length.h"
#include "platform/host_clock.h"
#include "platform/file_save.h"
#include "platform/handover.h"
#include "platform/key_decoder.h"
#include "platform/terminal_type.h"

// Functions, not macros: curses' pseudo-function macros (clear, erase, move...) would
// rewrite ordinary member calls such as std::deque::clear.
#define NCURSES_NOMACROS
#include <curses.h>

namespace platform {

// --- Pure pieces ---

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

// --- The backend ---

namespace {

constexpr char key_modes_on[] = "\x1b[>4;1m\x1b[>1u";
constexpr char key_modes_off[] = "\x1b[>4;0m\x1b[<u";
constexpr char sync_begin[] = "\x1b[?2026h";
constexpr char sync_end[] = "\x1b[?2026l";

enum class state { off, taken, suspended, released };

// What the signal handler may touch: set by the main line before it matters.
int signal_pipe[2] = {-1, -1};
volatile sig_atomic_t waiting = 0;       // the main line sits in poll and reads the pipe
volatile sig_atomic_t screen_held = 0;   // curses has (or left us in) the alternate screen
volatile sig_atomic_t tty_changed = 0;   // the tty is not in the shell's modes
volatile sig_atomic_t output_captured = 0;  // fds 1 and 2 go to the capture files
volatile sig_atomic_t captured_text = 0;    // the capture files hold text not yet replayed
volatile sig_atomic_t reset_index = 0;
char reset_text[2][512];
std::size_t reset_length[2] = {0, 0};
struct termios shell_modes;
int tty_fd = -1;          // the real standard output: the terminal
int real_err_fd = -1;     // the real standard error
int capture_fd[2] = {-1, -1};  // what fds 1 and 2 go to while the screen is taken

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

terminal t;
// Ctrl-C is a key (raw mode), but a SIGINT sent from outside ends the program like the
// others: otherwise curses' own handler restores the screen and leaves the key modes on.
// The same holds for a SIGTSTP from outside, which stops the program at its next wait.
constexpr int caught_signals[] = {SIGWINCH, SIGTERM, SIGHUP, SIGQUIT, SIGINT, SIGTSTP};
constexpr int caught_count = static_cast<int>(sizeof caught_signals / sizeof caught_signals[0]);

// Writes all of a buffer, async-signal-safe.
void write_all(int fd, const char* data, std::size_t n)
{
    while (n > 0) {
        ssize_t w = ::write(fd, data, n);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return;
        data += w;
        n -= static_cast<std::size_t>(w);
    }
}

// Copies what a capture file holds to a real descriptor, async-signal-safe.
void replay_capture(int from, int to)
{
    if (from < 0 || to < 0 || ::lseek(from, 0, SEEK_SET) != 0)
        return;
    char buffer[4096];
    for (;;) {
        ssize_t r = ::read(from, buffer, sizeof buffer);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return;
        write_all(to, buffer, static_cast<std::size_t>(r));
    }
}

// The restore a signal handler can do: prepared sequences, tty modes, captured text.
void emergency_restore()
{
    if (screen_held) {
        int i = reset_index;
        write_all(tty_fd, reset_text[i], reset_length[i]);
    }
    if (screen_held || tty_changed)
        ::tcsetattr(tty_fd, TCSADRAIN, &shell_modes);
    if (captured_text) {
        replay_capture(capture_fd[0], tty_fd);
        replay_capture(capture_fd[1], real_err_fd);
    }
}

// The handler of the caught signals.
void on_signal(int sig)
{
    int saved_errno = errno;
    if (sig == SIGWINCH || sig == SIGTSTP || waiting) {
        char byte = static_cast<char>(sig);
        if (::write(signal_pipe[1], &byte, 1) < 0) {
            // A full pipe already holds a wake-up.
        }
        errno = saved_errno;
        return;
    }
    save_on_signal();
    emergency_restore();
    ::_exit(1);
}

// A terminfo string capability, or null when the terminal has none.
const char* capability(const char* name)
{
    const char* s = ::tigetstr(name);
    if (s == reinterpret_cast<const char*>(static_cast<intptr_t>(-1)) || !s || !*s)
        return nullptr;
    return s;
}

// Appends a capability without its $<..> padding.
void append_capability(std::string& out, const char* s)
{
    if (!s)
        return;
    for (; *s; ++s) {
        if (s[0] == '$' && s[1] == '<') {
            const char* end = std::strchr(s, '>');
            if (end) {
                s = end;
                continue;
            }
        }
        out += *s;
    }
}

// Prepares what the signal handler writes: cancel a half-sent sequence, end a
// synchronized update, undo the key modes, normal attributes and cursor, the last line,
// leave the alternate screen.
void prepare_reset()
{
    std::string s = "\x18";
    s += sync_end;
    s += key_modes_off;
    append_capability(s, capability("sgr0"));
    append_capability(s, capability("cnorm"));
    if (const char* cup = capability("cup"))
        append_capability(s, ::tiparm(cup, std::max(LINES - 1, 0), 0));
    append_capability(s, capability("rmcup"));
    int next = 1 - reset_index;
    std::size_t n = std::min(s.size(), sizeof reset_text[0]);
    std::memcpy(reset_text[next], s.data(), n);
    reset_length[next] = n;
    reset_index = next;
}

// Sends fds 1 and 2 to the capture files: emptied first, unless they still hold text
// from before a suspend, which the new text follows.
void capture_output()
{
    std::fflush(stdout);
    std::fflush(stderr);
    for (int i = 0; i < 2; ++i) {
        if (capture_fd[i] < 0)
            capture_fd[i] = ::memfd_create(i == 0 ? "kx-stdout" : "kx-stderr", MFD_CLOEXEC);
        if (capture_fd[i] < 0)
            continue;
        bool ready = captured_text ? ::lseek(capture_fd[i], 0, SEEK_END) >= 0
                                   : ::ftruncate(capture_fd[i], 0) == 0 &&
                                         ::lseek(capture_fd[i], 0, SEEK_SET) == 0;
        if (!ready)
            continue;
        ::dup2(capture_fd[i], i + 1);
    }
    output_captured = 1;
    captured_text = 1;
}

// Puts fds 1 and 2 back; with replay, also shows what was written to them meanwhile.
void release_output(bool replay)
{
    std::fflush(stdout);
    std::fflush(stderr);
    if (output_captured) {
        ::dup2(tty_fd, 1);
        ::dup2(real_err_fd, 2);
        output_captured = 0;
    }
    if (!replay || !captured_text)
        return;
    captured_text = 0;
    replay_capture(capture_fd[0], 1);
    replay_capture(capture_fd[1], 2);
    for (int fd : capture_fd)
        if (fd >= 0 && ::ftruncate(fd, 0) != 0) {
            // Replayed once already; a failed truncate only risks a repeat.
        }
}

// What curses wrote so far, on to the terminal. While the screen is taken curses writes
// into a pipe, so that its attribute reset at the end of each update can wait for the
// next one (attr_reset.h); everything written to the terminal directly goes after this.
int curses_pipe[2] = {-1, -1};

void curses_out()
{
    if (t.out)
        std::fflush(t.out);
    if (!t.piped)
        return;
    std::string bytes;
    char buffer[8192];
    for (;;) {
        ssize_t r = ::read(curses_pipe[0], buffer, sizeof buffer);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(r));
    }
    std::string out = attr_reset_pass(t.attrs_held, bytes);
    write_all(tty_fd, out.data(), out.size());
}

// Curses writes into the pipe from now on; false when there is none (it writes to the
// terminal then, as before).
bool curses_to_pipe()
{
    if (curses_pipe[0] < 0) {
        if (::pipe2(curses_pipe, O_CLOEXEC) != 0)
            return false;
        ::fcntl(curses_pipe[0], F_SETFL, O_NONBLOCK);
        // Room for a whole update of a large terminal: a full pipe would stop curses.
        ::fcntl(curses_pipe[1], F_SETPIPE_SZ, 1 << 20);
    }
    if (::dup3(curses_pipe[1], t.curses_fd, O_CLOEXEC) < 0)
        return false;
    t.piped = true;
    return true;
}

// Curses writes to the terminal again, with any reset it still owes: before it changes
// the tty modes (which it does on the descriptor it writes to) or gives the screen back.
void curses_to_tty()
{
    curses_out();
    std::string reset = attr_reset_release(t.attrs_held);
    write_all(tty_fd, reset.data(), reset.size());
    if (t.piped)
        ::dup3(tty_fd, t.curses_fd, O_CLOEXEC);
    t.piped = false;
}

// Writes the test marker: the program has drawn and reads keys.
void write_marker()
{
    if (!t.sync)
        return;
    char text[32];
    int n = std::snprintf(text, sizeof text, "\x1b]5379;%ld\a", t.keys_read);
    curses_out();
    write_all(tty_fd, text, static_cast<std::size_t>(n));
    t.marker_keys = t.keys_read;
}

// Whether the terminal cannot hold the 80x25 screen.
bool too_small()
{
    return LINES < video_rows || COLS < video_cols;
}

// Reads the pipe without waiting: a resize takes effect, an end signal ends the program.
// Stopped from outside: the shell gets its screen and modes back, the key modes
// included, until the program is continued; then everything is drawn again. The reset
// is the prepared one, as curses keeps what endwin writes until its next update.
void stop_until_continued()
{
    curses_out();
    write_all(tty_fd, reset_text[reset_index], reset_length[reset_index]);
    struct termios taken {};
    bool have_taken = ::tcgetattr(tty_fd, &taken) == 0;
    ::tcsetattr(tty_fd, TCSADRAIN, &shell_modes);
    struct sigaction stop_action {};
    struct sigaction own {};
    stop_action.sa_handler = SIG_DFL;
    ::sigemptyset(&stop_action.sa_mask);
    ::sigaction(SIGTSTP, &stop_action, &own);
    ::raise(SIGTSTP);
    ::sigaction(SIGTSTP, &own, nullptr);
    if (have_taken)
        ::tcsetattr(tty_fd, TCSADRAIN, &taken);
    std::string again;
    append_capability(again, capability("smcup"));
    write_all(tty_fd, again.data(), again.size());
    ::curs_set(1);  // as the reset left it, so that curses hides it again where it must
    t.cursor_visible = -1;
    t.modes_pending = true;
    t.redraw_all = true;
}

void take_signals()
{
    char buffer[64];
    bool resize = false;
    bool end = false;
    bool stop = false;
    for (;;) {
        ssize_t r = ::read(signal_pipe[0], buffer, sizeof buffer);
        if (r <= 0)
            break;
        for (ssize_t i = 0; i < r; ++i) {
            if (buffer[i] == SIGWINCH)
                resize = true;
            else if (buffer[i] == SIGTSTP)
                stop = true;
            else
                end = true;
        }
    }
    if (end) {
        terminal_stop();
        std::exit(1);
    }
    if (stop && t.st == state::taken) {
        stop_until_continued();
        resize = true;  // the terminal may have changed meanwhile
    }
    if (resize && t.st == state::taken) {
        winsize ws{};
        if (::ioctl(tty_fd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0)
            ::resizeterm(ws.ws_row, ws.ws_col);
        prepare_reset();
        t.resized = true;
    }
}

void term_bell();

// Decoded codes into the queue; a refused character rings the bell.
void queue_codes(const std::vector<uint16_t>& codes)
{
    for (uint16_t code : codes) {
        if (code == key_refused)
            term_bell();
        else
            t.keys.push_back(code);
    }
}

// Waits for terminal bytes or a signal (up to the decoder's delay; not at all unless
// block) and queues the keys they complete.
void pump(bool block)
{
    std::vector<uint16_t> codes;
    long timeout = key_decoder_timeout(t.decoder, host_now_ms());
    int wait = !block ? 0 : timeout < 0 ? -1 : static_cast<int>(std::min(timeout, 60000L));
    pollfd fds[2] = {{0, POLLIN, 0}, {signal_pipe[0], POLLIN, 0}};
    waiting = 1;
    int ready = ::poll(fds, 2, wait);
    waiting = 0;
    if (ready > 0 && (fds[1].revents & POLLIN))
        take_signals();
    if (ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
        char buffer[256];
        ssize_t r = ::read(0, buffer, sizeof buffer);
        if (r == 0 || (r < 0 && errno != EINTR && errno != EAGAIN)) {
            // The terminal went away: as a hang-up.
            terminal_stop();
            std::exit(1);
        }
        if (r > 0)
            key_decoder_feed(t.decoder, buffer, static_cast<std::size_t>(r), host_now_ms(), codes);
    }
    key_decoder_tick(t.decoder, host_now_ms(), codes);
    queue_codes(codes);
}

// Shows the request to enlarge and waits until the terminal is 80x25: true then. Keys are
// discarded, except Esc, which is passed on (false): it writes no file on any screen, so
// it is a safe way out of a terminal that cannot be enlarged.
bool wait_until_large()
{
    std::size_t keep = t.keys.size();
    t.redraw_all = true;
    while (too_small()) {
        ::werase(stdscr);
        std::vector<std::string> request = terminal_text_wrap(terminal_enlarge_message(COLS, LINES), COLS);
        for (int i = 0; i < static_cast<int>(request.size()) && i < LINES; ++i)
            ::mvwaddnstr(stdscr, i, 0, request[static_cast<std::size_t>(i)].c_str(), COLS);
        ::leaveok(stdscr, TRUE);
        ::curs_set(0);
        t.cursor_visible = 0;
        ::clearok(curscr, TRUE);
        ::wrefresh(stdscr);
        curses_out();
        write_marker();
        t.resized = false;
        while (!t.resized) {
            pump(true);
            bool esc = false;
            while (t.keys.size() > keep) {
                esc = esc || t.keys.back() == dos_keys::key_esc;
                t.keys.pop_back();
            }
            if (esc) {
                t.keys.push_back(dos_keys::key_esc);
                return false;
            }
        }
    }
    ::werase(stdscr);
    return true;
}

// One cell of screen memory as curses shows it.
cchar_t cell_of(uint8_t ch, uint8_t attr)
{
    terminal_glyph g = t.glyphs[ch];
    attr_t a = t.attrs[attr];
    wchar_t text[2] = {g.ch, 0};
    if (t.hidden[attr])
        text[0] = L' ';
    else if (g.acs)
        a |= A_ALTCHARSET;
    // Curses erases a run of blanks (ECH, EL, ED) that carry nothing beyond bold, dim,
    // blink and italic, and the Linux console fills an erase at normal intensity: a blank
    // that bold makes bright would turn dark, as the cursor on it shows. A_PROTECT, which
    // the common terminals' sgr leaves out, makes curses write such a blank instead.
    if (text[0] == L' ' && (a & A_BOLD))
        a |= A_PROTECT;
    cchar_t cell{};
    ::setcchar(&cell, text, a, t.pairs[attr], nullptr);
    return cell;
}

void resume();

// Sends the changes of screen memory and the cursor; false when there were none. A
// terminal too small waits in the request to enlarge only where the program is about to
// wait for a key (wait_large); elsewhere nothing is drawn, so that a program that has
// taken Esc from the request can go on to its end.
bool draw(bool wait_large)
{
    if (t.st == state::suspended)
        resume();
    if (t.st != state::taken)
        return false;
    take_signals();
    if (t.resized) {
        t.resized = false;
        t.redraw_all = true;
    }
    if (too_small() && (!wait_large || !wait_until_large()))
        return false;
    if (t.redraw_all) {
        // Whatever lies around the screen (an earlier place, the request) goes.
        t.top = terminal_offset(LINES, video_rows);
        t.left = terminal_offset(COLS, video_cols);
        ::werase(stdscr);
        ::clearok(curscr, TRUE);
    }

    bool changed = false;
    const uint8_t* memory = video_memory();
    for (int r = 0; r < video_rows; ++r) {
        const uint8_t* now = memory + r * video_cols * 2;
        uint8_t* was = t.shown + r * video_cols * 2;
        int first = 0;
        int last = video_cols - 1;
        if (!t.redraw_all) {
            while (first < video_cols && now[first * 2] == was[first * 2] &&
                   now[first * 2 + 1] == was[first * 2 + 1])
                ++first;
            if (first == video_cols)
                continue;
            while (now[last * 2] == was[last * 2] && now[last * 2 + 1] == was[last * 2 + 1])
                --last;
        }
        cchar_t cells[video_cols];
        for (int c = first; c <= last; ++c)
            cells[c - first] = cell_of(now[c * 2], now[c * 2 + 1]);
        ::mvwadd_wchnstr(stdscr, t.top + r, t.left + first, cells, last - first + 1);
        std::memcpy(was + first * 2, now + first * 2,
                    static_cast<std::size_t>(last - first + 1) * 2);
        changed = true;
    }

    int row = 0;
    int col = 0;
    bios_cursor_get(&row, &col);
    int visible = row >= 0 && row < video_rows && col >= 0 && col < video_cols ? 1 : 0;
    if (visible != t.cursor_visible)
        changed = true;
    if (visible) {
        int y = 0;
        int x = 0;
        y = ::getcury(stdscr);
        x = ::getcurx(stdscr);
        if (y != t.top + row || x != t.left + col)
            changed = true;
        ::leaveok(stdscr, FALSE);
        ::wmove(stdscr, t.top + row, t.left + col);
    } else {
        // A hidden cursor need not come back after an update: fewer bytes per change.
        ::leaveok(stdscr, TRUE);
    }
    if (!visible && visible != t.cursor_visible)
        ::curs_set(0);
    if (changed && t.redraw_all) {
        // A whole screen takes several writes: terminals that know synchronized output
        // show it at once (the others ignore the mode), so a program start shows no blank.
        curses_out();
        write_all(tty_fd, sync_begin, sizeof sync_begin - 1);
        ::wrefresh(stdscr);
        curses_out();
        write_all(tty_fd, sync_end, sizeof sync_end - 1);
    } else if (changed) {
        ::wrefresh(stdscr);
    }
    if (visible && visible != t.cursor_visible)
        ::curs_set(1);
    t.cursor_visible = visible;
    t.redraw_all = false;
    if (t.modes_pending) {
        // After the first update, which is when curses enters the alternate screen: a
        // terminal may keep these modes per screen.
        curses_out();
        write_all(tty_fd, key_modes_on, sizeof key_modes_on - 1);
        t.modes_pending = false;
    }
    curses_out();
    return changed;
}

// Takes the terminal again after a suspend that was not followed by a program start.
void resume()
{
    ::unsetenv(handover_variable);
    ::reset_prog_mode();
    curses_to_pipe();
    tty_changed = 1;
    capture_output();
    t.st = state::taken;
    t.redraw_all = true;
    t.modes_pending = true;
}

// The backend's flush: the changes, then the test marker.
void term_flush()
{
    if (t.st == state::off)
        return;
    draw(false);
    if (t.st == state::taken)
        write_marker();
}

// A pause of a window effect: the changes, then a short sleep. A key waiting (or one that
// arrives meanwhile) ends the effect: what is left of it goes out with the next frame.
bool term_pause(long loops)
{
    if (t.st != state::taken || t.effects.pace == effect_pace::none)
        return false;
    pump(false);
    if (!t.keys.empty())
        return false;
    draw(false);
    long us = effect_ring_us(t.effects, loops);
    timespec length = {us / 1000000, (us % 1000000) * 1000};
    pollfd fds[2] = {{0, POLLIN, 0}, {signal_pipe[0], POLLIN, 0}};
    waiting = 1;
    int ready = ::ppoll(fds, 2, &length, nullptr);
    waiting = 0;
    if (ready > 0 && (fds[1].revents & POLLIN))
        take_signals();
    return ready <= 0 || !(fds[0].revents & (POLLIN | POLLHUP | POLLERR));
}

effect_pace term_pace()
{
    return t.effects.pace;
}

// One key with the shell screen back: raw mode on the tty for this read only.
uint16_t released_key_wait()
{
    if (t.keys.empty()) {
        write_marker();
        struct termios modes;
        bool raw = ::tcgetattr(0, &modes) == 0;
        if (raw) {
            shell_modes = modes;
            struct termios r = modes;
            r.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
            r.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | BRKINT | PARMRK |
                                                  ISTRIP);
            r.c_cc[VMIN] = 1;
            r.c_cc[VTIME] = 0;
            tty_changed = 1;
            ::tcsetattr(0, TCSADRAIN, &r);
        }
        while (t.keys.empty())
            pump(true);
        if (raw) {
            ::tcsetattr(0, TCSADRAIN, &modes);
            tty_changed = 0;
        }
    }
    uint16_t code = t.keys.front();
    t.keys.pop_front();
    ++t.keys_read;
    return code;
}

// The next key code; the screen is shown first and resizes are redrawn while waiting.
uint16_t term_key_wait()
{
    if (t.st == state::released)
        return released_key_wait();
    draw(true);
    write_marker();
    while (t.keys.empty()) {
        pump(true);
        if (t.resized) {
            draw(true);
            write_marker();
        }
    }
    uint16_t code = t.keys.front();
    t.keys.pop_front();
    ++t.keys_read;
    return code;
}

// Whether a key code can be read now (the screen is shown first).
int term_key_waiting()
{
    if (t.st != state::released) {
        if (t.keys.empty())
            pump(false);
        // A key waiting is answered before anything is shown: typed ahead, the screen
        // goes out once, at the next wait. Polling loops would flood a test with
        // markers: only news is marked.
        if (t.keys.empty() && (draw(true) || t.marker_keys != t.keys_read))
            write_marker();
    }
    return t.keys.empty() ? 0 : 1;
}

// The terminal bell.
void term_bell()
{
    if (t.st == state::taken) {
        ::beep();
        curses_out();
    } else {
        write_all(tty_fd, "\a", 1);
    }
}

// Before a program start: key modes undone, fds 1 and 2 back, and what the next program
// needs in the hand-over. The tty stays in the programs' mode: in the shell's, a Ctrl-C
// typed during the start would be a signal that ends the chain.
void term_suspend()
{
    if (t.st != state::taken)
        return;
    draw(false);
    curses_to_tty();
    write_all(tty_fd, key_modes_off, sizeof key_modes_off - 1);
    handover h;
    h.has_shell_modes = true;
    h.shell_modes = shell_modes;
    h.keys.assign(t.keys.begin(), t.keys.end());
    h.pending = t.decoder.pending;
    ::setenv(handover_variable, handover_encode(h).c_str(), 1);
    // The text waits for terminal_stop: shown now it would land in the alternate screen.
    release_output(false);
    t.st = state::suspended;
}

console_backend backend = {0x20, 0, term_flush, term_pause, term_pace, term_key_waiting,
                           term_key_wait, term_bell, term_suspend};

// Installs the handlers and the self-pipe; false when that fails.
bool install_signals()
{
    if (signal_pipe[0] < 0 && ::pipe2(signal_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    struct sigaction action {};
    action.sa_handler = on_signal;
    ::sigemptyset(&action.sa_mask);
    for (int sig : caught_signals)
        ::sigaddset(&action.sa_mask, sig);
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < caught_count; ++i)
        ::sigaction(caught_signals[i], &action, &t.old_actions[i]);
    return true;
}

// Puts back the handlers that were there before a failed start.
void restore_signals()
{
    for (int i = 0; i < caught_count; ++i)
        ::sigaction(caught_signals[i], &t.old_actions[i], nullptr);
}

// The decoder, seeded with the terminal's own key sequences.
void seed_decoder()
{
    using namespace dos_keys;
    struct seed_cap {
        const char* name;
        uint16_t code;
    };
    static const seed_cap caps[] = {
        {"kf1", key_f1},      {"kf2", key_f2},     {"kf3", key_f3},     {"kf4", key_f4},
        {"kf5", key_f5},      {"kf6", key_f6},     {"kf7", key_f7},     {"kf8", key_f8},
        {"kf9", key_f9},      {"kf10", key_f10},   {"khome", key_home}, {"kend", key_end},
        {"kich1", key_ins},   {"kdch1", key_del},  {"kpp", key_pgup},   {"knp", key_pgdn},
        {"kcuu1", key_up},    {"kcud1", key_down}, {"kcub1", key_left}, {"kcuf1", key_right},
        {"kHOM5", key_ctrl_home}, {"kEND5", key_ctrl_end},
    };
    std::vector<key_seed> seeds;
    for (const seed_cap& c : caps)
        if (const char* s = capability(c.name))
            seeds.push_back({s, c.code});
    key_decoder_init(t.decoder, seeds, terminal_esc_delay(std::getenv("ESCDELAY")));
}

// Colour mode, pairs and the per-attribute and per-byte tables.
void setup_rendering()
{
    const char* no_color = std::getenv("NO_COLOR");
    int colours = 0;
    int pairs = 0;
    if (!(no_color && *no_color) && ::has_colors() && ::start_color() == OK) {
        colours = COLORS;
        pairs = COLOR_PAIRS;
    }
    t.colours = terminal_colours_choose(colours, pairs, no_color);
    // Pair 0 serves only outside the 80x25 cells in the full mode: the terminal's own
    // default then costs the fewest bytes after each update.
    if (t.colours == terminal_colours::full)
        ::use_default_colors();
    else if (t.colours == terminal_colours::eight)
        ::assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    for (const terminal_pair& p : terminal_pairs(t.colours))
        ::init_pair(p.pair, p.fg, p.bg);
    for (int a = 0; a < 256; ++a) {
        terminal_style s = terminal_style_of(static_cast<uint8_t>(a), t.colours);
        attr_t attrs = A_NORMAL;
        if (s.bold)
            attrs |= A_BOLD;
        if (s.reverse)
            attrs |= A_REVERSE;
        if (s.underline)
            attrs |= A_UNDERLINE;
        if (s.blink)
            attrs |= A_BLINK;
        t.attrs[a] = attrs;
        t.pairs[a] = s.pair;
        t.hidden[a] = s.hidden;
    }
    t.utf8 = terminal_codeset_is_utf8(::nl_langinfo(CODESET));
    for (int b = 0; b < 256; ++b)
        t.glyphs[b] = terminal_glyph_of(static_cast<unsigned char>(b), t.utf8);
    backend.equipment_word = terminal_equipment_word(t.colours);
    backend.ega_info = 0;
}

}  // namespace

int terminal_start()
{
    if (t.st == state::taken)
        return 0;
    if (t.st == state::suspended) {
        resume();
        return 0;
    }
    std::setlocale(LC_ALL, "");
    // What the program printed before belongs in the shell screen.
    std::fflush(stdout);
    std::fflush(stderr);
    t.refusal = "standard input and output are not a terminal; the programs need one of at least 80x25";
    if (!::isatty(0) || !::isatty(1))
        return -1;
    // A terminal that cannot place the cursor would show the screen as one stream while
    // keys still act blind: refused before anything is taken.
    const char* term = std::getenv("TERM");
    t.refusal = terminal_type_check(term);
    if (!t.refusal.empty())
        return -1;
    t.refusal = "the terminal cannot be set up; the programs need one of at least 80x25";
    if (!install_signals())
        return -1;
    if (tty_fd < 0) {
        tty_fd = ::fcntl(1, F_DUPFD_CLOEXEC, 3);
        real_err_fd = ::fcntl(2, F_DUPFD_CLOEXEC, 3);
    }
    int curses_fd = tty_fd < 0 ? -1 : ::fcntl(tty_fd, F_DUPFD_CLOEXEC, 3);
    FILE* out = curses_fd < 0 ? nullptr : ::fdopen(curses_fd, "w");
    if (!out || ::tcgetattr(tty_fd, &shell_modes) != 0) {
        if (out)
            std::fclose(out);
        else if (curses_fd >= 0)
            ::close(curses_fd);
        restore_signals();
        return -1;
    }
    handover inherited;
    bool handed_over = handover_decode(std::getenv(handover_variable), inherited);
    ::unsetenv(handover_variable);
    // The previous program left the tty in its mode: the shell's are the ones it kept.
    if (handed_over && inherited.has_shell_modes && handover_tty_is_handed_over(shell_modes))
        shell_modes = inherited.shell_modes;
    SCREEN* screen = ::newterm(term, out, stdin);
    if (!screen) {
        std::fclose(out);
        ::tcsetattr(tty_fd, TCSADRAIN, &shell_modes);
        restore_signals();
        return -1;
    }
    screen_held = 1;
    tty_changed = 1;
    t.screen = screen;
    t.out = out;
    ::raw();
    ::noecho();
    ::nonl();
    ::typeahead(-1);
    ::intrflush(stdscr, FALSE);
    ::keypad(stdscr, FALSE);
    setup_rendering();
    seed_decoder();
    prepare_reset();
    // How curses ends an update: the colours back to the default pair, then sgr0.
    std::string sgr0, op;
    append_capability(sgr0, capability("sgr0"));
    append_capability(op, capability("op"));
    t.attrs_held = {};
    t.attrs_held.resets = {op + sgr0, sgr0};
    t.curses_fd = curses_fd;
    curses_to_pipe();
    const char* sync = std::getenv("KX_TEST_SYNC");
    t.sync = sync && std::strcmp(sync, "1") == 0;
    t.effects = effect_length_parse(std::getenv("KX_EFFECTS"));
    t.keys.clear();
    if (handed_over) {
        // Typed before this program started: they come first, as on DOS.
        t.keys.assign(inherited.keys.begin(), inherited.keys.end());
        std::vector<uint16_t> codes;
        key_decoder_feed(t.decoder, inherited.pending.data(), inherited.pending.size(), host_now_ms(), codes);
        queue_codes(codes);
    }
    t.keys_read = 0;
    t.marker_keys = -1;
    t.cursor_visible = -1;
    t.redraw_all = true;
    t.resized = false;
    t.modes_pending = true;
    capture_output();
    t.st = state::taken;
    static bool registered = false;
    if (!registered) {
        std::atexit(terminal_stop);
        registered = true;
    }
    console_use(&backend);
    t.refusal.clear();
    return 0;
}

const std::string& terminal_refusal()
{
    return t.refusal;
}

void terminal_stop()
{
    if (t.st == state::taken || t.st == state::suspended) {
        if (t.st == state::taken) {
            curses_to_tty();
            if (!t.modes_pending)
                write_all(tty_fd, key_modes_off, sizeof key_modes_off - 1);
        }
        ::endwin();
        // Curses put back the modes it found, which after a hand-over are the programs'.
        ::tcsetattr(tty_fd, TCSADRAIN, &shell_modes);
        ::unsetenv(handover_variable);
        screen_held = 0;
        tty_changed = 0;
        release_output(true);
        t.st = state::released;
    }
    if (tty_changed) {
        ::tcsetattr(0, TCSADRAIN, &shell_modes);
        tty_changed = 0;
    }
}

}  // namespace platform
