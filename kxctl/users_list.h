// kxctl users and uses: the users of the security server and the use data sets, read
// without disturbing an editor.
#pragma once

#include <cstdint>
#include <vector>

#include "kxctl/command_line.h"
#include "kxctl/record_list.h"

namespace kxctl {

extern const command_row users_list_command;
extern const command_row uses_list_command;

// The values of a user record and of a use data set's record as the listings give them.
std::vector<record_value> user_list_values(const uint8_t* record);
std::vector<record_value> use_list_values(const uint8_t* record);

// "use", "drive", "batch", or "other" for a kind the suite does not write.
const char* use_kind_name(uint16_t kind);

}  // namespace kxctl
