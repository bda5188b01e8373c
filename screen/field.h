// Entry fields: a place in a window bound to a variable of the program and edited
// under a picture. The kit edits a private text copy; the form copies it back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace screen {

struct form_record;
struct picklist_node;

enum field_flag : uint16_t {
    field_level = 0x007F,        // access level
    field_clear_first = 0x0080,  // the first character typed blanks the field
    field_auto_leave = 0x0100,   // filling the last position ends editing
    field_list_only = 0x0200,    // typing is not offered next to the pick list
    field_string = 0x0800,
    field_int = 0x1000,          // a 16-bit signed integer
    field_double = 0x2000,
    field_masked = 0x4000,       // shown as '*' on screen; the value holds what was typed
};

inline constexpr uint16_t field_mark = 105;

// String fields: 0 accepts, n re-edits at position n - 1; numeric pictures: 0 accepts.
using field_validate_fn = int (*)(char* text, form_record* form);
using field_hook_fn = void (*)(form_record* form);

struct field_record {
    field_record* next = nullptr;       // in the order of adding
    field_record* previous = nullptr;   // running order, linked when the form starts
    field_record* following = nullptr;
    uint16_t mark = field_mark;
    int16_t row = 0, col = 0;           // window coordinates of the first character
    void* value = nullptr;              // char buffer, int16_t or double
    const char* picture = nullptr;      // the caller's, or null
    const char* message = nullptr;
    const void* help = nullptr;
    field_validate_fn validate = nullptr;
    uint16_t active_attr = 0;
    uint16_t inactive_attr = 0;
    int16_t width = -1;                 // requested display width; -1 no limit
    uint16_t flags = 0;
    picklist_node* list = nullptr;
    field_hook_fn before = nullptr, after = nullptr;
    const char* picture_in_use = nullptr;  // picture, or generated_picture
    std::string edit;                      // the kit's text copy of the value
    uint16_t current_attr = 0;
    uint16_t numeric = 0;                  // 1 when the picture in use holds '#'
    uint16_t display_width = 0;
    uint16_t window = 0;                   // 0: the current window, or the screen
    std::string generated_picture;
};

// A 16-bit integer (0x1000) or a double (0x2000) through a numeric picture at (row, col)
// of the current window (or the screen); attr -1 the default text attribute. With
// neither flag the value is a text, shown as a string field with that picture shows it.
// 0, or -1 without a type flag and without a picture.
int field_show_number(int row, int col, const void* value, const char* picture, int flags, int attr);

// The text shown for a field's characters: '*' for every editable character up to the
// last one typed when masked, else the text itself.
std::string field_masked_text(const std::string& text, const char* picture, int length);

}  // namespace screen
