// The parameter model as text for the shell: KEYWORD=VALUE lines or a JSON object.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kxctl {

// Every row with a keyword, in file order, and the sub-values that belong to a flag,
// each as (name, value) with trailing blanks removed, in code page 437.
std::vector<std::pair<std::string, std::string>> config_show_entries();

// The KEYWORD=VALUE lines, UTF-8, control characters as \xHH.
std::string config_show_text();

// The same as a JSON object, with the machine type and name and the derived message and
// security directories beside the parameters.
std::string config_show_json();

}  // namespace kxctl
