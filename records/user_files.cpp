/*
 * Lists a directory's .usr files one line per call; the caller's search structure carries the
 * state, so dir matters only on the first call.
 */
#include "records/user_files.h"

#include <cstdio>
#include <cstring>

#include "records/file_stamp.h"

namespace records {

std::string user_files_pattern(const char* dir)
{
    std::string pattern = dir;
    // A bare "C:" gets no backslash and gives "C:*.usr"; an empty dir gives "*.usr".
    if (!pattern.empty() && pattern.back() != '\\' && pattern.back() != ':')
        pattern += '\\';
    return pattern + "*.usr";
}

int user_files_line_next(user_files_search& search, const char* dir, char* line, std::size_t size)
{
    if (search.done)
        return -1;
    platform::dos_error err;
    if (!search.started) {
        search.started = true;
        err = platform::dos_find_first(user_files_pattern(dir).c_str(), 0, &search.find);
    } else {
        err = platform::dos_find_next(&search.find);
    }
    if (err != platform::dos_ok) {
        // An error of either find call ends the listing, and done keeps later calls from searching
        // again.
        search.done = true;
        return -1;
    }
    char date[date_text_size];
    char time[time_text_size];
    date_text(search.find.date, date);
    time_text(search.find.time, time);
    std::snprintf(line, size, "    %-13s             %-12s                %-12s", search.find.name, date, time);
    return 0;
}

}  // namespace records
