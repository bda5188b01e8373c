// Why a DOS path could not be read, written or made, for the messages of the shell tools:
// the reason, the host path it maps to and the drive map that gave it.
#pragma once

#include <string>

namespace platform {

enum class path_use {
    read,      // a file to read
    write,     // a file to write (made when missing)
    make_dir,  // a directory to make
};

// "no such file or directory (C:\KX\KXCONFIG.SYS is /srv/kx/KX/KXCONFIG.SYS; drive C: is
// /srv/kx, from KX_DRIVES)". The disk is looked at to find the cause: an unmapped drive,
// a missing directory or a file in its place, a directory where a file should be, a
// read-only file or directory, no permission. host_errno is the error the failed call
// gave, 0 when it is not known; it is the reason when the disk shows none.
std::string path_report(const char* dos_path, path_use use, int host_errno);

// Where a DOS path is on this machine: "(C:\KX\KXCONFIG.SYS is /srv/kx/KX/KXCONFIG.SYS;
// drive C: is /srv/kx, from KX_DRIVES)"; "" when the path does not map.
std::string path_where(const char* dos_path);

// The reason for an errno: "no space left on device", "locked by another program", ...
std::string path_errno_text(int host_errno);

}  // namespace platform
