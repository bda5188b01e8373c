#include "screen/video.h"

#include <cstring>

#include "platform/console.h"
#include "screen/kit_state.h"
#include "screen/output.h"
#include "screen/output_private.h"
#include "screen/video_private.h"

namespace screen {

colour_variables colours;

const palette colour_palettes[palette_count] = {
    {0x0B, 0x0A, 0x0A, 0x0B, 0x0E, 0x0B},
    {0x70, 0x1E, 0x1E, 0x1F, 0x70, 0x70},
    {0x47, 0x74, 0x74, 0x70, 0x4F, 0x74},
    {0x1F, 0x0B, 0x0B, 0x0E, 0x1E, 0x71},
    {0x2F, 0x0A, 0x0A, 0x0E, 0x2F, 0x2F},
    {0x0F, 0x0E, 0x0E, 0x0B, 0x30, 0x0F},
    {0x74, 0x4F, 0x49, 0x4E, 0x74, 0x4F},
    {0x1B, 0x1F, 0x1F, 0x1B, 0x70, 0x1B},
    {0x70, 0x2F, 0x2F, 0x20, 0x70, 0x07},
    {0x6F, 0x76, 0x76, 0x70, 0x60, 0x6F},
};
const palette mono_palette = {0x0F, 0x07, 0x07, 0x01, 0x70, 0x0F};

namespace {

constexpr int initial_screen_fill = 0x07;

void invalid_mode()
{
    fatal_error("Invalid Video I/O Mode (VC_VIO)");
}

// One cell per horizontal retrace: wait for the end of the one in progress, then for
// the start of the next, as CGA snow requires.
void wait_retrace()
{
    // Bit 0 of the status port is set during retrace. Without this first loop a call arriving late
    // in a retrace would go on with too little of it left.
    while (platform::crt_status_read(video.crt_port) & 1) {
    }
    while (!(platform::crt_status_read(video.crt_port) & 1)) {
    }
}

}  // namespace

int screen_detect_adapter()
{
    // Bits 4 and 5 of the equipment word hold the initial video mode: 0x30 gives 3, monochrome,
    // and 0x20 gives 2, colour.
    int mode = (platform::bios_equipment_word() >> 4) & 3;
    if (mode == 3)
        return 0;
    if (mode != 0)
        return 1;
    return platform::bios_ega_info() & 1 ? -2 : -1;
}

void screen_use_mono_palettes()
{
    for (palette& p : palettes)
        p = mono_palette;
}

void screen_init(int keep)
{
    // Filled before anything is cleared, because screen_bios_clear(-1) takes its attribute from
    // this record.
    window_record& screen0 = windows[0];
    screen0 = window_record{};
    screen0.top = 0;
    screen0.left = 0;
    screen0.bottom = screen_rows - 1;
    screen0.right = screen_cols - 1;
    screen0.fill_char = ' ';
    screen0.fill_attr = initial_screen_fill;
    screen0.text_attr = 0x07;
    screen0.active_attr = 0x70;
    screen0.inactive_attr = 0x07;

    int adapter = screen_detect_adapter();
    if (adapter == 0) {
        video.vc_vio = 1;
        video.segment = 0xB000;
        video.crt_port = 0x3BA;
        screen_use_mono_palettes();
    } else if (adapter == 1) {
        video.vc_vio = 2;
        video.segment = 0xB800;
        video.crt_port = 0x3DA;
    } else {
        // Segment and port keep the values video already has; only the copy mode is set.
        video.vc_vio = 1;
        if (adapter == -1)
            screen_use_mono_palettes();
    }

    // Needs the video state set above, since screen_adopt reads through video_read_run. Any keep
    // other than 0 adopts the screen.
    if (keep == 0) {
        screen_bios_clear(-1);
    } else {
        screen_adopt();
    }
}

int attr_set_default(int kind, int attr)
{
    // With no window open the change goes to record 0. Windows opened later are not affected, as
    // they take their attributes from a palette.
    window_record& w = windows[open_count > 0 ? current_window : 0];
    uint16_t* slot = kind == 1 ? &w.active_attr : kind == 2 ? &w.inactive_attr : kind == 3 ? &w.text_attr : nullptr;
    if (!slot)
        return -1;
    int previous = *slot;
    *slot = static_cast<uint16_t>(attr);
    return previous;
}

void cursor_bios_set(int row, int col)
{
    platform::bios_cursor_set(row, col);
}

void beep()
{
    if (bell_on)
        platform::dos_console_out('\a');
}

// count is in cells, not bytes. Nothing is clipped here, so callers keep the run inside the row.
// Row 2, column 5 is at offset (2 * 80 + 5) * 2 = 330.
void video_write_run(int row, int col, const uint8_t* cells, int count)
{
    if (count <= 0)
        return;
    if (video.vc_vio == 1) {
        platform::video_write(video.segment, static_cast<uint16_t>((row * video.columns + col) * 2),
                              cells, static_cast<unsigned>(count) * 2);
    } else if (video.vc_vio == 2) {
        for (int i = 0; i < count; ++i) {
            wait_retrace();
            // The character is the low byte and the attribute the high one: 'A' in 0x07 is written
            // as 0x0741.
            platform::video_poke_word(video.segment, static_cast<uint16_t>(cell_offset(row, col) + i * 2),
                                      static_cast<uint16_t>(cells[i * 2] | cells[i * 2 + 1] << 8));
        }
    } else {
        invalid_mode();
    }
}

void video_read_run(int row, int col, uint8_t* cells, int count)
{
    if (count <= 0)
        return;
    if (video.vc_vio == 1) {
        platform::video_read(video.segment, static_cast<uint16_t>((row * video.columns + col) * 2),
                             cells, static_cast<unsigned>(count) * 2);
    } else if (video.vc_vio == 2) {
        for (int i = 0; i < count; ++i) {
            wait_retrace();
            uint16_t cell = platform::video_peek_word(
                video.segment, static_cast<uint16_t>(cell_offset(row, col) + i * 2));
            cells[i * 2] = static_cast<uint8_t>(cell & 0xFF);
            cells[i * 2 + 1] = static_cast<uint8_t>(cell >> 8);
        }
    } else {
        invalid_mode();
    }
}

void screen_adopt()
{
    for (int r = 0; r < screen_rows; ++r)
        video_read_run(r, 0, composite_image + cell_offset(r, 0), screen_cols);
    // Both images are equal afterwards, so the composite holds no window. Windows are painted over
    // it later, and the background is what gets restored under them.
    std::memcpy(background_image, composite_image, screen_bytes);
}

void screen_bios_clear(int attr)
{
    // A negative attr means the fill attribute of record 0. The two images are not touched; they
    // catch up at the next screen_adopt.
    int fill = attr < 0 ? windows[0].fill_attr : attr;
    platform::bios_scroll_up(0, static_cast<uint8_t>(fill), 0, 0, screen_rows - 1, screen_cols);
    output_screen_cursor_set(0, 0);
    cursor_bios_set(0, 0);
}

}  // namespace screen
