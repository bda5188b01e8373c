#include <algorithm>
#include <cstdint>

#include "platform/mouse.h"
#include "screen/keyboard.h"
#include "screen/output.h"
#include "screen/video.h"
#include "screen/kit_state.h"
#include "screen/video_private.h"
#include "screen/window.h"
#include "screen/window_private.h"

namespace screen {

namespace {

constexpr const char* move_text = " Use Arrows to Move Window -- Press End to Change Size -- Return to Quit";
constexpr const char* size_text = " Use Arrows to Change Size -- Press End to Move Window -- Return to Quit";

struct rect {
    int top, left, bottom, right;
};

// The single-line outline straight on the screen, or the composite's cells back.
void outline(const rect& r, uint8_t attr, bool draw)
{
    const uint8_t* set = border_chars[1];
    auto cell = [&](int row, int col, uint8_t ch) {
        if (row < 0 || row >= screen_rows || col < 0 || col >= screen_cols)
            return;
        // Erasing needs no saved cells: the outline goes to the screen but not into the composite,
        // so the composite still holds what belongs here.
        if (!draw) {
            window_put_cells(row, col, 1);
            return;
        }
        uint8_t c[2] = {ch, attr};
        video_write_run(row, col, c, 1);
    };
    for (int col = r.left + 1; col < r.right; ++col) {
        cell(r.top, col, set[1]);
        cell(r.bottom, col, set[1]);
    }
    for (int row = r.top + 1; row < r.bottom; ++row) {
        cell(row, r.left, set[0]);
        cell(row, r.right, set[0]);
    }
    cell(r.top, r.left, set[2]);
    cell(r.top, r.right, set[3]);
    cell(r.bottom, r.left, set[4]);
    cell(r.bottom, r.right, set[5]);
}

// One arrow key applied to the rectangle; false when it would leave the limits.
bool step(rect& r, int key, bool size_mode, const window_record& w)
{
    int b = window_border_width(w);
    // The step is tried on a copy, so a refused key leaves r unchanged.
    rect n = r;
    if (!size_mode) {
        int dr = key == key_up ? -1 : key == key_down ? 1 : 0;
        int dc = key == key_left ? -1 : key == key_right ? 1 : 0;
        n = {r.top + dr, r.left + dc, r.bottom + dr, r.right + dc};
        if (n.top < 0 || n.left < 0 || n.bottom >= screen_rows || n.right >= screen_cols)
            return false;
    } else if (key == key_up) {
        // One inner row must remain: with a border, top 5 and bottom 7, Up gives 6 - 5 + 1 - 2 = 0
        // and is refused.
        if (--n.bottom - n.top + 1 - 2 * b < 1)
            return false;
    } else if (key == key_left) {
        if (--n.right - n.left + 1 - 2 * b < 1)
            return false;
    } else if (key == key_down) {
        // The inside may not outgrow the buffer: with 10 buffer rows, a border, top 2 and bottom
        // 13, Down gives 11 and is refused.
        if (++n.bottom >= screen_rows || n.bottom - n.top + 1 - 2 * b > w.buffer_rows)
            return false;
    } else if (key == key_right) {
        if (++n.right >= screen_cols || n.right - n.left + 1 - 2 * b > w.buffer_cols)
            return false;
    }
    r = n;
    return true;
}

}  // namespace

int window_drag(int w)
{
    if (!window_is_shown(w))
        return -1;
    const window_record& win = windows[w];
    if (win.flags & wf_fixed)
        return -2;
    int status = window_open_flags(24, 0, 24, 78, nullptr, wf_shown, 0, 0);
    if (status < 0)
        return -3;
    bool saved_overlap = overlap_test;
    overlap_test = true;
    keyboard_drag_running = true;

    rect r = {win.top, win.left, win.bottom, win.right};
    auto attr = static_cast<uint8_t>(win.border_attr);
    bool size_mode = false;
    outline(r, attr, true);
    print_at(0, 3, move_text);
    // A drag by the title: the mouse's moves are the arrows, its release is Return.
    bool by_mouse = kit.keys.mouse_drag;
    platform::mouse_event at = key_mouse_last();
    int steps[2] = {0, 0};  // rows, columns the mouse moved that the arrows still owe
    for (;;) {
        int key = 0;
        if (steps[0] != 0) {
            key = steps[0] < 0 ? key_up : key_down;
            steps[0] += steps[0] < 0 ? 1 : -1;
        } else if (steps[1] != 0) {
            key = steps[1] < 0 ? key_left : key_right;
            steps[1] += steps[1] < 0 ? 1 : -1;
        } else {
            key = by_mouse ? key_get_mouse() : key_get();
        }
        if (key == key_mouse) {
            platform::mouse_event e = key_mouse_last();
            if (e.action == platform::mouse_action::release)
                break;
            if (e.action == platform::mouse_action::drag) {
                steps[0] = e.row - at.row;
                steps[1] = e.col - at.col;
                at = e;
            }
            continue;
        }
        if (key == key_return || key == key_esc || key == keyboard_move_key)
            break;
        if (key == key_end) {
            size_mode = !size_mode;
            print_at(0, 3, size_mode ? size_text : move_text);
            continue;
        }
        if (key != key_up && key != key_down && key != key_left && key != key_right)
            continue;
        rect old = r;
        if (!step(r, key, size_mode, win))
            continue;
        outline(old, attr, false);
        outline(r, attr, true);
    }
    outline(r, attr, false);
    window_close(status);
    keyboard_drag_running = false;
    overlap_test = saved_overlap;
    window_move(w, r.top, r.left, r.bottom, r.right);
    return 0;
}

}  // namespace screen
