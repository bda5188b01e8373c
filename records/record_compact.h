// Removing the records that are not live, with no moment at which a record can be lost.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/dos_error.h"
#include "platform/file_save.h"

namespace records {

// Rewrites the file name, open as file, with record 0 and its live records in order,
// through the platform's safe save (a hidden temporary file, synced, renamed over the
// file; never rewritten in place). The caller holds whatever lock guards the file. On
// any failure the file stays as it was, deleted records included, and no temporary file
// is left. A trailing partial record is not copied.
platform::dos_error record_file_compact(int file, const char* name, int length);

// The same, leaving out the live records at the positions dropped as well: a deletion
// that reaches the disk in the one step of the rename, so that the file is the old one
// or the new one and never one with the records marked but still there. report, when
// given, receives what the save did.
platform::dos_error record_file_compact_without(int file, const char* name, int length,
                                                const std::vector<int32_t>& dropped,
                                                platform::save_report* report = nullptr);

}  // namespace records
