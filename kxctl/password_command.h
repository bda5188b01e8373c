// kxctl password set.
#pragma once

#include "kxctl/command_line.h"

namespace kxctl {

extern const command_row password_set_command;

}  // namespace kxctl
