// How long window_recompose takes over ten framed windows, on the headless console.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "platform/console.h"
#include "platform/headless_console.h"
#include "screen/keyboard.h"
#include "screen/output.h"
#include "screen/video.h"
#include "screen/kit_state.h"
#include "screen/window.h"
#include "screen/window_private.h"

namespace {

constexpr int framed = screen::wf_border | screen::wf_shown;

// A fresh kit with ten windows open, each of size rows x cols, staggered down the screen.
void open_ten_windows(int rows, int cols)
{
    platform::console_reset();
    platform::headless_start(0x20, 0);
    screen::screen_kit_reset();
    screen::screen_init(0);
    screen::key_set_move_key(0);
    for (int i = 0; i < 10; ++i) {
        int top = (25 - rows) * i / 9;
        int left = (80 - cols) * i / 9;
        char title[16];
        std::snprintf(title, sizeof title, "Window %d", i + 1);
        int w = screen::window_open_ex(top, left, top + rows - 1, left + cols - 1, title, framed,
                                       0, 0, i, ' ');
        screen::window_print_at(w, 0, 1, "Some text in the window", -1);
    }
}

// Times window_recompose over ten windows of rows x cols.
void recompose(benchmark::State& state, int rows, int cols)
{
    open_ten_windows(rows, cols);
    for (auto _ : state) {
        screen::window_recompose();
        benchmark::DoNotOptimize(screen::composite_image);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 10);
    state.SetLabel(std::to_string(rows) + "x" + std::to_string(cols) + " windows");
}

// Ten dialog-sized windows, the usual case.
void BM_RecomposeTenDialogs(benchmark::State& state)
{
    recompose(state, 12, 40);
}
BENCHMARK(BM_RecomposeTenDialogs);

// Ten windows of the whole screen, the worst case.
void BM_RecomposeTenFullScreens(benchmark::State& state)
{
    recompose(state, 25, 80);
}
BENCHMARK(BM_RecomposeTenFullScreens);

}  // namespace

BENCHMARK_MAIN();
