// The files that kxctl is given, as DOS paths the suite's file code can open.
#pragma once

#include <string>

namespace kxctl {

// "C:\KX\KXCONFIG.SYS" (a drive letter and a colon) is taken as a DOS path on the drive
// map; anything else is a host path, whose directory is mapped to a spare drive letter.
// false with a message for an empty name or when no letter is left.
bool host_file_to_dos(const std::string& arg, std::string& dos_path, std::string& error);

// Whether the file exists (DOS paths through the drive map).
bool host_file_exists(const std::string& dos_path);

}  // namespace kxctl
