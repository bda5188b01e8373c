// kxctl uses add | set-drive | set-batch | delete | create.
#pragma once

#include "kxctl/command_line.h"

namespace kxctl {

extern const command_row uses_add_command;
extern const command_row uses_set_drive_command;
extern const command_row uses_set_batch_command;
extern const command_row uses_delete_command;
extern const command_row uses_create_command;

}  // namespace kxctl
