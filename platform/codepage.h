// Code page 437 and Unicode.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

// The Unicode character that code page 437 shows for a byte (0x00 is U+0000; the
// control range 0x01..0x1F and 0x7F are their glyphs: smileys, arrows, the house).
char32_t cp437_to_unicode(unsigned char ch);

// The code page 437 byte for a Unicode character, or -1 when it has none. Controls
// below U+0020 (and DEL) map to themselves, the glyphs of the control range to their bytes.
int unicode_to_cp437(char32_t cp);

// A code page 437 text as UTF-8 (bytes below 0x20 kept as they are, as text tools expect).
std::string cp437_to_utf8(const char* text);

// UTF-8 as code page 437; false when the input is not UTF-8 or has a character outside
// the code page.
bool utf8_to_cp437(const char* utf8, std::string& out);

}  // namespace platform
