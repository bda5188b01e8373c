// The one way the programs add an entry field: the default form, the work window, the
// help hooks, clearing on the first character typed.
#pragma once

#include "screen/form.h"

namespace frame {

// A value check (0 accepts) as a field validator.
template <int (*check)(char*)>
int validator(char* text, screen::form_record*)
{
    return check(text);
}

// Adds a string field to the default form in window; with a pick list the field takes
// only the list (0xA00), else it is cleared by the first character typed (0x880).
// before/after are the help hooks, or null for a field without help.
int field_call(int window, int row, int col, char* value, const char* picture,
               screen::field_validate_fn validate, screen::picklist_node* list,
               screen::field_hook_fn before, screen::field_hook_fn after);

}  // namespace frame
