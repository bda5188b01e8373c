#include "records/record_compact.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/dos_file.h"
#include "platform/file_save.h"
#include "records/record_io.h"

namespace records {

using platform::dos_error;
using platform::dos_ok;

namespace {

// Record 0 is the header whatever its status word says, so it is always kept.
dos_error copy_live(int file, int length, const std::vector<int32_t>& dropped, platform::file_save& save)
{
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
        err = record_scan(file, length, [&](int32_t pos, const unsigned char* record) {
            if (record_status(record) != status_live ||
                std::find(dropped.begin(), dropped.end(), pos) != dropped.end())
                return true;
            return platform::save_write(&save, record, static_cast<std::size_t>(length)) == dos_ok;
        });
    return err == dos_ok ? save.error : err;
}

dos_error compact(int file, const char* name, int length, const std::vector<int32_t>& dropped,
                  platform::save_report* report)
{
    platform::file_save save;
    dos_error err = platform::save_begin(name, &save, {.no_in_place = true});
    if (err == dos_ok) {
        err = copy_live(file, length, dropped, save);
        if (err == dos_ok)
            err = platform::save_commit(&save);
        else
            platform::save_abort(&save);
    }
    if (report)
        *report = platform::save_report_of(save);
    return err;
}

}  // namespace

dos_error record_file_compact(int file, const char* name, int length)
{
    return compact(file, name, length, {}, nullptr);
}

dos_error record_file_compact_without(int file, const char* name, int length, const std::vector<int32_t>& dropped,
                                      platform::save_report* report)
{
    return compact(file, name, length, dropped, report);
}

}  // namespace records
