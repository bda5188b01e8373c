// What kxctl says: output and file errors, one text for every command.
#pragma once

#include <string>

#include "platform/path_report.h"

namespace kxctl {

// Writes text to standard output and flushes it. 0, or 1 after saying on standard error
// why it could not be written (a full disk, a closed pipe).
int output_write(const std::string& text);

// "kxctl: cannot read FILE: no such file or directory (C:\KX\KXCONFIG.SYS is
// /srv/kx/KX/KXCONFIG.SYS; drive C: is /srv/kx, from KX_DRIVES)" on standard error.
// doing is "read" or "write"; host_errno the failed call's errno (0: not known);
// kept_old adds that the file that was there is as it was. Returns 1.
int file_error(const char* doing, const std::string& file, const std::string& dos_path,
               platform::path_use use, int host_errno, bool kept_old = false);

}  // namespace kxctl
