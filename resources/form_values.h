// The edit buffers of a record form: their texts to and from the record's fields, and
// their values shown outside a form run, in the inactive-field colour.
#pragma once

#include <cstddef>
#include <cstdint>

#include "records/record_checks.h"
#include "records/record_field.h"
#include "screen/picklist.h"

namespace resources {

// One edit buffer of a form: size - 1 characters while it is edited.
struct edit_buffer {
    char* text;
    std::size_t size;
};

// The field's text into the buffer, padded.
void buffer_load(edit_buffer b, const uint8_t* record, records::record_field field);
// The buffer, trimmed, into the field (its bytes after the NUL kept).
void buffer_store(edit_buffer b, uint8_t* record, records::record_field field);
// A password field unscrambled into the buffer, padded.
void buffer_load_password(edit_buffer b, const uint8_t* record, records::record_field field);
// The buffer, trimmed, scrambled into the field cleared to zeros.
void buffer_store_password(edit_buffer b, uint8_t* record, records::record_field field);

// text at (row, col) of the current window in its inactive-field attribute.
void value_show(int row, int col, const char* text);

// The same with the password hidden: a * for each character up to its last.
void value_show_masked(int row, int col, const char* text);

// A record check as a field's verdict: 0 accepts, 1 keeps the cursor in the field, after
// a message box with the reason when the editor says it.
int check_verdict(const records::check_result& r);

// The kit's pick list of a field's fixed values under its layout header.
screen::picklist_node* picklist_of(const char* header, const records::record_choices& choices);

}  // namespace resources
