// The MPS terminal table of a K-SLAVE card: one record per terminal, as the card's
// software reads it from ADAPTERn.DAT, and the texts the table screen shows and takes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace records {

inline constexpr int terminal_count = 64;
inline constexpr std::size_t terminal_record_size = 10;
inline constexpr std::size_t terminal_file_size = terminal_count * terminal_record_size;

inline constexpr uint16_t terminal_type_kt70 = 0x0070;
inline constexpr uint16_t terminal_type_kt220 = 0x0220;

struct terminal_record {
    uint16_t port = 0x221;
    uint16_t baud = 19200;
    uint16_t type = terminal_type_kt70;
    uint8_t reserved[4] = {};  // never set here; kept as read
};

// Terminals 1 to 64: terminal n is records[n - 1].
struct terminal_table_data {
    terminal_record records[terminal_count];
};

// Every record back to the default.
void terminal_table_defaults(terminal_table_data* table);

// The on-disk form: little-endian words, then the reserved bytes.
void terminal_record_encode(const terminal_record& r, uint8_t out[terminal_record_size]);
terminal_record terminal_record_decode(const uint8_t in[terminal_record_size]);

// The rates and types the table screen offers, as its pick lists show and store them;
// terminal_baud_value and terminal_type_value give their words.
inline constexpr const char* terminal_baud_items[] = {"19.2", "9600", "2400", "1200", "600 ", "300 ", "38.4"};
inline constexpr const char* terminal_type_items[] = {"KT-70 ", "KT-220"};

// Edit texts, with their NUL.
inline constexpr std::size_t port_text_size = 4;
inline constexpr std::size_t baud_text_size = 5;
inline constexpr std::size_t type_text_size = 7;

// The shown forms. A value too wide for its text shows as '*' in every place.
void terminal_port_text(uint16_t port, char out[port_text_size]);
void terminal_baud_text(uint16_t baud, char out[baud_text_size]);
void terminal_type_text(uint16_t type, char out[type_text_size]);

// The stored forms of the texts.
uint16_t terminal_port_value(const char* text);
uint16_t terminal_baud_value(const char* text);
uint16_t terminal_type_value(const char* text);

// 0 for one to three hexadecimal digits between blanks, else 1.
int check_port_text(const char* text);

}  // namespace records
