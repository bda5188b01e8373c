// The 167-byte record of KXSHARES.SYS: one directory or device this NetServer shares.
#pragma once

#include <cstdint>

#include "records/record_checks.h"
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

// The pictures of the form's fields (screen/picture.h): what each position takes and
// whether it upper-cases it. A field is as long as the shorter of its picture and its
// field less the NUL, so the header, job setup and direct print take one letter fewer.
inline constexpr char share_path_picture[] = "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX";
inline constexpr char share_name_picture[] = "XXXXXXXXXXXXXXX";
inline constexpr char share_rights_picture[] = "AAA";
inline constexpr char share_password_picture[] = "XXXXXXXXXXXXXXX";
inline constexpr char share_header_picture[] = "AAAAAAA";
inline constexpr char share_trailer_picture[] = "AAAA";
inline constexpr char share_feeds_picture[] = "AAAAAAAA";
inline constexpr char share_tab_picture[] = "99";
inline constexpr char share_setup_picture[] = "AAAAAAAA";
inline constexpr char share_direct_picture[] = "AAAAA";

// The fixed values of the access rights and of the six print options, as their pick
// lists show and store them.
extern const record_choices share_rights_choices;
extern const record_choices share_header_choices;
extern const record_choices share_trailer_choices;
extern const record_choices share_feeds_choices;
extern const record_choices share_setup_choices;
extern const record_choices share_direct_choices;

// 1 when a DOS path names a device: its first four characters are LPT1, LPT2, LPT3,
// COM1 or COM2 in any case.
int share_path_is_device(const char* path);

// 1 when the record has an access password.
int share_has_password(const uint8_t* record);

// 1 when a record of the open file other than the one at except (-1 while adding) has
// the short name name (trailing blanks removed, compared exactly) and a status other
// than 0xFFFF. Reads into a buffer of its own, so the record being edited is untouched.
int share_name_in_use(int file, const char* name, int32_t except);

}  // namespace records
