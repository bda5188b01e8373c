// The password field: the scramble, back to front, and its reverse.
#include "records/password.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

using records::password_field_size;

// Every length a field takes comes back as it went in, and only the bytes of the text
// and its NUL change, counted from the end of the field.
TEST(Password, RoundTripAndLayoutForEveryLength)
{
    const std::string letters = "ABCDEFGHIJKLMNO";
    for (std::size_t n = 0; n <= 15; ++n) {
        std::string text = letters.substr(0, n);
        uint8_t field[password_field_size];
        std::memset(field, 0xEE, sizeof field);
        records::password_scramble(text.c_str(), field);
        for (std::size_t pos = 0; pos + n + 1 < password_field_size; ++pos)
            EXPECT_EQ(field[pos], 0xEE) << "length " << n << ", untouched byte " << pos;
        for (std::size_t i = 0; i < n; ++i)
            EXPECT_NE(field[15 - i], static_cast<uint8_t>(text[i])) << "length " << n << ": byte " << i << " in clear";
        char back[password_field_size];
        std::memset(back, 'z', sizeof back);
        records::password_unscramble(field, back);
        EXPECT_EQ(std::string(back), text) << "length " << n;
    }
}

// The key depends on the position: the same letter twice is stored differently, and two
// passwords that differ only at the end differ in the field.
TEST(Password, KeyFollowsThePosition)
{
    uint8_t a[password_field_size] = {}, b[password_field_size] = {};
    records::password_scramble("AA", a);
    EXPECT_NE(a[15], a[14]);
    records::password_scramble("AB", b);
    EXPECT_NE(std::memcmp(a, b, sizeof a), 0);
    uint8_t c[password_field_size] = {};
    records::password_scramble("AA ", c);  // a trailing blank is a different password
    EXPECT_NE(std::memcmp(a, c, sizeof a), 0);
}

// A text of 16 or more characters is cut after 15; a field without a NUL reads as 15.
TEST(Password, LongTextsAndFieldsWithoutNulAreCut)
{
    uint8_t field[password_field_size] = {};
    records::password_scramble("ABCDEFGHIJKLMNOPQRS", field);
    char back[password_field_size];
    records::password_unscramble(field, back);
    EXPECT_EQ(std::string(back), "ABCDEFGHIJKLMNO");

    // The NUL of a 15-character text sits in byte 0; made a 'P' there, no NUL is left.
    records::password_scramble("ABCDEFGHIJKLMNO", field);
    field[0] = static_cast<uint8_t>(field[0] ^ 'P');
    std::memset(back, 'z', sizeof back);
    records::password_unscramble(field, back);
    EXPECT_EQ(std::string(back), "ABCDEFGHIJKLMNO");
}

TEST(Password, DefaultIsAPasswordTheEntryCanType)
{
    std::string d = records::password_default;
    EXPECT_GE(d.size(), 4u);
    EXPECT_LE(d.size(), 15u);
    for (char ch : d)
        EXPECT_FALSE(ch >= 'a' && ch <= 'z');
}

}  // namespace

namespace {

TEST(Password, PresentOnlyForATextThatIsThere)
{
    uint8_t field[password_field_size] = {};
    EXPECT_EQ(records::password_field_present(field), 0);  // all zeros: none
    records::password_scramble("", field);
    EXPECT_EQ(records::password_field_present(field), 0);  // the empty text: none
    records::password_scramble("*", field);
    EXPECT_EQ(records::password_field_present(field), 1);
    std::memset(field, 0, sizeof field);
    records::password_scramble("SECRET", field);
    EXPECT_EQ(records::password_field_present(field), 1);
    // Blanks alone, as a hand-made record may hold them, are no password to an editor.
    for (const char* blanks : {" ", "   ", "               "}) {
        std::memset(field, 0, sizeof field);
        records::password_scramble(blanks, field);
        EXPECT_EQ(records::password_field_present(field), 0) << '"' << blanks << '"';
    }
    records::password_scramble("  A", field);
    EXPECT_EQ(records::password_field_present(field), 1);
    EXPECT_EQ(records::password_text_present("               "), 0);  // a blank edit buffer
    EXPECT_EQ(records::password_text_present(" X             "), 1);
}

}  // namespace
