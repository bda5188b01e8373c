// The host's monotonic clock, for the waits and timeouts of the platform layer.
#pragma once

#include <ctime>

namespace platform {

// Milliseconds of the monotonic clock: only differences mean anything.
inline long host_now_ms()
{
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

}  // namespace platform
