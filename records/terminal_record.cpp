#include "records/terminal_record.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace records {

void terminal_table_defaults(terminal_table_data* table)
{
    for (terminal_record& r : table->records)
        r = terminal_record{};
}

void terminal_record_encode(const terminal_record& r, uint8_t out[terminal_record_size])
{
    const uint16_t words[3] = {r.port, r.baud, r.type};
    for (int i = 0; i < 3; ++i) {
        out[2 * i] = static_cast<uint8_t>(words[i] & 0xFF);
        out[2 * i + 1] = static_cast<uint8_t>(words[i] >> 8);
    }
    std::memcpy(out + 6, r.reserved, sizeof r.reserved);
}

terminal_record terminal_record_decode(const uint8_t in[terminal_record_size])
{
    auto word = [in](int i) { return static_cast<uint16_t>(in[2 * i] | in[2 * i + 1] << 8); };
    terminal_record r;
    r.port = word(0);
    r.baud = word(1);
    r.type = word(2);
    std::memcpy(r.reserved, in + 6, sizeof r.reserved);
    return r;
}

namespace {

// A file may hold any word; what does not fit the screen's text is shown as a run of
// '*', the kit's sign for a number too wide for its field.
void overflow_text(char* out, std::size_t size)
{
    std::memset(out, '*', size - 1);
    out[size - 1] = '\0';
}

}  // namespace

void terminal_port_text(uint16_t port, char out[port_text_size])
{
    if (port > 0xFFF)
        overflow_text(out, port_text_size);
    else
        std::snprintf(out, port_text_size, "%3X", static_cast<unsigned>(port));
}

void terminal_baud_text(uint16_t baud, char out[baud_text_size])
{
    if (baud == 19200)
        std::snprintf(out, baud_text_size, "19.2");
    else if (baud == 38400)
        std::snprintf(out, baud_text_size, "38.4");
    else if (baud > 9999)
        overflow_text(out, baud_text_size);
    else
        std::snprintf(out, baud_text_size, "%4u", static_cast<unsigned>(baud));
}

void terminal_type_text(uint16_t type, char out[type_text_size])
{
    const char* text = type == terminal_type_kt70 ? "KT-70 " : type == terminal_type_kt220 ? "KT-220" : "      ";
    std::snprintf(out, type_text_size, "%s", text);
}

uint16_t terminal_port_value(const char* text)
{
    unsigned value = 0;
    for (; *text == ' '; ++text) {
    }
    for (; std::isxdigit(static_cast<unsigned char>(*text)); ++text) {
        int c = std::toupper(static_cast<unsigned char>(*text));
        value = (value << 4 | static_cast<unsigned>(c <= '9' ? c - '0' : c - 'A' + 10)) & 0xFFFFu;
    }
    return static_cast<uint16_t>(value);
}

uint16_t terminal_baud_value(const char* text)
{
    if (std::strlen(text) >= 3 && text[2] == '.')
        return text[0] == '1' ? 19200 : 38400;
    unsigned value = 0;
    for (; *text == ' '; ++text) {
    }
    for (; *text >= '0' && *text <= '9'; ++text)
        value = (value * 10u + static_cast<unsigned>(*text - '0')) & 0xFFFFu;
    return static_cast<uint16_t>(value);
}

uint16_t terminal_type_value(const char* text)
{
    return std::strncmp(text, "KT-70 ", 6) == 0 ? terminal_type_kt70 : terminal_type_kt220;
}

int check_port_text(const char* text)
{
    while (*text == ' ')
        ++text;
    int digits = 0;
    for (; std::isxdigit(static_cast<unsigned char>(*text)); ++text)
        ++digits;
    while (*text == ' ')
        ++text;
    return digits >= 1 && digits <= 3 && *text == '\0' ? 0 : 1;
}

}  // namespace records
