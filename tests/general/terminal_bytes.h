// ADAPTERn.DAT bytes made by hand, independently of the code under test.
#pragma once

#include <cstdint>
#include <string>

namespace kxtest {

inline std::string record_bytes(uint16_t port, uint16_t baud, uint16_t type,
                                const std::string& reserved = std::string(4, '\0'))
{
    std::string s;
    for (uint16_t w : {port, baud, type}) {
        s += static_cast<char>(w & 0xFF);
        s += static_cast<char>(w >> 8);
    }
    return s + reserved;
}

// n default records: port 0x221, 19200 baud, KT-70.
inline std::string default_records(int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += record_bytes(0x0221, 19200, 0x0070);
    return s;
}

}  // namespace kxtest
