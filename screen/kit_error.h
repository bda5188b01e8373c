// What the kit leaves in its error variable when an operation fails.
#pragma once

namespace screen {

enum kit_error_code : int {
    kit_ok = 0,
    kit_out_of_memory = 1,
    kit_bad_record = 2,       // not a valid form or pick list
    kit_no_default_form = 3,
    kit_not_found = 4,        // no menu item of that text
    kit_no_access = 6,        // the access level lets the field be neither edited nor shown
    kit_damaged_field = 7,
    kit_no_fields = 8,
    kit_bad_menu = 9,
    kit_bad_item = 10,
    kit_bad_style = 11,
    kit_no_style = 13,
    kit_no_other_item = 14,   // no enabled item to move to
    kit_slot_in_use = 15,     // a window opened with its in-use bit already set
    kit_style_exists = 19,
    kit_no_fit = 20,          // the menu does not fit on the screen
};

}  // namespace screen
