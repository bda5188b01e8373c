// What kxctl --help and --version print.
#pragma once

namespace kxctl {

extern const char usage_text[];
extern const char version_text[];

}  // namespace kxctl
