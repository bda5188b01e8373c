// What apply asks of the record-writing core: a file made whole, a set of record writes
// under the file's locks, and the configuration password of record 0.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kxctl/machine_state.h"

namespace kxctl {

// One planned write of a record file.
struct planned_write {
    enum kind_t { add, change, remove } kind = add;
    int32_t number = 0;          // change, remove: the record as it was read
    std::vector<uint8_t> bytes;  // add, change: the new record
    std::vector<uint8_t> before; // change, remove: the record as it was read
};

// 0 when no editor holds the file's header lock (resource or user registration mode),
// else 2 after saying so, as a second editor is refused. A file that does not exist
// is not locked.
int record_file_free(const record_file_copy& f);

// Makes the missing file f.path with record 0 only, whole or not at all (its directory
// made first where it is missing). 0, or the exit status after saying why.
int record_file_create(const record_file_copy& f, const std::vector<uint8_t>& header);

// Applies the writes to the file in order, under its locks; a record to change or
// remove must still be what was read. Removals are compacted away before the lock is
// let go. 0, or the exit status after saying why.
int record_writes_apply(const record_file_copy& f, const std::vector<planned_write>& writes);

// Record 0 of the file becomes zeros and the scrambled password field, as a password
// change writes it. 0, or the exit status after saying why.
int record_header_password_set(const record_file_copy& f, const uint8_t* field);

}  // namespace kxctl
