// The country case mapping of the PC character set (code page 437).
#pragma once

namespace platform {

// Upper-case form of a national character (0x80..0xFF); other codes come back as given.
unsigned char country_upper(unsigned char ch);

}  // namespace platform
