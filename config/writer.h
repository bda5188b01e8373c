// Writing the parameter model as KXCONFIG.SYS.
#pragma once

#include <string>

namespace config {

// Writes the whole file at a DOS path, in table order, for the current machine type.
// 0 when the whole new file is on the disk; 1 when it could not be written, and then
// the file that was there is left as it was.
// host_errno (when given) receives the errno of the failure, 0 when there was none or
// it is not known.
int config_write(const char* path, int* host_errno = nullptr);

// The text config_write puts in the file, with "\n" line ends (CR LF in the file).
std::string config_write_text();

}  // namespace config
