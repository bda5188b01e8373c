/*
 * Unpacks the bit fields of 16-bit DOS date and time words into fixed-width texts.
 */
#include "records/file_stamp.h"

#include <cstdio>

namespace records {

void date_text(uint16_t dos_date, char (&out)[date_text_size])
{
    int month = (dos_date >> 5) & 0x0F;
    int day = dos_date & 0x1F;
    // The top seven bits count years from 1980: 2026 is stored as 46, and (46 + 80) % 100 gives
    // 26.
    int year = ((dos_date >> 9) + 80) % 100;
    std::snprintf(out, sizeof out, "%02d/%02d/%02d", month, day, year);
}

void time_text(uint16_t dos_time, char (&out)[time_text_size])
{
    int hour = (dos_time >> 11) & 0x1F;
    int minute = (dos_time >> 5) & 0x3F;
    const char* suffix = hour < 12 ? "am" : "pm";
    hour %= 12;
    if (hour == 0)
        hour = 12;
    std::snprintf(out, sizeof out, "%02d:%02d %s", hour % 100, minute, suffix);
}

}  // namespace records
