#include <string>

#include "frame/directory.h"
#include "frame/startup.h"
#include "frame/text.h"
#include "mainmenu/record_files.h"
#include "platform/dos_drive.h"

namespace mainmenu {

// Level by level from the drive's root. The path is made absolute first, so that a
// relative SSV does not nest each level inside the one before; the blanks that pad a
// parameter value are no part of it.
int directory_path_make(const char* path)
{
    std::string given = path;
    given.erase(given.find_last_not_of(' ') + 1);
    std::string abs;
    int result = 0;
    if (given.empty() || platform::dos_path_absolute(given.c_str(), abs) != platform::dos_ok || abs.size() < 3) {
        result = -1;
    } else {
        platform::dos_drive_select(frame::char_upper(static_cast<unsigned char>(abs[0])) - 'A');
        std::string p;
        std::size_t at = 0;
        while (at <= abs.size() && result == 0) {
            std::size_t end = abs.find('\\', at);
            if (end == std::string::npos)
                end = abs.size();
            std::string part = abs.substr(at, end - at);
            at = end + 1;
            if (part.empty())
                continue;
            p += part;
            if (p.size() == 2 && p[1] == ':') {
                p += '\\';
                platform::dos_dir_change(p.c_str());
                continue;
            }
            // An existing directory is not an error: the change of directory decides.
            platform::dos_dir_make(p.c_str());
            if (platform::dos_dir_change(p.c_str()) != platform::dos_ok)
                result = -1;
            p += '\\';
        }
    }
    frame::dir_enter(frame::startup.start_dir);
    return result;
}

}  // namespace mainmenu
