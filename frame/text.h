// Fixed-width texts: padding, trimming and upper-casing by the rules every program shares.
#pragma once

#include <cstddef>
#include <cstdint>

namespace frame {

// Upper case of one character: a-z by the ASCII rule, national characters (0x80 and
// above) through the country case mapping.
unsigned char char_upper(unsigned char ch);

// char_upper on every character, in place.
char* text_upper(char* s);

// Copies text (at most its first length characters) into buf and ends it with a NUL,
// cut to size - 1 characters.
void text_copy(char* buf, std::size_t size, const char* text, std::size_t length = SIZE_MAX);

// Blanks up to size - 1 characters and a NUL at size - 1; a longer text is cut there.
void text_pad_blanks(char* buf, std::size_t size);

// size - 1 blanks and a NUL, whatever buf held.
void text_blank_fill(char* buf, std::size_t size);

// The length of s without its trailing blanks.
std::size_t text_trimmed_length(const char* s);

// Removes trailing blanks (the blank character only) in place.
char* text_trim_right(char* s);

// 1 when s is empty or holds only blanks.
int text_is_blank(const char* s);

// Whether text begins with prefix (upper case), text's letters through char_upper.
bool text_begins_folded(const char* text, const char* prefix);

}  // namespace frame
