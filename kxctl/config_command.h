// kxctl config show | set | rewrite.
#pragma once

namespace kxctl {

// argv[0] is "config". Exit code: 0 done, 1 a file could not be read or written,
// 2 a usage error or a refused value.
int config_command(int argc, char** argv);

}  // namespace kxctl
