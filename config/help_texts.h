// Packed help texts of the parameters and the word table they are packed with.
//
// A packed text is read byte by byte: NUL ends it, a newline starts the next row at
// column 1, '[' switches to the highlight colour and ']' back to normal (both written),
// and each of the fifteen marker bytes stands for a word of the word table.
#pragma once

#include <cstddef>
#include <cstdint>

namespace config {

struct help_word {
    unsigned char marker;
    const char* text;
    unsigned char length;  // characters of text to write
};

inline constexpr int help_word_count = 15;

// The last three words are the trailer words; only their first eight characters are
// written, so that a trailer reads "[MAXIMUM:] 255" with the colon inside the highlight.
inline constexpr help_word help_words[help_word_count] = {
    {0x21, " the ", 5},
    {0x23, " number of ", 11},
    {0x24, "network ", 8},
    {0x25, "NetServer", 9},
    {0x26, " this ", 6},
    {0x3F, "machine", 7},
    {0x40, " at one time", 12},
    {0x5E, "Enter ", 6},
    {0x60, " that ", 6},
    {0x7B, " to ", 4},
    {0x7C, "buffer", 6},
    {0x7D, "directory", 9},
    {0x7E, "MAXIMUM: ", 8},
    {0xFB, "MINIMUM: ", 8},
    {0xFC, "DEFAULT: ", 8},
};


// The word for a marker byte, or nullptr when the byte is not a marker.
const help_word* help_word_for(unsigned char marker);

// Which program's copy of the table the help texts are for: the TSR editor carries the
// texts of its eight rows, the other programs carry empty texts there.
enum class help_edition { general, tsr };

// The packed help text of a row by identifier, as its row carries it; "" for a TSR row in
// the general edition; nullptr for a row without a value.
const char* help_text_for(uint16_t identifier, help_edition edition);

// The station count help for a board kind (1 ADC, 2 K-SLAVE, 4 CUBIX; any other kind
// gets the board 0 count text), and the node number text of the MIRAL card editor.
const char* help_station_count(int kind);
const char* help_node_number();

// The help of the MPS terminal table, and the notice of a table that was not saved
// (ending with the key prompt).
const char* help_terminal_table();
const char* help_notice_table_not_saved();

// The outcome notices of a write of KXCONFIG.SYS, each ending with the key prompt.
extern const char help_notice_written[];
extern const char help_notice_not_written[];
// The notice of a write that would have rewritten the file in place but had nowhere to
// keep the old file first (platform::save_report::no_copy_place).
const char* help_notice_no_copy_place();
// The notice of a write that the save lock's companion beside the file kept from
// beginning (platform::save_report::lock_blocker), naming it (lock_name) and what it is
// (why: "is a directory"); written into out as plain text, ending with the key prompt.
void help_notice_lock_blocked(char* out, std::size_t size, const char* lock_name, const char* why);

// What a link on the way kept from a file, for help_notice_link_refused.
enum class link_notice {
    config_not_read,     // KXCONFIG.SYS, at an editor's start (it goes on from the defaults)
    config_not_written,  // KXCONFIG.SYS, by an editor's save
    table_not_saved,     // the MPS terminal table, when it is left
    table_not_read,      // the same, when it is entered (it shows the defaults)
};
// The notice of a file that a link out of its drive or a loop kept out of reach, naming
// its DOS path and why (the platform's brief words: the link, where it leads and how to
// allow it); written into out as plain text wrapped to the help window, at most three
// lines, then the key prompt.
void help_notice_link_refused(char* out, std::size_t size, link_notice which, const char* dos_path,
                              const char* why);

// Expands a packed text to plain lines (markers replaced, brackets kept); for tests and
// tools. Returns the number of characters written to out (cut at size - 1).
unsigned help_expand(const char* packed, char* out, unsigned size);

}  // namespace config
