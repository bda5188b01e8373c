// Host errno values as the DOS error classes that the suite tests for.
#include "dos_error.h"

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

int last_errno = 0;

}  // namespace

// The DOS class of an errno. Beyond the plain table: a directory opened as a file and a
// name that exists already are access denied, as DOS reports them.
dos_error dos_error_from_errno(int err, bool missing_dir)
{
    if (err != 0)
        last_errno = err;
    switch (err) {
    case 0:
        return dos_ok;
    case ENOENT:
        return missing_dir ? dos_path_not_found : dos_file_not_found;
    case ENOTDIR:
        return dos_path_not_found;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST:
        return dos_access_denied;
    case EMFILE:
    case ENFILE:
        return dos_too_many_open;
    default:
        return dos_other;
    }
}

int dos_error_errno()
{
    return last_errno;
}

void dos_error_errno_reset()
{
    last_errno = 0;
}

// The texts of the DOS C library's error numbers for the classes the suite tells apart.
const char* dos_error_text(dos_error err, int host_errno)
{
    switch (err) {
    case dos_ok:
        return "Error 0";
    case dos_file_not_found:
    case dos_path_not_found:
        return "No such file or directory";
    case dos_too_many_open:
        return "Too many open files";
    case dos_file_exists:
        return "File exists";
    case dos_access_denied:
        return "Permission denied";
    case dos_other:
        break;
    }
    return host_errno != 0 ? std::strerror(host_errno) : "Unknown error";
}

}  // namespace platform
