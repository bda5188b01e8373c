#include "network_state.h"

#include <cstdlib>

namespace platform {

// Read on every call, so that a test may change it between runs of a mode.
int network_state()
{
    const char* v = std::getenv("KX_NETSTATE");
    if (v && v[0] >= '0' && v[0] <= '3' && v[1] == '\0')
        return v[0] - '0';
    return 3;
}

}  // namespace platform
