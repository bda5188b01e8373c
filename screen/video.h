// The 80x25 text screen: adapter, video copy modes, the two screen images, palettes,
// default attributes, the hardware cursor and the bell.
#pragma once

#include <cstdint>

namespace screen {

inline constexpr int screen_rows = 25;
inline constexpr int screen_cols = 80;
inline constexpr int screen_bytes = screen_rows * screen_cols * 2;

// Offset of cell (row, col) in screen memory and in both images.
constexpr int cell_offset(int row, int col) { return (row * screen_cols + col) * 2; }

struct video_state {
    uint16_t segment = 0xB800;
    uint16_t crt_port = 0x3DA;
    int vc_vio = 2;  // 1 block copy, 2 one cell per horizontal retrace
    int columns = 80;
};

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
extern const palette colour_palettes[palette_count];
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

// Places the hardware cursor; row 24, column 80 hides it.
void cursor_bios_set(int row, int col);

// The bell, when the bell flag is on.
void beep();

// count cells between a kit buffer and screen memory at (row, col), by VC_VIO.
void video_write_run(int row, int col, const uint8_t* cells, int count);
void video_read_run(int row, int col, uint8_t* cells, int count);

// Reads the screen into the composite image and copies it to the background.
void screen_adopt();

// BIOS clear of the whole screen (no window open), cursor to 0,0.
void screen_bios_clear(int attr);

// Back to the state of a program that has not called screen_init (for tests).
void screen_kit_reset();

}  // namespace screen
