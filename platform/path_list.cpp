/*
 * Cuts a text at a separator, into its non-empty pieces or into ever longer leading parts, by
 * scans that keep no state between calls.
 */
#include "platform/path_list.h"

namespace platform {

std::vector<std::string> list_elements(std::string_view list, char separator)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = list.find(separator, start);
        if (end == std::string_view::npos)
            end = list.size();
        if (end > start)
            out.emplace_back(list.substr(start, end - start));
        // With no separator left, end is list.size(), so start passes it and the loop ends.
        start = end + 1;
    }
    return out;
}

std::vector<std::string> path_prefixes(const std::string& path, char separator, std::size_t first)
{
    std::vector<std::string> out;
    for (std::size_t at = first; at <= path.size(); ++at)
        if (at == path.size() || path[at] == separator)
            out.push_back(path.substr(0, at));
    return out;
}

}  // namespace platform
