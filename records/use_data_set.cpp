#include "records/use_data_set.h"

#include <cstring>

#include "frame/text.h"
#include "platform/dos_file.h"
#include "platform/dos_find.h"
#include "records/use_record.h"

namespace records {

int data_set_name_take(const char* entry, char (&name)[data_set_name_size])
{
    char text[64];
    std::strncpy(text, entry, sizeof text - 1);
    text[sizeof text - 1] = '\0';
    frame::text_trim_right(text);
    if (text[0] == '\0')
        return data_set_name_blank;
    if (std::strlen(text) >= data_set_name_size || std::strchr(text, '.') || !platform::dos_name_valid(text))
        return data_set_name_bad;
    frame::text_upper(text);
    std::memcpy(name, text, std::strlen(text) + 1);
    return data_set_name_ok;
}

platform::dos_error data_set_create(const char* file_name, int* handle)
{
    using namespace platform;
    int h = -1;
    if (dos_error err = dos_create_new(file_name, &h); err != dos_ok)
        return err;
    const unsigned char header[use_record_length] = {};
    unsigned put = 0;
    dos_error err = dos_write(h, header, sizeof header, &put);
    if (err == dos_ok && put != sizeof header)
        err = dos_other;
    if (err == dos_ok)
        err = dos_commit(h);
    if (err != dos_ok) {
        dos_close(h);
        dos_delete(file_name);
        return err;
    }
    *handle = h;
    return dos_ok;
}

}  // namespace records
