// The 96-byte record of KXUSERS.SYS: one user of the security server.
#pragma once

#include "records/record_column.h"
#include "records/record_field.h"

namespace records {

inline constexpr int user_record_length = 96;

// Bytes 2-15 and 92-95 belong to the network software: never written here.
inline constexpr record_field user_id{16, 16};
inline constexpr record_field user_password{32, 16};  // scrambled
inline constexpr record_field user_security_level{48, 3};
inline constexpr record_field user_use_file{51, 9};
inline constexpr record_field user_name{60, 32};  // case kept

// The columns of a user. The security level is no field's: it is kept as it was loaded.
namespace user_column {
inline constexpr record_column
    user_id{"user_id", records::user_id, "XXXXXXXXXXXXXXX", check_user_id},
    password{"password", user_password, "XXXXXXXXXXXXXXX", check_not_blank, nullptr, true},
    security_level{"security_level", user_security_level},
    use_file{"use_file", user_use_file, "XXXXXXXX"},
    user_name{"user_name", records::user_name, "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"};
}  // namespace user_column

// In record order.
inline constexpr const record_column* user_columns[] = {
    &user_column::user_id, &user_column::password, &user_column::security_level, &user_column::use_file,
    &user_column::user_name,
};
static_assert(columns_fit(user_columns));

}  // namespace records
