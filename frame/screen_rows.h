// An editor screen as one table of rows, each a label and the field of a parameter
// beside it. The field's picture, check, pick list and help come from the parameter
// table; a row says only where its screen differs.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "config/choices.h"
#include "config/params.h"
#include "screen/form.h"
#include "screen/picklist.h"

namespace frame {

// The parameter of a row that is a label alone.
inline constexpr config::param_id no_param = config::param_id{0};

struct screen_row {
    int row = 0;
    int label_col = 0;
    const char* label = nullptr;  // null: a field alone
    int field_col = 0;
    config::param_id id = no_param;
    // Where the screen differs from the parameter's row:
    const char* picture = nullptr;               // a picture of its own
    screen::field_validate_fn check = nullptr;   // a check of its own
    int extra_flags = 0;                         // OR-ed into the field's flags
    char* value = nullptr;                       // another buffer, edited under the row's picture
    screen::field_hook_fn help = nullptr;        // a help hook of its own before the field
};

// Writes the label of every row at its place in the default attribute.
void rows_draw(std::span<const screen_row> rows);

// Adds the field of every row with a parameter, in table order, to the default form in
// window: the row's value buffer, picture and pick list, its check as the validator and
// the parameter help hooks.
void rows_add(int window, std::span<const screen_row> rows);

// Shows the value of every row with a parameter at its field's place in the default
// attribute, as the screen stands before its form runs.
void rows_show(std::span<const screen_row> rows);

// Two tables as one, the rows of first before those of second: a part that two screens
// share stays one table.
template <std::size_t N, std::size_t M>
constexpr std::array<screen_row, N + M> rows_join(const screen_row (&first)[N], const screen_row (&second)[M])
{
    std::array<screen_row, N + M> all{};
    for (std::size_t i = 0; i < N; ++i)
        all[i] = first[i];
    for (std::size_t i = 0; i < M; ++i)
        all[N + i] = second[i];
    return all;
}

// The validator of a field bound to a row of the table: the check of the first row whose
// value buffer the field edits.
int config_validate(char* text, screen::form_record* form);

// The kit's pick list of a choice list, built on first use and kept.
screen::picklist_node* picklist_for(const config::choice_list& list);

}  // namespace frame
