// Lists of paths in one text, and the leading parts of a path.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The elements of a list such as the DOS PATH or KX_DRIVES: the texts between the
// separators, empty ones left out.
std::vector<std::string> list_elements(std::string_view list, char separator = ';');

// Every leading part of path that ends before a separator at position first or later,
// then the whole path ("C:\A\B", '\\', 3: "C:\A", "C:\A\B"): the directories to make, in
// order, for a path whose directories may be missing.
std::vector<std::string> path_prefixes(const std::string& path, char separator, std::size_t first);

}  // namespace platform
