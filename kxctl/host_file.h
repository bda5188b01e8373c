// The files that kxctl is given, as DOS paths the suite's file code can open.
#pragma once

#include <cstdint>
#include <string>

namespace kxctl {

// Whether the name begins with a drive letter and a colon: a DOS path on the drive map.
bool is_dos_path(const std::string& arg);

// "C:\KX\KXCONFIG.SYS" (a drive letter and a colon) is taken as a DOS path on the drive
// map; anything else is a host path, whose directory is mapped to a spare drive letter.
// false with a message for an empty name or when no letter is left.
bool host_file_to_dos(const std::string& arg, std::string& dos_path, std::string& error);

// Whether the file exists (DOS paths through the drive map).
bool host_file_exists(const std::string& dos_path);

// 0 when what stands at dos_path may be read or written as a file: a regular file of at
// most max_bytes (0: any size), or nothing or a directory, which the read or the write
// itself reports. Else 1, after naming it on standard error: a name with a wildcard,
// which names no one file; a device or a FIFO, whose reading may never end, and in whose
// place a save would put a regular file. doing is "read" or "write"; file is the name as
// given.
int host_file_check(const char* doing, const std::string& file, const std::string& dos_path,
                    std::uintmax_t max_bytes = 0);

// 0 when a file may be made at dos_path: one is there already, or its name is no DOS
// device name (CON, NUL, LPT1.SYS...), which DOS would open the device for. Else 1,
// after saying so on standard error; file is the name as given.
int host_file_name_check(const std::string& file, const std::string& dos_path);

}  // namespace kxctl
