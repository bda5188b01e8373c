// kxctl shares add | set | delete.
#pragma once

#include "kxctl/command_line.h"

namespace kxctl {

extern const command_row shares_add_command;
extern const command_row shares_set_command;
extern const command_row shares_delete_command;

}  // namespace kxctl
