// The 80x25 text screen: the adapter, the colour variables and palettes, default
// attributes and the bell.
#pragma once

#include <cstdint>

namespace screen {

inline constexpr int screen_rows = 25;
inline constexpr int screen_cols = 80;
inline constexpr int screen_bytes = screen_rows * screen_cols * 2;

// The names the programs compose attributes from; black-and-white mode rewrites them.
struct colour_variables {
    int16_t black = 0, blue = 1, green = 2, cyan = 3, red = 4, magenta = 5, brown = 6,
            white = 7, bright = 8, blink = 0x80, background = 16, default_attr = -1;
};
extern colour_variables colours;

// border, fill, text, inactive field, active field, title
struct palette {
    uint8_t border, fill, text, inactive, active, title;
};
inline constexpr int palette_count = 10;
extern const palette mono_palette;

// Prepares window record 0, detects the adapter, then clears the screen (keep 0) or
// adopts what it shows as the background (keep 1).
void screen_init(int keep);

// 0 monochrome, 1 CGA-class colour, -1 / -2 EGA/VGA class (EGA byte bit 0 clear / set).
int screen_detect_adapter();

// The monochrome palette over all ten; windows opened later use it.
void screen_use_mono_palettes();

// Sets the current window's (or, with no window open, the kit-wide) attribute of kind 1
// (active field), 2 (inactive field) or 3 (text). The previous value, or -1 for
// another kind.
int attr_set_default(int kind, int attr);

// The bell, when the bell flag is on.
void beep();

// Back to the state of a program that has not called screen_init (for tests).
void screen_kit_reset();

}  // namespace screen
