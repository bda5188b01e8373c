// Writing the parameter model as KXCONFIG.SYS.
#pragma once

namespace config {

// Writes the whole file at a DOS path, in table order, for the current machine type.
// 0 when the whole new file is on the disk; 1 when it could not be written, and then
// the file that was there is left as it was.
int config_write(const char* path);

}  // namespace config
