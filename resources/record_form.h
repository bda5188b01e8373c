// A record form: one table per record kind, a row per edit buffer, and the loops over it
// that the record editors share: the labels, the buffers reset, loaded, stored and
// padded, the fields defined, the values shown, the checks and the field help.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "frame/work_window.h"
#include "records/record_column.h"
#include "records/record_file.h"
#include "resources/form_values.h"
#include "screen/form.h"

namespace resources {

// An edit buffer from the array itself, so that no size is written by hand.
template <std::size_t N>
constexpr edit_buffer edit(char (&text)[N])
{
    return {text, N};
}

// The row of a buffer that no field shows (it is loaded and stored all the same).
inline constexpr int row_hidden = 0;

enum form_row_flag : int {
    row_second = 1,  // a field of the form that follows the first (a device's printer options)
};

// One field of a form and its label at one row; its record field, picture and check are
// its column's. A scrambled column is masked on the screen.
struct form_row {
    int row;                               // in the form window, or row_hidden
    const char* label;                     // at the form's label column; nullptr for none
    edit_buffer buffer;
    const records::record_column* column;
    const char* const* help;               // the field help lines
    const char* list = nullptr;            // the layout header of the pick list of the column's choices
    int flags = 0;                         // form_row_flag bits
    const char* initial = nullptr;         // what a reset puts in the buffer, else blanks
    void (*checked)(const char* text, bool accepted) = nullptr;  // after the check, for its effects
};

struct record_form {
    const form_row* rows;
    std::size_t count;
    int label_col;
    int field_col;
    records::record_file* unique_in = nullptr;  // where a column that must be unique is looked up
    bool cursor_home = false;                   // shown values leave the cursor on the first field
};

// Each buffer is as large as its record field, which the column's picture fills
// (records::column_fits); a field has a picture and a hidden buffer none; a pick list
// offers the choices of a choice column.
template <std::size_t N>
constexpr bool rows_fit(const form_row (&rows)[N])
{
    for (const form_row& r : rows) {
        if (r.buffer.size != r.column->field.size || !records::column_fits(*r.column))
            return false;
        if ((r.row != row_hidden) != (r.column->picture != nullptr))
            return false;
        if (r.list && r.column->check != records::check_choice)
            return false;
    }
    return true;
}

// The labels of the rows as the static text table of the form window.
template <std::size_t N>
constexpr std::array<frame::text_entry, N + 1> form_labels(const form_row (&rows)[N], int col)
{
    std::array<frame::text_entry, N + 1> out{};
    std::size_t n = 0;
    for (const form_row& r : rows)
        if (r.row != row_hidden && r.label)
            out[n++] = {static_cast<uint8_t>(r.row), static_cast<uint8_t>(col), r.label};
    for (; n <= N; ++n)
        out[n] = {frame::text_table_end, 0, nullptr};
    return out;
}

// Every buffer blanked, or set to its initial value; the rows with flags only blanked.
void form_reset(const record_form& form);
void form_rows_blank(const record_form& form, int flags);

// Every buffer padded with blanks to its width.
void form_pad(const record_form& form);

// Every field of the record into its buffer, padded, a password unscrambled.
void form_load(const record_form& form, const uint8_t* record);

// Every buffer, trimmed, into its field (the bytes after the NUL kept), a password
// scrambled into its field cleared to zeros. The buffers stay trimmed.
void form_store(const record_form& form, uint8_t* record);

// Adds the fields of the rows whose flags are flags (0: the first form) to the default
// form in window w, with their pictures, pick lists, checks, masks and help.
void form_fields_add(int w, const record_form& form, int flags);

// The buffers of the rows shown at their fields in the current window.
void form_show(const record_form& form);

// The pick lists of the form's rows, built once at start-up.
void form_lists_build(const record_form& form);

// Every record form, ended by a null pointer: the checks and the help find a field's
// row by its buffer.
extern const record_form* const record_forms[];

// The row of the form whose buffer is buffer, or nullptr; form is set to its form.
const form_row* form_row_of(const void* buffer, const record_form** form = nullptr);

// The row's check of text: 0 accepts, 1 keeps the cursor in the field (after a message
// box where the editor says why). A pick list field refuses only a blank value, since
// the list offers nothing else.
int form_row_check(const record_form& form, const form_row& row, const char* text);

// The validator of every field with a check: its row's.
int record_form_validate(char* text, screen::form_record* form);

// The field help: the before-hook shows the help of the field's row, the after-hook
// hides the help window.
void field_help_before(screen::form_record* form);
void field_help_after(screen::form_record* form);

}  // namespace resources
