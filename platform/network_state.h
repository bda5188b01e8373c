// The network software's installation query (DOS 2Fh, AX = B800h).
#pragma once

namespace platform {

// 0 when no network software runs, else 1 for the redirector plus 2 for the server.
// This host has both (3); KX_NETSTATE=0..3 overrides it, and any other value is ignored.
// Record-file header locks are taken only at 2 or more.
int network_state();

}  // namespace platform
