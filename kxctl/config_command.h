// kxctl config show | set | rewrite.
#pragma once

#include "kxctl/command_line.h"

namespace kxctl {

extern const command_row config_show_command;
extern const command_row config_set_command;
extern const command_row config_rewrite_command;

}  // namespace kxctl
