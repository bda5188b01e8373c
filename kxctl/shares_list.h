// kxctl shares: the shared resources of a NetServer, read without disturbing an editor.
#pragma once

namespace kxctl {

// kxctl shares list DIR [--json]; argv[0] is "shares".
int shares_command(int argc, char** argv);

}  // namespace kxctl
