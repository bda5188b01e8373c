// A program of the suite in a real pseudo-terminal, behind an emulated terminal.
//
// The program runs under forkpty at 80x25 (or any size); a reader thread drains the pty
// into libvterm all the time, so the program never blocks on its output. Keys go in as
// the bytes of a terminal dialect; the screen comes back as PC cells. The program's sync
// markers (OSC 5379;N BEL, N keys read so far, with KX_TEST_SYNC=1) say when a drawing
// is complete; every wait has a timeout and prints the screen when it runs out.
//
// The session fails the running test, showing what it found, when a program under it
// wrote a sanitizer report (into the session's log directory, which ASAN_OPTIONS and
// UBSAN_OPTIONS name as log_path, one file per process along a chain; or on the terminal)
// or when its program died of a signal that the test did not send.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tests/harness/snapshot.h"
#include "tests/harness/term_keys.h"

namespace kxharness {

inline constexpr std::chrono::milliseconds default_timeout{10000};

struct launch {
    std::string program;                // path of the executable
    std::vector<std::string> args;      // after argv[0]
    std::vector<std::string> env;       // "NAME=VALUE", added last (they win); "NAME" unsets
    dialect term = dialect::xterm_256color;
    bool no_color = false;              // NO_COLOR=1 (otherwise NO_COLOR is removed)
    bool sync = true;                   // KX_TEST_SYNC=1
    int rows = 25;
    int cols = 80;
    // Started as a shell with job control starts a job: in a process group of its own,
    // the terminal's foreground, below a parent that waits, so that a stop stops it.
    bool as_job = false;
};

// The colour mode a program should choose on a dialect (vt100 and NO_COLOR: mono).
colour_mode dialect_colour_mode(dialect d, bool no_color);

// One sync marker as it arrived.
struct sync_marker {
    long keys;          // N: keys the program had read
    std::size_t bytes;  // bytes of output up to and including the marker
};

class session {
public:
    explicit session(const launch& how);
    ~session();
    session(const session&) = delete;
    session& operator=(const session&) = delete;

    // Whether the program was started (pty and fork succeeded).
    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    dialect term() const { return how_.term; }
    // The colour mode the program is expected to use.
    colour_mode mode() const { return dialect_colour_mode(how_.term, how_.no_color); }

    // --- Keys ---
    // Sends a named key as the dialect encodes it; false when the dialect has none.
    bool send_key(key k);
    void send_esc_digit(int digit);
    void send_bytes(std::string_view bytes);
    // UTF-8 text, as a terminal in a UTF-8 locale sends typed characters.
    void send_text(std::string_view utf8);
    // Whether the program switched the cursor keys to application mode (DECCKM).
    bool cursor_keys_app() const;

    // --- Waits (each false on timeout, after printing the screen to stderr) ---
    // A marker with exactly this key count.
    bool wait_sync(long keys, std::chrono::milliseconds timeout = default_timeout);
    // Any marker that arrives after the markers seen so far (markers_seen()).
    bool wait_new_sync(std::size_t seen, std::chrono::milliseconds timeout = default_timeout);
    // UTF-8 text somewhere on the screen.
    bool wait_text(std::string_view utf8, std::chrono::milliseconds timeout = default_timeout);
    // The end of the program, and of its output.
    bool wait_exit(std::chrono::milliseconds timeout = default_timeout);
    // Any condition on the session, checked again whenever output arrives; what names it
    // in the timeout report.
    bool wait_until(const std::function<bool()>& condition, const std::string& what,
                    std::chrono::milliseconds timeout = default_timeout);

    std::size_t markers_seen() const;
    // The key count of the last marker, -1 before the first.
    long last_sync() const;
    std::vector<sync_marker> markers() const;
    std::size_t bytes_received() const;
    // Every byte the program wrote to the terminal so far.
    std::string output() const;

    // --- The screen ---
    int rows() const;
    int cols() const;
    cell cell_at(int row, int col) const;
    cell cell_at(int row, int col, colour_mode m) const;
    // The terminal's view of a cell, before it becomes a PC attribute.
    cell_style style_at(int row, int col) const;
    snapshot snap(const rect& area) const;
    snapshot snap() const;  // the whole screen
    // Compares area with the golden file at path.
    golden_result check_golden(const std::string& path, const rect& area) const;
    golden_result check_golden(const std::string& path) const;
    // Screen text as UTF-8, one line per row, trailing blanks dropped.
    std::string row_text(int row) const;
    std::string screen_text() const;
    // Text and attributes of the whole screen, for failure output.
    std::string dump() const;
    bool alt_screen() const;
    bool cursor_visible() const;
    // Where the terminal's cursor is (row, column from 0).
    void cursor_position(int& row, int& col) const;
    // Bells the terminal rang.
    int bells() const;

    // --- The terminal and the process ---
    // New size for the pty (TIOCSWINSZ; the kernel sends SIGWINCH) and the emulator.
    void resize(int rows, int cols);
    // Sends sig to the program (as_job: to its process group, the terminal's foreground);
    // an end by it is then the test's doing.
    void signal(int sig);
    // The pty's terminal modes now (the program's, or what it left behind).
    bool termios_now(termios& out) const;
    // The modes of a fresh pty, i.e. what a program must give back.
    static bool termios_fresh(termios& out);
    bool exited() const;
    // Whether the program has ended and all its output is read, without waiting (for a
    // wait_until that also waits for something else).
    bool finished();
    int exit_code() const;    // -1 unless it exited normally
    int exit_signal() const;  // 0 unless a signal ended it

    // The emulator state, opaque here (libvterm stays out of the header).
    struct emulator;

private:
    // The reader thread: drains the pty until the program closes it or the session ends.
    void reader_loop();
    // Output into the emulator and the marker scanner.
    void feed(const char* bytes, std::size_t n);
    // A wait ran out: says what for, and prints the screen.
    void report_timeout(const std::string& what) const;
    // Collects the end status of the program (waiting for it with block); true once it has.
    bool reap(bool block);
    // At the end: the sanitizer reports of the programs and an end by a signal nobody
    // sent, as one failure of the running test.
    void check_faults();
    // The unlocked forms of style_at, row_text and dump, for callers holding the lock.
    cell_style style_locked(int row, int col) const;
    std::string text_locked(int row) const;
    std::string dump_locked() const;

    launch how_;
    pid_t pid_ = -1;
    int master_ = -1;
    int wake_[2] = {-1, -1};
    std::unique_ptr<emulator> emu_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::thread reader_;
    bool reaped_ = false;
    int status_ = 0;
    std::string log_dir_;           // where the sanitizers write their reports
    std::vector<int> sent_;         // signals the test sent
    bool killed_ = false;           // the session's own SIGKILL at its end
};

}  // namespace kxharness
