// Code page 437 and Unicode.
#include "codepage.h"

#include <unordered_map>

namespace platform {

namespace {

// What the PC shows for each byte, 16 a line like the code page chart (row 0x first).
// The control range has glyphs of its own, which iconv does not give; 0xFF is the
// no-break space.
constexpr char32_t cp437[256] = {
    U'\0', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',  // 0x
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',  // 1x
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',  // 2x
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',  // 3x
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',  // 4x
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',  // 5x
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',  // 6x
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'⌂',  // 7x
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',  // 8x
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',  // 9x
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',  // Ax
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',  // Bx
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',  // Cx
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',  // Dx
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',  // Ex
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0',  // Fx
};

// Unicode to byte, built on first use: the glyphs of 0x01..0x1F and 0x7F lead back to
// their bytes, and the controls themselves stand for their own bytes.
const std::unordered_map<char32_t, unsigned char>& cp437_reverse()
{
    static const std::unordered_map<char32_t, unsigned char> reverse = [] {
        std::unordered_map<char32_t, unsigned char> map;
        for (unsigned i = 0; i < 256; ++i)
            map.emplace(cp437[i], static_cast<unsigned char>(i));
        for (unsigned i = 0; i < 0x20; ++i)
            map.emplace(static_cast<char32_t>(i), static_cast<unsigned char>(i));
        map.emplace(U'\x7F', static_cast<unsigned char>(0x7F));
        return map;
    }();
    return reverse;
}

// Appends one code point as UTF-8.
void utf8_append(std::string& out, char32_t cp)
{
    auto byte = [&out](unsigned value) { out += static_cast<char>(value); };
    auto c = static_cast<unsigned>(cp);
    if (c < 0x80) {
        byte(c);
    } else if (c < 0x800) {
        byte(0xC0 | (c >> 6));
        byte(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        byte(0xE0 | (c >> 12));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    } else {
        byte(0xF0 | (c >> 18));
        byte(0x80 | ((c >> 12) & 0x3F));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    }
}

// Decodes one UTF-8 character at p; false for a malformed, overlong or surrogate form.
bool utf8_next(const unsigned char*& p, char32_t& cp)
{
    unsigned c = *p++;
    int more;
    unsigned least;
    if (c < 0x80) {
        cp = c;
        return true;
    } else if ((c & 0xE0) == 0xC0) {
        more = 1;
        least = 0x80;
        c &= 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        more = 2;
        least = 0x800;
        c &= 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        more = 3;
        least = 0x10000;
        c &= 0x07;
    } else {
        return false;
    }
    for (; more > 0; --more) {
        if ((*p & 0xC0) != 0x80)
            return false;  // also stops at the NUL that ends the text
        c = (c << 6) | (*p++ & 0x3Fu);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return false;
    cp = static_cast<char32_t>(c);
    return true;
}

}  // namespace

// The glyph of a byte.
char32_t cp437_to_unicode(unsigned char ch)
{
    return cp437[ch];
}

// The byte of a character, or -1.
int unicode_to_cp437(char32_t cp)
{
    const auto& reverse = cp437_reverse();
    auto it = reverse.find(cp);
    return it == reverse.end() ? -1 : it->second;
}

// Code page 437 text as UTF-8; control bytes stay controls, so newlines stay newlines.
std::string cp437_to_utf8(const char* text)
{
    std::string out;
    for (const char* p = text; p && *p; ++p) {
        auto ch = static_cast<unsigned char>(*p);
        if (ch < 0x20)
            out += *p;
        else
            utf8_append(out, cp437[ch]);
    }
    return out;
}

// UTF-8 as code page 437, all or nothing.
bool utf8_to_cp437(const char* utf8, std::string& out)
{
    out.clear();
    if (!utf8)
        return true;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p) {
        char32_t cp;
        int byte;
        if (!utf8_next(p, cp) || (byte = unicode_to_cp437(cp)) < 0) {
            out.clear();
            return false;
        }
        out += static_cast<char>(byte);
    }
    return true;
}

}  // namespace platform
