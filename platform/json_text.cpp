#include "platform/json_text.h"

#include <cstdio>

#include "platform/codepage.h"

namespace platform {

namespace {

// The bytes that reach a reader only escaped: the C0 range and DEL. DEL is taken out
// before the code page, which would give it its glyph, the house.
bool is_control(unsigned char c)
{
    return c < 0x20 || c == 0x7F;
}

// The text as UTF-8 with every control byte escaped, as \u00XX in JSON, else as \xHH.
std::string escaped(const std::string& cp437, bool json)
{
    std::string out;
    char one[2] = {};
    for (char ch : cp437) {
        auto c = static_cast<unsigned char>(ch);
        if (is_control(c)) {
            char esc[8];
            if (json)
                std::snprintf(esc, sizeof esc, "\\u%04x", c);
            else
                std::snprintf(esc, sizeof esc, "\\x%02x", c);
            out += esc;
        } else if (json && (c == '"' || c == '\\')) {
            out += '\\';
            out += ch;
        } else {
            one[0] = ch;
            out += cp437_to_utf8(one);
        }
    }
    return out;
}

}  // namespace

std::string json_string(const std::string& cp437)
{
    return "\"" + escaped(cp437, true) + "\"";
}

std::string json_utf8(const std::string& cp437)
{
    std::string out;
    char one[2] = {};
    for (char ch : cp437) {
        if (is_control(static_cast<unsigned char>(ch))) {
            out += ch;
        } else {
            one[0] = ch;
            out += cp437_to_utf8(one);
        }
    }
    return out;
}

std::string shell_escape(const std::string& host_text)
{
    std::string out;
    for (char ch : host_text) {
        auto c = static_cast<unsigned char>(ch);
        if (is_control(c)) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\x%02x", c);
            out += esc;
        } else {
            out += ch;
        }
    }
    return out;
}

std::string shell_text(const std::string& cp437)
{
    return escaped(cp437, false);
}

}  // namespace platform
