// The entry fields' parts that the form runner and the displays of the kit share.
#pragma once

#include <cstddef>
#include <string>

#include "screen/field.h"
#include "screen/kit_error.h"

namespace screen {

// The access level fields are measured against; nothing changes it.
inline constexpr int field_current_level = 0;

// Whether the current access level lets the field be edited, or shown.
bool field_may_edit(const field_record& f);
bool field_may_show(const field_record& f);
// A field record an editor may run on; otherwise kit_error is set (kit_damaged_field,
// kit_no_access).
bool field_editor_may_run(const field_record* f);

// Puts the cursor offset characters right of the field's first one, in its window.
void field_place_cursor(const field_record& f, int offset);

// Edit text, picture in use, numeric mark and display width from the value. 0, or -1.
int field_setup(field_record& f);

// Characters of the field that take part in editing: the shorter of picture and text.
int field_length(const field_record& f);

// Shows the field in attr from the scroll offset on, cursor to its first character.
void field_display(field_record& f, int attr, int scroll);

// The string editor; start is 1 + the cursor's starting index, or -1 for the first
// editable position. Returns the key that ended editing.
int field_edit_string(form_record* form, field_record* f, int start);

// The numeric editor: digits enter from the right. Returns the key that ended it.
int field_edit_number(form_record* form, field_record* f);
// The editors' key read: a click on another field of the running form that its keys
// could reach gives key_mouse (form_run takes it there); any other click is nothing.
int field_key_get();

// Every field's edit text into its variable.
void field_copy_back(form_record* form);

// A text as a field shows it: masked when flags carry field_masked. 0, or -1 for a
// null text.
int field_show_text(int row, int col, const char* text, int flags, int attr);

// --- Numbers and pictures, shared by the display and the numeric editor ---

// A number as an edit text of length characters, right-aligned, with the picture's
// decimals; all '*' when it does not fit.
std::string number_to_text(bool is_int, int integer, double real, const char* picture,
                           std::size_t length);

// Formats the first length characters of text through picture into out (length
// characters and a NUL); true when every unreserved integer position was used.
bool number_format(const char* text, const char* picture, char* out, int length);

// Before a numeric field is shown: a blank text gets the picture's point, and blank
// decimals become zeros (a blank amount reads 0.00).
void number_prepare(char* text, const char* picture, int length);

}  // namespace screen
