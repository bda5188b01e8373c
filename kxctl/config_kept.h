// What KXCONFIG.SYS keeps of the model: the writer leaves out or comments out values
// that the rest of the configuration makes meaningless (a WorkStation writes no
// NetServer values, SSV needs SECURE=YES, ...), and kxctl must not report those as set.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kxctl {

// The show entries (config_show_entries) of the model as config_write would write it and
// the reader read it back; the model itself is left as it is.
std::vector<std::pair<std::string, std::string>> config_kept_entries();

// Why the file does not keep an entry's value: "SSV is kept only with SECURE=YES".
std::string config_kept_reason(const std::string& name);

}  // namespace kxctl
