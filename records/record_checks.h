// The checks that the resource editor's forms make of a record's values, without a
// screen: a program that writes records takes and refuses exactly what the forms do.
#pragma once

#include <cstdint>

#include "records/record_field.h"
#include "records/use_data_set.h"

namespace records {

// A check's verdict. The editors say the reason of some refusals (in a message box, or
// in the lines of the data set selection) and refuse the others by keeping the cursor
// in the field; reason holds words for both.
struct check_result {
    bool accepted = true;
    bool said = false;     // the editor shows reason (and more, when it is not empty)
    char reason[80] = "";  // the editor's words when it says them, else what the field takes
    char more[80] = "";    // a second line, where the editor shows one
};

// One fixed value of a field: what its pick list shows, and what it stores, padded with
// blanks to the field's width (the record keeps it without them).
struct record_choice {
    const char* display;
    const char* stored;
};
struct record_choices {
    const record_choice* items;
    int count;
};

// Filled in: not blank.
check_result not_blank_check(const char* text);

// At most field.size - 1 characters once the trailing blanks are gone: what the field's
// edit buffer holds. The forms cannot type more.
check_result field_fits_check(record_field field, const char* text);

// One of the stored values, trailing blanks aside on both sides; a blank value is
// refused, as a pick list field refuses it.
check_result choice_check(const record_choices& choices, const char* text);

// The DOS path or device of a shared resource: not blank; a device name (share_path_is_device)
// is taken as it is, anything else must name an existing directory.
check_result share_path_check(const char* text);

// The short name of a shared resource: not blank, and no record of the open share file
// other than the one at except (-1 while adding) and not deleted has it.
check_result share_name_check(int file, const char* text, int32_t except);

// A user id, the same way in the open user file.
check_result user_id_check(int file, const char* text, int32_t except);

// The device a resource is used as (device_check).
check_result use_device_check(const char* text);

// The security level, which no field edits: it must only fit its field.
check_result security_level_check(const char* text);

// The configuration password, as the change screen takes it: 4 to 15 characters once
// the trailing blanks are gone.
check_result config_password_check(const char* text);

// A data set name as typed into the selection window (data_set_name_take, whose result
// goes to taken when it is not null): the name, or the two lines of the refusal.
check_result data_set_name_check(const char* entry, char (&name)[data_set_name_size], int* taken = nullptr);

}  // namespace records
