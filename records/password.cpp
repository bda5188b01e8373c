#include "records/password.h"

#include "frame/text.h"

namespace records {

const char password_default[] = KX_DEFAULT_PASSWORD;

namespace {

// The key byte of text position i. The base and the operation are part of the file
// format: every file written so far was written with them.
constexpr uint8_t scramble_base = 0xA7;

uint8_t key_at(std::size_t i)
{
    return static_cast<uint8_t>(scramble_base - i);
}

}  // namespace

void password_scramble(const char* text, uint8_t* field)
{
    for (std::size_t i = 0; i < password_field_size; ++i) {
        // Position 15 is forced to NUL, so a longer text is never read past its 15th character and
        // still gets a terminator.
        uint8_t ch = i < password_max_length ? static_cast<uint8_t>(text[i]) : 0;
        field[password_max_length - i] = static_cast<uint8_t>(ch ^ key_at(i));
        if (ch == 0)
            return;
    }
}

void password_unscramble(const uint8_t* field, char* text)
{
    for (std::size_t i = 0; i < password_max_length; ++i) {
        text[i] = static_cast<char>(field[password_max_length - i] ^ key_at(i));
        if (text[i] == '\0')
            return;
    }
    text[password_max_length] = '\0';
}

void password_field_text(const uint8_t* field, char* text)
{
    bool zeros = true;
    for (std::size_t i = 0; i < password_field_size; ++i)
        zeros = zeros && field[i] == 0;
    // Unscrambling zeros would give the key bytes themselves as text, so this case is answered
    // first.
    if (zeros)
        text[0] = '\0';
    else
        password_unscramble(field, text);
}

int password_text_present(const char* text)
{
    return frame::text_is_blank(text) ? 0 : 1;
}

int password_field_present(const uint8_t* field)
{
    char text[password_field_size];
    password_field_text(field, text);
    int present = password_text_present(text);
    secret_clear(text, sizeof text);
    return present;
}

void secret_clear(void* buf, std::size_t n)
{
    // Volatile stores count as visible effects, so they stay although the buffer is not read
    // again.
    volatile uint8_t* p = static_cast<volatile uint8_t*>(buf);
    for (std::size_t i = 0; i < n; ++i)
        p[i] = 0;
}

}  // namespace records
