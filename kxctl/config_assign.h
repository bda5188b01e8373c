// KEYWORD=VALUE assignments to the parameter model, through the editors' checks.
#pragma once

#include <string>
#include <vector>

#include "kxctl/command_line.h"

namespace kxctl {

// Clears what earlier assignments noted (station counts and strings given).
void config_assign_begin();

// Applies one assignment; the value is code page 437 text. false with a message saying
// what is accepted when the value is refused (then the model may be partly changed, and
// the caller writes nothing).
bool config_assign(const std::string& keyword, const std::string& value, std::string& error);

// Checks that only make sense once every assignment is in: a card's station string
// against its station count. false with a message.
bool config_assign_finish(std::string& error);

// Every name an assignment takes, as config show prints them, with the words of its value
// where it takes only some (a flag YES NO, a board type, a key name), for completion.
std::vector<keyword_words> config_assign_words();

}  // namespace kxctl
