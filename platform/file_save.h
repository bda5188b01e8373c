// Saving a whole file so that a failure or a crash at any step leaves the old bytes or
// the new bytes, exactly: a temporary file in the same directory, fsync, close, rename
// over the target, fsync of the directory.
#pragma once

#include <cstddef>
#include <string>

#include "dos_error.h"

namespace platform {

struct file_save {
    int fd = -1;
    bool in_place = false;      // no temporary file could be made: the target is rewritten
    dos_error error = dos_ok;   // the first error; later writes are skipped
    int host_errno = 0;         // the errno behind it, 0 when none is known
    std::string target;         // host path of the file being replaced
    std::string temp;           // host path of the temporary file
    std::string pending;        // bytes not yet written: one write per buffer, not per call
    std::size_t length = 0;     // bytes written to fd so far
};

// Starts a save of path. An existing target without write permission is access denied
// (DOS will not create over a read-only file). Where the directory takes no temporary
// file but the target itself is writable, the target is rewritten in place and cut to
// the new length at the commit (in_place; then a failure can leave a mixture), unless
// in_place_allowed is false: then that case is an error and the file stays as it was.
dos_error save_begin(const char* path, file_save* save, bool in_place_allowed = true);

// Appends bytes as they stand.
dos_error save_write(file_save* save, const void* data, std::size_t n);

// Appends text in text mode: each newline goes out as CR LF.
dos_error save_write_text(file_save* save, const char* text);

// Makes the new content the file's. dos_ok means the whole new file is on the disk;
// anything else leaves the old file as it was and no temporary file behind, with one
// exception: when the sync of the directory after the rename fails, the new content is
// in place but may not survive a crash, and the error is still reported.
dos_error save_commit(file_save* save);

// Gives up the save: the temporary file is removed, the old file stays.
void save_abort(file_save* save);

}  // namespace platform
