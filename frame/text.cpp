/*
 * Handles NUL-terminated texts in place or in fixed buffers: case folding, copying, blank padding
 * and trimming. Functions given a buffer size count the final NUL in it and leave a buffer of size
 * 0 untouched.
 */
#include "frame/text.h"

#include <cstring>

#include "platform/country.h"

namespace frame {

unsigned char char_upper(unsigned char ch)
{
    if (ch >= 0x80)
        return platform::country_upper(ch);
    if (ch >= 'a' && ch <= 'z')
        return static_cast<unsigned char>(ch - 32);
    return ch;
}

char* text_upper(char* s)
{
    for (char* p = s; *p; ++p)
        *p = static_cast<char>(char_upper(static_cast<unsigned char>(*p)));
    return s;
}

void text_copy(char* buf, std::size_t size, const char* text, std::size_t length)
{
    if (size == 0)
        return;
    // With size 4, "ABCDE" is cut to "ABC" and the NUL. The bound also limits reading, so text
    // needs no terminator within length.
    std::size_t n = strnlen(text, length < size - 1 ? length : size - 1);
    std::memcpy(buf, text, n);
    buf[n] = '\0';
}

void text_pad_blanks(char* buf, std::size_t size)
{
    if (size == 0)
        return;
    std::size_t n = strnlen(buf, size - 1);
    // "AB" in a buffer of 6 gets three blanks, then the NUL at index 5.
    std::memset(buf + n, ' ', size - 1 - n);
    buf[size - 1] = '\0';
}

void text_blank_fill(char* buf, std::size_t size)
{
    if (size == 0)
        return;
    std::memset(buf, ' ', size - 1);
    buf[size - 1] = '\0';
}

std::size_t text_trimmed_length(const char* s)
{
    std::size_t n = std::strlen(s);
    while (n > 0 && s[n - 1] == ' ')
        --n;
    return n;
}

char* text_trim_right(char* s)
{
    s[text_trimmed_length(s)] = '\0';
    return s;
}

int text_is_blank(const char* s)
{
    for (; *s; ++s)
        if (*s != ' ')
            return 0;
    return 1;
}

bool text_begins_folded(const char* text, const char* prefix)
{
    for (std::size_t i = 0; prefix[i]; ++i) {
        // Only text is folded, so prefix must already be in upper case. The end of text stops the
        // loop before a byte after it is read.
        unsigned char a = static_cast<unsigned char>(text[i]);
        if (a == 0 || char_upper(a) != static_cast<unsigned char>(prefix[i]))
            return false;
    }
    return true;
}

}  // namespace frame
