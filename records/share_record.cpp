#include "records/share_record.h"

#include <cstring>

namespace records {

int share_path_is_device(const char* path)
{
    static const char* const devices[] = {"LPT1", "LPT2", "LPT3", "COM1", "COM2"};
    for (const char* d : devices) {
        int i = 0;
        while (i < 4 && path[i] && (path[i] & ~0x20) == (d[i] & ~0x20))
            ++i;
        if (i == 4)
            return 1;
    }
    return 0;
}

int share_has_password(const uint8_t* record)
{
    for (int i = 0; i < share_password.size; ++i)
        if (record[share_password.offset + i] != 0)
            return 1;
    return 0;
}

}  // namespace records
