// How long a window effect may hold the screen: the pause between its rings.
//
// The kit counts a pause in loops, as a busy loop on the PC did. Its loops were far
// shorter than a refresh of a 60 Hz terminal (16.7 ms): every ring of an effect would fall
// within one, so by default an effect's last frame goes out at once, costing no more than
// effects off. KX_EFFECTS in the environment overrides it: "off" the same, a number of
// milliseconds sets every pause of an effect to that, which shows the rings.
#pragma once

namespace platform {

// How effects are wanted.
enum class effect_pace {
    none,   // no frames between: a window opens and closes in one change
    brief,  // the default: what a terminal can show of the kit's pauses, the last frame
    paced,  // a set pause per ring (KX_EFFECTS=N)
};

struct effect_length {
    effect_pace pace = effect_pace::brief;
    long ring_us = 0;  // with paced: the pause per ring in microseconds
};

// The longest pause per ring KX_EFFECTS may ask for, in milliseconds.
inline constexpr long effect_ring_ms_max = 2000;

// The setting from the text of KX_EFFECTS (null when unset): "off" or "0" none, a number
// of milliseconds paced (at most effect_ring_ms_max), anything else the default.
effect_length effect_length_parse(const char* text);

// The pause of one ring in microseconds for a pause of loops counts; 0 shows no frame
// between rings.
long effect_ring_us(const effect_length& length, long loops);

}  // namespace platform
