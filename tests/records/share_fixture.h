// KXSHARES.SYS records composed byte by byte from the layout, for the expected files.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

namespace kxtest {

struct share_values {
    uint16_t status = 0;
    uint16_t device = 0;
    const char* name = "";
    const char* path = "";
    const char* rights = "";
    const char* password = nullptr;  // clear text, stored scrambled ("" too); null: all zeros
    const char* options[6] = {"", "", "", "", "", ""};  // header, trailer, feeds, tabs, setup, direct
    std::string reserved;       // bytes 104-129
};

// The password field: character i XOR (0xA7 - i) at byte 15 - i, up to and with its NUL.
inline void share_password_put(std::string& r, const char* password)
{
    for (std::size_t i = 0; i < 16; ++i) {
        unsigned char ch = i < 15 ? static_cast<unsigned char>(password[i]) : 0;
        r[88 + 15 - i] = static_cast<char>(ch ^ static_cast<unsigned char>(0xA7 - i));
        if (ch == 0)
            break;
    }
}

inline std::string share_bytes(const share_values& s)
{
    std::string r(167, '\0');
    auto text = [&r](std::size_t at, const char* t) { std::memcpy(&r[at], t, std::strlen(t)); };
    r[0] = static_cast<char>(s.status & 0xFF);
    r[1] = static_cast<char>(s.status >> 8);
    r[2] = static_cast<char>(s.device);
    text(4, s.name);
    text(20, s.path);
    text(84, s.rights);
    if (s.password)
        share_password_put(r, s.password);
    r.replace(104, s.reserved.size(), s.reserved);
    const std::size_t at[6] = {130, 137, 142, 151, 154, 162};
    for (int i = 0; i < 6; ++i)
        text(at[i], s.options[i]);
    return r;
}

// A live printer share with its six options.
inline share_values share_printer(const char* name, const char* path, const char* rights,
                                const char* const (&options)[6])
{
    share_values s;
    s.device = 1;
    s.name = name;
    s.path = path;
    s.rights = rights;
    for (int i = 0; i < 6; ++i)
        s.options[i] = options[i];
    return s;
}

// Record 0 of KXSHARES.SYS with a configuration password.
inline std::string share_header(const char* password = "SYSTEM")
{
    std::string r(167, '\0');
    share_password_put(r, password);
    return r;
}

}  // namespace kxtest
