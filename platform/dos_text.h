// Text-mode files: CR LF on disk, one newline in memory.
#pragma once

#include <cstddef>

#include "dos_error.h"

namespace platform {

struct text_file;

// The read-ahead of a text file (tests place a CR LF across its edge).
constexpr std::size_t text_buffer_size = 4096;

// Opens a file for text-mode reading; nullptr with *err set when it cannot be read
// (a directory counts as access denied).
text_file* text_open_read(const char* path, dos_error* err);

// Reads like fgets: at most size - 1 bytes, up to and including a newline, then a NUL.
// CR LF arrives as one newline. Bytes of any value pass (a NUL inside ends the C text
// early, as DOS's reader would see it). Returns the number of bytes stored, 0 at the
// end of the file or after a read error.
std::size_t text_read_line(text_file* file, char* buf, std::size_t size);

void text_close(text_file* file);

}  // namespace platform
