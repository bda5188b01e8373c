// Why a DOS path could not be read, written or made, for the messages of the shell tools:
// the reason, the host path it maps to and the drive map that gave it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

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

// How a link refusal is worded: full, as path_report words it, the link and where the
// path is by their host paths; brief, for a window of the editors that names the path
// first, the link by its DOS path ("it" when it is the path itself) and nothing of the
// drive map.
enum class link_words { full, brief };

// Why a link on the way of a DOS path keeps it from being followed: one that leads out
// of its drive, or a loop of links. "" when no link stops the path (also when it is no
// DOS path). dos_abs, when given, gets the path in its absolute DOS form. Brief: "the
// link C:\NET leads out of drive C: to /etc; to allow it, map /etc as a drive of its own,
// or as drive C: itself"; "it is a link (to B.SYS) in a loop, or a chain of more than 40
// links".
std::string path_link_refusal(const char* dos_path, link_words words = link_words::full,
                              std::string* dos_abs = nullptr);

// A report cut into lines of at most width characters for a window: broken at blanks,
// a word longer than a line (a host path) broken where the line ends.
std::vector<std::string> report_lines(const std::string& text, std::size_t width);

// The reason for an errno: "no space left on device", "locked by another program", ...
std::string path_errno_text(int host_errno);

}  // namespace platform
