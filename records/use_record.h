// The 80-byte record of KXUSES.SYS and the ".USR" use data sets: what a workstation
// attaches when it starts, the drive it makes current and the batch file it runs.
#pragma once

#include <cstdint>

#include "records/record_field.h"

namespace records {

inline constexpr int use_record_length = 80;

// The word at offset 2 tells the kinds apart.
inline constexpr uint16_t use_kind_offset = 2;
enum use_record_kind : uint16_t {
    use_kind_resource = 0,  // attach one remote resource
    use_kind_drive = 1,     // the drive to make current after all uses
    use_kind_batch = 2,     // the batch file to run after all uses
};

// The batch file name overlaps the first bytes of device, which its kind does not use.
inline constexpr record_field use_batch_file{4, 16};
inline constexpr record_field use_device{16, 6};
// A default drive record keeps its letter where a use record has its device, read and
// written as the one character the drive screen edits.
inline constexpr record_field use_drive{16, 2};
inline constexpr record_field use_netserver{22, 16};
inline constexpr record_field use_short_name{38, 16};
inline constexpr record_field use_password{54, 16};  // scrambled

// The pictures of the forms' fields (screen/picture.h).
inline constexpr char use_netserver_picture[] = "XXXXXXXXXXXXXXX";
inline constexpr char use_short_name_picture[] = "XXXXXXXXXXXXXXX";
inline constexpr char use_device_picture[] = "XXXX";
inline constexpr char use_password_picture[] = "XXXXXXXXXXXXXXX";
inline constexpr char use_drive_picture[] = "A";
inline constexpr char use_batch_picture[] = "XXXXXXXXXXXXXXX";

// The local name a resource is used under: "A:" to "Z:", "PRN", "LPT1" to "LPT3".
// 0 accepts, 1 refuses (trailing blanks ignored, a blank value refused).
int device_check(const char* value);

}  // namespace records
