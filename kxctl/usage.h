// What kxctl --help prints after the commands' help, and what --version prints (the
// banner's version).
#pragma once

#include <string>

namespace kxctl {

extern const char usage_text[];
extern const std::string version_text;

}  // namespace kxctl
