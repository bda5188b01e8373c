// The use data set files of the security server's directory, one listing line each.
#pragma once

#include <cstddef>
#include <string>

#include "platform/dos_find.h"

namespace records {

// The pattern of the ".usr" files in dir: "C:\KX\KXUSERS" gives "C:\KX\KXUSERS\*.usr",
// the root "C:\" gives "C:\*.usr" (one backslash, not two).
std::string user_files_pattern(const char* dir);

// The listing of a directory, one file at a time.
struct user_files_search {
    platform::dos_find_data find;
    bool started = false;
    bool done = false;
};

// The next line "    NAME.USR      ...  MM/DD/YY  ...  HH:MM am" into line; 0, or -1
// when there is no further file.
int user_files_line_next(user_files_search& search, const char* dir, char* line, std::size_t size);

}  // namespace records
