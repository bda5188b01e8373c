// Bytes the terminal backend writes for each kind of update, measured in a pty.
//
// Started without arguments (or with --verbose, which also shows the bytes) it runs itself with --scene behind the harness, once per
// terminal dialect, and prints the figures. With --scene it is the program measured: a
// screen of framed windows, then one update per key:
//   c  one cell changes          r  the unchanged screen is written again
//   o  a window opens over others  x  it closes          q  the end
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/terminal_console.h"
#include "screen/keyboard.h"
#include "screen/output.h"
#include "screen/video.h"
#include "screen/kit_state.h"
#include "screen/window.h"
#include "screen/window_private.h"
#include "tests/harness/term_keys.h"
#include "tests/harness/term_session.h"

namespace {

constexpr int framed = screen::wf_border | screen::wf_shown;

// Twelve framed windows over the whole screen, three rows of four, each full of text.
int scene_draw()
{
    int top_window = 0;
    for (int i = 0; i < 12; ++i) {
        int top = (i / 4) * 8, left = (i % 4) * 20;
        char title[16];
        std::snprintf(title, sizeof title, "Window %d", i + 1);
        int w = screen::window_open_ex(top, left, top + 8, left + 19, title, framed, 0, 0, i % 10, ' ');
        for (int r = 0; r < 7; ++r)
            screen::window_print_at(w, r, 0, "text in a window ", -1);
        top_window = w;
    }
    return top_window;
}

// The measured program.
int scene_main()
{
    if (platform::terminal_start() != 0)
        return 2;
    screen::screen_init(0);
    screen::key_set_move_key(0);
    int top = scene_draw();
    int over = -1;
    char cell[2] = {'A', 0};
    for (;;) {
        int k = screen::key_get();
        if (k == 'q')
            break;
        if (k == 'c') {
            cell[0] = cell[0] == 'A' ? 'B' : 'A';
            screen::window_print_at(top, 3, 5, cell, -1);
        } else if (k == 'r') {
            screen::window_recompose();
            for (int r = 0; r < screen::screen_rows; ++r)
                screen::window_put_cells(r, 0, screen::screen_cols);
        } else if (k == 'o' && over < 0) {
            over = screen::window_open_ex(6, 20, 18, 59, "Over the others", framed, 0, 0, 3, ' ');
            screen::window_print_at(over, 1, 2, "A window opened over eight others", -1);
        } else if (k == 'x' && over > 0) {
            screen::window_close(over);
            over = -1;
        }
    }
    return 0;
}

struct step {
    char key;
    const char* what;
};

const step steps[] = {
    {'c', "one changed cell"},
    {'r', "redraw of an unchanged screen"},
    {'o', "open one window over others"},
    {'x', "close it again"},
};

bool verbose = false;


// Output bytes between two markers, the markers themselves left out.
std::size_t bytes_between(const kxharness::sync_marker& before, const kxharness::sync_marker& after)
{
    std::size_t marker = std::strlen("\033]5379;\a") + std::to_string(after.keys).size();
    return after.bytes - before.bytes - marker;
}

// Runs the scene on one dialect and prints its figures; false when it failed.
bool measure(const std::string& self, kxharness::dialect term, bool no_color, const char* label)
{
    kxharness::launch how;
    how.program = self;
    how.args = {"--scene"};
    how.term = term;
    how.no_color = no_color;
    kxharness::session s(how);
    if (!s.started() || !s.wait_sync(0))
        return false;
    std::vector<kxharness::sync_marker> m = s.markers();
    std::size_t marker0 = std::strlen("\033]5379;0\a");
    std::printf("%s\n", label);
    std::printf("  %-52s %7zu\n", "first full frame, 12 framed windows (with set-up)",
                m.back().bytes - marker0);
    long keys = 0;
    for (const step& st : steps) {
        kxharness::sync_marker before = s.markers().back();
        s.send_text(std::string(1, st.key));
        if (!s.wait_sync(++keys))
            return false;
        std::printf("  %-52s %7zu\n", st.what, bytes_between(before, s.markers().back()));
        if (verbose)
            std::printf("    %s\n", kxharness::visible_bytes(s.output().substr(before.bytes, bytes_between(before, s.markers().back()))).c_str());
    }
    s.send_text("q");
    return s.wait_exit() && s.exit_code() == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--scene") == 0)
        return scene_main();
    verbose = argc > 1 && std::strcmp(argv[1], "--verbose") == 0;
    char self[4096];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return 1;
    self[n] = 0;
    std::printf("Bytes written to the terminal per update (sync markers excluded)\n");
    bool ok = measure(self, kxharness::dialect::xterm_256color, false, "TERM=xterm-256color (16 colours)") &&
              measure(self, kxharness::dialect::linux_console, false, "TERM=linux (8 colours)") &&
              measure(self, kxharness::dialect::xterm_256color, true, "TERM=xterm-256color NO_COLOR=1 (mono)");
    if (!ok)
        std::fprintf(stderr, "kxbench_terminal: the scene did not run through\n");
    return ok ? 0 : 1;
}
