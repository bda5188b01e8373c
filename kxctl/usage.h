// What kxctl --help prints (--version prints the banner's version).
#pragma once

namespace kxctl {

extern const char usage_text[];

}  // namespace kxctl
