// kxctl's command table as a man page's sections and as a bash completion script, so that
// neither can say other than --help.
#pragma once

#include <cstddef>
#include <string>

#include "kxctl/command_line.h"

namespace kxctl {

// The general help as DESCRIPTION paragraphs, then COMMANDS with each command's synopsis,
// help and options, in roff for man(7).
std::string commands_roff(const command_row* const* commands, std::size_t count, const program_texts& texts);

// A bash script that defines and registers the completion of kxctl: the command words,
// each command's options, file and directory names (host paths and DOS paths on the drives
// of KX_DRIVES) where it takes them, and KEYWORD= names with the words of their values.
std::string completion_bash(const command_row* const* commands, std::size_t count, const program_texts& texts);

}  // namespace kxctl
