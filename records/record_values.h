// The values of each record kind as a program without a screen assigns them: one row a
// value, under the name kxctl's listings give it, with its field, the picture its form
// field types through, the check the form applies and the fixed values of its pick list.
// A value given so goes through exactly what the form applies to it, from this one place.
#pragma once

#include <cstddef>
#include <cstdint>

#include "records/record_checks.h"
#include "records/record_field.h"

namespace records {

enum record_value_flag : unsigned {
    value_secret = 1u << 0,   // a password: scrambled into its field, never shown
    value_printer = 1u << 1,  // a print option, which only a device has
};

struct record_value {
    const char* key;        // "short_name"
    record_field field;
    const char* picture;    // the form field's picture; null where no field edits it
    check_result (*check)(const char* text) = nullptr;
    // A check against the other records of the open file, but the one at except.
    check_result (*check_in)(int file, const char* text, int32_t except) = nullptr;
    const record_choices* choices = nullptr;  // a pick list's fixed values
    unsigned flags = 0;
};

// The rows of a record kind, in form order.
struct record_values {
    const record_value* rows;
    int count;
};

// KXSHARES.SYS: path, short_name, access_rights, password, then the six print options.
extern const record_values share_values;
// KXUSERS.SYS: user_id, user_name, password, use_file, security_level.
extern const record_values user_values;
// A use record of a use data set: netserver, short_name, device, password.
extern const record_values use_values;
// The default drive record (drive) and the batch file record (batch_file).
extern const record_value use_drive_value;
extern const record_value use_batch_value;

// The row of values named key, or null.
const record_value* record_value_find(const record_values& values, const char* key);

// The fixed value that word names: its stored value, its shown text, or the first word of
// its shown text when no other shown text begins with that word ("FULL" for " FULL
// ACCESS "), any case, blanks around ignored. -1 when none, or several, match.
int choice_find(const record_choices& choices, const char* word);

// text (code page 437) as the form's field would store it, into out (at least
// field.size bytes), without trailing blanks: a pick list's stored value for a word that
// names one (choice_find); anything else through the picture, upper-cased where the
// picture upper-cases what is typed, and refused when no field under the picture could
// come to hold it; then refused by the row's checks as the form refuses it (check_in
// against the open file, all records but the one at except). out is written only when
// the value is taken.
check_result record_value_take(const record_value& v, const char* text, char* out, std::size_t out_size, int file,
                               int32_t except);

}  // namespace records
