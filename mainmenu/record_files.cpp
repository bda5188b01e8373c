/*
 * Opens, creates, closes and rewrites the record files, keeping for each type a handle, the path
 * and a copy of record 0 in record_files. record_files_open takes the list of files from the
 * configuration model, so the model must be filled before it is called. password_check and
 * password_change then use the buffers and handles until record_files_close.
 */
#include "mainmenu/record_files.h"

#include <cstdio>
#include <cstring>

#include "config/params.h"
#include "frame/ending.h"
#include "frame/startup.h"
#include "frame/text.h"
#include "platform/dos_file.h"
#include "platform/file_save.h"
#include "records/password.h"
#include "records/record_header.h"

namespace mainmenu {

record_file_state record_files[record_type_count];

namespace {

record_file_state& state_of(int type)
{
    // Types count from 1 and the array from 0. The type is not checked, so it must lie between 1
    // and record_type_count.
    return record_files[type - 1];
}

// A file that another program made meanwhile is theirs and stays.
bool new_file_make(const char* path, int type)
{
    platform::dos_error err = records::record_header_file_make(path, records::password_default, type);
    return err == platform::dos_ok || err == platform::dos_file_exists;
}

}  // namespace

bool record_file_is_open(int type)
{
    return state_of(type).handle >= 0;
}

int record_file_open(int type, const char* directory, const char* file_name)
{
    char path[record_path_size];
    if (!records::record_path_build(path, directory, file_name))
        frame::fatal_exit("Unable to open file \n");
    int handle = -1;
    platform::dos_error err = platform::dos_open(path, platform::dos_read_write, &handle);
    switch (err) {
    case platform::dos_ok:
        break;
    case platform::dos_file_not_found:
        // Making the file gives no handle, so it is opened a second time. That also serves a file
        // another program made in between.
        if (!new_file_make(path, type) ||
            platform::dos_open(path, platform::dos_read_write, &handle) != platform::dos_ok)
            frame::fatal_exit("Unable to open file \n");
        break;
    case platform::dos_access_denied: {
        char message[record_path_size + 100];
        std::snprintf(message, sizeof message,
                      "ERROR ON File %s \n  -- File locked by another user or set to Read Only Attributes\n", path);
        frame::fatal_exit(message);
    }
    case platform::dos_too_many_open:
        frame::fatal_exit("Unable to open files. Too many files open\n");
    default:
        // Leaves before the state is touched, so the path and record of an earlier opening remain;
        // only the -1 marks the file as unused.
        return -1;
    }
    if (!platform::dos_file_addressable(handle)) {
        // Closed by hand, as the handle is not yet in record_files, where record_files_close would
        // find it.
        platform::dos_close(handle);
        char message[record_path_size + 100];
        std::snprintf(message, sizeof message, "ERROR ON File %s \n  -- %s\n", path, platform::dos_file_too_large_text);
        frame::fatal_exit(message);
    }
    platform::save_leftovers_remove(path);  // of a killed compaction or password change
    // A short file leaves the rest of the buffer zero, not what an earlier file held.
    record_file_state& f = state_of(type);
    // Kept because password_write needs the name as well as the handle.
    frame::text_copy(f.path, sizeof f.path, path);
    std::memset(f.record, 0, sizeof f.record);
    int32_t at = 0;
    unsigned got = 0;
    platform::dos_seek(handle, 0, platform::dos_seek_set, &at);
    platform::dos_read(handle, f.record, static_cast<unsigned>(record_layout(type).length), &got);
    // Not stored here: the caller must put it into the state, or the file counts as closed.
    return handle;
}

void record_files_open()
{
    using config::model;
    records::machine_file files[record_type_count];
    // The number of files depends on the machine, so types outside the list keep the -1 of the
    // last close. Call record_files_close before opening again, since a handle still held would be
    // overwritten.
    int n = records::machine_files(model.machine_type, model.secure, model.sys, model.ssv, frame::startup.network_dir,
                                   files);
    for (int i = 0; i < n; ++i) {
        int type = files[i].type;
        if (type == type_users)
            directory_path_make(files[i].directory);
        state_of(type).handle = record_file_open(type, files[i].directory, record_layout(type).name);
    }
}

void record_files_close()
{
    // Goes through all types, open or not, so a second call does no harm. Records and paths stay
    // as they were.
    for (record_file_state& f : record_files) {
        if (f.handle >= 0)
            platform::dos_close(f.handle);
        f.handle = -1;
    }
}

int password_write(int handle, const char* password, int type)
{
    record_file_state& f = state_of(type);
    // The handle is passed by address and may be another one afterwards; later code should take it
    // from record_files. A handle that is not the type's own, or has no path, is written directly.
    platform::dos_error err = handle == f.handle && f.path[0] != '\0'
                                  ? records::record_header_write(&f.handle, f.path, password, type)
                                  : records::record_header_put(handle, password, type);
    if (err != platform::dos_ok)
        return -1;
    // Only after a successful write, so the buffer does not show a password the disk has not
    // taken.
    records::record_header_make(f.record, password, type);
    return 0;
}

void record_files_reset()
{
    // Closes nothing; files still open must be closed first, or their handles are lost.
    for (record_file_state& f : record_files)
        f = record_file_state{};
}

}  // namespace mainmenu
