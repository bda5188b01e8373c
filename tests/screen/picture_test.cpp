#include "screen/picture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace screen;

// What a field under a picture can come to hold, position by position.
TEST(Picture, CouldHoldWhatItsPositionsTakeAndStore)
{
    struct { const char* picture; const char* text; bool holds; } cases[] = {
        {"99", "00", true},
        {"99", "7 ", true},        // a number shorter than its picture, padded
        {"99", " 7", true},        // a position never typed stays blank
        {"99", "NO", false},
        {"99", "123", false},      // longer than the picture
        {"999", "4  ", true},
        {"9", "9 ", true},         // the buffer's padding past the picture
        {"9", "95", false},
        {"A", "Z", true},
        {"A", "z", false},         // A upper-cases what it takes
        {"a", "z", true},
        {"A", "5", false},
        {"A", "\x81", false},      // national letters are not letters to A
        {"AAA", "YES", true},
        {"AAA", "NO ", true},
        {"XXXX", "0000", true},
        {"XXXX", "c:\\x", false},
        {"XXXX", "C:\\X", true},
        {"XXXX", "\x9A" "BC", true},      // Ü, the capital of ü
        {"XXXX", "\x81" "BC", false},     // ü, which X upper-cases
        {"XXXX", "\x85", true},           // à has no capital of its own
        {"xxxx", "\x81" "bc", true},
        {"XXXX", "\xA8", true},           // the highest code typed
        {"XXXX", "\xA9", false},
        {"XXXX", "\xB0", false},
        {"XXXX", "a\x1b", false},         // never typed: codes below a blank
        {"99/99", "12/31", true},
        {"99/99", "12-31", false},        // a literal stays the picture's
        {"99/99", "  /  ", true},
        {"", "", true},
        {"", " ", true},
        {"", "A", false},
        {nullptr, "any text", true},      // the kit's run of x
        {nullptr, "\xB0", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(picture_could_hold(c.picture, c.text), c.holds)
            << (c.picture ? c.picture : "(none)") << " \"" << c.text << "\"";
}

TEST(Picture, StoresTypedTextUpperCasedWhereThePictureUpperCases)
{
    struct { const char* picture; const char* typed; const char* stored; } cases[] = {
        {"XXXX", "c:\\x", "C:\\X"},
        {"xxxx", "c:\\x", "c:\\x"},
        {"AaA", "abc", "AbC"},
        {"99", "12", "12"},
        {"X", "ab", "Ab"},                 // past the picture as it was
        {"XXX", "\x81" "\x84" "\x85", "\x9A" "\x8E" "\x85"},
        {nullptr, "abc", "abc"},
    };
    for (const auto& c : cases) {
        std::string stored = picture_stored(c.picture, c.typed);
        EXPECT_EQ(stored, c.stored) << (c.picture ? c.picture : "(none)");
        // What a picture stores it can hold, as far as its positions reach.
        if (c.picture && std::string(c.typed).size() <= std::string(c.picture).size()) {
            EXPECT_TRUE(picture_could_hold(c.picture, stored.c_str())) << c.picture;
        }
    }
}

TEST(Picture, TakesTheEditorsCharacters)
{
    for (int ch = 0; ch < 256; ++ch) {
        bool typed = ch >= ' ' && ch <= 0xA8;
        EXPECT_EQ(picture_accepts('X', ch), typed) << ch;
        EXPECT_EQ(picture_accepts('x', ch), typed) << ch;
        EXPECT_EQ(picture_accepts('9', ch), ch >= '0' && ch <= '9') << ch;
        bool letter = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
        EXPECT_EQ(picture_accepts('A', ch), letter) << ch;
        EXPECT_EQ(picture_accepts('a', ch), letter) << ch;
        EXPECT_FALSE(picture_accepts('/', ch)) << ch;
    }
    for (char c : std::string("XxAa9"))
        EXPECT_TRUE(picture_editable(c)) << c;
    for (char c : std::string("#-./ $*"))
        EXPECT_FALSE(picture_editable(c)) << c;
    EXPECT_TRUE(picture_upper_cases('X'));
    EXPECT_TRUE(picture_upper_cases('A'));
    EXPECT_FALSE(picture_upper_cases('x'));
    EXPECT_FALSE(picture_upper_cases('a'));
    EXPECT_FALSE(picture_upper_cases('9'));
}

TEST(Picture, SaysWhatItTakes)
{
    struct { const char* picture; const char* says; } cases[] = {
        {"9", "one digit"},
        {"99", "at most 2 digits"},
        {"A", "one letter A to Z"},
        {"AAA", "at most 3 letters A to Z"},
        {"aA", "at most 2 letters A to Z"},
        {"X", "one character of code page 437 below 0xA9"},
        {"XXXX", "at most 4 characters of code page 437 below 0xA9"},
        {"9A", "a text that fits the picture 9A (9 a digit, A a letter, X a character below 0xA9, "
               "others as they stand)"},
        {"99/99", "a text that fits the picture 99/99"},
        {nullptr, "characters of code page 437 below 0xA9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(picture_text(c.picture).rfind(c.says, 0), 0u)
            << (c.picture ? c.picture : "(none)") << ": " << picture_text(c.picture);
}

}  // namespace
