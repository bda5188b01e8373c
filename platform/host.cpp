// Start-up of a program on the host.
#include "host.h"

#include <csignal>

#include "dos_drive.h"
#include "fault.h"

namespace platform {

// Once per program: a file-size limit must give EFBIG to the writer, which can then take
// back a torn record, instead of killing the program.
int host_start()
{
    std::signal(SIGXFSZ, SIG_IGN);
    fault_arm_from_env();
    return drives_init();
}

}  // namespace platform
