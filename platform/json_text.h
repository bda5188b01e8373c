// Code page 437 text as the host's tools read it: a JSON string in UTF-8.
#pragma once

#include <string>

namespace platform {

// The text as a quoted JSON string: UTF-8, with '"' and '\' escaped and each control byte
// (0x00-0x1F, 0x7F) as \u00XX, so that a reader gets the byte back rather than the
// glyph code page 437 shows for it.
std::string json_string(const std::string& cp437);

// The text as UTF-8 for a JSON library, which escapes the control bytes itself: those
// (0x00-0x1F, 0x7F) stay as they are, the rest is what code page 437 shows. utf8_to_cp437
// gives the text back.
std::string json_utf8(const std::string& cp437);

// The text as a line for the terminal: UTF-8, each control byte (0x00-0x1F, 0x7F) as
// \xHH, so that a value cannot send the terminal a command.
std::string shell_text(const std::string& cp437);

// The same escaping for text that is already the host's (a command-line argument, a host
// path): only the control bytes change.
std::string shell_escape(const std::string& host_text);

}  // namespace platform
