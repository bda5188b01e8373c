#include "kxctl/password_input.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "kxctl/output.h"
#include "platform/codepage.h"
#include "records/password.h"

namespace kxctl {

namespace {

// The terminal's modes while echo is off, for a signal that ends the program then.
termios echo_saved;
volatile sig_atomic_t echo_off = 0;

void echo_restore_on_signal(int sig)
{
    if (echo_off)
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &echo_saved);
    signal(sig, SIG_DFL);
    raise(sig);
}

// One line from fd up to its newline (not kept), a carriage return before it dropped.
// false when nothing could be read, or the read failed.
bool line_read(int fd, std::string& line)
{
    line.clear();
    char c = 0;
    bool any = false;
    for (;;) {
        ssize_t n = read(fd, &c, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return any;
        any = true;
        if (c == '\n')
            break;
        line += c;
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

// Asks on the terminal of standard input with echo off; false when it could not be read.
bool ask(const std::string& prompt, std::string& line)
{
    std::fputs(prompt.c_str(), stderr);
    std::fflush(stderr);
    termios quiet{};
    bool quieted = tcgetattr(STDIN_FILENO, &echo_saved) == 0;
    struct sigaction restore {}, old[4] {};
    const int signals[4] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
    if (quieted) {
        restore.sa_handler = echo_restore_on_signal;
        sigemptyset(&restore.sa_mask);
        for (int i = 0; i < 4; ++i)
            sigaction(signals[i], &restore, &old[i]);
        quiet = echo_saved;
        quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
        quiet.c_lflag |= ECHONL;
        echo_off = 1;
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    bool ok = line_read(STDIN_FILENO, line);
    if (quieted) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &echo_saved);
        echo_off = 0;
        for (int i = 0; i < 4; ++i)
            sigaction(signals[i], &old[i], nullptr);
    }
    return ok;
}

void clear(std::string& s)
{
    records::secret_clear(s.data(), s.size());
    s.clear();
}

}  // namespace

bool password_asked(const command_args& args)
{
    return args.flag(password_stdin_option.name) || args.flag(password_ask_option.name);
}

int password_read(const command_args& args, bool needed, const std::string& what, std::string& password,
                  bool& given)
{
    given = false;
    clear(password);
    bool from_stdin = args.flag(password_stdin_option.name);
    bool terminal = isatty(STDIN_FILENO) == 1;
    bool asked = args.flag(password_ask_option.name) || (needed && !from_stdin && terminal);
    if (from_stdin && args.flag(password_ask_option.name)) {
        say("--password-stdin and --password both name the password: give one of them");
        return 2;
    }
    std::string typed;
    if (from_stdin) {
        if (!line_read(STDIN_FILENO, typed)) {
            say("--password-stdin: no line could be read from standard input for " + what);
            return 1;
        }
    } else if (asked) {
        if (!terminal) {
            say("--password asks on a terminal, and standard input is none: give " + what +
                " on standard input with --password-stdin");
            return 2;
        }
        std::string again;
        bool read = ask("Password for " + what + ": ", typed) && ask("The same again: ", again);
        bool same = typed == again;
        clear(again);
        if (!read) {
            clear(typed);
            say("no password could be read from the terminal for " + what);
            return 1;
        }
        if (!same) {
            clear(typed);
            say("the two passwords typed differ: nothing was changed");
            return 2;
        }
    } else {
        if (needed) {
            say(what + " needs a password: --password-stdin reads it from standard input, --password asks for it");
            return 2;
        }
        return 0;
    }
    bool converted = platform::utf8_to_cp437(typed.c_str(), password);
    clear(typed);
    if (!converted) {
        clear(password);
        say("the password of " + what + " is refused: only characters of code page 437 can be kept");
        return 2;
    }
    given = true;
    return 0;
}

}  // namespace kxctl
