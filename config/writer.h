// Writing the parameter model as KXCONFIG.SYS.
#pragma once

#include "platform/file_save.h"
#include <string>

namespace config {

// Writes the whole file at a DOS path, in table order, for the current machine type.
// 0 when the whole new file is on the disk; 1 when it could not be, and then report
// (when given) says what the file is left as (see platform::save_commit) and the errno
// behind the failure.
int config_write(const char* path, platform::save_report* report = nullptr);

// The text config_write puts in the file, with "\n" line ends (CR LF in the file).
std::string config_write_text();

// The value of the LPT line: one character per device (LPT1, LPT2, LPT3, COM1, COM2),
// each at its own place, an empty one as N (no printer).
std::string config_lpt_devices();

}  // namespace config
