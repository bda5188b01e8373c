// The screen kit's own state: the tables and switches its parts share, in one record
// with one reset (screen_kit_reset). Nothing above the kit reads it; the kit's tests do,
// to see its inner workings. The records the kit hands out as handles (forms, fields,
// pick lists, menus) stay with their parts, which the same reset empties.
#pragma once

#include <cstdint>

#include "screen/field.h"
#include "screen/keyboard.h"
#include "screen/keyboard_private.h"
#include "screen/kit_error.h"
#include "screen/video.h"
#include "screen/video_private.h"
#include "screen/window.h"

namespace screen {

struct output_state {
    int screen_row = 0, screen_col = 0;  // the text cursor with no window open
    bool update_cursor = true;           // the hardware cursor follows the text cursor
    int message_window = 0;              // where the message line is written, 0 none
    int message_row = 0, message_col = 0;
    int message_length = -1;             // -1: to the end of the row
};

struct key_state {
    bool extended = false;  // the last key read was 0x100 + scan code
    int move_key = key_f2;  // the window-move key, 0 dragging off
    bool drag_running = false;
    int help_key = key_f1;
    int queue[key_queue_size] = {};
    int queue_count = 0;
    bool help_running = false;
    int wheel_up = 0, wheel_down = 0;  // what the wheel stands for, 0 nothing
    bool mouse_drag = false;           // the window drag follows the mouse, not the arrows
    platform::mouse_event mouse = {};  // of the last key_mouse
};

// A hide's closing effect held back until the screen is next read or shown, so that a
// show of the same window at the same place in between costs only the cells that changed.
struct held_hide {
    int window = 0;  // 0: nothing held
    int top = 0, left = 0, bottom = 0, right = 0;
};

struct kit_state {
    video_state video;
    uint8_t composite_image[screen_bytes] = {};   // what the screen must show
    uint8_t background_image[screen_bytes] = {};  // the screen under every window
    palette palettes[palette_count] = {
        colour_palettes[0], colour_palettes[1], colour_palettes[2], colour_palettes[3],
        colour_palettes[4], colour_palettes[5], colour_palettes[6], colour_palettes[7],
        colour_palettes[8], colour_palettes[9],
    };
    bool bell_on = true;

    window_record windows[window_table_size];  // 0 is the screen itself
    int current_window = 0;
    int open_count = 0;
    int stacking[window_table_size] = {};  // bottom to top
    int stacking_length = 0;
    bool overlap_test = true;
    uint16_t default_window_flags = wf_default;
    int kit_error = kit_ok;

    output_state output;
    key_state keys;
    held_hide held;
    bool field_insert_mode = false;  // typing inserts; Ins switches it, kept between fields
    uint16_t field_default_flags = field_string;
};

extern kit_state kit;

// The names the kit's parts and tests use for the parts of the record.
inline video_state& video = kit.video;
inline uint8_t (&composite_image)[screen_bytes] = kit.composite_image;
inline uint8_t (&background_image)[screen_bytes] = kit.background_image;
inline palette (&palettes)[palette_count] = kit.palettes;
inline bool& bell_on = kit.bell_on;
inline window_record (&windows)[window_table_size] = kit.windows;
inline int& current_window = kit.current_window;
inline int& open_count = kit.open_count;
inline int (&stacking)[window_table_size] = kit.stacking;
inline int& stacking_length = kit.stacking_length;
inline bool& overlap_test = kit.overlap_test;
inline uint16_t& default_window_flags = kit.default_window_flags;
inline int& kit_error = kit.kit_error;
inline bool& key_extended = kit.keys.extended;
inline int& keyboard_move_key = kit.keys.move_key;
inline bool& keyboard_drag_running = kit.keys.drag_running;
inline int& key_help_key = kit.keys.help_key;
inline bool& field_insert_mode = kit.field_insert_mode;
inline uint16_t& field_default_flags = kit.field_default_flags;

// The last error of the kit: a kit_error_code.
int kit_error_get();

}  // namespace screen
