// Whether the terminal type in TERM can show the 80x25 screen, asked of terminfo.
#pragma once

#include <string>

namespace platform {

// Empty when it can; otherwise the reason, naming TERM and its value.
std::string terminal_type_check(const char* term);

// The reason for a type: setup_result as setupterm gives it (1 found), addressable
// whether the entry can place the cursor.
std::string terminal_type_refusal(const char* term, int setup_result, bool addressable);

}  // namespace platform
