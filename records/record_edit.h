// A record file changed by a program without a screen, as the resource editor changes
// it: the file's save lock held from the check of the values to their write, so that no
// rewrite by another program comes between and an editor that has the file open sees
// that it was replaced; record 0's lock too where the file's editor takes it; deletions
// that reach the disk through the safe save before the file is let go.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/dos_error.h"
#include "platform/file_save.h"
#include "platform/save_lock.h"
#include "records/record_field.h"

namespace records {

struct record_edit {
    int handle = -1;
    int length = 0;
    std::string path;  // the DOS path
    platform::save_lock save;
    bool header_locked = false;
};

// Where an open for a change stopped.
enum class edit_failure {
    none,
    save_lock,    // the save lock: another program kept it all the wait, or its companion is in the way
    open,         // the file could not be opened (missing included)
    header_lock,  // record 0's lock is held by another program (an editor at work)
    too_large,    // longer than DOS can address
};
struct edit_outcome {
    edit_failure failure = edit_failure::none;
    platform::dos_error error = platform::dos_ok;
    int host_errno = 0;
    std::string blocker;  // with save_lock: the companion that is in the way, if it is
};

// Opens the file at the DOS path for reading and writing: first its save lock (waited
// for as every save waits), then the file, then, with header and when network_state is 2
// or more, record 0's lock in one attempt, as an editor takes it at its start. A failure
// holds nothing. What a killed save of the file left beside it is removed.
edit_outcome record_edit_open(record_edit& e, const char* dos_path, int length, bool header);

// Lets the locks go and closes the file.
void record_edit_close(record_edit& e);

// The positions of the live records whose field holds text (trailing blanks ignored,
// compared exactly, as the editors compare names).
std::vector<int32_t> record_edit_find(const record_edit& e, record_field field, const char* text);

// The whole record at pos into out (length bytes); false when the file has none there.
bool record_edit_read(const record_edit& e, int32_t pos, uint8_t* out);

// The first live record whose word at offset is value, into out; its position, or -1.
int32_t record_edit_first(const record_edit& e, uint16_t offset, uint16_t value, uint8_t* out);

// The position an append of one record goes to (record_put at -1).
int32_t record_edit_append_position(const record_edit& e);

// Removes the records at the positions through the safe save (record_file_compact_without);
// report receives what the save did.
platform::dos_error record_edit_delete(record_edit& e, const std::vector<int32_t>& positions,
                                       platform::save_report* report);

}  // namespace records
