// Opening, locking and closing the record files of the three modes.
#include "records/record_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/dos_file.h"
#include "platform/file_save.h"
#include "platform/network_state.h"
#include "platform/path_report.h"
#include "records/record_compact.h"
#include "records/share_record.h"
#include "records/use_record.h"
#include "records/user_record.h"

namespace records {

using platform::dos_error;
using platform::dos_ok;

record_file shares_file;
record_file users_file;
record_file uses_file;
// Points to a record_file and does not own it; null when no file is being edited. file_close
// clears it when that file is closed.
record_file* current_file = nullptr;

namespace {

// A file renamed over between our open and our lock is opened again; another editor
// that compacts in a loop cannot keep us out for ever.
constexpr int reopen_attempts = 8;

// Forgets the old handle without closing it, so a file must be closed before it is opened again.
// The buffer becomes zeros and the position 0.
void file_init(record_file& f, const char* name, int length)
{
    f = record_file{};
    // The name array holds 12 characters and the NUL, just enough for KXSHARES.SYS; a longer name
    // would be cut.
    std::snprintf(f.name, sizeof f.name, "%s", name);
    f.length = length;
}

}  // namespace

// Expects f.handle open. On success the handle may be a different one from that passed in; on
// failure it is closed and -1, so the caller must not close it again.
open_outcome header_lock_take(record_file& f)
{
    for (int attempt = 1;; ++attempt) {
        if (platform::dos_lock(f.handle, 0, f.length) != dos_ok) {
            platform::dos_close(f.handle);
            f.handle = -1;
            return {open_failure::lock_refused, platform::dos_access_denied, 0, {}};
        }
        // Looked at only once the lock is held: a rename between an earlier look and the lock
        // would go unseen, and the lock would be on a file that no longer has the name.
        if (platform::dos_handle_is_path(f.handle, f.name)) {
            f.locked = true;
            return {};
        }
        platform::dos_close(f.handle);
        f.handle = -1;
        // Attempts count from 1, so the eighth replaced file ends it, with the handle already
        // closed.
        if (attempt == reopen_attempts)
            return {open_failure::other, platform::dos_other, 0, {}};
        if (dos_error err = platform::dos_open(f.name, platform::dos_read_write, &f.handle); err != dos_ok) {
            f.handle = -1;
            return open_outcome_on(f.name, err);
        }
    }
}

namespace {

// Opens f read/write, with the header lock when lock is set.
open_outcome file_open(record_file& f, bool lock, bool read_header)
{
    // Clears the errno kept from earlier calls, so that the outcome carries the one of this open.
    platform::dos_error_errno_reset();
    if (dos_error err = platform::dos_open(f.name, platform::dos_read_write, &f.handle); err != dos_ok) {
        f.handle = -1;
        return open_outcome_on(f.name, err);
    }
    if (lock) {
        // header_lock_take has already closed the file when it fails, so there is nothing to undo
        // here.
        if (open_outcome o = header_lock_take(f); o.failure != open_failure::none)
            return o;
    }
    // Checked on the file the lock is on: a rewrite may have put another in its place.
    if (!platform::dos_file_addressable(f.handle)) {
        platform::dos_close(f.handle);
        f.handle = -1;
        f.locked = false;
        return {open_failure::too_large, platform::dos_other, EFBIG, {}};
    }
    // What a killed compaction or save of the file left beside it goes now, not at its
    // next compaction, which may never come.
    platform::save_leftovers_remove(f.name);
    // A failed seek or read does not fail the open. The buffer was zeroed by file_init, so an
    // empty file leaves record 0 as zeros.
    if (read_header && platform::dos_seek(f.handle, 0, platform::dos_seek_set, nullptr) == dos_ok)
        platform::dos_read(f.handle, f.buffer, static_cast<unsigned>(f.length), nullptr);
    f.rewrite_needed = false;
    return {};
}

// The rewrite when needed, then the close; the first error is the result.
dos_error file_close(record_file& f)
{
    // Closing a file that is not open is no error, so the close functions can be called after a
    // failed open.
    if (f.handle < 0)
        return dos_ok;
    dos_error result = dos_ok;
    // A file that another editor has rewritten meanwhile is theirs now.
    if (f.rewrite_needed && platform::dos_handle_is_path(f.handle, f.name))
        result = record_file_compact(f.handle, f.name, f.length);
    if (f.locked)
        platform::dos_unlock(f.handle, 0, f.length);
    record_cache_drop(f.handle);
    dos_error closed = platform::dos_close(f.handle);
    // An error of the rewrite is kept over one of the close, which happens either way.
    if (result == dos_ok)
        result = closed;
    // A pointer left here would let the next record_delete_current work on a closed file.
    if (current_file == &f)
        current_file = nullptr;
    f.handle = -1;
    f.locked = false;
    f.rewrite_needed = false;
    return result;
}

}  // namespace

// Handles still open are forgotten, and the record cache is emptied with them so that nothing read
// earlier is found under a reused handle.
void record_files_reset()
{
    file_init(shares_file, "KXSHARES.SYS", share_record_length);
    file_init(users_file, "KXUSERS.SYS", user_record_length);
    file_init(uses_file, "KXUSES.SYS", use_record_length);
    current_file = nullptr;
    record_cache_reset();
}

dos_error record_delete_current()
{
    record_file* f = current_file;
    // A position below the record length lies in record 0, which is the file's header and not a
    // record to delete.
    if (!f || f->handle < 0 || f->current_pos < f->length)
        return platform::dos_other;
    record_status_set(f->buffer, status_deleted);
    // Writes the whole buffer, not just the status, so the buffer must hold the record of
    // current_pos; other changes made in it reach the disk too.
    dos_error err = record_put(f->handle, f->buffer, f->length, f->current_pos);
    if (err != dos_ok) {
        // The buffer goes back to live so that the screen's record can still be edited and saved
        // after the failure.
        record_status_set(f->buffer, status_live);
        return err;
    }
    // Set only after the mark is written; the close would otherwise rewrite the file for nothing.
    f->rewrite_needed = true;
    return dos_ok;
}

open_outcome open_outcome_of(dos_error err)
{
    open_outcome o;
    o.error = err;
    // The host errno is read here, before further calls can replace it; open_failure_report makes
    // its text from it later.
    o.host_errno = platform::dos_error_errno();
    switch (err) {
    case dos_ok: o.failure = open_failure::none; break;
    case platform::dos_file_not_found: o.failure = open_failure::missing; break;
    case platform::dos_access_denied: o.failure = open_failure::access_denied; break;
    case platform::dos_too_many_open: o.failure = open_failure::too_many_open; break;
    default: o.failure = open_failure::other; break;
    }
    return o;
}

open_outcome open_outcome_on(const char* dos_path, dos_error err)
{
    // Made before the link check, whose own file calls could change the errno. Success and a
    // missing file are returned without that check.
    open_outcome o = open_outcome_of(err);
    if (err == dos_ok || err == platform::dos_file_not_found)
        return o;
    if (std::string why = platform::path_link_refusal(dos_path); !why.empty()) {
        o.failure = open_failure::link_refused;
        o.reason = why;
    }
    return o;
}

open_outcome shares_open()
{
    file_init(shares_file, "KXSHARES.SYS", share_record_length);
    // Below network_state 2 the file is opened without a lock, and the close then has none to
    // release.
    return file_open(shares_file, platform::network_state() >= 2, true);
}

dos_error shares_close()
{
    return file_close(shares_file);
}

open_outcome users_open()
{
    file_init(users_file, "KXUSERS.SYS", user_record_length);
    bool lock = platform::network_state() >= 2;
    open_outcome o = file_open(users_file, lock, true);
    if (o.failure == open_failure::none && lock) {
        // Given back at once, so that other programs can open the file while this one works. The
        // flag is cleared as well, or file_close would unlock a range it does not hold.
        platform::dos_unlock(users_file.handle, 0, users_file.length);
        users_file.locked = false;
    }
    return o;
}

dos_error users_close()
{
    record_file& f = users_file;
    if (f.handle >= 0 && f.rewrite_needed && platform::network_state() >= 2) {
        // The lock comes first and the name check second, so no other holder of this lock can
        // replace the file between the check and the rewrite. The flag set here makes file_close
        // release the range.
        if (platform::dos_lock(f.handle, 0, f.length) == dos_ok && platform::dos_handle_is_path(f.handle, f.name)) {
            f.locked = true;
        } else {
            // Someone else holds or has rewritten the file: keep the deleted records.
            platform::dos_unlock(f.handle, 0, f.length);
            // Without the flag file_close only closes the file. The deleted records keep their
            // mark until a later rewrite drops them.
            f.rewrite_needed = false;
        }
    }
    return file_close(f);
}

dos_error record_file_close(record_file& f)
{
    return file_close(f);
}

open_outcome uses_open()
{
    file_init(uses_file, "KXUSES.SYS", use_record_length);
    // Record 0 is not read, so the buffer stays zeros until a record is put into it.
    return file_open(uses_file, false, false);
}

dos_error uses_close()
{
    return file_close(uses_file);
}

// The texts of a failed open, each stdout text written as a line.
int open_failure_report(file_id file, const open_outcome& o)
{
    const char* other = platform::dos_error_text(o.error, o.host_errno);
    // The switches for shares and users have no default: a new open_failure value needs a case in
    // both, or it fails without a text.
    switch (file) {
    case file_id::shares:
        switch (o.failure) {
        case open_failure::none:
            return 0;
        case open_failure::access_denied:
        case open_failure::lock_refused:
            std::puts("KXSHARES.SYS");
            std::puts("  -- Resource configuration file locked by another user\n\n");
            break;
        case open_failure::too_many_open:
            std::puts("Unable to open files. Too many files open\n");
            break;
        case open_failure::missing:
        case open_failure::other:
            std::puts(other);
            break;
        case open_failure::too_large:
            std::printf("KXSHARES.SYS is %s\n", platform::dos_file_too_large_text);
            break;
        case open_failure::link_refused:
            std::printf("KXSHARES.SYS cannot be opened: %s\n", o.reason.c_str());
            break;
        }
        break;
    case file_id::users:
        switch (o.failure) {
        case open_failure::none:
            return 0;
        // Prints nothing, but the result is still 1; the caller decides what a missing user file
        // means.
        case open_failure::missing:
            break;
        case open_failure::access_denied:
            std::fprintf(stderr, "%s file locked by another user\n", "KXUSERS.SYS");
            break;
        case open_failure::too_many_open:
            std::fputs("Unable to open files. Too many files open\n", stderr);
            break;
        case open_failure::other:
            std::fputs(other, stderr);
            std::fputc('\n', stderr);  // a line, or the shell's prompt would follow on it
            break;
        case open_failure::too_large:
            std::fprintf(stderr, "KXUSERS.SYS is %s\n", platform::dos_file_too_large_text);
            break;
        case open_failure::link_refused:
            std::fprintf(stderr, "KXUSERS.SYS cannot be opened: %s\n", o.reason.c_str());
            break;
        case open_failure::lock_refused:
            std::fputs("\nUser configuration file locked by another user\n\n", stderr);
            break;
        }
        break;
    case file_id::uses:
        if (o.failure == open_failure::none)
            return 0;
        if (o.failure == open_failure::too_large)
            std::printf("KXUSES.SYS is %s\n", platform::dos_file_too_large_text);
        else if (o.failure == open_failure::link_refused)
            std::printf("KXUSES.SYS cannot be opened: %s\n", o.reason.c_str());
        else
            std::puts("Error opening file\n");
        break;
    }
    // Both streams are flushed, so the text is out before the caller exits or draws a screen.
    std::fflush(stdout);
    std::fflush(stderr);
    return o.failure == open_failure::lock_refused ? 2 : 1;
}

}  // namespace records
