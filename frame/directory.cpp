#include "frame/directory.h"

#include "frame/text.h"
#include "platform/dos_drive.h"

namespace frame {

// DOS 0Eh with the path's drive, then 3Bh with the path; a drive that does not exist
// is not selected, and the change of directory then fails on its own.
int dir_enter(const char* path)
{
    if (!path || !path[0])
        return -1;
    platform::dos_drive_select(char_upper(static_cast<unsigned char>(path[0])) - 'A');
    return platform::dos_dir_change(path) == platform::dos_ok ? 0 : -1;
}

}  // namespace frame
