// kxctl apply: a machine's files made to match a document of kxctl export.
#pragma once

#include <string>

#include "kxctl/command_line.h"
#include "kxctl/machine_document.h"

namespace kxctl {

extern const command_row apply_command;

// The document of a file ("-": standard input), its format checked. 0, or the exit
// status after saying why.
int document_read(const std::string& name, document& doc);

}  // namespace kxctl
