// kxctl shares: the shared resources of a NetServer, read without disturbing an editor.
#pragma once

#include <cstdint>
#include <vector>

#include "kxctl/command_line.h"
#include "kxctl/record_list.h"

namespace kxctl {

extern const command_row shares_list_command;

// The values of a share record as the listing gives them.
std::vector<record_value> share_list_values(const uint8_t* record);

}  // namespace kxctl
