// How a window's rectangle reaches the screen when it opens or closes.
#pragma once

#include "screen/window.h"

namespace screen {

// Puts w's rectangle from the composite on the screen: exploding from the middle with
// the effect flag, else row by row from the top.
void window_effect_open(int w);

// The same for a rectangle being uncovered: imploding, else row by row from the bottom.
void window_effect_close(const window_record& r);

// The closing effect of hiding w. An implode is held back (the screen still shows w) until
// screen memory is next read or shown, or another effect starts; when w is shown again at
// the same place first, hide and show together put only its rectangle, unless effects are
// paced (KX_EFFECTS=N), when both are played.
void window_effect_hide(int w);

// Plays a held-back implode now.
void window_effect_settle();

// Pause length and ring count of the effect for a rectangle (for tests and the effects).
struct effect_rings {
    int rings;
    long pause;
};
effect_rings window_effect_rings(int height, int width, bool opening);

}  // namespace screen
