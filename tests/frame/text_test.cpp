/*
 * Checks the helpers for blank-padded fields, which pad or cut text to a buffer size that includes
 * the closing null, strip or detect blanks, and turn letters into capitals.
 */
#include "frame/text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(Text, PadBlanksFillsAndCuts)
{
    // Size 4 leaves three characters before the null, so "NO" gains one blank and "ABCDEF" below
    // loses three letters.
    char buf[8] = "NO";
    frame::text_pad_blanks(buf, 4);
    EXPECT_EQ(std::string(buf), "NO ");
    EXPECT_EQ(buf[3], '\0');

    char longer[8] = "ABCDEF";
    frame::text_pad_blanks(longer, 4);
    EXPECT_EQ(std::string(longer), "ABC");

    char blank[6] = "xyz";
    frame::text_blank_fill(blank, 6);
    EXPECT_EQ(std::string(blank), "     ");
}

TEST(Text, TrimRightRemovesOnlyBlanks)
{
    // A tab is not a blank and stays, as do blanks in front.
    struct { const char* in; const char* out; } cases[] = {
        {"C:\\KX   ", "C:\\KX"}, {"    ", ""}, {"", ""}, {"A\t", "A\t"}, {" A ", " A"},
    };
    for (const auto& c : cases) {
        char buf[16];
        std::strcpy(buf, c.in);
        EXPECT_EQ(std::string(frame::text_trim_right(buf)), c.out) << '"' << c.in << '"';
    }
}

TEST(Text, IsBlank)
{
    // No text at all counts as blank.
    EXPECT_EQ(frame::text_is_blank(""), 1);
    EXPECT_EQ(frame::text_is_blank("   "), 1);
    EXPECT_EQ(frame::text_is_blank(" a"), 0);
    EXPECT_EQ(frame::text_is_blank("\t"), 0);
}

TEST(Text, UpperFollowsAsciiAndCountryRules)
{
    // The characters just before 'a' and just after 'z' must stay unchanged, as must 0xB3, which
    // has no capital here.
    struct { unsigned char in, out; } cases[] = {
        {'z', 'Z'}, {'a', 'A'}, {'{', '{'}, {'`', '`'}, {'Z', 'Z'}, {'1', '1'},
        {0x87, 0x80}, {0x81, 0x9A}, {0x84, 0x8E}, {0x94, 0x99}, {0xA4, 0xA5}, {0xB3, 0xB3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(frame::char_upper(c.in), c.out) << int(c.in);

    char s[] = "kx\x81nc";
    EXPECT_EQ(std::string(frame::text_upper(s)), "KX\x9A" "NC");
}

}  // namespace
