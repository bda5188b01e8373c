// The picture language of string entry fields without a screen: which character each
// position takes and how it stores it. The field editor types through it, and kxctl
// refuses through it a value that no field under the picture could come to hold.
#pragma once

#include <string>

namespace screen {

// The highest character code a string field takes from the keyboard (X takes codes
// below 0xA9); codes below a blank are never typed.
inline constexpr int picture_highest_typed = 0xA8;

// Positions of a string picture that take input: X x A a 9. Any other character is a
// literal, shown in place and copied into the text.
bool picture_editable(char c);

// Whether the picture position takes the character code ch when it is typed: X and x
// every code from a blank to picture_highest_typed, A and a the letters A-Z and a-z,
// 9 the digits; a literal nothing.
bool picture_accepts(char picture, int ch);

// Whether the position stores what it takes upper-cased (X and A, through char_upper).
bool picture_upper_cases(char picture);

// text as the positions of picture store it typed character by character: upper-cased
// where the picture upper-cases. Characters past the picture stay as they are. A null
// picture stores text as it is (the kit then edits under a run of x).
std::string picture_stored(const char* picture, const std::string& text);

// Whether a field under picture can come to hold text: each character is a blank at an
// editable position (one never typed), a character the position takes and stores as it
// stands, or the picture's own literal; past the picture only the blanks of padding.
// A null picture is a run of x as long as the text.
bool picture_could_hold(const char* picture, const char* text);

// What the picture takes, in words: "at most 2 digits", "one letter A to Z".
std::string picture_text(const char* picture);

}  // namespace screen
