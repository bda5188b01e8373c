// Setting a file's modification time, for listings that show it.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <string>

namespace kxtest {

// The local time given; false when the file's times cannot be set.
inline bool file_time_set(const std::string& host_path, int year, int month, int day, int hour, int minute)
{
    struct tm when = {};
    when.tm_year = year - 1900;
    when.tm_mon = month - 1;
    when.tm_mday = day;
    when.tm_hour = hour;
    when.tm_min = minute;
    when.tm_isdst = -1;
    time_t at = mktime(&when);
    timespec times[2] = {{at, 0}, {at, 0}};
    return utimensat(AT_FDCWD, host_path.c_str(), times, 0) == 0;
}

}  // namespace kxtest
