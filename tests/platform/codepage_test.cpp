// Code page 437 against Unicode, and the country case mapping.
#include "platform/codepage.h"
#include "platform/country.h"
#include "platform/json_text.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using namespace platform;

// Takes code page 437 to Unicode and back, first for chosen bytes and then for all 256, and goes
// on to whole UTF-8 strings, national upper case and the shell and JSON escapes. The rule
// underneath is that each byte has a code point of its own and comes back from it unchanged. The
// way into the code page can fail: a single code point then gives -1, and a string gives false
// with the output emptied.
struct glyph_case {
    unsigned char byte;
    char32_t cp;
};

TEST(Codepage, BytesShowAsTheirGlyphs)
{
    const glyph_case cases[] = {
        {0x00, 0x0000}, {0x01, 0x263A}, {0x02, 0x263B}, {0x07, 0x2022}, {0x0A, 0x25D9},
        {0x0F, 0x263C}, {0x10, 0x25BA}, {0x11, 0x25C4}, {0x13, 0x203C}, {0x14, 0x00B6},
        {0x1A, 0x2192}, {0x1C, 0x221F}, {0x1F, 0x25BC}, {0x20, 0x0020}, {0x41, 0x0041},
        {0x5C, 0x005C}, {0x7E, 0x007E}, {0x7F, 0x2302}, {0x80, 0x00C7}, {0x9E, 0x20A7},
        {0xB0, 0x2591}, {0xB3, 0x2502}, {0xC4, 0x2500}, {0xC9, 0x2554}, {0xDB, 0x2588},
        {0xE1, 0x00DF}, {0xE6, 0x00B5}, {0xF9, 0x2219}, {0xFA, 0x00B7}, {0xFE, 0x25A0},
        {0xFF, 0x00A0},
    };
    for (const glyph_case& c : cases) {
        EXPECT_EQ(cp437_to_unicode(c.byte), c.cp) << "byte " << int(c.byte);
        EXPECT_EQ(unicode_to_cp437(c.cp), c.byte) << "byte " << int(c.byte);
    }
}

TEST(Codepage, EveryByteHasItsOwnGlyphAndComesBack)
{
    std::set<char32_t> seen;
    for (unsigned b = 0; b < 256; ++b) {
        auto byte = static_cast<unsigned char>(b);
        char32_t cp = cp437_to_unicode(byte);
        // The insert reports false for a code point already seen, so two bytes sharing a glyph
        // fail here.
        EXPECT_TRUE(seen.insert(cp).second) << "byte " << b;
        EXPECT_EQ(unicode_to_cp437(cp), int(b)) << "byte " << b;
        if (b < 0x20) {
            // The way back takes two code points for a control byte: both U+0001 and U+263A give
            // 1.
            EXPECT_EQ(unicode_to_cp437(char32_t(b)), int(b)) << "control " << b;
        }
    }
    EXPECT_EQ(unicode_to_cp437(U'€'), -1);
    EXPECT_EQ(unicode_to_cp437(char32_t(0x1F600)), -1);
}

TEST(Codepage, Utf8BothWays)
{
    // In a string the bytes 0x0A and 0x01 stay control characters, although the single-byte call
    // gives them glyphs; 0x7F does become its glyph.
    EXPECT_EQ(cp437_to_utf8("\xC9\xCD\xBB\n\x01\x7F\x82"), "╔═╗\n\x01⌂é");
    std::string out;
    ASSERT_TRUE(utf8_to_cp437("╔═╗ é☺\t", out));
    EXPECT_EQ(out, "\xC9\xCD\xBB \x82\x01\t");

    std::string all;
    // Byte 0 is left out because it would end the C string.
    for (unsigned b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    ASSERT_TRUE(utf8_to_cp437(cp437_to_utf8(all.c_str()).c_str(), out));
    EXPECT_EQ(out, all);

    const char* refused[] = {
        "\xC3",          // cut short
        "a\xC3z",        // continuation missing
        "\xC0\xAF",      // overlong '/'
        "\xED\xA0\x80",  // surrogate
        "\xFF",          // no UTF-8 lead byte
        "\xF4\x90\x80\x80",  // beyond U+10FFFF
        "price 5€",      // not in the code page
    };
    for (const char* text : refused) {
        // The old content must go on a refusal, and no converted start such as "price 5" may
        // remain.
        out = "x";
        EXPECT_FALSE(utf8_to_cp437(text, out)) << text;
        EXPECT_EQ(out, "");
    }
}

TEST(Country, NationalLettersWithACapitalAreUpperCased)
{
    struct upper_case {
        unsigned char in, out;
    };
    const upper_case changed[] = {
        {0x81, 0x9A}, {0x82, 0x90}, {0x84, 0x8E}, {0x86, 0x8F},
        {0x87, 0x80}, {0x91, 0x92}, {0x94, 0x99}, {0xA4, 0xA5},
    };
    for (const upper_case& c : changed) {
        EXPECT_EQ(country_upper(c.in), c.out) << "code " << int(c.in);
    }
    // Every code outside the table must map to itself. That includes a-z, so plain letters need
    // their upper case from elsewhere, and 0x85 (à), whose capital the code page lacks.
    for (unsigned b = 0; b < 256; ++b) {
        auto ch = static_cast<unsigned char>(b);
        bool listed = false;
        for (const upper_case& c : changed)
            listed = listed || c.in == ch;
        if (!listed) {
            EXPECT_EQ(country_upper(ch), ch) << "code " << b;  // â à ê, capitals, a-z, lines
        EXPECT_EQ(country_upper(country_upper(ch)), country_upper(ch)) << "code " << b;
        }
    }
}

// Every control byte, DEL too, reaches the shell as \xHH and JSON as \u00XX; the rest
// of the code page as its glyph, quotes and backslashes escaped only in JSON.
TEST(Codepage, ControlBytesAreEscapedForTheShellAndInJson)
{
    const struct {
        std::string cp437;
        const char* shell;
        const char* json;
    } cases[] = {
        {"PLAIN", "PLAIN", "\"PLAIN\""},
        {"A\x7F" "B", "A\\x7fB", "\"A\\u007fB\""},
        {"\x01\x1B[2J\t", "\\x01\\x1b[2J\\x09", "\"\\u0001\\u001b[2J\\u0009\""},
        {"\x1F\x20\x7E", "\\x1f ~", "\"\\u001f ~\""},
        {"C:\\\"X\"", "C:\\\"X\"", "\"C:\\\\\\\"X\\\"\""},
        {"\x81\xC9\xFF", "\xC3\xBC\xE2\x95\x94\xC2\xA0", "\"\xC3\xBC\xE2\x95\x94\xC2\xA0\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shell_text(c.cp437), c.shell) << c.shell;
        EXPECT_EQ(json_string(c.cp437), c.json) << c.json;
    }
    // This call takes text that is UTF-8 already, so the two bytes of ü pass through and are not
    // read as two code page glyphs.
    EXPECT_EQ(shell_escape("A\x7F\xC3\xBC\x1B"), "A\\x7f\xC3\xBC\\x1b");  // the host's text: bytes kept
}

}  // namespace
