// Apply's writes through the record-writing core that kxctl's record commands use.
#include "kxctl/record_writes.h"

#include <cstring>

#include "kxctl/output.h"
#include "kxctl/record_change.h"
#include "platform/dos_error.h"
#include "platform/dos_file.h"
#include "platform/path_report.h"
#include "records/password.h"
#include "records/record_edit.h"
#include "records/record_header.h"
#include "records/record_io.h"
#include "records/share_record.h"
#include "records/use_data_set.h"
#include "records/use_record.h"
#include "records/user_record.h"

namespace kxctl {

namespace {

using platform::dos_ok;

// A file is told by its password offset and record length together. Whatever matches neither
// shares nor users counts as uses, so a new kind of file needs its own test here.
int type_of(const record_file_copy& f)
{
    if (f.password_offset == records::share_password.offset && f.length == records::share_record_length)
        return records::type_shares;
    if (f.password_offset == records::user_password.offset && f.length == records::user_record_length)
        return records::type_users;
    return records::type_uses;
}

// The text of a scrambled field that the planning found well formed: the core takes the
// password as text and scrambles it back to the same bytes.
struct password_text {
    // One byte longer than the field, for the terminating null.
    char text[records::password_field_size + 1] = {};
    explicit password_text(const uint8_t* field) { records::password_unscramble(field, text); }
    // Clearing in the destructor wipes the plain text on every way out of the function that holds
    // it.
    ~password_text() { records::secret_clear(text, sizeof text); }
};

// Reports the errno of the last DOS call, so callers reset it before the calls they may report.
// f.path stands for both the given and the DOS path, as it already is a DOS path.
int write_failed(const record_file_copy& f)
{
    return file_error("write", f.path, f.path, platform::path_use::write, platform::dos_error_errno());
}

}  // namespace

// Tries the same open, header lock included, that record_writes_apply uses, and closes at once.
// The answer holds only for that moment, so record_writes_apply still has to handle a refusal of
// its own.
int record_file_free(const record_file_copy& f)
{
    if (!f.exists)
        return 0;
    record_target t;
    t.wait_offered = false;  // apply does not wait: its refusal offers no --wait
    int rc = record_target_open(t, f.path, f.length, true, false);
    if (rc == 0)
        records::record_edit_close(t.edit);
    return rc;
}

int record_file_create(const record_file_copy& f, const std::vector<uint8_t>& header)
{
    // Everything before the last backslash: C:\KX\KXUSERS.SYS gives C:\KX. f.path must contain a
    // backslash.
    std::string dir = f.path.substr(0, f.path.find_last_of('\\'));
    if (records::record_directory_make(dir.c_str()) != 0)
        return file_refused("write", f.path, "its directory " + dir + " cannot be made");
    platform::dos_error_errno_reset();
    platform::dos_error err;
    // A negative offset marks a file with no password in record 0. It is created as a data set,
    // header is not used, and the handle is closed because only the file is wanted. Otherwise only
    // the password field is taken from header, and the record-writing core builds record 0 from
    // it.
    if (f.password_offset < 0) {
        int handle = -1;
        err = records::data_set_create(f.path.c_str(), &handle);
        if (err == dos_ok)
            platform::dos_close(handle);
    } else {
        password_text password(header.data() + f.password_offset);
        err = records::record_header_file_make(f.path.c_str(), password.text, type_of(f));
    }
    if (err == platform::dos_file_exists)
        return file_refused("write", f.path, "another program made it meanwhile; it was left as it is");
    return err == dos_ok ? 0 : write_failed(f);
}

// Adds and changes are written as they come, removals are collected and done last, all under one
// open of the file. A failure stops the run, but the writes made before it stay in the file.
int record_writes_apply(const record_file_copy& f, const std::vector<planned_write>& writes)
{
    record_target t;
    if (int rc = record_target_open(t, f.path, f.length, true, false))
        return rc;
    std::vector<uint8_t> now(static_cast<std::size_t>(f.length));
    std::vector<int32_t> removals;
    int rc = 0;
    for (const planned_write& w : writes) {
        // The byte position of the record: number 3 with a length of 128 gives 384. An add does
        // not use it and passes no_record, which appends.
        int32_t at = w.number * f.length;
        // An add has nothing to compare, so it skips the read. For the others a failed read counts
        // as a change by someone else, and before must be exactly one record long, since comparing
        // vectors compares their sizes too.
        if (w.kind != planned_write::add &&
            (!records::record_edit_read(t.edit, at, now.data()) || now != w.before)) {
            rc = file_refused("write", f.path, "another program changed it since it was read; run apply again");
            // Leaves the loop instead of returning, so that the close at the end still runs. With
            // rc set, the removals collected so far are not carried out.
            break;
        }
        if (w.kind == planned_write::remove) {
            // Deleting rewrites the file without the record and would move the ones behind it:
            // with record 2 gone, the old record 3 would be record 2, and the numbers in later
            // writes would point at the wrong records.
            removals.push_back(at);
            continue;
        }
        if ((rc = record_write(t, w.bytes.data(), w.kind == planned_write::add ? records::no_record : at)) != 0)
            break;
    }
    if (rc == 0 && !removals.empty())
        rc = records_delete(t, removals);
    records::record_edit_close(t.edit);
    return rc;
}

int record_header_password_set(const record_file_copy& f, const uint8_t* field)
{
    int handle = -1;
    platform::dos_error_errno_reset();
    if (platform::dos_open(f.path.c_str(), platform::dos_read_write, &handle) != dos_ok)
        return write_failed(f);
    // Unscrambled only after the open has succeeded, so a file that cannot be opened never brings
    // the plain text into memory.
    password_text password(field);
    // The handle goes in by address, so the close below takes whatever value the call leaves in
    // it.
    platform::dos_error err = records::record_header_write(&handle, f.path.c_str(), password.text, type_of(f));
    platform::dos_close(handle);
    return err == dos_ok ? 0 : write_failed(f);
}

}  // namespace kxctl
