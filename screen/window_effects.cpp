#include "screen/window_effects.h"

#include "platform/console.h"
#include "screen/kit_state.h"
#include "screen/video.h"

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
    if ((r.flags & wf_effect) != wf_explode) {
        window_put_rect(w);
        return;
    }
    int t = r.top, l = r.left, b = r.bottom, rt = r.right;
    if (b > t && rt > l) {
        effect_rings e = window_effect_rings(b - t + 1, rt - l + 1, true);
        for (int k = e.rings; k >= 1; --k) {
            put_ring(t + k, l + 2 * k, b - k, rt - 2 * k);
            platform::console_pause(e.pause);
        }
    }
    put_ring(t, l, b, rt);
}

void window_effect_close(const window_record& r)
{
    int t = r.top, l = r.left, b = r.bottom, rt = r.right;
    if ((r.flags & wf_effect) != wf_explode) {
        for (int row = b; row >= t; --row)
            window_put_cells(row, l, rt - l + 1);
        return;
    }
    effect_rings e = window_effect_rings(b - t + 1, rt - l + 1, false);
    put_ring(t, l, b, rt);
    for (int k = 1; k <= e.rings; ++k) {
        platform::console_pause(e.pause);
        put_ring(t + k, l + 2 * k, b - k, rt - 2 * k);
    }
}

}  // namespace screen
