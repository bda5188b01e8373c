#include "records/record_compact.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/dos_file.h"
#include "platform/file_save.h"
#include "records/record_io.h"

namespace records {

using platform::dos_error;
using platform::dos_ok;

// Record 0 is the header whatever its status word says, so it is always kept.
dos_error record_file_compact(int file, const char* name, int length)
{
    platform::file_save save;
    if (dos_error err = platform::save_begin(name, &save, {.no_in_place = true}); err != dos_ok)
        return err;
    unsigned char header[4096];
    unsigned got = 0;
    dos_error err = static_cast<unsigned>(length) > sizeof header ? platform::dos_other : dos_ok;
    if (err == dos_ok)
        err = platform::dos_seek(file, 0, platform::dos_seek_set, nullptr);
    if (err == dos_ok)
        err = platform::dos_read(file, header, static_cast<unsigned>(length), &got);
    if (err == dos_ok && got == static_cast<unsigned>(length))
        err = platform::save_write(&save, header, got);
    if (err == dos_ok)
        err = record_scan(file, length, [&](int32_t, const unsigned char* record) {
            if (record_status(record) != status_live)
                return true;
            return platform::save_write(&save, record, static_cast<std::size_t>(length)) == dos_ok;
        });
    if (err == dos_ok)
        err = save.error;
    if (err != dos_ok) {
        platform::save_abort(&save);
        return err;
    }
    return platform::save_commit(&save);
}

}  // namespace records
