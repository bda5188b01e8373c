// What kxctl says: output and file errors, one text for every command.
#pragma once

#include <string>

#include "platform/path_report.h"

namespace kxctl {

// Writes text to standard output and flushes it. 0, or 1 after saying on standard error
// why it could not be written (a full disk, a closed pipe).
int output_write(const std::string& text);

// "kxctl: MESSAGE" on standard error, each control byte as \xHH: the names and values in
// a message come from the command line, the environment and files, and none of them may
// send the terminal a command.
void say(const std::string& message);

// "kxctl: cannot read FILE: no such file or directory (C:\KX\KXCONFIG.SYS is
// /srv/kx/KX/KXCONFIG.SYS; drive C: is /srv/kx, from KX_DRIVES)" on standard error.
// doing is "read" or "write"; host_errno the failed call's errno (0: not known);
// kept_old adds that the file that was there is as it was. Returns 1.
int file_error(const char* doing, const std::string& file, const std::string& dos_path,
               platform::path_use use, int host_errno, bool kept_old = false);

// "kxctl: cannot read FILE: REASON" for a file refused before it is touched. Returns 1.
int file_refused(const char* doing, const std::string& file, const std::string& reason);

// A file's name as a message shows it before a colon: a bare drive such as C: in quotes,
// so that its own colon and the message's stay apart ("C:": is a directory).
std::string file_named(const std::string& file);

}  // namespace kxctl
