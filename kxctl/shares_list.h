// kxctl shares: the shared resources of a NetServer, read without disturbing an editor.
#pragma once

#include "kxctl/command_line.h"

namespace kxctl {

extern const command_row shares_list_command;

}  // namespace kxctl
