// kxctl users add | set | delete.
#pragma once

#include "kxctl/command_line.h"

namespace kxctl {

extern const command_row users_add_command;
extern const command_row users_set_command;
extern const command_row users_delete_command;

}  // namespace kxctl
