/*
 * Answers questions about a share record: password and name lookups go to shared record helpers,
 * and only the device test is worked out here.
 */
#include "records/share_record.h"

#include <cstdio>

#include "records/password.h"
#include "records/record_io.h"

namespace records {

int share_path_is_device(const char* path)
{
    static const char* const devices[] = {"LPT1", "LPT2", "LPT3", "COM1", "COM2"};
    for (const char* d : devices) {
        int i = 0;
        // Clearing bit 0x20 on both sides ignores letter case; '1' becomes 0x11 on both.
        while (i < 4 && path[i] && (path[i] & ~0x20) == (d[i] & ~0x20))
            ++i;
        if (i == 4)
            return 1;
    }
    return 0;
}

int share_has_password(const uint8_t* record)
{
    return password_field_present(record + share_password.offset);
}

int share_name_in_use(int file, const char* name, int32_t except)
{
    return record_text_in_use(file, share_record_length, share_short_name, name, except);
}

}  // namespace records
