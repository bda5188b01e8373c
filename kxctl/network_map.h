// kxctl map: the machines of network directories as a Graphviz graph.
#pragma once

#include "kxctl/command_line.h"

namespace kxctl {

extern const command_row map_command;

}  // namespace kxctl
