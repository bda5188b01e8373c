// DOS error classes that the suite tests for; every platform call that can fail returns one.
#pragma once

namespace platform {

enum dos_error : int {
    dos_ok = 0,
    dos_file_not_found = 2,
    dos_path_not_found = 3,
    dos_too_many_open = 4,
    dos_access_denied = 5,
    dos_other = 31,  // "any other error": the DOS general failure
    dos_file_exists = 80,  // create-new on a name that is taken
};

// The class of a host errno, as the DOS caller sees it. missing_dir tells an ENOENT
// whose directory is missing (path not found) from one whose file is missing.
dos_error dos_error_from_errno(int err, bool missing_dir = false);

// The host errno of the last error that dos_error_from_errno classed, 0 before any; it
// tells "any other error" apart where the class alone cannot.
int dos_error_errno();
void dos_error_errno_reset();

// The standard text of a DOS error, as the C library of DOS words it ("No such file or
// directory" for a missing file); for "any other error" the host's text of host_errno.
const char* dos_error_text(dos_error err, int host_errno = 0);

}  // namespace platform
