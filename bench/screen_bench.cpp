// Bytes and wall time of a real program's screens in a pseudo-terminal: KXCFG4 with window
// effects at their default and off, beside `dialog --form` with the same eight fields, and
// for each change the fewest bytes it could take (an estimate: cursor moves, attribute
// changes and the characters of the changed cells only).
//
// KXCFG4 says when a screen is complete with its sync markers. dialog has none: each of
// its steps is run once until its output stops, and that byte count is then what the
// timed runs wait for. Times are medians of several runs, in one run of this program.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/harness/snapshot.h"
#include "bench/session_timing.h"
#include "tests/harness/term_keys.h"
#include "tests/harness/term_session.h"

namespace {

using kxbench::clock_type;
using kxbench::ms_since;
using kxbench::wait_quiet;
using kxharness::key;

constexpr int runs = 15;
constexpr auto patience = std::chrono::milliseconds(5000);

// --- The estimate of the fewest bytes ---

struct grid_cell {
    uint8_t ch;
    kxharness::cell_style style;
};

struct screen_state {
    std::vector<grid_cell> cells;
    int row = 0, col = 0;
    bool cursor = true;
};

bool same_style(const kxharness::cell_style& a, const kxharness::cell_style& b)
{
    return a.fg == b.fg && a.bg == b.bg && a.bold == b.bold && a.underline == b.underline &&
           a.blink == b.blink && a.reverse == b.reverse;
}

screen_state state_of(const kxharness::session& s)
{
    screen_state st;
    for (int r = 0; r < s.rows(); ++r)
        for (int c = 0; c < s.cols(); ++c)
            st.cells.push_back({s.cell_at(r, c, kxharness::colour_mode::full).ch, s.style_at(r, c)});
    s.cursor_position(st.row, st.col);
    st.cursor = s.cursor_visible();
    return st;
}

std::size_t cup_bytes(int row, int col)
{
    return std::to_string(row + 1).size() + std::to_string(col + 1).size() + 4;  // ESC [ r ; c H
}

// A move of the cursor from (row, col) to (to_row, to_col): absolute, or along the row
// (backspaces, ESC [ n C / D).
std::size_t move_bytes(int row, int col, int to_row, int to_col)
{
    std::size_t best = cup_bytes(to_row, to_col);
    if (row == to_row && to_col != col) {
        int d = to_col - col;
        std::size_t along = 3 + std::to_string(d < 0 ? -d : d).size();
        if (d < 0 && -d <= 3)
            along = static_cast<std::size_t>(-d);
        best = std::min(best, along);
    }
    return best;
}

std::size_t colour_bytes(int colour, bool background)
{
    if (colour < 0 || colour < 8)
        return 2;                       // 39 / 3N, 49 / 4N
    if (colour < 16)
        return background ? 3 : 2;      // 10N / 9N
    return 5 + std::to_string(colour).size();  // 38;5;N
}

// One SGR that sets the style from what the terminal had (a 0 first when something must go off).
std::size_t sgr_bytes(const kxharness::cell_style& from, const kxharness::cell_style& to)
{
    bool off = (from.bold && !to.bold) || (from.underline && !to.underline) ||
               (from.blink && !to.blink) || (from.reverse && !to.reverse);
    std::size_t params = 0, n = 0;
    auto add = [&](std::size_t b) {
        params += b;
        ++n;
    };
    if (off)
        add(1);
    if (off || from.fg != to.fg)
        add(colour_bytes(to.fg, false));
    if (off || from.bg != to.bg)
        add(colour_bytes(to.bg, true));
    for (auto [was, now] : {std::pair{from.bold, to.bold}, {from.underline, to.underline},
                            {from.blink, to.blink}, {from.reverse, to.reverse}})
        if (now && (off || !was))
            add(1);
    return n == 0 ? 0 : 3 + params + (n - 1);  // ESC [ params m
}

// The fewest bytes from before to after. style is what the terminal shows in (the last
// colours an encoder as frugal would have set), unknown at first; it is left at the
// colours of the last cell written. A run of six or more blanks is erased (ECH) and
// stepped over rather than written.
std::size_t fewest_bytes(const screen_state& before, const screen_state& after, int cols,
                         std::optional<kxharness::cell_style>& style)
{
    std::size_t bytes = 0;
    int at_row = before.row, at_col = before.col;
    std::size_t n = after.cells.size();
    auto changed = [&](std::size_t i) {
        return after.cells[i].ch != before.cells[i].ch || !same_style(after.cells[i].style, before.cells[i].style);
    };
    for (std::size_t i = 0; i < n; ++i) {
        if (!changed(i))
            continue;
        const grid_cell& a = after.cells[i];
        int row = static_cast<int>(i) / cols, col = static_cast<int>(i) % cols;
        if (row != at_row || col != at_col) {
            // Rewriting a short gap of the same row can be cheaper than moving over it.
            std::size_t move = move_bytes(at_row, at_col, row, col), rewrite = move + 1;
            if (row == at_row && col > at_col && col - at_col <= 4) {
                rewrite = 0;
                for (int c = at_col; c < col; ++c)
                    rewrite += kxharness::snapshot_glyph(after.cells[static_cast<std::size_t>(row * cols + c)].ch).size();
            }
            bytes += std::min(move, rewrite);
        }
        if (!style || !same_style(*style, a.style))
            bytes += sgr_bytes(style ? *style : kxharness::cell_style{-1, -1}, a.style);
        style = a.style;
        std::size_t blanks = 0;
        while (i + blanks < n && (i + blanks) / static_cast<std::size_t>(cols) == static_cast<std::size_t>(row) &&
               changed(i + blanks) && after.cells[i + blanks].ch == ' ' &&
               same_style(after.cells[i + blanks].style, a.style))
            ++blanks;
        if (blanks >= 6) {
            bytes += 3 + std::to_string(blanks).size();  // ESC [ n X, the cursor stays
            i += blanks - 1;
            at_row = -1;  // the next change needs a move
            continue;
        }
        bytes += kxharness::snapshot_glyph(a.ch).size();
        at_row = row;
        at_col = col + 1;
    }
    if (after.cursor && (after.row != at_row || after.col != at_col))
        bytes += move_bytes(at_row, at_col, after.row, after.col);
    if (after.cursor != before.cursor)
        bytes += 6;  // ESC [ ? 25 h / l
    return bytes;
}

// --- Measuring ---

struct figure {
    std::size_t bytes = 0;
    std::vector<double> ms;
    std::size_t fewest = 0;
    bool estimated = false;  // fewest holds an estimate
    bool measured = false;

    double median() const { return kxbench::median_of(ms); }
};

// One step of a script: a key (or a typed character) and whether it is measured.
struct step {
    const char* what;  // the row of the table, or null for a step that is not measured
    key k;
    char ch = 0;
};

// A program run: a launch, then keys; for every step the bytes it wrote and when they
// were complete.
class program {
public:
    virtual ~program() = default;
    virtual kxharness::launch how() const = 0;
    // Waits for the screen after n steps (0: the first screen); false when it never came.
    virtual bool wait_step(kxharness::session& s, std::size_t n) = 0;
    // Bytes of output that belong to step n (markers left out).
    virtual std::size_t step_bytes(const kxharness::session& s, std::size_t n) const = 0;
};

std::size_t marker_bytes(long keys)
{
    return std::strlen("\033]5379;\a") + std::to_string(keys).size();
}

// KXCFG4: every key is answered by a sync marker with the keys read so far.
class kxcfg4 : public program {
public:
    kxcfg4(std::string exe, std::string drive, std::string bin, const char* effects)
        : exe_(std::move(exe)), drive_(std::move(drive)), bin_(std::move(bin)), effects_(effects) {}
    kxharness::launch how() const override
    {
        kxharness::launch l;
        l.program = exe_;
        l.args = {"C:\\KX", "C:\\KX\\KXCONFIG.SYS", "SERVER1", "NS"};
        l.env = {"KX_DRIVES=C=" + drive_ + ";D=" + bin_, "KX_PATH=D:\\",
                 effects_ ? std::string("KX_EFFECTS=") + effects_ : std::string("KX_EFFECTS")};
        return l;
    }
    bool wait_step(kxharness::session& s, std::size_t n) override
    {
        return s.wait_sync(static_cast<long>(n), patience);
    }
    std::size_t step_bytes(const kxharness::session& s, std::size_t n) const override
    {
        std::vector<kxharness::sync_marker> m = s.markers();
        std::size_t end = 0, begin = 0;
        for (const kxharness::sync_marker& k : m) {
            if (k.keys == static_cast<long>(n) && end == 0)
                end = k.bytes;
            if (n > 0 && k.keys == static_cast<long>(n) - 1)
                begin = k.bytes;  // the last marker before the key
        }
        // Markers between (a key_waiting that showed something) are left out as well.
        std::size_t between = 0;
        for (const kxharness::sync_marker& k : m)
            if (k.bytes > begin && k.bytes <= end)
                between += marker_bytes(k.keys);
        return end - begin - between;
    }

private:
    std::string exe_, drive_, bin_;
    const char* effects_;
};

// dialog: the byte count of each step comes from a first run that waits for silence.
class dialog_form : public program {
public:
    explicit dialog_form(std::vector<std::string> args) : args_(std::move(args)) {}
    kxharness::launch how() const override
    {
        kxharness::launch l;
        l.program = "/usr/bin/dialog";
        l.args = args_;
        l.sync = false;
        return l;
    }
    bool wait_step(kxharness::session& s, std::size_t n) override
    {
        if (ends_.size() <= n) {
            wait_quiet(s);
            ends_.push_back(s.bytes_received());
            return true;
        }
        std::size_t end = ends_[n];
        return s.wait_until([&] { return s.bytes_received() >= end; }, "dialog's output", patience);
    }
    std::size_t step_bytes(const kxharness::session&, std::size_t n) const override
    {
        return n == 0 ? ends_[0] : ends_[n] - ends_[n - 1];
    }

private:
    std::vector<std::string> args_;
    std::vector<std::size_t> ends_;
};

// A script on a program and its figures: one per step, the first screen, and with
// whole the start-to-exit figure. Run 0 is a warm-up (and learns dialog's byte counts).
struct job {
    program* p;
    std::vector<step> script;
    bool to_exit;
    figure* whole;
    std::vector<figure> out;
    figure first;
};

// One run of a job.
bool run_script(job& j, int run)
{
    program& p = *j.p;
    const std::vector<step>& script = j.script;
    bool to_exit = j.to_exit;
    std::vector<figure>& out = j.out;
    figure& first = j.first;
    figure* whole = j.whole;
    if (out.size() != script.size())
        out.assign(script.size(), figure{});
    {
        clock_type::time_point start = clock_type::now();
        kxharness::session s(p.how());
        if (!s.started() || !p.wait_step(s, 0))
            return false;
        double first_ms = ms_since(start);
        screen_state before = state_of(s);
        std::optional<kxharness::cell_style> style;
        if (run > 0)
            first.ms.push_back(first_ms);
        if (!first.measured) {
            first.bytes = p.step_bytes(s, 0);
            screen_state blank = before;
            for (grid_cell& c : blank.cells)
                c = {' ', kxharness::cell_style{-1, -1}};
            blank.row = blank.col = 0;
            first.fewest = fewest_bytes(blank, before, s.cols(), style);
            first.estimated = true;
            first.measured = run > 0;
        }
        for (std::size_t i = 0; i < script.size(); ++i) {
            const step& st = script[i];
            int bells = s.bells();
            clock_type::time_point t = clock_type::now();
            if (st.ch)
                s.send_text(std::string(1, st.ch));
            else if (!s.send_key(st.k))
                return false;
            bool last = to_exit && i + 1 == script.size();
            if (last ? !s.wait_exit(patience) : !p.wait_step(s, i + 1))
                return false;
            double ms = ms_since(t);
            if (last)
                break;
            screen_state after = state_of(s);
            figure& f = out[i];
            if (run > 0)
                f.ms.push_back(ms);
            if (!f.measured) {
                f.bytes = p.step_bytes(s, i + 1);
                f.fewest = fewest_bytes(before, after, s.cols(), style) +
                           static_cast<std::size_t>(s.bells() - bells);
                f.estimated = true;
                f.measured = run > 0;
            }
            before = after;
        }
        if (whole) {
            if (!to_exit && !s.send_key(key::esc))
                return false;
            if (!s.wait_exit(patience))
                return false;
            if (run > 0)
                whole->ms.push_back(ms_since(start));
            whole->bytes = s.bytes_received() - s.markers().size() * marker_bytes(0);
            // The fewest: the first screen and each screen after it, the exit not counted.
            whole->fewest = first.fewest;
            for (const figure& f : out)
                whole->fewest += f.fewest;
            whole->estimated = true;
            whole->measured = true;
        } else {
            s.signal(SIGTERM);
            s.wait_exit(patience);
        }
    }
    return true;
}

// The sum of the measured steps whose row is what (the 7 Down keys).
figure sum_of(const std::vector<step>& script, const std::vector<figure>& f, const char* what)
{
    figure total;
    for (std::size_t i = 0; i < script.size(); ++i) {
        if (!script[i].what || std::strcmp(script[i].what, what) != 0)
            continue;
        total.bytes += f[i].bytes;
        total.fewest += f[i].fewest;
        total.estimated = f[i].estimated;
        if (total.ms.empty())
            total.ms.assign(f[i].ms.size(), 0.0);
        for (std::size_t r = 0; r < f[i].ms.size() && r < total.ms.size(); ++r)
            total.ms[r] += f[i].ms[r];
        total.measured = true;
    }
    return total;
}

const figure* first_of(const std::vector<step>& script, const std::vector<figure>& f, const char* what)
{
    for (std::size_t i = 0; i < script.size(); ++i)
        if (script[i].what && std::strcmp(script[i].what, what) == 0)
            return &f[i];
    return nullptr;
}

// The table: one row per change, three programs of columns.
struct column {
    const char* name;
    std::vector<figure> rows;
};

void print_table(const std::vector<const char*>& names, const std::vector<column>& cols)
{
    std::printf("%-38s", "change");
    for (const column& c : cols)
        std::printf(" | %-27s", c.name);
    std::printf("\n%-38s", "");
    for (std::size_t i = 0; i < cols.size(); ++i)
        std::printf(" | %7s %7s %10s ", "bytes", "fewest", "ms");
    std::printf("\n");
    for (std::size_t r = 0; r < names.size(); ++r) {
        std::printf("%-38s", names[r]);
        for (const column& c : cols) {
            const figure& f = c.rows[r];
            if (!f.measured)
                std::printf(" | %7s %7s %10s ", "-", "-", "-");
            else if (!f.estimated)
                std::printf(" | %7zu %7s %10.3f ", f.bytes, "-", f.median());
            else
                std::printf(" | %7zu %7zu %10.3f ", f.bytes, f.fewest, f.median());
        }
        std::printf("\n");
    }
}

}  // namespace

int main()
{
    std::string kxcfg4_exe = KX_KXCFG4;
    if (access(kxcfg4_exe.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "kxbench_screens: %s is not built\n", kxcfg4_exe.c_str());
        return 1;
    }
    bool have_dialog = access("/usr/bin/dialog", X_OK) == 0;

    // A drive for KXCONFIG.SYS, and /bin/true as the programs KXCFG4 starts when it ends.
    char dir_template[] = "/tmp/kxbench-XXXXXX";
    const char* dir = mkdtemp(dir_template);
    if (!dir)
        return 1;
    std::string drive = std::string(dir) + "/c", bin = std::string(dir) + "/d";
    std::filesystem::create_directories(drive + "/KX");
    std::filesystem::create_directories(bin);
    for (const char* name : {"KXCFG1.EXE", "KXCFG3.EXE"})
        std::filesystem::copy_file("/bin/true", bin + "/" + name);

    const char* move = "one field move (Down)";
    const char* downs = "7 Down keys through the fields";
    const char* typed = "one typed character";
    const char* pick = "pick-list move (End)";
    const char* nothing = "letter selecting nothing (bell)";
    // KXCFG4: through the eight fields, back to the NOTE list, a move in it, a letter
    // there, then MAIL and a letter typed into it.
    std::vector<step> kx_script;
    for (int i = 0; i < 7; ++i)
        kx_script.push_back({downs, key::down});
    for (int i = 0; i < 6; ++i)
        kx_script.push_back({nullptr, key::up});
    kx_script.push_back({pick, key::end});
    kx_script.push_back({nothing, key::ret, 'q'});
    kx_script.push_back({nullptr, key::up});
    kx_script.push_back({typed, key::ret, 'y'});
    std::vector<step> kx_save = {{nullptr, key::ctrl_j}, {nullptr, key::ret}};

    std::vector<std::string> form = {
        "--title", "Terminate and Stay Resident Parameters", "--form", "DADU, DUZO and DIDI",
        "25", "80", "17",
        "Install Intercom Program on Bootup           :", "1", "1", "NO", "1", "48", "4", "3",
        "Notification to Give When Message Received   :", "2", "1", "BEEP ONLY", "2", "48", "18", "17",
        "ALT KEY sequence for automatic access to DADU:", "3", "1", "1", "3", "48", "3", "2",
        "Install Printer Control Program on Bootup    :", "5", "1", "NO", "5", "48", "4", "3",
        "Number of Print Servers to Search for in DUZO:", "6", "1", "1", "6", "48", "3", "2",
        "ALT KEY sequence for automatic access to DUZO:", "7", "1", "2", "7", "48", "3", "2",
        "Install Queue Control Program on Bootup      :", "9", "1", "NO", "9", "48", "4", "3",
        "ALT KEY sequence for automatic access to DIDI:", "10", "1", "3", "10", "48", "3", "2",
    };
    std::vector<step> dialog_script;
    for (int i = 0; i < 7; ++i)
        dialog_script.push_back({downs, key::down});
    dialog_script.push_back({typed, key::ret, 'y'});
    std::vector<step> dialog_save = {{nullptr, key::ret}};

    const std::vector<const char*> names = {"first complete screen", move, downs, typed, pick,
                                            "save cycle (start, Ctrl-J, key, exit)", nothing};
    // The rows of a column from the figures of its two jobs.
    std::vector<column> cols = {{"KXCFG4, effects default", std::vector<figure>(names.size())},
                                {"KXCFG4, KX_EFFECTS=off", std::vector<figure>(names.size())},
                                {"dialog --form", std::vector<figure>(names.size())}};
    kxcfg4 kx_default(kxcfg4_exe, drive, bin, nullptr), kx_off(kxcfg4_exe, drive, bin, "off");
    dialog_form dialog_keys(form), dialog_saver(form);
    std::vector<job> jobs = {
        {&kx_default, kx_script, false, nullptr, {}, {}},
        {&kx_off, kx_script, false, nullptr, {}, {}},
        {&kx_default, kx_save, true, &cols[0].rows[5], {}, {}},
        {&kx_off, kx_save, true, &cols[1].rows[5], {}, {}},
    };
    if (have_dialog) {
        jobs.push_back({&dialog_keys, dialog_script, false, nullptr, {}, {}});
        jobs.push_back({&dialog_saver, dialog_save, true, &cols[2].rows[5], {}, {}});
    }
    // Round by round, each program in turn, so that a busy moment of the machine falls on
    // all of them alike; every run starts without KXCONFIG.SYS.
    bool ok = true;
    for (int run = 0; run <= runs && ok; ++run)
        for (job& j : jobs) {
            ok = ok && run_script(j, run);
            std::filesystem::remove(drive + "/KX/KXCONFIG.SYS");
        }
    if (ok) {
        for (int c = 0; c < 2; ++c) {
            const job& j = jobs[static_cast<std::size_t>(c)];
            cols[static_cast<std::size_t>(c)].rows[0] = j.first;
            cols[static_cast<std::size_t>(c)].rows[1] = *first_of(j.script, j.out, downs);
            cols[static_cast<std::size_t>(c)].rows[2] = sum_of(j.script, j.out, downs);
            cols[static_cast<std::size_t>(c)].rows[3] = *first_of(j.script, j.out, typed);
            cols[static_cast<std::size_t>(c)].rows[4] = *first_of(j.script, j.out, pick);
            cols[static_cast<std::size_t>(c)].rows[6] = *first_of(j.script, j.out, nothing);
        }
        if (have_dialog) {
            const job& j = jobs[4];
            cols[2].rows[0] = j.first;
            cols[2].rows[1] = *first_of(j.script, j.out, downs);
            cols[2].rows[2] = sum_of(j.script, j.out, downs);
            cols[2].rows[3] = *first_of(j.script, j.out, typed);
        } else {
            cols.pop_back();
        }
    }
    std::filesystem::remove_all(dir);
    if (!ok) {
        std::fprintf(stderr, "kxbench_screens: a program did not run through its keys\n");
        return 1;
    }
    std::printf("Screens on an 80x25 pseudo-terminal (xterm-256color): bytes written, the fewest\n"
                "bytes the change could take (estimated), median wall time of %d runs\n", runs);
    print_table(names, cols);
    if (!have_dialog)
        std::printf("(dialog is not installed: scripts/setup bench installs it)\n");
    return 0;
}
