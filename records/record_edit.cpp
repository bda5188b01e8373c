/*
 * Changes a record file in one session, from record_edit_open to record_edit_close, with the
 * handle, locks and record length kept in a record_edit that the other functions work from. The
 * open takes the save lock, then the file, then record 0's range when asked. Searches go over the
 * records with record_scan, and a deletion hands its positions to the compaction. An open that
 * stops part way goes through failed, which closes what was taken so far.
 */
#include "records/record_edit.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/dos_file.h"
#include "platform/network_state.h"
#include "records/record_compact.h"
#include "records/record_io.h"

namespace records {

using platform::dos_error;
using platform::dos_ok;

namespace {

// A file renamed over between the open and the lock by a program that takes no save
// lock is opened again; one that does so for ever cannot keep us here for ever.
constexpr int reopen_attempts = 8;

edit_outcome failed(record_edit& e, edit_failure failure, dos_error err, int host_errno)
{
    // Asked for before the close, which releases the lock object that the answer comes from.
    std::string blocker = failure == edit_failure::save_lock ? e.save.blocker() : std::string();
    record_edit_close(e);
    return {failure, err, host_errno, blocker};
}

}  // namespace

edit_outcome record_edit_open(record_edit& e, const char* dos_path, int length, bool header)
{
    // A record_edit may be used again: without this, an earlier session's handle and locks would
    // be overwritten and stay open.
    record_edit_close(e);
    e.path = dos_path;
    e.length = length;
    int why = 0;
    if (dos_error err = platform::save_lock_take(dos_path, &e.save, &why); err != dos_ok)
        return failed(e, edit_failure::save_lock, err, why);
    for (int attempt = 1;; ++attempt) {
        platform::dos_error_errno_reset();
        if (dos_error err = platform::dos_open(dos_path, platform::dos_read_write, &e.handle); err != dos_ok) {
            // With -1 here the close inside failed has no handle to give back and only releases
            // the save lock. The host errno in the next line is an argument, so it is read before
            // that close can change it.
            e.handle = -1;
            return failed(e, edit_failure::open, err, platform::dos_error_errno());
        }
        if (!header || platform::network_state() < 2)
            break;
        if (platform::dos_lock(e.handle, 0, length) != dos_ok)
            return failed(e, edit_failure::header_lock, platform::dos_access_denied, EAGAIN);
        e.header_locked = true;
        // The lock is on the file that was opened, not on its name. If the name has since passed
        // to another file, the lock keeps nobody out of that one.
        if (platform::dos_handle_is_path(e.handle, dos_path))
            break;
        platform::dos_close(e.handle);
        e.handle = -1;
        e.header_locked = false;
        // The eighth mismatch ends the loop. The handle is already closed, so failed has only the
        // save lock left to release.
        if (attempt == reopen_attempts)
            return failed(e, edit_failure::open, platform::dos_other, 0);
    }
    if (!platform::dos_file_addressable(e.handle))
        return failed(e, edit_failure::too_large, platform::dos_other, EFBIG);
    platform::save_leftovers_remove(dos_path);
    return {};
}

// May be called twice, or on a record_edit that was never opened: the handle is then -1. The save
// lock goes last, so a program waiting for it starts after this handle is closed.
void record_edit_close(record_edit& e)
{
    if (e.handle >= 0) {
        if (e.header_locked)
            platform::dos_unlock(e.handle, 0, e.length);
        // The next open may be given the same handle number, so what is cached under it must go
        // first.
        record_cache_drop(e.handle);
        platform::dos_close(e.handle);
    }
    e.handle = -1;
    e.header_locked = false;
    platform::save_lock_release(&e.save);
}

std::vector<int32_t> record_edit_find(const record_edit& e, record_field field, const char* text)
{
    const record_field alone{0, field.size};
    uint8_t stored[max_record_length] = {};
    // The wanted text is put through a field of the same size and read back, so it is cut just as
    // a stored one is: with size 9, ABCDEFGHIJ is looked for as ABCDEFGH.
    record_text_put(stored, alone, text);
    char wanted[max_record_length];
    record_text_get(stored, alone, wanted, sizeof wanted);
    std::vector<int32_t> found;
    record_scan(e.handle, e.length, [&](int32_t pos, const unsigned char* r) {
        char have[max_record_length];
        record_text_get(r, field, have, sizeof have);
        if (record_status(r) == status_live && std::strcmp(have, wanted) == 0)
            found.push_back(pos);
        return true;
    });
    return found;
}

bool record_edit_read(const record_edit& e, int32_t pos, uint8_t* out)
{
    unsigned got = 0;
    // A position below the record length would be inside record 0 and is refused. A partial record
    // at the end gives a short read and so false, though out may then hold some of its bytes.
    return pos >= e.length && platform::dos_seek(e.handle, pos, platform::dos_seek_set, nullptr) == dos_ok &&
           platform::dos_read(e.handle, out, static_cast<unsigned>(e.length), &got) == dos_ok &&
           got == static_cast<unsigned>(e.length);
}

int32_t record_edit_first(const record_edit& e, uint16_t offset, uint16_t value, uint8_t* out)
{
    int32_t found = no_record;
    record_scan(e.handle, e.length, [&](int32_t pos, const unsigned char* r) {
        // Returning true goes on to the next record, false ends the scan at the first match.
        // Without a match out is left untouched.
        if (record_status(r) != status_live || record_word(r, offset) != value)
            return true;
        std::memcpy(out, r, static_cast<std::size_t>(e.length));
        found = pos;
        return false;
    });
    return found;
}

int32_t record_edit_append_position(const record_edit& e)
{
    int32_t length = 0;
    if (platform::dos_file_length(e.handle, &length) != dos_ok)
        return no_record;
    // Rounded down to a whole record: with length 100, a file of 350 bytes gives 300, over the
    // partial record. An empty file gives 100, which leaves record 0 its place.
    return std::max(length - length % e.length, e.length);
}

// The compaction puts a new file under the name, while e.handle stays on the old one. Positions
// found before are no guide to the new file, so open again before further work.
dos_error record_edit_delete(record_edit& e, const std::vector<int32_t>& positions, platform::save_report* report)
{
    record_cache_drop(e.handle);
    return record_file_compact_without(e.handle, e.path.c_str(), e.length, positions, report);
}

}  // namespace records
