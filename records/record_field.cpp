/*
 * Reads and writes record fields byte by byte, so the host's byte order and alignment do not
 * matter.
 */
#include "records/record_field.h"

#include <cstring>

#include "frame/text.h"

namespace records {

uint16_t record_word(const uint8_t* record, uint16_t offset)
{
    // The low byte comes first: bytes 34 12 (hex) give 0x1234.
    return static_cast<uint16_t>(record[offset] | record[offset + 1] << 8);
}

void record_word_set(uint8_t* record, uint16_t offset, uint16_t value)
{
    record[offset] = static_cast<uint8_t>(value & 0xFF);
    record[offset + 1] = static_cast<uint8_t>(value >> 8);
}

void record_text_get(const uint8_t* record, record_field field, char* out, std::size_t out_size)
{
    if (out_size == 0)
        return;
    std::size_t n = 0;
    // The + 1 keeps room for the NUL: a field of size 9 gives at most 8 characters.
    while (n + 1 < field.size && n + 1 < out_size && record[field.offset + n] != 0) {
        out[n] = static_cast<char>(record[field.offset + n]);
        ++n;
    }
    out[n] = '\0';
}

void record_text_put(uint8_t* record, record_field field, const char* text)
{
    std::size_t n = frame::text_trimmed_length(text);
    // Needs a field size of at least 1, for the NUL.
    if (n > static_cast<std::size_t>(field.size) - 1)
        n = field.size - 1u;
    std::memcpy(record + field.offset, text, n);
    record[field.offset + n] = 0;
}

}  // namespace records
