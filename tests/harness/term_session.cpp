/*
 * Runs a program on a pseudo-terminal of its own and lets a test type to it, wait for it and read
 * its screen. The constructor prepares the environment, forks the child and starts a reader
 * thread, which feeds output to libvterm under mutex_ and signals changed_ after each read.
 * Waiters sleep on changed_ and look at the emulator under the same lock; methods ending in
 * _locked expect it to be held already. Sync markers in the output tell a test how far the program
 * has got. The destructor ends the child, joins the reader and then reports sanitizer output or an
 * unexpected death as a test failure.
 */
#include "tests/harness/term_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

#include "platform/codepage.h"

extern char** environ;

namespace kxharness {

namespace {

// Names the child must not inherit from the test's own environment.
bool inherited_name_dropped(std::string_view entry)
{
    // The '=' is part of each entry so that only the whole name matches: "TERM=" drops TERM but
    // keeps TERMINFO. The list applies to inherited entries alone; the constructor adds its own
    // TERM and locale afterwards.
    static const char* const dropped[] = {"TERM=", "NO_COLOR=", "COLUMNS=", "LINES=",
                                          "KX_TEST_SYNC=", "LANG=", "LANGUAGE=", "ESCDELAY="};
    for (const char* d : dropped)
        if (entry.starts_with(d))
            return true;
    return entry.starts_with("LC_");
}

// The part of an OSC or CSI sequence after its introducer, with a cap on its length.
constexpr std::size_t sequence_cap = 64;

// In the child of forkpty, as a shell with job control starts a job: the program goes
// into a process group of its own, the terminal's foreground (each side sets it, so that
// the program never reads as a background job); this process waits for it and ends as it
// ended. Returns only in the program's process.
void job_parent()
{
    pid_t job = fork();
    if (job < 0)
        _exit(127);
    // Calling tcsetpgrp from a background group raises SIGTTOU, which would stop the caller.
    // Either side may run second after the fork, so both ignore it.
    std::signal(SIGTTOU, SIG_IGN);
    if (job == 0) {
        setpgid(0, 0);
        tcsetpgrp(0, getpgrp());
        // An ignored signal stays ignored across execve, so the default is put back before the
        // program starts.
        std::signal(SIGTTOU, SIG_DFL);
        return;
    }
    // The same call as in the child. Whichever runs first does the work, so neither goes on to
    // tcsetpgrp before the group exists.
    setpgid(job, job);
    tcsetpgrp(0, job);
    int status = 0;
    while (waitpid(job, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status))
        _exit(WEXITSTATUS(status));
    // Dying of the same signal lets the session see a signalled end instead of an exit code. The
    // _exit is reached only if raise did not end the process, and gives the shell's form: signal 9
    // becomes 137.
    std::signal(WTERMSIG(status), SIG_DFL);
    raise(WTERMSIG(status));
    _exit(128 + WTERMSIG(status));
}

}  // namespace

colour_mode dialect_colour_mode(dialect d, bool no_color)
{
    // The no-colour request outranks the dialect, so even an xterm is then read as monochrome.
    if (no_color)
        return colour_mode::mono;
    switch (d) {
    case dialect::xterm_256color: return colour_mode::full;
    case dialect::linux_console:
    case dialect::screen: return colour_mode::eight;
    case dialect::vt100: return colour_mode::mono;
    }
    return colour_mode::mono;
}

// libvterm and what the harness itself reads from the output stream: the sync markers
// and the cursor-key mode.
struct session::emulator {
    VTerm* vt = nullptr;
    VTermScreen* screen = nullptr;
    // libvterm keeps a pointer to this table rather than a copy, so it has to live as long as vt
    // does.
    VTermScreenCallbacks callbacks{};
    int rows = 25, cols = 80;
    bool alt_screen = false;
    bool cursor_visible = true;
    bool cursor_app = false;
    // Set by the reader once the terminal has been closed and its output read to the end.
    bool eof = false;
    int bells = 0;
    // Output bytes from the reads before the current one; feed adds to it last, so marker offsets
    // can be counted from it.
    std::size_t bytes = 0;
    std::string raw;
    std::vector<sync_marker> markers;

    // Kept between reads, since a sequence may be split anywhere between two of them.
    enum class scan { ground, esc, csi, osc, osc_esc } state = scan::ground;
    std::string seq;

    ~emulator()
    {
        // Freeing the VTerm also frees the screen obtained from it, so screen is not released
        // separately.
        if (vt)
            vterm_free(vt);
    }

    // A CSI sequence ended with final: DECSET / DECRST of mode 1 switch the cursor keys.
    void csi_done(char final)
    {
        // Only private modes, marked by a leading '?', are of interest; other set and reset
        // sequences are left to libvterm.
        if ((final != 'h' && final != 'l') || seq.empty() || seq[0] != '?')
            return;
        std::istringstream params(seq.substr(1));
        std::string p;
        // Parameters are compared whole, since one sequence may switch several modes. "?1;25h"
        // turns the cursor-key mode on, while "?1049h" does not touch it.
        while (std::getline(params, p, ';'))
            if (p == "1")
                cursor_app = final == 'h';
    }

    // An OSC ended; end_offset counts the output bytes through its terminator.
    void osc_done(std::size_t end_offset)
    {
        static constexpr std::string_view prefix = "5379;";
        // Other OSC strings, such as window titles, are passed over, and so is the prefix with no
        // number after it.
        if (!std::string_view(seq).starts_with(prefix) || seq.size() == prefix.size())
            return;
        long n = 0;
        for (std::size_t i = prefix.size(); i < seq.size(); ++i) {
            // One character that is not a digit discards the whole marker. With "5379;42" the loop
            // takes n through 4 to 42.
            if (seq[i] < '0' || seq[i] > '9')
                return;
            n = n * 10 + (seq[i] - '0');
        }
        markers.push_back({n, end_offset});
    }

    // Steps the scanner over one byte; true when a sync marker ended with it.
    bool scan_byte(char b, std::size_t offset)
    {
        // The list grows only when osc_done accepts a marker, so comparing its size tells that
        // apart from an OSC that was ignored.
        std::size_t before = markers.size();
        switch (state) {
        case scan::ground:
            if (b == '\033')
                state = scan::esc;
            break;
        case scan::esc:
            seq.clear();
            // Only CSI and OSC are followed further. A second Esc starts over, and any other byte
            // ends the escape.
            state = b == '[' ? scan::csi : b == ']' ? scan::osc : b == '\033' ? scan::esc : scan::ground;
            break;
        case scan::csi:
            if (b == '\033') {
                // An Esc inside a CSI abandons it and begins a new sequence.
                state = scan::esc;
            } else if (b >= 0x40 && b <= 0x7E) {
                csi_done(b);
                state = scan::ground;
            } else if (seq.size() < sequence_cap) {
                // Bytes beyond the cap are not stored, but the state stays, so the end of a long
                // sequence is still recognised.
                seq += b;
            }
            break;
        case scan::osc:
            if (b == '\a') {
                // An OSC ends with BEL here or with Esc and a backslash below. The offset is that
                // of the last terminator byte, so adding one counts it in.
                osc_done(offset + 1);
                state = scan::ground;
            } else if (b == '\033') {
                state = scan::osc_esc;
            } else if (seq.size() < sequence_cap) {
                seq += b;
            }
            break;
        case scan::osc_esc:
            if (b == '\\') {
                osc_done(offset + 1);
                state = scan::ground;
            } else {
                // The Esc did not end the OSC after all. The OSC is dropped and the byte is
                // scanned again as the one after an Esc, so that a '[' here still opens a CSI. The
                // state is esc by then, so this recurses only once.
                state = scan::esc;
                return scan_byte(b, offset);
            }
            break;
        }
        return markers.size() != before;
    }
};

namespace {

// The terminal modes the tests look at: the alternate screen, the cursor.
int on_termprop(VTermProp prop, VTermValue* val, void* user)
{
    // user is the pointer handed to vterm_screen_set_callbacks. The callbacks run inside
    // vterm_input_write, which feed calls with the lock held, so they take no lock of their own.
    auto* e = static_cast<session::emulator*>(user);
    if (prop == VTERM_PROP_ALTSCREEN)
        e->alt_screen = val->boolean != 0;
    else if (prop == VTERM_PROP_CURSORVISIBLE)
        e->cursor_visible = val->boolean != 0;
    return 1;
}

// Counts the bells, so a test can see a refused key.
int on_bell(void* user)
{
    ++static_cast<session::emulator*>(user)->bells;
    return 1;
}

// What the emulated terminal answers (to a status query, say) goes back as input.
void on_output(const char* s, std::size_t len, void* user)
{
    // user is the address of a descriptor, not its value: the constructor registers master_ before
    // forkpty has filled it in.
    int fd = *static_cast<int*>(user);
    while (len > 0) {
        ssize_t n = write(fd, s, len);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        s += n;
        len -= static_cast<std::size_t>(n);
    }
}

// Writes all of bytes, through short writes.
void write_all(int fd, std::string_view bytes)
{
    // Passing the address of a parameter is enough, since on_output uses it only during the call.
    on_output(bytes.data(), bytes.size(), &fd);
}

}  // namespace

session::session(const launch& how) : how_(how), emu_(std::make_unique<emulator>())
{
    emu_->rows = how.rows;
    emu_->cols = how.cols;
    emu_->vt = vterm_new(how.rows, how.cols);
    vterm_set_utf8(emu_->vt, 1);
    emu_->screen = vterm_obtain_screen(emu_->vt);
    // Without this libvterm keeps no alternate buffer, and a full-screen program would draw over
    // the primary one.
    vterm_screen_enable_altscreen(emu_->screen, 1);
    emu_->callbacks.settermprop = on_termprop;
    emu_->callbacks.bell = on_bell;
    vterm_screen_set_callbacks(emu_->screen, &emu_->callbacks, emu_.get());
    // The reset comes after the callbacks are set, so that they also hear of the properties it
    // establishes.
    vterm_screen_reset(emu_->screen, 1);
    vterm_output_set_callback(emu_->vt, on_output, &master_);

    // Everything the child needs is built before the fork.
    std::vector<std::string> added{std::string("TERM=") + dialect_term(how.term), "LC_ALL=C.UTF-8"};
    if (how.no_color)
        added.emplace_back("NO_COLOR=1");
    if (how.sync)
        added.emplace_back("KX_TEST_SYNC=1");
    // getenv takes the first of two entries: a name given again replaces what came
    // before, and a bare NAME (no '=') removes it.
    auto same_name = [](std::string_view x, std::string_view y) {
        // For a bare name find gives npos and substr takes the whole string, so "NO_COLOR" matches
        // "NO_COLOR=1".
        return x.substr(0, x.find('=')) == y.substr(0, y.find('='));
    };
    for (const std::string& e : how.env) {
        added.erase(std::remove_if(added.begin(), added.end(),
                                   [&](const std::string& a) { return same_name(a, e); }),
                    added.end());
        // A bare name is added too. It is never passed on, but while it is in the list it keeps an
        // inherited entry of that name out of env.
        added.push_back(e);
    }
    // Each process's report goes to a file of its own here, away from the standard error
    // that a program holding the screen captures (and loses when a sanitizer ends it).
    std::string log_template = (std::filesystem::temp_directory_path() / "kxsan.XXXXXX").string();
    // mkdtemp replaces the X's in place. If it fails, log_dir_ stays empty, which turns off the
    // redirection below, the log search in check_faults and the clean-up.
    if (mkdtemp(log_template.data()))
        log_dir_ = log_template;
    // LeakSanitizer reports through ASan's runtime, which reads its flags too.
    static const std::pair<const char*, const char*> sanitizer_logs[] = {
        {"ASAN_OPTIONS", "asan"}, {"LSAN_OPTIONS", "asan"}, {"UBSAN_OPTIONS", "ubsan"}};
    for (const auto& [name, file] : sanitizer_logs) {
        if (log_dir_.empty())
            break;
        const std::string prefix = std::string(name) + "=";
        auto given = std::find_if(added.begin(), added.end(),
                                  [&](const std::string& a) { return a.starts_with(prefix); });
        std::string options;
        if (given != added.end()) {
            // The value is copied out before the erase, which invalidates given. Options from the
            // test take precedence over those of the environment.
            options = given->substr(prefix.size());
            added.erase(given);
        } else if (const char* inherited = std::getenv(name)) {
            options = inherited;
        }
        // The last setting of a flag wins.
        added.push_back(prefix + options + (options.empty() ? "" : ":") + "log_path=" + log_dir_ + "/" + file);
    }
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string_view entry(*e);
        bool replaced = std::any_of(added.begin(), added.end(),
                                    [&](const std::string& a) { return same_name(entry, a); });
        // Anything set in added displaces the inherited entry, so that no name appears twice.
        if (!replaced && !inherited_name_dropped(entry))
            env.emplace_back(entry);
    }
    for (const std::string& a : added)
        if (a.find('=') != std::string::npos)
            env.push_back(a);
    std::vector<char*> envp;
    // envp points into the strings of env, so env must not change from here to the execve. The
    // same holds for args and argv.
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    // The program's path serves as argv[0] as well. execve does not search PATH, so it has to be
    // usable as it stands.
    std::vector<std::string> args{how.program};
    args.insert(args.end(), how.args.begin(), how.args.end());
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    // The pipe lets the destructor wake the reader out of poll. It closes on exec, so the program
    // does not inherit it.
    if (pipe2(wake_, O_CLOEXEC) != 0)
        return;
    winsize size{};
    size.ws_row = static_cast<unsigned short>(how.rows);
    size.ws_col = static_cast<unsigned short>(how.cols);
    // The size is given at creation, so the program finds the right one on its first query instead
    // of having to see a resize.
    pid_t child = forkpty(&master_, nullptr, nullptr, &size);
    // With as_job there are two processes from here: the one that waits never returns from
    // job_parent, and the one that does return carries on to the execve.
    if (child == 0 && how.as_job)
        job_parent();
    if (child == 0) {
        execve(argv[0], argv.data(), envp.data());
        // Reached only when execve fails. _exit skips the exit handlers and the stdio buffers
        // copied from the test process; 127 is the shell's code for a command that cannot be run.
        _exit(127);
    }
    if (child < 0)
        return;
    // For a job this is the waiting parent, not the program itself, which is why signal and the
    // destructor look up the foreground group.
    pid_ = child;
    // Keeps programs started later from holding this terminal open.
    fcntl(master_, F_SETFD, FD_CLOEXEC);
    // The reader calls read with the lock held, so it must return at once when nothing is there,
    // or each waiter would be shut out.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    // Started last, because the thread uses the emulator, master_ and the wake pipe straight away.
    reader_ = std::thread([this] { reader_loop(); });
}

session::~session()
{
    // The process may have ended without anyone asking. Reaping it first keeps its real status and
    // avoids a needless kill.
    if (pid_ > 0 && !reap(false)) {
        // A job lives in a group of its own, which its parent's end would leave behind.
        if (pid_t group = how_.as_job ? tcgetpgrp(master_) : 0; group > 0 && group != pid_)
            kill(-group, SIGKILL);
        kill(pid_, SIGKILL);
        // Tells check_faults that this SIGKILL was the harness's own.
        killed_ = true;
        reap(true);
    }
    if (reader_.joinable()) {
        char b = 0;
        // The reader polls without a timeout; a byte in the pipe is what ends it.
        write_all(wake_[1], std::string_view(&b, 1));
        reader_.join();
    }
    // It needs the exit status from the reaping and the complete output from the joined reader,
    // and has to read the logs before their directory is removed.
    check_faults();
    for (int fd : {master_, wake_[0], wake_[1]})
        if (fd >= 0)
            close(fd);
    if (!log_dir_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(log_dir_, ec);
    }
}

namespace {

// What a sanitizer begins its report with.
constexpr std::string_view report_marks[] = {"runtime error:", "ERROR: AddressSanitizer", "ERROR: LeakSanitizer"};

// Terminal output as text: escape sequences dropped, a carriage return a line end.
std::string plain_text(std::string_view bytes)
{
    // Dropping the escapes lets a report mark be found even when colour codes sit between its
    // words.
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (c == '\033' && i + 1 < bytes.size()) {
            char kind = bytes[++i];
            if (kind == '[') {
                // Skips parameters up to the final byte, 0x40 to 0x7E, and the step after the loop
                // lands on it. Esc, "[31m" and "ERROR" give just "ERROR".
                while (i + 1 < bytes.size() && !(bytes[i + 1] >= 0x40 && bytes[i + 1] <= 0x7E))
                    ++i;
                ++i;
            } else if (kind == ']') {
                while (i + 1 < bytes.size() && bytes[i + 1] != '\a' && bytes[i + 1] != '\033')
                    ++i;
                ++i;
            } else if (kind == '(' || kind == ')') {
                // Choosing a character set takes one more byte, which is skipped with it.
                ++i;
            }
            continue;
        }
        if (c == '\r')
            c = '\n';
        // Other control bytes are dropped. The cast keeps UTF-8 bytes, which would be negative
        // where char is signed.
        if (c == '\n' || static_cast<unsigned char>(c) >= 0x20)
            out += c;
    }
    return out;
}

}  // namespace

void session::check_faults()
{
    std::string found;
    if (!log_dir_.empty()) {
        std::error_code ec;
        std::vector<std::filesystem::path> logs;
        // With ec given, a directory that cannot be opened yields an empty range instead of an
        // exception.
        for (const auto& entry : std::filesystem::directory_iterator(log_dir_, ec))
            logs.push_back(entry.path());
        // Directory order is arbitrary; sorting gives the reports a steady order.
        std::sort(logs.begin(), logs.end());
        for (const auto& path : logs) {
            std::ifstream in(path, std::ios::binary);
            std::string text;
            char part[4096];
            // The last, short read sets the stream's fail state but still delivers bytes, hence
            // the gcount test. A file of 5000 bytes arrives as 4096 and then 904.
            while (in.read(part, sizeof part) || in.gcount() > 0)
                text.append(part, static_cast<std::size_t>(in.gcount()));
            if (!text.empty())
                found += "--- the sanitizer report " + path.filename().string() + " ---\n" + text;
        }
    }
    std::string raw;
    {
        std::lock_guard lock(mutex_);
        // Copied so that the lock is free again before screen_text takes it further down.
        raw = emu_->raw;
    }
    // A report that reached the terminal all the same: a program that held no screen, or
    // one replayed from a capture.
    std::string text = plain_text(raw);
    for (std::string_view mark : report_marks) {
        std::size_t at = text.find(mark);
        if (at == std::string::npos)
            continue;
        // Backs up to the start of the line holding the mark, since the text before it often names
        // the source position. The excerpt is capped at 4000 bytes, and one is enough, so the loop
        // stops there.
        std::size_t line = text.rfind('\n', at);
        line = line == std::string::npos ? 0 : line + 1;
        found += "--- a sanitizer report on the terminal ---\n" + text.substr(line, 4000) + "\n";
        break;
    }
    if (reaped_ && WIFSIGNALED(status_)) {
        int sig = WTERMSIG(status_);
        // A signal passed to signal() is expected, whichever call sent it, and so is the
        // destructor's own SIGKILL. Any other death counts as a fault.
        bool sent = std::find(sent_.begin(), sent_.end(), sig) != sent_.end() || (killed_ && sig == SIGKILL);
        if (!sent)
            found += "--- it died of signal " + std::to_string(sig) + " (" + strsignal(sig) +
                     "), which the test did not send; the screen ---\n" + screen_text();
    }
    // ADD_FAILURE records the failure without leaving the function, so the destructor still closes
    // the descriptors and removes the logs.
    if (!found.empty())
        ADD_FAILURE() << "kxharness: " << how_.program << " (or a program it started) failed:\n" << found;
}

void session::reader_loop()
{
    char buf[65536];
    for (;;) {
        pollfd fds[2] = {{master_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        // The wake pipe is looked at first, so the thread ends promptly even while the program is
        // still writing.
        if (fds[1].revents)
            return;
        // Read under the lock, so that a waiter holding it knows nothing is half-fed.
        std::lock_guard lock(mutex_);
        ssize_t n = read(master_, buf, sizeof buf);
        if (n > 0) {
            feed(buf, static_cast<std::size_t>(n));
        } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
            // EIO: the program and all its children closed the terminal, all output read.
            emu_->eof = true;
            // Waiters need this last call as well: wait_exit looks for eof, and no more output
            // will come to wake it.
            changed_.notify_all();
            return;
        }
        changed_.notify_all();
    }
}

// Feeds the emulator so that each marker is taken when everything before it is shown.
void session::feed(const char* bytes, std::size_t n)
{
    // start marks the first byte not yet given to libvterm. The caller holds the lock throughout,
    // so no waiter sees a marker before the screen that goes with it.
    std::size_t start = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (emu_->scan_byte(bytes[i], emu_->bytes + i)) {
            // Feeds up to and including the marker's last byte. With 100 bytes received before and
            // the marker ending at index 9, its end_offset is 110 and ten bytes are written here.
            vterm_input_write(emu_->vt, bytes + start, i + 1 - start);
            start = i + 1;
        }
    }
    if (start < n)
        vterm_input_write(emu_->vt, bytes + start, n - start);
    emu_->bytes += n;
    emu_->raw.append(bytes, n);
}

bool session::send_key(key k)
{
    // The encoding follows the cursor-key mode in force now, so wait until the program has set its
    // modes before sending arrows. A key the dialect cannot express sends nothing and returns
    // false.
    std::string bytes = key_bytes(how_.term, k, cursor_keys_app());
    if (bytes.empty())
        return false;
    send_bytes(bytes);
    return true;
}

void session::send_esc_digit(int digit)
{
    send_bytes(key_esc_digit(digit));
}

void session::send_bytes(std::string_view bytes)
{
    if (master_ >= 0)
        write_all(master_, bytes);
}

void session::send_text(std::string_view utf8)
{
    send_bytes(utf8);
}

bool session::cursor_keys_app() const
{
    std::lock_guard lock(mutex_);
    return emu_->cursor_app;
}

void session::report_timeout(const std::string& what) const
{
    // Takes the lock itself, which is why the waiting methods let go of theirs before calling it.
    std::lock_guard lock(mutex_);
    std::string last = emu_->markers.empty() ? "none" : std::to_string(emu_->markers.back().keys);
    std::fprintf(stderr,
                 "kxharness: timed out waiting for %s (program %s, TERM=%s, markers seen %zu, "
                 "last %s, %zu bytes of output)\n%s",
                 what.c_str(), how_.program.c_str(), dialect_term(how_.term), emu_->markers.size(),
                 last.c_str(), emu_->bytes, dump_locked().c_str());
}

bool session::wait_sync(long keys, std::chrono::milliseconds timeout)
{
    std::unique_lock lock(mutex_);
    bool ok = changed_.wait_for(lock, timeout, [&] {
        // Matches the exact count among all markers so far, so a marker that came before the call
        // satisfies it at once, and one with a higher count does not.
        return std::any_of(emu_->markers.begin(), emu_->markers.end(),
                           [&](const sync_marker& m) { return m.keys == keys; });
    });
    lock.unlock();
    if (!ok)
        report_timeout("sync marker " + std::to_string(keys));
    return ok;
}

bool session::wait_new_sync(std::size_t seen, std::chrono::milliseconds timeout)
{
    std::unique_lock lock(mutex_);
    // Take seen from markers_seen before sending the key. The list only grows, so a marker that
    // arrives between the two calls is not missed.
    bool ok = changed_.wait_for(lock, timeout, [&] { return emu_->markers.size() > seen; });
    lock.unlock();
    if (!ok)
        report_timeout("a sync marker after the first " + std::to_string(seen));
    return ok;
}

bool session::wait_text(std::string_view utf8, std::chrono::milliseconds timeout)
{
    std::unique_lock lock(mutex_);
    bool ok = changed_.wait_for(lock, timeout, [&] {
        for (int r = 0; r < emu_->rows; ++r)
            if (text_locked(r).find(utf8) != std::string::npos)
                return true;
        return false;
    });
    lock.unlock();
    if (!ok)
        report_timeout("the text \"" + std::string(utf8) + "\"");
    return ok;
}

bool session::reap(bool block)
{
    // Once the process has been waited for, the system may give its id to another, so it is never
    // waited for twice.
    if (reaped_ || pid_ <= 0)
        return reaped_;
    int status = 0;
    pid_t r;
    do {
        // Without block, waitpid returns 0 while the process still runs, and the stored status is
        // left alone.
        r = waitpid(pid_, &status, block ? 0 : WNOHANG);
    } while (r < 0 && errno == EINTR);
    if (r == pid_) {
        reaped_ = true;
        status_ = status;
    }
    return reaped_;
}

bool session::wait_exit(std::chrono::milliseconds timeout)
{
    auto deadline = std::chrono::steady_clock::now() + timeout;
    // The end of the output (EIO) and the end of the process, in either order.
    for (;;) {
        bool done = reap(false);
        std::unique_lock lock(mutex_);
        // Both are needed: output may still be unread when the process has ended, and the terminal
        // may close before the process does.
        if (done && emu_->eof)
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            break;
        // The end of a process does not signal changed_, so the wait is kept short and reap is
        // tried again.
        changed_.wait_for(lock, std::chrono::milliseconds(5));
    }
    report_timeout(reap(false) ? "the end of the output" : "the program to end");
    return false;
}

bool session::wait_until(const std::function<bool()>& condition, const std::string& what,
                         std::chrono::milliseconds timeout)
{
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // The condition takes the lock itself; between checks, sleep until output comes.
        if (condition())
            return true;
        std::unique_lock lock(mutex_);
        if (std::chrono::steady_clock::now() >= deadline)
            break;
        // Output may arrive between the check and this wait; the 20 ms bound limits how long such
        // a change can go unnoticed.
        changed_.wait_for(lock, std::chrono::milliseconds(20));
    }
    report_timeout(what);
    return false;
}

std::size_t session::markers_seen() const
{
    std::lock_guard lock(mutex_);
    return emu_->markers.size();
}

long session::last_sync() const
{
    std::lock_guard lock(mutex_);
    return emu_->markers.empty() ? -1 : emu_->markers.back().keys;
}

std::vector<sync_marker> session::markers() const
{
    std::lock_guard lock(mutex_);
    return emu_->markers;
}

std::size_t session::bytes_received() const
{
    std::lock_guard lock(mutex_);
    return emu_->bytes;
}

std::string session::output() const
{
    std::lock_guard lock(mutex_);
    // A copy of everything received since the start, escape sequences included.
    return emu_->raw;
}

int session::rows() const
{
    std::lock_guard lock(mutex_);
    return emu_->rows;
}

int session::cols() const
{
    std::lock_guard lock(mutex_);
    return emu_->cols;
}

cell_style session::style_locked(int row, int col) const
{
    VTermScreenCell c{};
    vterm_screen_get_cell(emu_->screen, VTermPos{row, col}, &c);
    cell_style s;
    // A default colour becomes -1 and an indexed one its index. A direct RGB colour becomes 255,
    // which snapshot_attr_of treats as beyond the sixteen.
    s.fg = VTERM_COLOR_IS_DEFAULT_FG(&c.fg) ? -1 : VTERM_COLOR_IS_INDEXED(&c.fg) ? c.fg.indexed.idx : 255;
    s.bg = VTERM_COLOR_IS_DEFAULT_BG(&c.bg) ? -1 : VTERM_COLOR_IS_INDEXED(&c.bg) ? c.bg.indexed.idx : 255;
    s.bold = c.attrs.bold;
    s.underline = c.attrs.underline != 0;
    s.blink = c.attrs.blink;
    s.reverse = c.attrs.reverse;
    return s;
}

cell_style session::style_at(int row, int col) const
{
    std::lock_guard lock(mutex_);
    return style_locked(row, col);
}

cell session::cell_at(int row, int col) const
{
    return cell_at(row, col, mode());
}

cell session::cell_at(int row, int col, colour_mode m) const
{
    std::lock_guard lock(mutex_);
    VTermScreenCell c{};
    vterm_screen_get_cell(emu_->screen, VTermPos{row, col}, &c);
    cell out;
    // An empty cell has 0 as its first character and counts as a blank. A character that code page
    // 437 lacks comes back negative and is shown as '?'.
    int ch = c.chars[0] == 0 ? ' ' : platform::unicode_to_cp437(static_cast<char32_t>(c.chars[0]));
    out.ch = static_cast<uint8_t>(ch < 0 ? '?' : ch);
    out.attr = snapshot_attr_of(style_locked(row, col), m);
    return out;
}

snapshot session::snap(const rect& area) const
{
    std::vector<cell> cells;
    // Row by row, the order snapshot_make expects. The lock is taken anew for each cell, so call
    // this after a wait, when the program has stopped drawing.
    for (int r = area.top; r < area.top + area.rows; ++r)
        for (int c = area.left; c < area.left + area.cols; ++c)
            cells.push_back(cell_at(r, c));
    return snapshot_make(area, cells);
}

snapshot session::snap() const
{
    // top and left keep their default of 0; only the size comes from the emulator, which may have
    // been resized.
    rect all;
    all.rows = rows();
    all.cols = cols();
    return snap(all);
}

golden_result session::check_golden(const std::string& path, const rect& area) const
{
    return snapshot_check_golden(snap(area), path);
}

golden_result session::check_golden(const std::string& path) const
{
    return snapshot_check_golden(snap(), path);
}

std::string session::text_locked(int row) const
{
    std::string s;
    for (int c = 0; c < emu_->cols; ++c) {
        VTermScreenCell cell{};
        vterm_screen_get_cell(emu_->screen, VTermPos{row, c}, &cell);
        char32_t cp = cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]);
        // Going to code page 437 and back gives the same glyphs as a snapshot, so text waited for
        // and text in a golden are spelled alike.
        int b = platform::unicode_to_cp437(cp);
        s += snapshot_glyph(static_cast<uint8_t>(b < 0 ? '?' : b));
    }
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

std::string session::row_text(int row) const
{
    std::lock_guard lock(mutex_);
    return text_locked(row);
}

std::string session::screen_text() const
{
    std::lock_guard lock(mutex_);
    std::string s;
    for (int r = 0; r < emu_->rows; ++r)
        s += text_locked(r) + "\n";
    return s;
}

std::string session::dump_locked() const
{
    static const char hex[] = "0123456789ABCDEF";
    // The attributes are read in the session's own colour mode, and the heading names it, because
    // the same style gives different bytes in another mode.
    colour_mode m = mode();
    std::string s = "screen " + std::to_string(emu_->rows) + "x" + std::to_string(emu_->cols) +
                    " (attributes read as " +
                    (m == colour_mode::full ? "16 colours" : m == colour_mode::eight ? "8 colours" : "mono") +
                    "):\n";
    for (int r = 0; r < emu_->rows; ++r) {
        char n[16];
        // Rows are numbered from 0, as in the arguments of cell_at and row_text.
        std::snprintf(n, sizeof n, "%2d |", r);
        s += n + text_locked(r) + "\n";
    }
    for (int r = 0; r < emu_->rows; ++r) {
        char n[16];
        std::snprintf(n, sizeof n, "%2d |", r);
        s += n;
        for (int c = 0; c < emu_->cols; ++c) {
            // Two hex digits for each cell, as in a golden file, so the two can be laid side by
            // side.
            uint8_t a = snapshot_attr_of(style_locked(r, c), m);
            s += hex[a >> 4];
            s += hex[a & 15];
        }
        s += "\n";
    }
    return s;
}

std::string session::dump() const
{
    std::lock_guard lock(mutex_);
    return dump_locked();
}

bool session::alt_screen() const
{
    std::lock_guard lock(mutex_);
    return emu_->alt_screen;
}

int session::bells() const
{
    std::lock_guard lock(mutex_);
    return emu_->bells;
}

bool session::cursor_visible() const
{
    std::lock_guard lock(mutex_);
    return emu_->cursor_visible;
}

void session::cursor_position(int& row, int& col) const
{
    std::lock_guard lock(mutex_);
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(emu_->vt), &pos);
    row = pos.row;
    col = pos.col;
}

void session::resize(int rows, int cols)
{
    {
        // The emulator first, so that what the program draws for the new size lands in it.
        std::lock_guard lock(mutex_);
        vterm_set_size(emu_->vt, rows, cols);
        emu_->rows = rows;
        emu_->cols = cols;
    }
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(cols);
    // Changing the size makes the kernel send SIGWINCH to the foreground group, which is how the
    // program learns of it.
    ioctl(master_, TIOCSWINSZ, &size);
}

void session::signal(int sig)
{
    // After reaping, the id may belong to an unrelated process, so nothing is sent.
    if (pid_ <= 0 || reaped_)
        return;
    // Recorded so that check_faults does not report a death by this signal.
    sent_.push_back(sig);
    // For a job the signal goes to the foreground group. The waiting parent is not in it and lives
    // on to pass the result back. When no group is found, the child itself gets the signal.
    pid_t group = how_.as_job ? tcgetpgrp(master_) : 0;
    if (group > 0)
        kill(-group, sig);
    else
        kill(pid_, sig);
}

bool session::termios_now(termios& out) const
{
    // The master side reports the settings of the terminal the program uses, so a test can see the
    // modes it has set.
    return master_ >= 0 && tcgetattr(master_, &out) == 0;
}

bool session::termios_fresh(termios& out)
{
    int master = -1, slave = -1;
    // A new terminal that no program has touched gives the system's default settings, a baseline
    // for termios_now.
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0)
        return false;
    bool ok = tcgetattr(slave, &out) == 0;
    close(master);
    close(slave);
    return ok;
}

bool session::exited() const
{
    // Reports only what an earlier reap has found; unlike finished, it does not ask the system
    // again.
    return reaped_;
}

bool session::finished()
{
    bool done = reap(false);
    std::lock_guard lock(mutex_);
    // True only when the process has ended and its output has been read to the end, the same two
    // conditions as in wait_exit but without waiting.
    return done && emu_->eof;
}

int session::exit_code() const
{
    // -1 stands for both a program not yet reaped and one ended by a signal; exit_signal tells
    // them apart.
    return reaped_ && WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

int session::exit_signal() const
{
    return reaped_ && WIFSIGNALED(status_) ? WTERMSIG(status_) : 0;
}

}  // namespace kxharness
