// Start-up of a program on the host.
#pragma once

namespace platform {

// Once at program start: SIGXFSZ ignored (a file-size limit becomes EFBIG, not a kill)
// and the drive map built (drives_init). 0, or -1 when the drive map is unusable.
int host_start();

}  // namespace platform
