// kxctl users and uses: the users of the security server and the use data sets, read
// without disturbing an editor.
#pragma once

namespace kxctl {

// kxctl users list DIR [--json]; argv[0] is "users".
int users_command(int argc, char** argv);

// kxctl uses list FILE [--json]; argv[0] is "uses".
int uses_command(int argc, char** argv);

}  // namespace kxctl
