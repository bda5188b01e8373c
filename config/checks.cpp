/*
 * Decides whether the text of a configuration field is acceptable, answering 0 for yes and 1 for
 * no. config_check picks the test named by a parameter's row, and config_check_text words the same
 * rule for the user, so a changed rule has to change in both. Only the YES/NO test writes to the
 * text; the others just read it.
 */
#include "config/checks.h"

#include <cstring>

#include "config/params.h"
#include "frame/text.h"

namespace config {

namespace {

struct decimal {
    unsigned value;  // as a 16-bit number
    bool above;      // written larger than 16 bits hold
};

// The C library's atoi as the editors used it, without its overflow being undefined.
decimal decimal_value(const char* text)
{
    while (*text == ' ' || *text == '\t')
        ++text;
    bool negative = false;
    if (*text == '+' || *text == '-')
        negative = *text++ == '-';
    unsigned value = 0;
    bool above = false;
    for (; *text >= '0' && *text <= '9'; ++text) {
        // Twenty bits keep the product far from overflow, and the mask cannot hide the first step
        // past 16 bits: from at most 65535 the next value is at most 655359, below 1048576. Once
        // set, above stays set, so 65536 is refused rather than read as 0.
        value = (value * 10u + static_cast<unsigned>(*text - '0')) & 0xFFFFFu;
        above = above || value > 0xFFFFu;
    }
    // A minus sign wraps within 16 bits, so -1 becomes 65535, and it clears above.
    return {(negative ? 0u - value : value) & 0xFFFFu, above && !negative};
}

}  // namespace

int check_range(char* text, unsigned min, unsigned max)
{
    if (frame::text_is_blank(text))
        return 1;
    decimal d = decimal_value(text);
    // Text without digits counts as 0, so ABC fails a range that starts at 1 or more.
    return !d.above && d.value >= min && d.value <= max ? 0 : 1;
}

#define KX_RANGE(lo, hi) \
    int check_range_##lo##_##hi(char* text) { return check_range(text, lo, hi); }
KX_RANGE(2, 3)
KX_RANGE(4, 255)
KX_RANGE(5, 40)
#undef KX_RANGE

int check_yes_no(char* text)
{
    if (text[0] == 'Y') {
        // The 4 bytes include the terminator, so whatever followed the Y is dropped; a lowercase y
        // is rejected.
        std::memcpy(text, "YES", 4);
        return 0;
    }
    if (text[0] == 'N') {
        std::memcpy(text, "NO", 3);
        return 0;
    }
    return 1;
}

int check_node_digits(char* text)
{
    if (frame::text_is_blank(text))
        return 1;
    std::size_t n = std::strlen(text);
    while (n > 0 && text[n - 1] == ' ')
        --n;
    // A blank between digits fails here, as in "12 4"; repeated digits pass.
    for (std::size_t i = 0; i < n; ++i)
        if (text[i] < '1' || text[i] > '6')
            return 1;
    return 0;
}

int check_printer_interrupt(char* text)
{
    if (frame::text_is_blank(text))
        return 1;
    char c = text[0];
    // Only the first character counts: "7X" passes, while a leading blank is rejected.
    return c == 'N' || c == 'P' || (c >= '1' && c <= '7') ? 0 : 1;
}

const char* machine_name_refusal(const char* text)
{
    std::size_t n = frame::text_trimmed_length(text);
    for (std::size_t i = 0; i < n; ++i) {
        // Unsigned, so that bytes from 0x80 up cannot compare as negative and be taken for control
        // characters.
        auto c = static_cast<unsigned char>(text[i]);
        if (c == ' ' || c == ';')
            return "A machine name may not contain blanks or ';'";
        if (c < ' ' || c == 0x7F)
            return "A machine name may not contain control characters";
    }
    if (text[0] == '?')
        return "A machine name may not begin with '?'";
    static_assert(sizeof model.machine_name == 16, "the words below name the length");
    if (n > sizeof model.machine_name - 1)
        return "A machine name has at most 15 characters";
    return nullptr;
}

int check_machine_name(char* text)
{
    // machine_name_refusal gives nullptr for a blank name, so that case has to be caught by its
    // length.
    return frame::text_trimmed_length(text) == 0 || machine_name_refusal(text) ? 1 : 0;
}

int check_machine_type(char* text)
{
    return std::strcmp(text, "NS") == 0 || std::strcmp(text, "WS") == 0 ? 0 : 1;
}

int config_check(const config_param& row, char* text)
{
    switch (row.check.kind) {
    case check_kind::range: return check_range(text, row.check.min, row.check.max);
    case check_kind::yes_no: return check_yes_no(text);
    case check_kind::node_digits: return check_node_digits(text);
    case check_kind::printer_interrupt: return check_printer_interrupt(text);
    case check_kind::machine_name: return check_machine_name(text);
    case check_kind::machine_type: return check_machine_type(text);
    case check_kind::none: break;
    }
    return 0;
}

std::string config_check_text(const param_check& check)
{
    switch (check.kind) {
    case check_kind::range:
        return "a number from " + std::to_string(check.min) + " to " + std::to_string(check.max);
    case check_kind::yes_no: return "YES or NO";
    case check_kind::node_digits: return "the digits 1 to 6";
    case check_kind::printer_interrupt: return "N (no printer), P (polled) or an interrupt 1 to 7";
    case check_kind::machine_name:
        return "a machine name of at most " + std::to_string(sizeof model.machine_name - 1) +
               " characters, not empty, without blanks, ';' or control characters, and not beginning "
               "with '?'";
    case check_kind::machine_type: return "NS (NetServer) or WS (WorkStation)";
    case check_kind::none: break;
    }
    return "";
}

}  // namespace config
