#include "records/use_data_set.h"

#include <cstring>

#include "frame/text.h"
#include "platform/dos_file.h"
#include "platform/dos_find.h"
#include "platform/file_save.h"
#include "records/use_record.h"

namespace records {

int data_set_name_take(const char* entry, char (&name)[data_set_name_size])
{
    char text[64];
    frame::text_copy(text, sizeof text, entry);
    frame::text_trim_right(text);
    if (text[0] == '\0')
        return data_set_name_blank;
    if (std::strlen(text) >= data_set_name_size || std::strchr(text, '.') || !platform::dos_name_valid(text))
        return data_set_name_bad;
    frame::text_upper(text);
    std::memcpy(name, text, std::strlen(text) + 1);
    return platform::dos_device_of(text) ? data_set_name_device : data_set_name_ok;
}

platform::dos_error data_set_create(const char* file_name, int* handle)
{
    using namespace platform;
    // A crash leaves no empty data set, whose first record would become its header.
    const unsigned char header[use_record_length] = {};
    if (dos_error err = save_new_file(file_name, header, sizeof header); err != dos_ok)
        return err;
    // The file is complete and named by now, so an error here is returned with the file left in
    // place.
    return dos_open(file_name, dos_read_write, handle);
}

}  // namespace records
