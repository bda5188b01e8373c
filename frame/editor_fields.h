// The fields of an editor screen as a table of {row, column, parameter}: picture, check,
// pick list and help come from the parameter table.
#pragma once

#include <cstddef>

#include "config/choices.h"
#include "config/params.h"
#include "screen/form.h"
#include "screen/picklist.h"

namespace frame {

struct editor_field {
    int row;
    int col;
    config::param_id id;
    const char* picture = nullptr;  // in place of the row's own, where a screen differs
    int extra_flags = 0;            // OR-ed into the field's flags
};

// Adds the fields, in table order, to the default form in window: the row's value
// buffer, picture and pick list, the row's check as the validator and the parameter
// help hooks.
void editor_fields_add(int window, const editor_field* fields, std::size_t count);

template <std::size_t N>
void editor_fields_add(int window, const editor_field (&fields)[N])
{
    editor_fields_add(window, fields, N);
}

// Shows the value of each field's row at its place in the default attribute, as the
// screen stands before its form runs.
void editor_fields_show(const editor_field* fields, std::size_t count);

template <std::size_t N>
void editor_fields_show(const editor_field (&fields)[N])
{
    editor_fields_show(fields, N);
}

// The validator of a field bound to a row of the table: the check of the first row whose
// value buffer the field edits.
int config_validate(char* text, screen::form_record* form);

// The kit's pick list of a choice list, built on first use and kept.
screen::picklist_node* picklist_for(const config::choice_list& list);

}  // namespace frame
