// The 167-byte record of KXSHARES.SYS: one directory or device this NetServer shares.
#pragma once

#include <cstdint>

#include "records/record_checks.h"
#include "records/record_column.h"
#include "records/record_field.h"

namespace records {

inline constexpr int share_record_length = 167;

inline constexpr uint16_t share_device_flag_offset = 2;  // 1 for a printer or serial port
inline constexpr record_field share_short_name{4, 16};
// The field holds 64 bytes; only the first 48 (47 characters and the NUL) are written.
inline constexpr record_field share_path{20, 48};
inline constexpr record_field share_rights{84, 4};
inline constexpr record_field share_password{88, 16};  // scrambled
// Bytes 104-129 belong to the network software: never written here.
inline constexpr record_field share_print_header{130, 7};
inline constexpr record_field share_print_trailer{137, 5};
inline constexpr record_field share_form_feeds{142, 9};
inline constexpr record_field share_tab_expansion{151, 3};
inline constexpr record_field share_job_setup{154, 8};
inline constexpr record_field share_direct_print{162, 5};


// The fixed values of the access rights and of the six print options, as their pick
// lists show and store them.
extern const record_choices share_rights_choices;
extern const record_choices share_header_choices;
extern const record_choices share_trailer_choices;
extern const record_choices share_feeds_choices;
extern const record_choices share_setup_choices;
extern const record_choices share_direct_choices;

// The columns of a shared resource. The print options are a device's.
namespace share_column {
inline constexpr record_column
    short_name{"short_name", share_short_name, "XXXXXXXXXXXXXXX", check_share_name},
    path{"path", share_path, "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX", check_share_path},
    access_rights{"access_rights", share_rights, "AAA", check_choice, &share_rights_choices},
    password{"password", share_password, "XXXXXXXXXXXXXXX", check_none, nullptr, true},
    print_header{"print_header", share_print_header, "AAAAAA", check_choice, &share_header_choices},
    print_trailer{"print_trailer", share_print_trailer, "AAAA", check_choice, &share_trailer_choices},
    form_feeds{"form_feeds", share_form_feeds, "AAAAAAAA", check_choice, &share_feeds_choices},
    tab_expansion{"tab_expansion", share_tab_expansion, "99"},
    job_setup{"job_setup", share_job_setup, "AAAAAAA", check_choice, &share_setup_choices},
    direct_print{"direct_print", share_direct_print, "AAAA", check_choice, &share_direct_choices};
}  // namespace share_column

// In record order.
inline constexpr const record_column* share_columns[] = {
    &share_column::short_name,   &share_column::path,          &share_column::access_rights,
    &share_column::password,     &share_column::print_header,  &share_column::print_trailer,
    &share_column::form_feeds,   &share_column::tab_expansion, &share_column::job_setup,
    &share_column::direct_print,
};
static_assert(columns_fit(share_columns));

// 1 when a DOS path names a device: its first four characters are LPT1, LPT2, LPT3,
// COM1 or COM2 in any case.
int share_path_is_device(const char* path);

// 1 when a record of the open file other than the one at except (-1 while adding) has
// the short name name (trailing blanks removed, compared exactly) and a status other
// than 0xFFFF. Reads into a buffer of its own, so the record being edited is untouched.
int share_name_in_use(int file, const char* name, int32_t except);

}  // namespace records
