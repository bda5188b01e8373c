// The texts of a DOS file date and time in the listing of use data set files.
#pragma once

#include <cstdint>

namespace records {

// "MM/DD/YY", the year in two digits (2026 gives 26).
inline constexpr int date_text_size = 9;
void date_text(uint16_t dos_date, char (&out)[date_text_size]);

// "HH:MM am" / "HH:MM pm" on the 12-hour clock: noon is 12 pm, midnight 12 am.
inline constexpr int time_text_size = 9;
void time_text(uint16_t dos_time, char (&out)[time_text_size]);

}  // namespace records
