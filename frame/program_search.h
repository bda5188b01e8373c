// The path-searching form of the DOS program start.
#pragma once

#include <cstddef>

#include "platform/dos_error.h"

namespace frame {

// A program start: returns only when the start failed (a stand-in in tests returns
// dos_ok for a start that would have replaced the caller).
using program_starter = platform::dos_error (*)(const char* dos_name, const char* const* argv);

// The most of the DOS PATH that the search reads.
inline constexpr std::size_t dos_path_limit = 127;

// The DOS PATH of the program start (the variable KX_PATH), or nullptr when unset.
const char* program_search_path();

// Starts name as given (the current directory); when it is not found and the name has
// neither a drive nor a leading backslash, each element of dos_path (up to ';', at most
// dos_path_limit characters read) with a backslash when it has none and the name. Stops at
// the first start that succeeds or that fails for another reason than a missing file or
// directory. The result of the last try: dos_ok only from a stand-in starter.
platform::dos_error program_search_start(const char* name, const char* const* argv, const char* dos_path,
                                         program_starter start);

}  // namespace frame
