#include <cstdint>
#include <deque>
#include <new>
#include <string>
#include <utility>

#include "screen/menu.h"
#include "screen/kit_state.h"
#include "screen/menu_private.h"
#include "screen/window.h"

namespace screen {

namespace {

// The head of the list, always present.
menu_style_record builtin_style()
{
    menu_style_record s;
    s.name = "DEFAULT";
    s.flags = mf_vertical;
    s.width = -1;
    s.normal_attr = 0x1B;
    s.selected_attr = 0x71;
    s.disabled_attr = 0x13;
    s.frame_attr = 0x09;
    return s;
}

// Being outside the deque, the head survives the reset, and a walk of the list needs no test for
// an empty one.
menu_style_record default_style = builtin_style();
// A deque keeps the records where they are as the list grows: the handles stay valid.
std::deque<menu_style_record> defined_styles;

}  // namespace

int menu_style_define(const char* name, int flags, int width, int normal, int selected,
                      int disabled, int frame)
{
    std::string wanted = name ? name : "";
    menu_style_record* last = nullptr;
    for (menu_style_record* s = &default_style; s; s = s->next) {
        if (s->mark != menu_style_mark) {
            kit_error = menu_error_bad_style;
            return -1;
        }
        if (s->name == wanted) {
            kit_error = menu_error_style_exists;
            return -1;
        }
        last = s;
    }
    try {
        menu_style_record& s = defined_styles.emplace_back();
        s.name = std::move(wanted);
        s.flags = static_cast<uint16_t>(flags);
        s.width = static_cast<int16_t>(width);
        s.normal_attr = static_cast<uint16_t>(normal);
        s.selected_attr = static_cast<uint16_t>(selected);
        s.disabled_attr = static_cast<uint16_t>(disabled);
        s.frame_attr = static_cast<uint16_t>(frame);
        // Linked only once it is filled in, so a failed allocation leaves the list unchanged. last
        // is never null, because the loop has passed the head at least.
        last->next = &s;
    } catch (const std::bad_alloc&) {
        return -1;
    }
    return 0;
}

menu_style_record* menu_style_find(const char* name)
{
    const char* wanted = name ? name : "";
    for (menu_style_record* s = &default_style; s; s = s->next) {
        if (s->mark != menu_style_mark) {
            kit_error = menu_error_bad_style;
            return nullptr;
        }
        if (s->name == wanted)
            return s;
    }
    kit_error = menu_error_no_style;
    return nullptr;
}

void menu_style_kit_reset()
{
    defined_styles.clear();
    // Assigning a fresh record also sets next back to null; without that the head would point at a
    // record just freed.
    default_style = builtin_style();
}

}  // namespace screen
