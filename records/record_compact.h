// Removing the records that are not live, with no moment at which a record can be lost.
#pragma once

#include "platform/dos_error.h"

namespace records {

// Rewrites the file name, open as file, with record 0 and its live records in order,
// through the platform's safe save (a hidden temporary file, synced, renamed over the
// file; never rewritten in place). The caller holds whatever lock guards the file. On
// any failure the file stays as it was, deleted records included, and no temporary file
// is left. A trailing partial record is not copied.
platform::dos_error record_file_compact(int file, const char* name, int length);

}  // namespace records
