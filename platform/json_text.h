// Code page 437 text as the host's tools read it: a JSON string in UTF-8.
#pragma once

#include <string>

namespace platform {

// The text as a quoted JSON string: UTF-8, with '"', '\' and control characters escaped.
std::string json_string(const std::string& cp437);

}  // namespace platform
