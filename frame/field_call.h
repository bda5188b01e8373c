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

// The validator of a field that must not be left blank.
int field_not_blank(char* text, screen::form_record* form);

// The flags of a field that offers a pick list and takes nothing else, and of a field
// that the first character typed clears.
inline constexpr int field_flags_list = screen::field_string | screen::field_list_only;
inline constexpr int field_flags_typed = screen::field_string | screen::field_clear_first;

// Adds a string field to the default form in window; with a pick list the field takes
// only the list, else it is cleared by the first character typed. before/after are the
// help hooks, or null for a field without help; extra_flags are OR-ed in (field_masked
// for a password).
int field_call(int window, int row, int col, char* value, const char* picture,
               screen::field_validate_fn validate, screen::picklist_node* list,
               screen::field_hook_fn before, screen::field_hook_fn after, int extra_flags = 0);

}  // namespace frame
