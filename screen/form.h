// Forms: ordered lists of entry fields that the user walks through, each edited in
// turn, with the values copied back into the program's variables at the end.
#pragma once

#include <cstdint>
#include <list>

#include "screen/field.h"

namespace screen {

inline constexpr uint16_t form_mark = 902;

struct form_record {
    field_record* first = nullptr;    // in the order of adding
    field_record* last = nullptr;
    field_record* current = nullptr;  // the field being edited; hooks read it
    char name[32] = {};
    uint16_t mark = form_mark;
    uint16_t run_count = 0;
    int last_key = 0;                 // after a run: the key that ended the form
    std::list<field_record> fields;   // the kit's storage of the records above
};

// A string field on the default form in the current window, no hooks, default
// attributes, full width. 0, or -1.
int field_add(int row, int col, void* value, const char* picture);

// A field on form (null: the default form) in window (-1: the current one) at (row,
// col), bound to value (a char buffer, or an int16_t / double with field_int /
// field_double) and edited under picture. validate checks the edited text (null: none);
// message and help are kept for the program; active / inactive attributes -1 take the
// window's; width -1 shows the whole picture; flags are field_flag bits; list is offered
// instead of typing (null: none); before / after run as the field is entered and left.
// 0, or -1.
int field_add_ex(form_record* form, int window, int row, int col, void* value, const char* picture,
                 field_validate_fn validate, const char* message, const void* help, int active_attr,
                 int inactive_attr, int width, int flags, picklist_node* list, field_hook_fn before,
                 field_hook_fn after);

// Runs the default form and frees its fields: the ending key, or -1 (error 3) with no
// default form.
int form_run();

// Releases every field of the form. 0, or -1 (error 2 invalid form, 8 no fields).
int form_free_fields(form_record* form);

// The default form, or null before the first field_add.
form_record* form_default();

// No forms, no default form, no pick lists, insert mode off.
void form_kit_reset();

}  // namespace screen
