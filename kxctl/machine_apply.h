// kxctl apply: a machine's files made to match a document of kxctl export.
#pragma once

#include "kxctl/command_line.h"

namespace kxctl {

extern const command_row apply_command;

}  // namespace kxctl
