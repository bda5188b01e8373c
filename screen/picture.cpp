#include "screen/picture.h"

#include <algorithm>
#include <cstring>

#include "frame/text.h"

namespace screen {

namespace {

// A-Z and a-z only: national letters are not letters to the A picture.
bool is_letter(int ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }

// Where the kit generates a picture, it is a run of x.
char position(const char* picture, std::size_t i)
{
    return picture ? picture[i] : 'x';
}

std::string counted(std::size_t n, const char* one, const char* many)
{
    return n == 1 ? std::string(one) : "at most " + std::to_string(n) + " " + many;
}

}  // namespace

bool picture_editable(char c)
{
    return c == 'X' || c == 'x' || c == 'A' || c == 'a' || c == '9';
}

bool picture_accepts(char picture, int ch)
{
    if (ch < ' ' || ch > picture_highest_typed)
        return false;
    switch (picture) {
    case 'X':
    case 'x':
        return true;
    case 'A':
    case 'a':
        return is_letter(ch);
    case '9':
        return ch >= '0' && ch <= '9';
    default:
        return false;
    }
}

bool picture_upper_cases(char picture)
{
    return picture == 'X' || picture == 'A';
}

std::string picture_stored(const char* picture, const std::string& text)
{
    std::string out = text;
    if (!picture)
        return out;
    std::size_t n = std::min(std::strlen(picture), out.size());
    for (std::size_t i = 0; i < n; ++i)
        if (picture_upper_cases(picture[i]))
            out[i] = static_cast<char>(frame::char_upper(static_cast<unsigned char>(out[i])));
    return out;
}

bool picture_could_hold(const char* picture, const char* text)
{
    std::size_t length = std::strlen(text);
    std::size_t positions = picture ? std::strlen(picture) : length;
    for (std::size_t i = 0; i < length; ++i) {
        auto ch = static_cast<unsigned char>(text[i]);
        if (i >= positions) {
            if (ch != ' ')
                return false;
            continue;
        }
        char pc = position(picture, i);
        if (!picture_editable(pc)) {
            if (ch != static_cast<unsigned char>(pc))
                return false;
            continue;
        }
        if (ch == ' ')
            continue;
        if (!picture_accepts(pc, ch))
            return false;
        if (picture_upper_cases(pc) && frame::char_upper(ch) != ch)
            return false;
    }
    return true;
}

std::string picture_text(const char* picture)
{
    constexpr const char* below = " of code page 437 below 0xA9";
    if (!picture)
        return std::string("characters") + below;
    std::size_t digits = 0, letters = 0, any = 0, literals = 0;
    for (const char* p = picture; *p; ++p) {
        switch (*p) {
        case '9': ++digits; break;
        case 'A': case 'a': ++letters; break;
        case 'X': case 'x': ++any; break;
        default: ++literals; break;
        }
    }
    int kinds = int{digits > 0} + int{letters > 0} + int{any > 0};
    if (literals == 0 && kinds == 1) {
        if (digits)
            return counted(digits, "one digit", "digits");
        if (letters)
            return counted(letters, "one letter A to Z", "letters A to Z");
        return counted(any, "one character", "characters") + below;
    }
    return std::string("a text that fits the picture ") + picture +
           " (9 a digit, A a letter, X a character below 0xA9, others as they stand)";
}

}  // namespace screen
