#include "platform/effect_length.h"

#include <algorithm>
#include <cstring>

namespace platform {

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

// The kit's longest pause, 2000 loops, was a fraction of a millisecond on the PC, and
// the help window's whole explode three of them: all within one refresh of a terminal.
long effect_ring_us(const effect_length& length, long)
{
    return length.pace == effect_pace::paced ? length.ring_us : 0;
}

}  // namespace platform
