// The caught signals: the handler, the self-pipe it writes to while the program waits,
// and the restore it does itself when the program is busy.
//
// The handlers write to a self-pipe while the program waits (for a key or in a pause),
// and the wait restores the terminal through curses and exits. A SIGTERM, SIGHUP or
// SIGQUIT that arrives while the program is busy is handled in the handler itself with
// async-signal-safe calls only: it removes the temporary file of a save in progress,
// writes reset sequences prepared in advance, puts the tty modes back, replays the
// captured output and ends the process with _exit(1). A SIGTSTP always waits for the
// next wait: the program gives the terminal back, stops, and takes it again.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/file_save.h"
#include "platform/terminal_console.h"
#include "platform/terminal_parts.h"

namespace platform::terminal_parts {

// What the handler may touch (terminal_parts.h).
int signal_pipe[2] = {-1, -1};
volatile sig_atomic_t waiting = 0;
volatile sig_atomic_t screen_held = 0;
volatile sig_atomic_t tty_changed = 0;
volatile sig_atomic_t output_captured = 0;
volatile sig_atomic_t captured_text = 0;
volatile sig_atomic_t reset_index = 0;
char reset_text[2][512];
std::size_t reset_length[2] = {0, 0};
struct termios shell_modes;
int tty_fd = -1;
int real_err_fd = -1;
int capture_fd[2] = {-1, -1};

namespace {

// Ctrl-C is a key (raw mode), but a SIGINT sent from outside ends the program like the
// others: otherwise curses' own handler restores the screen and leaves the key modes on.
// The same holds for a SIGTSTP from outside, which stops the program at its next wait.
constexpr int caught_signals[] = {SIGWINCH, SIGTERM, SIGHUP, SIGQUIT, SIGINT, SIGTSTP};
constexpr int caught_count = static_cast<int>(sizeof caught_signals / sizeof caught_signals[0]);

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

}  // namespace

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

// Reads the pipe without waiting: a resize takes effect, an end signal ends the program.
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

}  // namespace platform::terminal_parts
