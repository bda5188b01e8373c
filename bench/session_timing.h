// What the benchmarks that time real programs in a pseudo-terminal share: a steady clock,
// medians of rounds, and waiting until a program's output has stopped.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <thread>
#include <vector>

#include "tests/harness/term_session.h"

namespace kxbench {

using clock_type = std::chrono::steady_clock;

// How long output must stay still to count as finished.
inline constexpr auto quiet = std::chrono::milliseconds(250);

inline double median_of(std::vector<double> ms)
{
    if (ms.empty())
        return 0;
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

inline double ms_since(clock_type::time_point t)
{
    return std::chrono::duration<double, std::milli>(clock_type::now() - t).count();
}

// Waits until the program's output has stopped for a while.
inline void wait_quiet(const kxharness::session& s)
{
    std::size_t seen = s.bytes_received();
    for (;;) {
        std::this_thread::sleep_for(quiet);
        std::size_t now = s.bytes_received();
        if (now == seen && now > 0)
            return;
        seen = now;
    }
}

}  // namespace kxbench
