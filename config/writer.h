// Writing the parameter model as KXCONFIG.SYS.
#pragma once

#include "platform/file_save.h"

namespace config {

// Writes the whole file at a DOS path, in table order, for the current machine type.
// 0 when the whole new file is on the disk; 1 when it could not be, and then report
// (when given) says what the file is left as (see platform::save_commit).
int config_write(const char* path, platform::save_report* report = nullptr);

}  // namespace config
