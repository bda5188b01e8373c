#include "mainmenu/record_files.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "config/params.h"
#include "frame/ending.h"
#include "frame/startup.h"
#include "frame/text.h"
#include "platform/dos_file.h"
#include "platform/file_save.h"
#include "platform/path_report.h"
#include "records/password.h"
#include "records/record_io.h"
#include "records/share_record.h"
#include "records/use_record.h"
#include "records/user_record.h"

namespace mainmenu {

record_file_state record_files[record_type_count];

namespace {

const record_file_layout layouts[record_type_count] = {
    {"KXSHARES.SYS", records::share_record_length, records::share_password.offset},
    {"KXUSERS.SYS", records::user_record_length, records::user_password.offset},
    {"KXUSES.SYS", records::use_record_length, records::use_password.offset},
};

record_file_state& state_of(int type)
{
    return record_files[type - 1];
}

// directory, a backslash unless it is a drive root such as C:\, and the name; false when
// that does not fit the path buffer.
bool record_path_build(char (&path)[record_path_size], const char* directory, const char* file_name)
{
    char dir[record_path_size];
    frame::text_copy(dir, sizeof dir, directory);
    frame::text_trim_right(dir);
    const char* separator = std::strlen(dir) == 3 ? "" : "\\";
    int n = std::snprintf(path, sizeof path, "%s%s%s", dir, separator, file_name);
    return n >= 0 && static_cast<std::size_t>(n) < sizeof path && std::strlen(directory) < sizeof dir;
}

// Record 0 of a file: zeros but for the scrambled password.
void header_make(uint8_t (&record)[records::max_record_length], const char* password, int type)
{
    char text[records::password_field_size];
    frame::text_copy(text, sizeof text, password);
    frame::text_trim_right(text);
    std::memset(record, 0, sizeof record);
    records::password_scramble(text, record + record_layout(type).password_offset);
    records::secret_clear(text, sizeof text);
}

// A missing file is made whole or not at all: a file without its password would lock
// everyone out, so record 0 goes into a temporary file that takes the name only when it
// is on the disk. A file that another program made meanwhile is theirs and stays.
bool new_file_make(const char* path, int type)
{
    uint8_t record[records::max_record_length];
    header_make(record, records::password_default, type);
    platform::dos_error err =
        platform::save_new_file(path, record, static_cast<std::size_t>(record_layout(type).length));
    records::secret_clear(record, sizeof record);
    return err == platform::dos_ok || err == platform::dos_file_exists;
}

}  // namespace

const record_file_layout& record_layout(int type)
{
    return layouts[type - 1];
}

bool record_file_is_open(int type)
{
    return state_of(type).handle >= 0;
}

int record_file_open(int type, const char* directory, const char* file_name)
{
    char path[record_path_size];
    if (!record_path_build(path, directory, file_name))
        frame::fatal_exit("Unable to open file \n");
    int handle = -1;
    platform::dos_error err = platform::dos_open(path, platform::dos_read_write, &handle);
    // A link out of the drive is no lock, and a loop no file to pass over.
    if (err != platform::dos_ok && err != platform::dos_file_not_found) {
        if (std::string why = platform::path_link_refusal(path); !why.empty())
            frame::fatal_exit(("ERROR ON File " + std::string(path) + " \n  -- " + why + "\n").c_str());
    }
    switch (err) {
    case platform::dos_ok:
        break;
    case platform::dos_file_not_found:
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
        return -1;
    }
    if (!platform::dos_file_addressable(handle)) {
        platform::dos_close(handle);
        char message[record_path_size + 100];
        std::snprintf(message, sizeof message, "ERROR ON File %s \n  -- %s\n", path, platform::dos_file_too_large_text);
        frame::fatal_exit(message);
    }
    platform::save_leftovers_remove(path);  // of a killed compaction or password change
    // A short file leaves the rest of the buffer zero, not what an earlier file held.
    record_file_state& f = state_of(type);
    frame::text_copy(f.path, sizeof f.path, path);
    std::memset(f.record, 0, sizeof f.record);
    int32_t at = 0;
    unsigned got = 0;
    platform::dos_seek(handle, 0, platform::dos_seek_set, &at);
    platform::dos_read(handle, f.record, static_cast<unsigned>(record_layout(type).length), &got);
    return handle;
}

void record_files_open()
{
    using config::model;
    if (frame::text_begins_folded(model.secure, "YES")) {
        directory_path_make(model.ssv);
        state_of(type_users).handle = record_file_open(type_users, model.ssv, layouts[type_users - 1].name);
    }
    if (std::strcmp(model.machine_type, "NS") == 0)
        state_of(type_shares).handle = record_file_open(type_shares, model.sys, layouts[type_shares - 1].name);
    state_of(type_uses).handle =
        record_file_open(type_uses, frame::startup.network_dir, layouts[type_uses - 1].name);
}

void record_files_close()
{
    for (record_file_state& f : record_files) {
        if (f.handle >= 0)
            platform::dos_close(f.handle);
        f.handle = -1;
    }
}

int password_write(int handle, const char* password, int type)
{
    const record_file_layout& layout = record_layout(type);
    record_file_state& f = state_of(type);
    platform::save_lock lock;
    if (handle == f.handle && f.path[0] != '\0') {
        if (platform::save_lock_take(f.path, &lock) != platform::dos_ok)
            return -1;
        if (!platform::dos_handle_is_path(handle, f.path)) {
            int fresh = -1;
            if (platform::dos_open(f.path, platform::dos_read_write, &fresh) != platform::dos_ok)
                return -1;
            platform::dos_close(handle);
            f.handle = handle = fresh;
        }
    }
    header_make(f.record, password, type);
    int32_t at = -1;
    unsigned put = 0;
    if (platform::dos_seek(handle, 0, platform::dos_seek_set, &at) != platform::dos_ok || at != 0)
        return -1;
    if (platform::dos_write(handle, f.record, static_cast<unsigned>(layout.length), &put) != platform::dos_ok ||
        put != static_cast<unsigned>(layout.length))
        return -1;
    return platform::dos_commit(handle) == platform::dos_ok ? 0 : -1;
}

void record_files_reset()
{
    for (record_file_state& f : record_files)
        f = record_file_state{};
}

}  // namespace mainmenu
