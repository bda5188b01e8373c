#include "records/share_record.h"

#include <cstdio>
#include <cstring>

#include "records/password.h"
#include "records/record_io.h"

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
    return password_field_present(record + share_password.offset);
}

void share_password_get(const uint8_t* record, char* text)
{
    password_field_text(record + share_password.offset, text);
    for (std::size_t n = std::strlen(text); n > 0 && text[n - 1] == ' '; --n)
        text[n - 1] = '\0';
}

int share_name_in_use(int file, const char* name, int32_t except)
{
    char wanted[share_short_name.size + 1];
    std::snprintf(wanted, sizeof wanted, "%s", name);
    for (std::size_t n = std::strlen(wanted); n > 0 && wanted[n - 1] == ' '; --n)
        wanted[n - 1] = '\0';
    int found = 0;
    record_scan(file, share_record_length, [&](int32_t pos, const unsigned char* r) {
        if (pos == except || record_status(r) == status_deleted)
            return true;
        char have[share_short_name.size + 1];
        record_text_get(r, share_short_name, have, sizeof have);
        found = std::strcmp(have, wanted) == 0;
        return !found;
    });
    return found;
}

}  // namespace records
