// The 96-byte record of KXUSERS.SYS: one user of the security server.
#pragma once

#include "records/record_field.h"

namespace records {

inline constexpr int user_record_length = 96;

// Bytes 2-15 and 92-95 belong to the network software: never written here.
inline constexpr record_field user_id{16, 16};
inline constexpr record_field user_password{32, 16};  // scrambled
inline constexpr record_field user_security_level{48, 3};
inline constexpr record_field user_use_file{51, 9};
inline constexpr record_field user_name{60, 32};  // case kept

// The pictures of the form's fields (screen/picture.h); the security level has none.
inline constexpr char user_id_picture[] = "XXXXXXXXXXXXXXX";
inline constexpr char user_name_picture[] = "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx";
inline constexpr char user_password_picture[] = "XXXXXXXXXXXXXXX";
inline constexpr char user_use_file_picture[] = "XXXXXXXX";

}  // namespace records
