#include "kxctl/record_writes.h"

#include <algorithm>
#include <cstring>

#include "kxctl/output.h"
#include "platform/dos_drive.h"
#include "platform/dos_file.h"
#include "platform/file_save.h"
#include "platform/network_state.h"
#include "platform/path_report.h"
#include "platform/save_lock.h"
#include "records/record_compact.h"
#include "records/password.h"
#include "records/record_io.h"

namespace kxctl {

namespace {

using platform::dos_ok;

int locked_by_editor(const record_file_copy& f)
{
    say("cannot write " + f.path +
        ": locked by another user (an editor works on it in resource or user registration mode); nothing was "
        "changed");
    return 2;
}

int write_failed(const record_file_copy& f, int host_errno)
{
    return file_error("write", f.path, f.path, platform::path_use::write, host_errno);
}

// The file open for writing with its header lock, as an editor's mode opens it.
int open_locked(const record_file_copy& f, int& handle, bool& locked)
{
    locked = false;
    platform::dos_error_errno_reset();
    if (platform::dos_open(f.path.c_str(), platform::dos_read_write, &handle) != dos_ok)
        return write_failed(f, platform::dos_error_errno());
    if (platform::network_state() >= 2) {
        if (platform::dos_lock(handle, 0, f.length) != dos_ok) {
            platform::dos_close(handle);
            return locked_by_editor(f);
        }
        locked = true;
    }
    return 0;
}

void close_locked(const record_file_copy& f, int handle, bool locked)
{
    if (locked)
        platform::dos_unlock(handle, 0, f.length);
    records::record_cache_drop(handle);
    platform::dos_close(handle);
}

// Every missing directory on the way to the file, as KXCFG1 makes SSV's.
int directories_make(const record_file_copy& f)
{
    std::string dir = f.path.substr(0, f.path.find_last_of('\\'));
    for (std::size_t at = 3; at <= dir.size(); ++at) {
        if (at < dir.size() && dir[at] != '\\')
            continue;
        std::string level = dir.substr(0, at);
        if (level.size() > 3 && !platform::dos_dir_exists(level.c_str()) &&
            platform::dos_dir_make(level.c_str()) != dos_ok)
            return file_error("write", level, level, platform::path_use::write, platform::dos_error_errno());
    }
    return 0;
}

}  // namespace

int record_file_free(const record_file_copy& f)
{
    if (!f.exists || platform::network_state() < 2)
        return 0;
    int handle = -1;
    bool locked = false;
    if (int rc = open_locked(f, handle, locked))
        return rc;
    close_locked(f, handle, locked);
    return 0;
}

int record_file_create(const record_file_copy& f, const std::vector<uint8_t>& header)
{
    if (int rc = directories_make(f))
        return rc;
    platform::dos_error_errno_reset();
    platform::dos_error err = platform::save_new_file(f.path.c_str(), header.data(), header.size());
    if (err == platform::dos_file_exists)
        return file_refused("write", f.path, "another program made it meanwhile; it was left as it is");
    if (err != dos_ok)
        return write_failed(f, platform::dos_error_errno());
    return 0;
}

int record_writes_apply(const record_file_copy& f, const std::vector<record_write>& writes)
{
    platform::save_lock save;
    int host_errno = 0;
    if (platform::save_lock_take(f.path.c_str(), &save, &host_errno) != dos_ok)
        return write_failed(f, host_errno);
    int handle = -1;
    bool locked = false;
    if (int rc = open_locked(f, handle, locked))
        return rc;
    int rc = 0;
    bool removed = false;
    std::vector<uint8_t> now(static_cast<std::size_t>(f.length));
    for (const record_write& w : writes) {
        int32_t at = w.kind == record_write::add ? records::no_record : w.number * f.length;
        if (w.kind != record_write::add) {
            unsigned got = 0;
            if (platform::dos_seek(handle, at, platform::dos_seek_set, nullptr) != dos_ok ||
                platform::dos_read(handle, now.data(), static_cast<unsigned>(now.size()), &got) != dos_ok ||
                got != now.size() || now != w.before) {
                rc = file_refused("write", f.path, "another program changed it since it was read; run apply again");
                break;
            }
        }
        std::vector<uint8_t> bytes = w.kind == record_write::remove ? w.before : w.bytes;
        if (w.kind == record_write::remove) {
            records::record_status_set(bytes.data(), records::status_deleted);
            removed = true;
        }
        platform::dos_error_errno_reset();
        if (records::record_put(handle, bytes.data(), f.length, at) != dos_ok) {
            rc = write_failed(f, platform::dos_error_errno());
            break;
        }
    }
    if (removed && records::record_file_compact(handle, f.path.c_str(), f.length) != dos_ok && rc == 0)
        rc = write_failed(f, platform::dos_error_errno());
    close_locked(f, handle, locked);
    return rc;
}

int record_header_password_set(const record_file_copy& f, const uint8_t* field)
{
    platform::save_lock save;
    int host_errno = 0;
    if (platform::save_lock_take(f.path.c_str(), &save, &host_errno) != dos_ok)
        return write_failed(f, host_errno);
    int handle = -1;
    platform::dos_error_errno_reset();
    if (platform::dos_open(f.path.c_str(), platform::dos_read_write, &handle) != dos_ok)
        return write_failed(f, platform::dos_error_errno());
    std::vector<uint8_t> header(static_cast<std::size_t>(f.length), 0);
    std::memcpy(header.data() + f.password_offset, field, records::password_field_size);
    unsigned put = 0;
    int rc = 0;
    if (platform::dos_seek(handle, 0, platform::dos_seek_set, nullptr) != dos_ok ||
        platform::dos_write(handle, header.data(), static_cast<unsigned>(header.size()), &put) != dos_ok ||
        put != header.size() || platform::dos_commit(handle) != dos_ok)
        rc = write_failed(f, platform::dos_error_errno());
    records::secret_clear(header.data(), header.size());
    records::record_cache_drop(handle);
    platform::dos_close(handle);
    return rc;
}

}  // namespace kxctl
