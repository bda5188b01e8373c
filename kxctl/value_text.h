// Parameter values as the shell sees them.
#pragma once

#include <string>

#include "frame/text.h"

namespace kxctl {

// A value without its padding blanks.
inline std::string trimmed(const char* s)
{
    std::string t = s;
    while (!t.empty() && t.back() == ' ')
        t.pop_back();
    return t;
}

// A keyword or value upper-cased as the editors' fields do it.
inline std::string upper(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(frame::char_upper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace kxctl
