#include "records/terminal_file.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/dos_file.h"
#include "platform/file_save.h"

namespace records {

namespace {

using namespace platform;

// The whole content of an open file; false on a read error.
bool read_all(int handle, std::string* bytes)
{
    char buf[4096];
    for (;;) {
        unsigned got = 0;
        if (dos_read(handle, buf, sizeof buf, &got) != dos_ok)
            return false;
        if (got == 0)
            return true;
        bytes->append(buf, got);
    }
}

enum class file_state { read, missing, unreadable };

// The whole content of the file at path.
file_state file_bytes(const char* path, std::string* bytes)
{
    int handle = -1;
    dos_error err = dos_open(path, dos_read_only, &handle);
    if (err == dos_file_not_found)
        return file_state::missing;
    if (err != dos_ok)
        return file_state::unreadable;
    bool ok = read_all(handle, bytes);
    // Conservative: a failed close may hide a failed read.
    ok = dos_close(handle) == dos_ok && ok;
    return ok ? file_state::read : file_state::unreadable;
}

}  // namespace

int terminal_table_read(const char* path, terminal_table_data* table)
{
    terminal_table_defaults(table);
    std::string bytes;
    if (file_bytes(path, &bytes) != file_state::read)
        return -1;
    // A torn last record is not a record: it keeps the default.
    std::size_t whole = bytes.size() / terminal_record_size;
    for (std::size_t i = 0; i < whole && i < static_cast<std::size_t>(terminal_count); ++i)
        table->records[i] = terminal_record_decode(
            reinterpret_cast<const uint8_t*>(bytes.data()) + i * terminal_record_size);
    return 0;
}

int terminal_table_save(const char* path, const terminal_table_data& table)
{
    // Never rewritten in place: a failure there could leave half a table for the card
    // to boot with.
    file_save save;
    if (save_begin(path, &save, save_options{.no_in_place = true}) != dos_ok)
        return 1;
    // The old file is read once the save has begun, so that its tail is the one replaced.
    std::string old;
    if (file_bytes(path, &old) == file_state::unreadable) {
        save_abort(&save);
        return 1;
    }
    std::string bytes(terminal_file_size, '\0');
    for (std::size_t i = 0; i < static_cast<std::size_t>(terminal_count); ++i)
        terminal_record_encode(table.records[i],
                               reinterpret_cast<uint8_t*>(bytes.data()) + i * terminal_record_size);
    if (old.size() > terminal_file_size)
        bytes.append(old, terminal_file_size);
    save_write(&save, bytes.data(), bytes.size());
    // Only the directory sync after the rename failed: the new table is what the file holds.
    return save_commit(&save) == dos_ok || save.state == save_entry_unsynced ? 0 : 1;
}

}  // namespace records
