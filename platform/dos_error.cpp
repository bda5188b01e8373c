// Host errno values as the DOS error classes that the suite tests for.
#include "dos_error.h"

#include <cerrno>

namespace platform {

// The DOS class of an errno. Beyond the plain table: a directory opened as a file and a
// name that exists already are access denied, as DOS reports them.
dos_error dos_error_from_errno(int err, bool missing_dir)
{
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

}  // namespace platform
