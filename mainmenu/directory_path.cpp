#include <string>

#include "frame/directory.h"
#include "frame/startup.h"
#include "frame/text.h"
#include "mainmenu/record_files.h"
#include "platform/dos_drive.h"
#include "platform/dos_find.h"
#include "platform/path_list.h"

namespace mainmenu {

// Level by level from the drive's root. The path is made absolute first, so that a
// relative SSV does not nest each level inside the one before; the blanks that pad a
// parameter value are no part of it.
int directory_path_make(const char* path)
{
    std::string given = path;
    given.erase(given.find_last_not_of(' ') + 1);
    std::string abs;
    int result = -1;
    if (!given.empty() && platform::dos_path_absolute(given.c_str(), abs) == platform::dos_ok && abs.size() >= 3) {
        platform::dos_drive_select(frame::char_upper(static_cast<unsigned char>(abs[0])) - 'A');
        platform::dos_dir_change(abs.substr(0, 3).c_str());
        result = 0;
        for (const std::string& level : platform::path_prefixes(abs, '\\', 3)) {
            if (level.size() == 3)
                continue;  // the root alone, entered above
            // An existing directory is not an error: the change of directory decides. DOS
            // makes no directory of a device name, whose device has the name everywhere.
            if (!platform::dos_device_of(level.c_str() + level.find_last_of('\\') + 1))
                platform::dos_dir_make(level.c_str());
            if (platform::dos_dir_change(level.c_str()) != platform::dos_ok) {
                result = -1;
                break;
            }
        }
    }
    frame::dir_enter(frame::startup.start_dir);
    return result;
}

}  // namespace mainmenu
