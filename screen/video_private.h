// Screen memory, the adapter's state and the colour palettes, for the parts of the kit.
#pragma once

#include <cstdint>

#include "screen/video.h"

namespace screen {

// Offset of cell (row, col) in screen memory and in both images.
constexpr int cell_offset(int row, int col) { return (row * screen_cols + col) * 2; }

struct video_state {
    uint16_t segment = 0xB800;
    uint16_t crt_port = 0x3DA;
    int vc_vio = 2;  // 1 block copy, 2 one cell per horizontal retrace
    int columns = 80;
};

// The ten palettes of a colour adapter.
extern const palette colour_palettes[palette_count];

// Places the hardware cursor; row 24, column 80 hides it.
void cursor_bios_set(int row, int col);

// count cells between a kit buffer and screen memory at (row, col), by VC_VIO.
void video_write_run(int row, int col, const uint8_t* cells, int count);
void video_read_run(int row, int col, uint8_t* cells, int count);

// Reads the screen into the composite image and copies it to the background.
void screen_adopt();

// BIOS clear of the whole screen (no window open), cursor to 0,0.
void screen_bios_clear(int attr);

}  // namespace screen
