// Packing help texts with the word table while compiling: the texts are spelled out in
// full where they belong (a parameter's in its row of the table), the program stores and
// shows packed bytes, and a text that would not fit the help window (4 rows of 77
// characters after column 1) or that holds a marker byte as a literal does not compile.
#pragma once

#include <cstddef>

#include "config/help_texts.h"

namespace config {

namespace help_packing {

constexpr int max_rows = 4;
constexpr int max_columns = 77;

constexpr bool is_marker(unsigned char c)
{
    for (const help_word& w : help_words)
        if (w.marker == c)
            return true;
    return false;
}

// A plain (unpacked) text fits the help window and has only bytes that show as themselves.
constexpr bool plain_text_fits(const char* s)
{
    int rows = 1;
    int column = 0;
    bool open = false;
    if (*s == '\0')
        return false;
    for (; *s; ++s) {
        auto c = static_cast<unsigned char>(*s);
        if (c == '\n') {
            if (s[1] == '\0' || ++rows > max_rows)
                return false;
            column = 0;
            continue;
        }
        if (c < 0x20 || c > 0x7E || is_marker(c))
            return false;
        if (c == '[') {
            if (open)
                return false;
            open = true;
        } else if (c == ']') {
            if (!open)
                return false;
            open = false;
        }
        if (++column > max_columns)
            return false;
    }
    return !open;
}

constexpr bool words_are_plain()
{
    for (const help_word& w : help_words) {
        unsigned n = 0;
        for (const char* p = w.text; *p; ++p, ++n) {
            auto c = static_cast<unsigned char>(*p);
            if (c < 0x20 || c > 0x7E || c == '[' || c == ']' || is_marker(c))
                return false;
        }
        if (w.length == 0 || w.length > n)
            return false;
    }
    return true;
}

}  // namespace help_packing

static_assert(help_packing::words_are_plain(), "a word must be printable text without brackets or markers");

template <std::size_t N>
struct packed_text {
    char bytes[N];
};

// Greedy: at each place the longest word whose written characters follow.
template <std::size_t N>
consteval packed_text<N> help_pack(const char (&plain)[N])
{
    if (!help_packing::plain_text_fits(plain))
        throw "help text does not fit the help window or holds a marker byte";
    packed_text<N> out{};
    std::size_t o = 0;
    std::size_t i = 0;
    // An index, not a pointer: a pointer into the inline word table is no constant to
    // compare with null.
    while (plain[i] != '\0') {
        int best = -1;
        for (int w = 0; w < help_word_count; ++w) {
            const help_word& word = help_words[w];
            if (best >= 0 && word.length <= help_words[best].length)
                continue;
            std::size_t k = 0;
            while (k < word.length && plain[i + k] == word.text[k])
                ++k;
            if (k == word.length)
                best = w;
        }
        if (best >= 0) {
            out.bytes[o++] = static_cast<char>(help_words[best].marker);
            i += help_words[best].length;
        } else {
            out.bytes[o++] = plain[i++];
        }
    }
    return out;
}

// A text given as a template argument: one object for each text, however many rows name it.
template <std::size_t N>
struct help_source {
    char text[N];
    // Not explicit: a string literal is the argument.
    consteval help_source(const char (&plain)[N])
    {
        for (std::size_t i = 0; i < N; ++i)
            text[i] = plain[i];
    }
};

template <help_source S>
inline constexpr auto help_packed_bytes = help_pack(S.text);

// The packed bytes of a text: packed<"...">.
template <help_source S>
inline constexpr const char* packed = help_packed_bytes<S>.bytes;

consteval const char* help_checked_plain(const char* text)
{
    if (!help_packing::plain_text_fits(text))
        throw "help text does not fit the help window or holds a marker byte";
    return text;
}

// A text stored as it reads, unpacked (the TSR editor's): plain<"...">.
template <help_source S>
inline constexpr const char* plain = help_checked_plain(S.text);

}  // namespace config
