// Record files made byte by byte for the tests, independently of the record layer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kxtest {

// One record of length bytes: the status word, then a fill that tells records apart.
inline std::string record_bytes(int length, uint16_t status, unsigned char fill)
{
    std::string r(static_cast<std::size_t>(length), static_cast<char>(fill));
    r[0] = static_cast<char>(status & 0xFF);
    r[1] = static_cast<char>(status >> 8);
    return r;
}

// A file of records with the given statuses (record 0 first), each filled with its
// index, and an optional torn tail.
inline std::string records_file(int length, const std::vector<uint16_t>& statuses, std::size_t tail = 0)
{
    std::string bytes;
    for (std::size_t i = 0; i < statuses.size(); ++i)
        bytes += record_bytes(length, statuses[i], static_cast<unsigned char>(0x40 + i));
    bytes += std::string(tail, '\x7E');
    return bytes;
}

}  // namespace kxtest
