// The terminal backend: start and stop, the suspend before a program start and the
// hand-over to the next program, the key waits, the flush, the pause and the bell.
#include "platform/terminal_console.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/dos_keys.h"
#include "platform/effect_length.h"
#include "platform/handover.h"
#include "platform/host_clock.h"
#include "platform/key_decoder.h"
#include "platform/terminal_parts.h"
#include "platform/terminal_render.h"
#include "platform/terminal_type.h"

namespace platform {

namespace terminal_parts {

terminal t;

namespace {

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

// Decoded codes into the queue; a refused character rings the bell.
void queue_codes(const std::vector<uint16_t>& codes)
{
    for (uint16_t code : codes) {
        if (code == dos_keys::key_mouse) {
            // The screen as the user sees it: centred in a larger terminal; a click
            // beside it is nothing.
            mouse_event e = t.decoder.mice.front();
            t.decoder.mice.pop_front();
            e.row -= t.top;
            e.col -= t.left;
            if (!t.mouse || e.row < 0 || e.row >= video_rows || e.col < 0 || e.col >= video_cols)
                continue;
            t.keys.push_back(code);
            t.mice.push_back(e);
        } else if (code == key_refused) {
            term_bell();
        } else {
            t.keys.push_back(code);
        }
    }
}

}  // namespace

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

uint16_t take_key()
{
    uint16_t code = t.keys.front();
    t.keys.pop_front();
    ++t.keys_read;
    if (code == dos_keys::key_mouse) {
        console_mouse_post(t.mice.front());
        t.mice.pop_front();
    }
    return code;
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

}  // namespace terminal_parts

using namespace terminal_parts;

namespace {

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
    long us = effect_ring_us(t.effects, loops);
    // Without a pause the rings go into screen memory and out as one frame.
    if (t.st != state::taken || us <= 0)
        return false;
    pump(false);
    if (!t.keys.empty())
        return false;
    draw(false);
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
    return take_key();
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
    return take_key();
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
    // A click belongs to the screen it was made on, not to the next program's.
    for (uint16_t code : t.keys)
        if (code != dos_keys::key_mouse)
            h.keys.push_back(code);
    h.pending = t.decoder.pending;
    ::setenv(handover_variable, handover_encode(h).c_str(), 1);
    // The text waits for terminal_stop: shown now it would land in the alternate screen.
    release_output(false);
    t.st = state::suspended;
}

console_backend backend = {0x20, 0, term_flush, term_pause, term_pace, term_key_waiting,
                           term_key_wait, term_bell, term_suspend};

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
    backend.equipment_word = terminal_equipment_word(t.colours);
    backend.ega_info = 0;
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
    t.mice.clear();
    const char* mouse = std::getenv("KX_MOUSE");
    t.mouse = !(mouse && std::strcmp(mouse, "off") == 0);
    if (handed_over) {
        // Typed before this program started: they come first, as on DOS.
        for (uint16_t code : inherited.keys)
            if (code != dos_keys::key_mouse)
                t.keys.push_back(code);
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
