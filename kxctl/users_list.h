// kxctl users and uses: the users of the security server and the use data sets, read
// without disturbing an editor.
#pragma once

#include "kxctl/command_line.h"

namespace kxctl {

extern const command_row users_list_command;
extern const command_row uses_list_command;

}  // namespace kxctl
