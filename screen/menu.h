// Menus: named styles, menus of items built once at start-up, and the run that moves a
// highlight over the items and calls their actions.
#pragma once

#include <cstdint>
#include <string>

#include "screen/kit_error.h"

namespace screen {

enum menu_flag : uint16_t {
    mf_horizontal = 0x0001,
    mf_vertical = 0x0002,
    mf_title = 0x0020,
    mf_redraw_all = 0x0100,
};

// The inert bits are passed by the programs and carried in the record, but the menu
// run ignores them; they are named so that every flag a program passes reads as bits.
enum menu_item_flag : uint16_t {
    mi_disabled = 0x0001,    // drawn in the disabled attribute, skipped by the highlight
    mi_inert_04 = 0x0004,
    mi_leave = 0x0010,       // the menu ends after the action, unless it returns ma_stay
    mi_hide = 0x0040,        // the menu window is hidden while the action runs
    mi_inert_80 = 0x0080,
    mi_redraw_all = 0x0100,  // every item is redrawn after the action
};

enum menu_action_bit : int {
    ma_leave = 0x0010,
    ma_stay = 0x0080,
    ma_redraw_all = 0x0100,
};

// What menu_run returns.
enum menu_result : int {
    menu_result_not_shown = 0,
    menu_result_esc = 0x0080,
    menu_result_invalid = 0x0800,
    menu_result_item_left = 0xFFFF,
};

// The codes the menu module leaves in kit_error.
enum menu_error : int {
    menu_error_not_found = kit_not_found,
    menu_error_bad_menu = kit_bad_menu,
    menu_error_bad_item = kit_bad_item,
    menu_error_bad_style = kit_bad_style,
    menu_error_no_style = kit_no_style,
    menu_error_no_other_item = kit_no_other_item,
    menu_error_style_exists = kit_style_exists,
    menu_error_no_fit = kit_no_fit,
};

inline constexpr uint16_t menu_style_mark = 209;
inline constexpr uint16_t menu_mark = 619;
inline constexpr uint16_t menu_item_mark = 6809;

struct menu_style_record {
    menu_style_record* next = nullptr;
    uint16_t mark = menu_style_mark;
    std::string name;  // the kit's copy
    uint16_t flags = 0;
    int16_t width = -1;
    uint16_t normal_attr = 0, selected_attr = 0, disabled_attr = 0, frame_attr = 0;
};

struct menu_record;

// An item's action: called with the menu, whose current item is the chosen one.
using menu_action = int (*)(menu_record* menu);

// The texts are the caller's and are referenced, not copied: a program may change a help
// line in place and the next run shows it.
struct menu_item_record {
    menu_item_record* next = nullptr;
    menu_item_record* previous = nullptr;
    uint16_t mark = menu_item_mark;
    const char* text = "";
    menu_action action = nullptr;
    const void* argument = nullptr;
    const char* help_line = nullptr;
    const char* help_topic = nullptr;
    uint16_t flags = 0;
    int number = 0;
    int position = 0;  // row * 256 + column, horizontal menus
};

struct menu_record {
    uint16_t mark = menu_mark;
    const char* title = nullptr;
    uint16_t flags = 0;
    int16_t width = -1;
    uint16_t normal_attr = 0, selected_attr = 0, disabled_attr = 0, frame_attr = 0;
    int row = 0, column = 0;
    menu_item_record* first_item = nullptr;
    menu_item_record* last_item = nullptr;
    menu_item_record* current_item = nullptr;
    int current_index = 0;
    int item_count = 0;
    int widest_text = 0;
    int inner_width = 0;
    const char* help_topic = nullptr;
    int window = 0;
    int result = 0;
    int last_action_result = 0;
    int last_key = 0;
};

// Appends a style to the list: 0, or -1 (error 19 for a name already defined, 11 for a
// damaged list, or no memory).
int menu_style_define(const char* name, int flags, int width, int normal, int selected,
                      int disabled, int frame);

// The style of that exact name, or null (error 13, or 11 for a damaged list).
menu_style_record* menu_style_find(const char* name);

// A menu without items in the named style, or null when there is no such style.
menu_record* menu_new(int row, int column, const char* title, const char* help_topic,
                      const char* style_name);

// Appends an item with the next number; null on error 9 or no memory.
menu_item_record* menu_item_add(menu_record* menu, const char* text, menu_action action,
                                const void* argument, const char* help_line,
                                const char* help_topic, int flags);

// The first item whose text equals text, or null (error 4; 9 for an invalid menu).
menu_item_record* menu_item_find(menu_record* menu, const char* text);

// state 0 disables, 1 enables, 2 toggles; other values do nothing.
void menu_item_enable(menu_item_record* item, int state);

// Runs the menu until Esc or an item leaves it (see menu_result).
int menu_run(menu_record* menu);

// The programs' horizontal menu under row 0.
menu_record* menu_new_standard(const char* title);

// menu_item_add, fatal when the item cannot be added.
menu_item_record* menu_item_add_or_die(menu_record* menu, const char* text, menu_action action,
                                       const void* argument, const char* help_line,
                                       const char* help_topic, int flags);

// The "Quit" item that leaves the menu.
menu_item_record* menu_item_add_quit(menu_record* menu);

}  // namespace screen
