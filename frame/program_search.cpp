// The search along the DOS PATH, as the DOS C library's path-searching spawn does it.
#include "frame/program_search.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/path_list.h"

namespace frame {

namespace {

// Both mean that this place holds no such program, so the next place is tried.
bool not_found(platform::dos_error err)
{
    return err == platform::dos_file_not_found || err == platform::dos_path_not_found;
}

// A name that says where it is is not searched for.
bool names_a_place(const char* name)
{
    if (name[0] == '\\' || name[0] == '/')
        return true;
    bool letter = (name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z');
    return letter && name[1] == ':';
}

}  // namespace

// The DOS PATH, as the launcher sets it.
const char* program_search_path()
{
    return std::getenv("KX_PATH");
}

// The name as given first, then along the PATH.
platform::dos_error program_search_start(const char* name, const char* const* argv, const char* dos_path,
                                         program_starter start)
{
    platform::dos_error err = start(name, argv);
    if (!not_found(err) || names_a_place(name) || !dos_path)
        return err;
    // An empty element names no directory.
    for (std::string dir : platform::list_elements({dos_path, strnlen(dos_path, dos_path_limit)})) {
        if (dir.back() != '\\' && dir.back() != '/')
            dir += '\\';
        err = start((dir + name).c_str(), argv);
        if (!not_found(err))
            return err;
    }
    return err;
}

}  // namespace frame
