/*
 * Judges a device name by its trimmed length, then by its characters in upper case: "LPT3" gives
 * 0, "lpt3" and "LPT4" give 1.
 */
#include "records/use_record.h"

#include <cstring>

#include "frame/text.h"

namespace records {

int device_check(const char* value)
{
    switch (frame::text_trimmed_length(value)) {
    case 2: return value[1] == ':' && value[0] >= 'A' && value[0] <= 'Z' ? 0 : 1;
    case 3: return std::strncmp(value, "PRN", 3) == 0 ? 0 : 1;
    case 4: return std::strncmp(value, "LPT", 3) == 0 && value[3] >= '1' && value[3] <= '3' ? 0 : 1;
    default: return 1;
    }
}

}  // namespace records
