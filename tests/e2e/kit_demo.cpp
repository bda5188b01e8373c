// kxkitdemo: the screen kit on the real terminal backend, for the end-to-end tests.
//
// Draws a fixed scene (a background line written with no window open, framed windows in
// two palettes, a single-line box, a key line) and then prints the code of every key it
// reads as "key XXXX" until the exit key (default 'q'), when it ends with exit code 0.
//
//   kxkitdemo [--exit HEX]
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/terminal_console.h"
#include "screen/keyboard.h"
#include "screen/output.h"
#include "screen/video.h"
#include "screen/kit_state.h"
#include "screen/window.h"

namespace {

constexpr int framed = screen::wf_border | screen::wf_shown;
constexpr int single_frame = 0x0020;  // border style 1

// The scene every test compares; the key line window is returned.
int demo_scene()
{
    using namespace screen;
    print_at(0, 0, "VELMORA screen kit demo \x10 background line");
    print_at_attr(1, 0, "bright yellow", 0x0E);
    print_at_attr(1, 16, "white on red", 0x4F);
    print_at_attr(1, 31, "blinking cyan", 0x8B);

    int a = window_open_ex(3, 2, 11, 37, "Palette 1", framed, 0, 0, 1, ' ');
    window_print_at(a, 0, 1, "Text in palette 1", -1);
    window_print_at(a, 2, 1, "Active field", palettes[1].active);
    window_print_at(a, 3, 1, "Inactive field", palettes[1].inactive);
    window_print_at(a, 5, 1, "Glyphs \x01\x02\x03\x04 \x10\x11 \x81\x84\x94\x9C \xB0\xB1\xB2\xDB", -1);

    int b = window_open_ex(7, 30, 17, 75, "Palette 3", framed | single_frame, 0, 0, 3, ' ');
    window_print_at(b, 0, 1, "Bright colours on blue and black", -1);
    window_print_at(b, 2, 1, "Active", palettes[3].active);
    window_print_at(b, 2, 10, "Inactive", palettes[3].inactive);
    window_print_at(b, 3, 1, "Blinking yellow", 0x8E);
    draw_box(5, 2, 8, 30, 1, -1);
    window_print_at(b, 6, 4, "single-line box", -1);

    int keys = window_open_ex(21, 0, 23, 79, "Keys", framed, 0, 0, 0, ' ');
    window_print_at(keys, 0, 1, "press a key", -1);
    return keys;
}

}  // namespace

int main(int argc, char** argv)
{
    int exit_key = 'q';
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--exit") == 0 && i + 1 < argc) {
            exit_key = static_cast<int>(std::strtol(argv[++i], nullptr, 16));
        } else {
            std::fprintf(stderr, "usage: kxkitdemo [--exit HEX]\n");
            return 2;
        }
    }
    if (platform::terminal_start() != 0) {
        std::fprintf(stderr, "kxkitdemo: no usable terminal\n");
        return 2;
    }
    screen::screen_init(0);
    screen::key_set_move_key(0);
    int keys = demo_scene();
    for (;;) {
        int k = screen::key_get();
        if (k == exit_key)
            break;
        char line[16];
        std::snprintf(line, sizeof line, "key %04X   ", static_cast<unsigned>(k));
        screen::window_print_at(keys, 0, 1, line, -1);
    }
    return 0;
}
