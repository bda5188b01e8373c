// The 80-byte record of KXUSES.SYS and the ".USR" use data sets: what a workstation
// attaches when it starts, the drive it makes current and the batch file it runs.
#pragma once

#include <cstdint>

#include "records/record_column.h"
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

// The columns of the three kinds: a use record's four, the drive record's letter and the
// batch file record's name.
namespace use_column {
inline constexpr record_column
    batch_file{"batch_file", use_batch_file, "XXXXXXXXXXXXXXX"},
    // The longest device, LPT1, is four characters.
    device{"device", records::use_device, "XXXX", check_use_device, nullptr, false, true},
    drive{"drive", use_drive, "A"},
    netserver{"netserver", use_netserver, "XXXXXXXXXXXXXXX", check_not_blank},
    short_name{"short_name", use_short_name, "XXXXXXXXXXXXXXX", check_not_blank},
    password{"password", use_password, "XXXXXXXXXXXXXXX", check_none, nullptr, true};
}  // namespace use_column

// In record order.
inline constexpr const record_column* use_columns[] = {
    &use_column::batch_file, &use_column::device,     &use_column::drive,
    &use_column::netserver,  &use_column::short_name, &use_column::password,
};
static_assert(columns_fit(use_columns));

// The local name a resource is used under: "A:" to "Z:", "PRN", "LPT1" to "LPT3".
// 0 accepts, 1 refuses (trailing blanks ignored, a blank value refused).
int device_check(const char* value);

}  // namespace records
