#include "screen/window_effects.h"

#include "platform/console.h"
#include "screen/kit_state.h"
#include "screen/video.h"
#include "screen/window_private.h"

namespace screen {

namespace {

void put_column(int col, int top, int bottom)
{
    for (int row = top; row <= bottom; ++row)
        window_put_cells(row, col, 1);
}

// The outline of a ring and the two columns just inside its left and right edges.
void put_ring(int top, int left, int bottom, int right)
{
    if (top > bottom || left > right)
        return;
    window_put_cells(top, left, right - left + 1);
    if (bottom != top)
        window_put_cells(bottom, left, right - left + 1);
    for (int col : {left, right, left + 1, right - 1})
        if (col >= left && col <= right)
            put_column(col, top + 1, bottom - 1);
}

// Rings k = from..to (step +1 or -1) of the rectangle, pausing after each but the last
// when after is set, before each but the first otherwise. Once a pause is refused (a
// key is waiting, effects are off) the rest goes into screen memory without pauses, to
// be shown as one frame.
void put_rings(int t, int l, int b, int rt, int from, int to, long pause, bool after)
{
    int step = from <= to ? 1 : -1;
    bool pacing = true;
    for (int k = from;; k += step) {
        if (!after && k != from && pacing)
            pacing = platform::console_pause(pause);
        put_ring(t + k, l + 2 * k, b - k, rt - 2 * k);
        if (after && pacing)
            pacing = platform::console_pause(pause);
        if (k == to)
            break;
    }
}

void implode(int t, int l, int b, int rt)
{
    effect_rings e = window_effect_rings(b - t + 1, rt - l + 1, false);
    put_rings(t, l, b, rt, 0, e.rings, e.pause, false);
}

}  // namespace

effect_rings window_effect_rings(int height, int width, bool opening)
{
    int m = width / 2 < height ? width / 2 : height;
    int n = m / 2;
    long pause = 2000 - 200L * n;
    if (opening && n < 2)
        n = width >= height ? height : width;
    return {n, pause};
}

void window_effect_open(int w)
{
    const window_record& r = windows[w];
    held_hide& h = kit.held;
    bool again = h.window == w && h.top == r.top && h.left == r.left && h.bottom == r.bottom &&
                 h.right == r.right;
    if (again && platform::console_effect_pace() != platform::effect_pace::paced) {
        h = {};
        window_put_rect(w);
        return;
    }
    window_effect_settle();
    if ((r.flags & wf_effect) != wf_explode) {
        window_put_rect(w);
        return;
    }
    int t = r.top, l = r.left, b = r.bottom, rt = r.right;
    if (b > t && rt > l) {
        effect_rings e = window_effect_rings(b - t + 1, rt - l + 1, true);
        put_rings(t, l, b, rt, e.rings, 1, e.pause, true);
    }
    put_ring(t, l, b, rt);
}

void window_effect_close(const window_record& r)
{
    window_effect_settle();
    int t = r.top, l = r.left, b = r.bottom, rt = r.right;
    if ((r.flags & wf_effect) != wf_explode) {
        for (int row = b; row >= t; --row)
            window_put_cells(row, l, rt - l + 1);
        return;
    }
    implode(t, l, b, rt);
}

void window_effect_hide(int w)
{
    const window_record& r = windows[w];
    if ((r.flags & wf_effect) != wf_explode) {
        window_effect_close(r);
        return;
    }
    window_effect_settle();
    kit.held = {w, r.top, r.left, r.bottom, r.right};
    platform::console_set_before_show(window_effect_settle);
}

void window_effect_settle()
{
    held_hide h = kit.held;
    if (h.window == 0)
        return;
    kit.held = {};
    implode(h.top, h.left, h.bottom, h.right);
}

}  // namespace screen
