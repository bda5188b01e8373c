// Find first / find next over a directory, with DOS patterns and 8.3 names only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "dos_error.h"

namespace platform {

enum : uint8_t { dos_attr_read_only = 0x01, dos_attr_directory = 0x10, dos_attr_archive = 0x20 };

struct dos_find_data {
    char name[13] = {};     // 8.3 name as it stands on the disk
    uint8_t attr = 0;
    uint16_t time = 0;      // DOS packed time of the last change, local time
    uint16_t date = 0;      // DOS packed date
    uint32_t size = 0;
    // The search in progress, where DOS keeps it in the disk transfer area.
    std::vector<std::string> pending;
    std::string host_dir;
    std::string dos_dir;      // the same as an absolute DOS path, for a link among the names
    std::size_t next = 0;
    uint8_t search_attr = 0;  // the attribute that find first was given
};

// Lists the files of a pattern such as "C:\KX\*.USR" (matched without regard to case).
// Attribute 0 lists ordinary files only; dos_attr_directory adds directories. Host
// names that are not 8.3 names are left out, and so are links that the drive does not
// follow (out of it, in a loop, to nothing). file not found when nothing matches.
dos_error dos_find_first(const char* pattern, uint8_t attr, dos_find_data* data);
dos_error dos_find_next(dos_find_data* data);

// The printable characters that DOS forbids in a file name, beside the blank: the path
// separators, the colon and the wildcards among them.
inline constexpr char dos_name_forbidden[] = "\"*+,/:;<=>?[\\]|";

// 1 when name is a file name DOS could have written, never a path: 1-8 characters, an
// optional dot and 1-3 more, no blank, control or character of dos_name_forbidden.
int dos_name_valid(const char* name);

// The DOS device that name stands for, with or without an extension and in any case
// ("CON" for "con.usr", "LPT1" for "LPT1.TXT"): one of CON, PRN, AUX, NUL, COM1-COM4 and
// LPT1-LPT3, which DOS opens in place of a file of that name in every directory, so no
// file or directory can have it. nullptr for any other name.
const char* dos_device_of(const char* name);

// Why such a name is refused, after the device: "CON is a DOS device name, ...".
inline constexpr char dos_device_name_text[] = "is a DOS device name, which no file or directory can have";

// 1 when name matches the DOS pattern (both 8.3, "*" and "?", case ignored).
int dos_pattern_match(const char* pattern, const char* name);

}  // namespace platform
