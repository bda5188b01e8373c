// Hand-overs and first screens in a pseudo-terminal at 80x25, beside their peers, in one
// run with the programs taking turns round by round:
//
// - a hand-over, from the key that starts it to the next program's complete screen:
//   KXCFG1's menu to KXCFG4 (through KXCFG3) and back, beside a dialog --menu handing over
//   to a dialog --form through sh, and beside the floor, a small static program that
//   execs itself and writes KXCFG4's first-screen bytes;
// - the first complete screen: the suite's menu (the launcher, then KXCFG1) beside
//   dialog --menu with the same items, and KXCFG4's form beside dialog --form.
//
// The suite marks a complete screen itself (KX_TEST_SYNC=1); dialog and the floor are run
// once until their output stops, and that byte count is then what the timed runs wait for.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "bench/session_timing.h"
#include "tests/harness/term_keys.h"
#include "tests/harness/term_session.h"

namespace {

using kxbench::clock_type;
using kxbench::ms_since;
using kxbench::wait_quiet;
using kxharness::key;

constexpr int rounds = 21;
constexpr auto patience = std::chrono::milliseconds(5000);

struct figure {
    std::vector<double> ms;
    double median() const { return kxbench::median_of(ms); }
};

// A marker from a program that has read no key yet: a program that just started has
// shown its first complete screen.
bool fresh_screen(const kxharness::session& s, std::size_t seen, const char* text)
{
    std::vector<kxharness::sync_marker> m = s.markers();
    for (std::size_t i = seen; i < m.size(); ++i)
        if (m[i].keys == 0)
            return s.screen_text().find(text) != std::string::npos;
    return false;
}

struct places {
    std::string drive, programs, launcher, kxcfg4, floor, floor_screen;
};

constexpr const char* menu_text = "Quit -- Exit to DOS";
constexpr const char* tsr_text = "Terminate and Stay Resident Parameters";

// The suite from the launcher: its first menu, then T and the hop to KXCFG4 and back.
// The warm-up (record set) keeps KXCFG4's first-screen bytes for the floor.
bool suite_round(const places& p, bool record, figure& first, figure& to_kxcfg4, figure& back)
{
    kxharness::launch how;
    how.program = p.launcher;
    how.args = {"--drive", "C=" + p.drive, "--drive", "D=" + p.programs, "C:\\KX", "C:\\KX\\KXCONFIG.SYS", "YES"};
    // Esc leaves KXCFG4 at once: the wait that tells it from a key's sequence is not a hop's.
    how.env = {"KX_DRIVES", "KX_PATH=D:\\", "KX_EFFECTS", "ESCDELAY=0"};
    clock_type::time_point start = clock_type::now();
    kxharness::session s(how);
    if (!s.started() || !s.wait_until([&] { return fresh_screen(s, 0, menu_text); }, "the menu", patience))
        return false;
    double first_ms = ms_since(start);
    std::size_t seen = s.markers_seen();
    s.send_text("t");
    if (!s.wait_new_sync(seen, patience))
        return false;
    seen = s.markers_seen();
    std::size_t begin = s.bytes_received();
    clock_type::time_point t = clock_type::now();
    s.send_text("\r");
    if (!s.wait_until([&] { return fresh_screen(s, seen, tsr_text); }, "KXCFG4's form", patience))
        return false;
    double hop_ms = ms_since(t);
    if (record) {
        std::vector<kxharness::sync_marker> m = s.markers();
        std::string out = s.output();
        std::ofstream(p.floor_screen, std::ios::binary) << out.substr(begin, m.back().bytes - begin);
    }
    seen = s.markers_seen();
    t = clock_type::now();
    if (!s.send_key(key::esc) ||
        !s.wait_until([&] { return fresh_screen(s, seen, menu_text); }, "the menu again", patience))
        return false;
    double back_ms = ms_since(t);
    s.send_text("q");
    s.send_text("\r");
    if (!s.wait_exit(patience))
        return false;
    if (!record) {
        first.ms.push_back(first_ms);
        to_kxcfg4.ms.push_back(hop_ms);
        back.ms.push_back(back_ms);
    }
    return true;
}

// A program without markers: its first screen, then (with a next key) the screen after
// it, each timed to the byte count its warm-up ended at.
struct unmarked {
    kxharness::launch how;
    std::string next;              // bytes of the key that hands over; empty: none
    std::vector<std::size_t> ends; // learned in the warm-up
};

bool unmarked_round(unmarked& u, figure* first, figure* after)
{
    bool learning = u.ends.empty();
    clock_type::time_point start = clock_type::now();
    kxharness::session s(u.how);
    if (!s.started())
        return false;
    auto reach = [&](std::size_t n) {
        if (learning) {
            wait_quiet(s);
            u.ends.push_back(s.bytes_received());
            return true;
        }
        std::size_t end = u.ends[n];
        return s.wait_until([&] { return s.bytes_received() >= end; }, "the output", patience);
    };
    if (!reach(0))
        return false;
    double first_ms = ms_since(start);
    double after_ms = 0;
    if (!u.next.empty()) {
        clock_type::time_point t = clock_type::now();
        s.send_bytes(u.next);
        if (!reach(1))
            return false;
        after_ms = ms_since(t);
    }
    s.signal(SIGTERM);
    s.wait_exit(patience);
    if (!learning) {
        if (first)
            first->ms.push_back(first_ms);
        if (after)
            after->ms.push_back(after_ms);
    }
    return true;
}

// KXCFG4 alone, to its first complete screen.
bool kxcfg4_round(const places& p, bool warm_up, figure& first)
{
    kxharness::launch how;
    how.program = p.kxcfg4;
    how.args = {"C:\\KX", "C:\\KX\\KXCONFIG.SYS", "SERVER1", "NS"};
    how.env = {"KX_DRIVES=C=" + p.drive + ";D=" + p.programs, "KX_PATH=D:\\", "KX_EFFECTS"};
    clock_type::time_point start = clock_type::now();
    kxharness::session s(how);
    if (!s.started() || !s.wait_sync(0, patience))
        return false;
    double ms = ms_since(start);
    s.signal(SIGTERM);
    s.wait_exit(patience);
    if (!warm_up)
        first.ms.push_back(ms);
    return true;
}

std::string quoted(const std::vector<std::string>& args)
{
    std::string out;
    for (const std::string& a : args) {
        out += " '";
        out += a;
        out += "'";
    }
    return out;
}

void row(const char* what, const figure& f, const figure* peer, const char* peer_name, const figure* floor)
{
    std::printf("%-44s %8.3f", what, f.median());
    if (peer)
        std::printf("   %5.2f x %s", f.median() / peer->median(), peer_name);
    if (floor)
        std::printf("   %5.2f x the floor", f.median() / floor->median());
    std::printf("\n");
}

}  // namespace

int main()
{
    places p;
    p.launcher = KX_KXCONFIG;
    p.kxcfg4 = KX_KXCFG4;
    p.floor = KX_FLOOR;
    if (access("/usr/bin/dialog", X_OK) != 0) {
        std::fprintf(stderr, "kxbench_hops: dialog is not installed (scripts/setup bench installs it)\n");
        return 1;
    }
    char dir_template[] = "/tmp/kxbench-XXXXXX";
    const char* dir = mkdtemp(dir_template);
    if (!dir)
        return 1;
    p.drive = std::string(dir) + "/c";
    p.programs = std::string(dir) + "/d";
    p.floor_screen = std::string(dir) + "/screen";
    std::filesystem::create_directories(p.drive + "/KX");
    std::filesystem::create_directories(p.programs);
    std::ofstream(p.drive + "/KX/KXCONFIG.SYS", std::ios::binary) << " /CONFIG:NS\r\n /NAME:SERVER1\r\n /SYS:C:\\KX\r\n";
    for (auto [built, name] : {std::pair{KX_KXCFG1, "KXCFG1.EXE"}, {KX_KXCFG1_OVL, "KXCFG1.OVL"},
                               {KX_KXCFG2, "KXCFG2.EXE"}, {KX_KXCFG3, "KXCFG3.EXE"}, {KX_KXCFG4, "KXCFG4.EXE"}})
        std::filesystem::copy_file(built, p.programs + "/" + name);

    const std::vector<std::string> menu = {
        "--title", "Network Configuration", "--menu", "", "15", "35", "7",
        "O", "Overall Network Configuration", "S", "Share Resources", "U", "Use Resources",
        "R", "Registration Configuration", "C", "Change Configuration Password",
        "T", "TSR Program Configurations", "Q", "Quit -- Exit to DOS",
    };
    const std::vector<std::string> form = {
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
    auto unmarked_launch = [](std::string program, std::vector<std::string> args) {
        kxharness::launch how;
        how.program = std::move(program);
        how.args = std::move(args);
        how.sync = false;
        return how;
    };
    unmarked dialog_menu{unmarked_launch("/usr/bin/dialog", menu), "", {}};
    unmarked dialog_form{unmarked_launch("/usr/bin/dialog", form), "", {}};
    // The script tail: the first dialog's choice goes to /dev/null, as a script keeps it.
    unmarked dialog_pair{unmarked_launch("/bin/sh", {"-c", "/usr/bin/dialog" + quoted(menu) +
                                                               " 2>/dev/null; exec /usr/bin/dialog" + quoted(form)}),
                         "\r", {}};

    figure suite_first, hop_to, hop_back, kxcfg4_first, menu_first, form_first, pair_hop, floor_hop;
    bool ok = suite_round(p, true, suite_first, hop_to, hop_back);
    unmarked floor{unmarked_launch(p.floor, {p.floor_screen}), "\r", {}};
    for (int r = 0; r <= rounds && ok; ++r) {
        bool warm_up = r == 0;
        ok = (warm_up || suite_round(p, false, suite_first, hop_to, hop_back)) && kxcfg4_round(p, warm_up, kxcfg4_first) &&
             unmarked_round(dialog_menu, &menu_first, nullptr) && unmarked_round(dialog_form, &form_first, nullptr) &&
             unmarked_round(dialog_pair, nullptr, &pair_hop) && unmarked_round(floor, nullptr, &floor_hop);
    }
    std::filesystem::remove_all(dir);
    if (!ok) {
        std::fprintf(stderr, "kxbench_hops: a program did not come to its screen\n");
        return 1;
    }
    std::printf("Hand-overs and first screens on an 80x25 pseudo-terminal (xterm-256color), effects\n"
                "at their default: median wall ms of %d rounds\n", rounds);
    std::printf("%-44s %8s\n", "", "ms");
    row("hand-over KXCFG1 to KXCFG4 (Enter on T)", hop_to, &pair_hop, "dialog to dialog", &floor_hop);
    row("hand-over KXCFG4 to KXCFG1 (Esc, ESCDELAY=0)", hop_back, &pair_hop, "dialog to dialog", &floor_hop);
    row("dialog --menu to dialog --form through sh", pair_hop, nullptr, nullptr, &floor_hop);
    row("floor: a static exec writing KXCFG4's screen", floor_hop, nullptr, nullptr, nullptr);
    row("first screen: kxconfig to KXCFG1's menu", suite_first, &menu_first, "dialog --menu", nullptr);
    row("first screen: dialog --menu", menu_first, nullptr, nullptr, nullptr);
    row("first screen: KXCFG4's form", kxcfg4_first, &form_first, "dialog --form", nullptr);
    row("first screen: dialog --form", form_first, nullptr, nullptr, nullptr);
    return 0;
}
