// The DOS program start: a DOS file name run as the host executable it names.
#pragma once

#include <string>
#include <vector>

#include "dos_error.h"

namespace platform {

// The argument vector a started program receives: argv[0] as given, then the rest joined
// by single blanks into a DOS command tail and split again at runs of blanks (and tabs,
// as the DOS C start-up code splits), so that an empty argument does not arrive and the
// padding blanks of a value only separate it from the next one.
std::vector<std::string> dos_command_tail_split(const char* const* argv);

// The host file that a DOS program name names: an existing file that is not a directory,
// found as every DOS path is (drive map, case-insensitive). dos_ok, file not found or
// path not found.
dos_error dos_program_resolve(const char* dos_name, std::string& host_path);

// DOS 4Bh: replaces the calling program by the one dos_name names, with the environment
// of the caller and the arguments as a command tail delivers them; the terminal is handed
// over first (console_suspend). Returns only when the start failed: file not found, path
// not found, access denied, or any other error.
dos_error dos_program_start(const char* dos_name, const char* const* argv);

}  // namespace platform
