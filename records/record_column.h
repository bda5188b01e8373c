// The fields of a record kind as one row each: the key kxctl lists it under, its place in
// the record, the picture of the form field that edits it and what the forms accept in
// it. The forms of KXCFG2 and kxctl read them from the same rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "records/record_checks.h"
#include "records/record_field.h"
#include "records/record_io.h"

namespace records {

// What the forms accept in a column, once the value fits its field.
enum column_check : uint8_t {
    check_none,        // anything the picture lets through
    check_not_blank,
    check_choice,      // one of the column's choices, which its form field offers as a pick list
    check_share_path,  // share_path_check
    check_share_name,  // share_name_check: unique in the share file
    check_user_id,     // user_id_check: unique in the user file
    check_use_device,  // use_device_check
};

struct record_column {
    const char* name;                         // its key in kxctl's listings
    record_field field;
    const char* picture = nullptr;            // of the form field; nullptr: no field edits it
    column_check check = check_none;
    const record_choices* choices = nullptr;  // the values of a choice column
    bool scrambled = false;                   // a password: scrambled, masked, listed as present or not
    bool narrow = false;                      // the picture is shorter than the field holds
};

// The picture is as long as the field holds characters, shorter only where the column
// says so; a column that no field edits has none.
constexpr bool column_fits(const record_column& c)
{
    if (!c.picture)
        return true;
    std::size_t n = std::string_view(c.picture).size();
    return c.narrow ? n > 0 && n < c.field.size - 1u : n == c.field.size - 1u;
}

template <std::size_t N>
constexpr bool columns_fit(const record_column* const (&columns)[N])
{
    for (const record_column* c : columns)
        if (!column_fits(*c))
            return false;
    return true;
}

// What the forms accept in the column: a value that fits the field and passes its check
// (a choice column its choices). The unique checks look through the open file, skipping
// the record at except (-1 while adding).
check_result column_value_check(const record_column& column, const char* text, int file = -1,
                                int32_t except = no_record);

}  // namespace records
