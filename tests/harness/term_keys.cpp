#include "tests/harness/term_keys.h"

#include <array>
#include <cstddef>
#include <cstdio>

namespace kxharness {

namespace {

// Counts the keys from the last enumerator, so backspace must stay last: its value 28 gives 29
// rows. The rows must follow the order of the enum, since nothing but their position ties them to
// a key. With a row too few, the last key would have null pointers.
constexpr std::size_t key_count = static_cast<std::size_t>(key::backspace) + 1;

// One row per key: its name, then what xterm (cursor keys normal / application), the Linux
// console, screen and a vt100 send. "-" marks a key the terminal cannot tell apart.
struct key_row {
    const char* name;
    // The rows are filled by position, so the order of these members is the order of the table's
    // columns. The two modes differ for the arrows in each dialect, and for Home and End only
    // under xterm.
    const char* xterm_normal;
    const char* xterm_app;
    const char* linux_normal;
    const char* linux_app;
    const char* screen_normal;
    const char* screen_app;
    const char* vt100_normal;
    const char* vt100_app;
};

// clang-format off
const std::array<key_row, key_count> key_rows = {{
    {"F1",        "\033OP",    "\033OP",    "\033[[A",  "\033[[A",  "\033OP",    "\033OP",    "\033OP",    "\033OP"},
    {"F2",        "\033OQ",    "\033OQ",    "\033[[B",  "\033[[B",  "\033OQ",    "\033OQ",    "\033OQ",    "\033OQ"},
    {"F3",        "\033OR",    "\033OR",    "\033[[C",  "\033[[C",  "\033OR",    "\033OR",    "\033OR",    "\033OR"},
    {"F4",        "\033OS",    "\033OS",    "\033[[D",  "\033[[D",  "\033OS",    "\033OS",    "\033OS",    "\033OS"},
    {"F5",        "\033[15~",  "\033[15~",  "\033[[E",  "\033[[E",  "\033[15~",  "\033[15~",  "\033Ot",    "\033Ot"},
    {"F6",        "\033[17~",  "\033[17~",  "\033[17~", "\033[17~", "\033[17~",  "\033[17~",  "\033Ou",    "\033Ou"},
    {"F7",        "\033[18~",  "\033[18~",  "\033[18~", "\033[18~", "\033[18~",  "\033[18~",  "\033Ov",    "\033Ov"},
    {"F8",        "\033[19~",  "\033[19~",  "\033[19~", "\033[19~", "\033[19~",  "\033[19~",  "\033Ol",    "\033Ol"},
    {"F9",        "\033[20~",  "\033[20~",  "\033[20~", "\033[20~", "\033[20~",  "\033[20~",  "\033Ow",    "\033Ow"},
    {"F10",       "\033[21~",  "\033[21~",  "\033[21~", "\033[21~", "\033[21~",  "\033[21~",  "\033Ox",    "\033Ox"},
    {"Up",        "\033[A",    "\033OA",    "\033[A",   "\033OA",   "\033[A",    "\033OA",    "\033[A",    "\033OA"},
    {"Down",      "\033[B",    "\033OB",    "\033[B",   "\033OB",   "\033[B",    "\033OB",    "\033[B",    "\033OB"},
    {"Left",      "\033[D",    "\033OD",    "\033[D",   "\033OD",   "\033[D",    "\033OD",    "\033[D",    "\033OD"},
    {"Right",     "\033[C",    "\033OC",    "\033[C",   "\033OC",   "\033[C",    "\033OC",    "\033[C",    "\033OC"},
    {"Home",      "\033[H",    "\033OH",    "\033[1~",  "\033[1~",  "\033[1~",   "\033[1~",   "\033[1~",   "\033[1~"},
    {"End",       "\033[F",    "\033OF",    "\033[4~",  "\033[4~",  "\033[4~",   "\033[4~",   "\033[4~",   "\033[4~"},
    {"PgUp",      "\033[5~",   "\033[5~",   "\033[5~",  "\033[5~",  "\033[5~",   "\033[5~",   "\033[5~",   "\033[5~"},
    {"PgDn",      "\033[6~",   "\033[6~",   "\033[6~",  "\033[6~",  "\033[6~",   "\033[6~",   "\033[6~",   "\033[6~"},
    {"Ins",       "\033[2~",   "\033[2~",   "\033[2~",  "\033[2~",  "\033[2~",   "\033[2~",   "\033[2~",   "\033[2~"},
    {"Del",       "\033[3~",   "\033[3~",   "\033[3~",  "\033[3~",  "\033[3~",   "\033[3~",   "\033[3~",   "\033[3~"},
    {"Ctrl-Home", "\033[1;5H", "\033[1;5H", "-",        "-",        "\033[1;5H", "\033[1;5H", "\033[1;5H", "\033[1;5H"},
    {"Ctrl-End",  "\033[1;5F", "\033[1;5F", "-",        "-",        "\033[1;5F", "\033[1;5F", "\033[1;5F", "\033[1;5F"},
    {"Return",    "\r",        "\r",        "\r",       "\r",       "\r",        "\r",        "\r",        "\r"},
    {"Ctrl-J",    "\n",        "\n",        "\n",       "\n",       "\n",        "\n",        "\n",        "\n"},
    {"Ctrl-Return", "\033[27;5;13~", "\033[27;5;13~", "-",  "-",    "-",         "-",         "-",         "-"},
    {"Ctrl-Return (CSI u)", "\033[13;5u", "\033[13;5u", "\033[13;5u", "\033[13;5u",
                  "\033[13;5u", "\033[13;5u", "\033[13;5u", "\033[13;5u"},
    {"Esc",       "\033",      "\033",      "\033",     "\033",     "\033",      "\033",      "\033",      "\033"},
    {"Tab",       "\t",        "\t",        "\t",       "\t",       "\t",        "\t",        "\t",        "\t"},
    {"Backspace", "\177",      "\177",      "\177",     "\177",     "\177",      "\177",      "\010",      "\010"},
}};
// clang-format on

}  // namespace

const char* dialect_term(dialect d)
{
    switch (d) {
    case dialect::xterm_256color: return "xterm-256color";
    case dialect::linux_console: return "linux";
    case dialect::screen: return "screen";
    case dialect::vt100: return "vt100";
    }
    // Reached only with a value outside the enum, as each enumerator returns above.
    return "dumb";
}

const char* key_name(key k)
{
    // The index is not checked, so k must be one of the enumerators.
    return key_rows[static_cast<std::size_t>(k)].name;
}

std::string key_bytes(dialect d, key k, bool cursor_app)
{
    const key_row& row = key_rows[static_cast<std::size_t>(k)];
    // Stays in place if d matches no case, so an unknown dialect gives an empty string as well.
    const char* bytes = "-";
    // With Up on xterm, cursor_app picks ESC O A and the normal mode ESC [ A.
    switch (d) {
    case dialect::xterm_256color: bytes = cursor_app ? row.xterm_app : row.xterm_normal; break;
    case dialect::linux_console: bytes = cursor_app ? row.linux_app : row.linux_normal; break;
    case dialect::screen: bytes = cursor_app ? row.screen_app : row.screen_normal; break;
    case dialect::vt100: bytes = cursor_app ? row.vt100_app : row.vt100_normal; break;
    }
    // Made a std::string first so that the characters are compared, not the pointers. Ctrl-Home on
    // the Linux console comes out empty; a caller has to test for that before sending anything.
    return std::string(bytes) == "-" ? std::string() : std::string(bytes);
}

std::string key_esc_digit(int digit)
{
    // The remainder lets F10 be asked for as 10 or as 0, both giving Esc and '0'. Starting from a
    // std::string makes + append the character; on a bare literal it would move the pointer.
    return std::string("\033") + static_cast<char>('0' + digit % 10);
}

std::string visible_bytes(const std::string& bytes)
{
    std::string out;
    for (char ch : bytes) {
        // Where char is signed, a byte such as 0x9B would be negative: it would pass for a control
        // byte and print as FFFFFF9B.
        auto b = static_cast<unsigned char>(ch);
        char s[8];
        if (b == 0x1B) {
            out += "ESC ";
        } else if (b < 0x20 || b >= 0x7F) {
            // Five characters and the terminating zero, which fit the eight bytes of s.
            std::snprintf(s, sizeof s, "\\x%02X ", b);
            out += s;
        } else {
            // Printable bytes get no blank after them, so the Up key reads "ESC [A" and a Return
            // "\x0D ". A real blank is copied as it is and looks like a separator, so the result
            // is for reading, not for turning back into bytes.
            out += static_cast<char>(b);
        }
    }
    return out;
}

}  // namespace kxharness
