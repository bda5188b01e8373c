// Parameter values as the shell sees them.
#pragma once

#include <string>

namespace kxctl {

// A value without its padding blanks.
inline std::string trimmed(const char* s)
{
    std::string t = s;
    while (!t.empty() && t.back() == ' ')
        t.pop_back();
    return t;
}

}  // namespace kxctl
