// Reading KXCONFIG.SYS into the parameter model.
#pragma once

#include <cstdint>
#include <string>

namespace config {

// Applies every active option line of the file at a DOS path to the model, then derives
// the message and security directories from SYS where the file named none. 0 when the
// file was read; -1 when it cannot be opened, and then the model is unchanged.
// option_lines, when given, counts the configuration lines read: the option lines
// ("/KEY:VALUE") whose keyword is a parameter's.
int16_t config_read(const char* path, int* option_lines = nullptr);

// The same for the text of a file (as config_write_text gives it), without the disk.
void config_read_text(const std::string& text);

// Applies one option text ("SES:8", blanks already removed) to every row of its keyword;
// false when no row has it.
bool config_apply_option(const char* option);

}  // namespace config
