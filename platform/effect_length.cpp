#include "platform/effect_length.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// The default: a loop counts a tenth of a microsecond, so the help window's three rings
// of 1400 loops take 0.42 ms in all, the largest pause (2000 loops) 0.2 ms: each ring
// still goes out as its own frame, and a screen that opens a window is not held up.
constexpr long brief_loops_per_us = 10;

}  // namespace

effect_length effect_length_parse(const char* text)
{
    effect_length length;
    if (!text || !*text)
        return length;
    if (std::strcmp(text, "off") == 0) {
        length.pace = effect_pace::none;
        return length;
    }
    long ms = 0;
    for (const char* p = text; *p; ++p) {
        if (*p < '0' || *p > '9')
            return length;
        ms = std::min(ms * 10 + (*p - '0'), effect_ring_ms_max + 1);
    }
    if (ms == 0) {
        length.pace = effect_pace::none;
        return length;
    }
    length.pace = effect_pace::paced;
    length.ring_us = std::min(ms, effect_ring_ms_max) * 1000;
    return length;
}

long effect_ring_us(const effect_length& length, long loops)
{
    switch (length.pace) {
    case effect_pace::none:
        return 0;
    case effect_pace::paced:
        return length.ring_us;
    case effect_pace::brief:
        break;
    }
    return std::clamp(loops, 0L, 2000L) / brief_loops_per_us;
}

}  // namespace platform
