// The configuration password as the record files keep it: a 16-byte field holding the
// text scrambled back to front, shared by every program that reads or writes the files.
#pragma once

#include <cstddef>
#include <cstdint>

namespace records {

// The size of a password field; the text has at most one byte less.
inline constexpr std::size_t password_field_size = 16;
inline constexpr std::size_t password_max_length = password_field_size - 1;

// The picture of the configuration password's entry fields (screen/picture.h), and
// the fewest characters the change screen takes.
inline constexpr char password_picture[] = "XXXXXXXXXXXXXXX";
inline constexpr std::size_t config_password_min_length = 4;

// The password a new record file receives (a build setting, KX_DEFAULT_PASSWORD).
extern const char password_default[];

// Byte i of text, its NUL included, scrambled into field[15 - i]; the other bytes of
// field stay as they were. A text longer than 15 characters is cut after 15.
void password_scramble(const char* text, uint8_t* field);

// The reverse into text (at least 16 bytes): stops after the first NUL it produces, and
// cuts after 15 characters when the field holds none.
void password_unscramble(const uint8_t* field, char* text);

// The text of a record's password field: empty for a field of zeros, which a record
// that another program made without a password holds and the scramble never writes.
void password_field_text(const uint8_t* field, char* text);

// 1 when a password text (as password_field_text gives it, or an edit buffer loaded
// from it) is a password: it has a character other than a blank. The editors store a
// password without its trailing blanks, so blanks alone are no password to them.
int password_text_present(const char* text);

// 1 when the field holds a password: its text, as password_field_text reads it, is one
// by password_text_present; so neither all zeros (a record that another program made
// without one), nor the scrambled empty text, nor scrambled blanks.
int password_field_present(const uint8_t* field);

// Clears a buffer that held a secret, in a way the compiler keeps.
void secret_clear(void* buf, std::size_t n);

}  // namespace records
