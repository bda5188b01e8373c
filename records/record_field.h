// Fields inside a fixed-length record: little-endian words and NUL-terminated texts at
// fixed offsets, as the network software reads them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace records {

// A text field of a record layout.
struct record_field {
    uint16_t offset;
    uint16_t size;  // bytes in the record, the NUL included
};

uint16_t record_word(const uint8_t* record, uint16_t offset);
void record_word_set(uint8_t* record, uint16_t offset, uint16_t value);

// The text of a field as every program of the suite reads it, the editors' forms and
// lists, their checks and kxctl alike: up to its NUL and at most field.size - 1
// characters, since an edit buffer of the field's size holds no more. A field that
// another program filled to its end without a NUL so loses its last byte. out holds at
// least field.size bytes (a smaller out cuts the text to fit).
void record_text_get(const uint8_t* record, record_field field, char* out, std::size_t out_size);

// Stores text without its trailing blanks, cut to field.size - 1, with its NUL; the bytes
// after the NUL keep what the field held.
void record_text_put(uint8_t* record, record_field field, const char* text);

}  // namespace records
