/*
 * Turns text into escaped UTF-8 one byte at a time; bytes from 0x80 up pass unchanged, so
 * multi-byte characters stay whole.
 */
#include "platform/json_text.h"

#include <cstdio>

#include "platform/codepage.h"

namespace platform {

std::string json_string(const std::string& cp437)
{
    std::string utf8 = cp437_to_utf8(cp437.c_str());
    std::string out = "\"";
    for (char ch : utf8) {
        // Where char is signed, bytes from 0x80 up would be negative and wrongly count as control
        // characters below 0x20.
        auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", c);
            out += esc;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string shell_escape(const std::string& host_text)
{
    std::string out;
    for (char ch : host_text) {
        auto c = static_cast<unsigned char>(ch);
        // A backslash is not escaped, so an Esc byte and the four typed characters \x1b come out
        // alike.
        if (c < 0x20 || c == 0x7F) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\x%02x", c);
            out += esc;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string shell_text(const std::string& cp437)
{
    return shell_escape(cp437_to_utf8(cp437.c_str()));
}

}  // namespace platform
