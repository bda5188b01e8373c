// What goes out to the terminal: whole writes, terminfo strings, the capture of fds 1
// and 2, the pipe curses writes into and the test marker.
//
// While the screen is taken curses writes into a pipe that this backend empties onto the
// terminal after each call, so that the attribute reset curses ends an update with can
// wait for the next update (attr_reset.h); for tty modes it writes to the terminal.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/attr_reset.h"
#include "platform/terminal_parts.h"

namespace platform::terminal_parts {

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

namespace {

int curses_pipe[2] = {-1, -1};

}  // namespace

// What curses wrote so far, on to the terminal. While the screen is taken curses writes
// into a pipe, so that its attribute reset at the end of each update can wait for the
// next one (attr_reset.h); everything written to the terminal directly goes after this.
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

}  // namespace platform::terminal_parts
