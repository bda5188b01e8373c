/*
 * Finds out which record files a machine uses and where, makes missing directories and files, and
 * writes record 0 with its scrambled password. Both ways of writing start from record_header_make:
 * record_header_file_make puts the bytes into a new file, record_header_put over the start of an
 * open one. record_header_write wraps the second in the save lock. Lengths and password offsets
 * come from one table, indexed by type, and buffers that held a password are cleared after use.
 */
#include "records/record_header.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "frame/text.h"
#include "platform/dos_drive.h"
#include "platform/dos_file.h"
#include "platform/dos_find.h"
#include "platform/file_save.h"
#include "platform/path_list.h"
#include "platform/save_lock.h"
#include "records/password.h"
#include "records/record_io.h"
#include "records/share_record.h"
#include "records/use_record.h"
#include "records/user_record.h"

namespace records {

namespace {

// In the order of record_type, since record_layout takes entry type - 1: type_users, 2, is
// layouts[1]. The type is not checked, so it must be 1 to 3.
const record_file_layout layouts[record_type_count] = {
    {"KXSHARES.SYS", share_record_length, share_password.offset},
    {"KXUSERS.SYS", user_record_length, user_password.offset},
    {"KXUSES.SYS", use_record_length, use_password.offset},
};

}  // namespace

const record_file_layout& record_layout(int type)
{
    return layouts[type - 1];
}

bool record_path_build(char (&path)[record_path_size], const char* directory, const char* file_name)
{
    char dir[record_path_size];
    frame::text_copy(dir, sizeof dir, directory);
    frame::text_trim_right(dir);
    const char* separator = std::strlen(dir) == 3 ? "" : "\\";
    int n = std::snprintf(path, sizeof path, "%s%s%s", dir, separator, file_name);
    // The last test catches a directory that text_copy had to cut, which would otherwise give a
    // path to the wrong place. It counts trailing blanks too, so a directory of 128 characters
    // fails even if most are blanks.
    return n >= 0 && static_cast<std::size_t>(n) < sizeof path && std::strlen(directory) < sizeof dir;
}

// Each type is added at most once, so files cannot overflow; the result is 1 to 3. The entries
// point into the caller's texts, which must outlive them.
int machine_files(const char* machine_type, const char* secure, const char* sys, const char* ssv,
                  const char* network_dir, machine_file (&files)[record_type_count])
{
    int n = 0;
    if (frame::text_begins_folded(secure, "YES"))
        files[n++] = {type_users, ssv};
    if (std::strcmp(machine_type, "NS") == 0)
        files[n++] = {type_shares, sys};
    files[n++] = {type_uses, network_dir};
    return n;
}

void record_header_make(uint8_t* record, const char* password, int type)
{
    char text[password_field_size];
    frame::text_copy(text, sizeof text, password);
    frame::text_trim_right(text);
    // Clears the type's whole length, so no old stack bytes reach the disk with the record.
    std::memset(record, 0, static_cast<std::size_t>(record_layout(type).length));
    password_scramble(text, record + record_layout(type).password_offset);
    secret_clear(text, sizeof text);
}

platform::dos_error record_header_file_make(const char* path, const char* password, int type)
{
    uint8_t record[max_record_length];
    record_header_make(record, password, type);
    platform::dos_error err =
        platform::save_new_file(path, record, static_cast<std::size_t>(record_layout(type).length));
    secret_clear(record, sizeof record);
    return err;
}

platform::dos_error record_header_put(int handle, const char* password, int type)
{
    using platform::dos_ok;
    const int length = record_layout(type).length;
    uint8_t record[max_record_length];
    record_header_make(record, password, type);
    int32_t at = -1;
    unsigned put = 0;
    platform::dos_error err = platform::dos_seek(handle, 0, platform::dos_seek_set, &at);
    // A write at another place would destroy a record, so the position reached is checked and not
    // just the seek's result.
    if (err == dos_ok && at != 0)
        err = platform::dos_other;
    if (err == dos_ok)
        err = platform::dos_write(handle, record, static_cast<unsigned>(length), &put);
    if (err == dos_ok && put != static_cast<unsigned>(length))
        err = platform::dos_other;
    // Reached only after a full write. No step returns early, so the password buffer below is
    // cleared on failure too.
    if (err == dos_ok)
        err = platform::dos_commit(handle);
    secret_clear(record, sizeof record);
    return err;
}

platform::dos_error record_header_write(int* handle, const char* path, const char* password, int type)
{
    using platform::dos_ok;
    platform::save_lock lock;
    if (platform::dos_error err = platform::save_lock_take(path, &lock); err != dos_ok)
        return err;
    // Checked after the save lock is taken, when no other holder of it can replace the file any
    // more.
    if (!platform::dos_handle_is_path(*handle, path)) {
        int fresh = -1;
        if (platform::dos_error err = platform::dos_open(path, platform::dos_read_write, &fresh); err != dos_ok)
            return err;
        // The old handle is closed only once the new one is open, so after a failed open the
        // caller still has a valid handle.
        platform::dos_close(*handle);
        *handle = fresh;
    }
    return record_header_put(*handle, password, type);
}

// The path is made absolute first, so that a relative SSV does not nest each level
// inside the one before; the blanks that pad a parameter value are no part of it.
int record_directory_make(const char* path)
{
    std::string given = path;
    // For a text of blanks only, find_last_not_of gives npos, and npos + 1 is 0: everything is
    // erased and the result is -1.
    given.erase(given.find_last_not_of(' ') + 1);
    std::string abs;
    if (given.empty() || platform::dos_path_absolute(given.c_str(), abs) != platform::dos_ok || abs.size() < 3)
        return -1;
    for (const std::string& level : platform::path_prefixes(abs, '\\', 3)) {
        if (level.size() == 3)
            continue;  // the root
        // An existing directory is no error: whether it is one afterwards decides.
        if (!platform::dos_device_of(level.c_str() + level.find_last_of('\\') + 1))
            platform::dos_dir_make(level.c_str());
        if (!platform::dos_dir_exists(level.c_str()))
            return -1;
    }
    return 0;
}

}  // namespace records
