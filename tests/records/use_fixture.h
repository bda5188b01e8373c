// Use data set and user records made byte by byte for the tests, at the offsets of the
// file formats, independently of the editors' conversions.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "records/password.h"

namespace kxtest {

inline void bytes_put(std::string& r, std::size_t offset, const std::string& text)
{
    std::memcpy(r.data() + offset, text.data(), text.size());
}

inline void status_put(std::string& r, uint16_t status)
{
    r[0] = static_cast<char>(status & 0xFF);
    r[1] = static_cast<char>(status >> 8);
}

inline void password_put(std::string& r, std::size_t offset, const char* password)
{
    records::password_scramble(password, reinterpret_cast<uint8_t*>(r.data() + offset));
}

// An 80-byte record of the use data set: its status, and its kind at 2.
inline std::string use_record_of(char kind, uint16_t status)
{
    std::string r(80, '\0');
    status_put(r, status);
    r[2] = kind;
    return r;
}

// A use record (kind 0): device at 16, NetServer at 22, short name at 38, password at 54.
inline std::string use_bytes(const char* device, const char* netserver, const char* short_name,
                             const char* password, uint16_t status = 0)
{
    std::string r = use_record_of(0, status);
    bytes_put(r, 16, device);
    bytes_put(r, 22, netserver);
    bytes_put(r, 38, short_name);
    password_put(r, 54, password);
    return r;
}

// A default drive record (kind 1) with its letter at 16.
inline std::string drive_bytes(const char* drive, uint16_t status = 0)
{
    std::string r = use_record_of(1, status);
    bytes_put(r, 16, drive);
    return r;
}

// A batch file record (kind 2) with its name at 4.
inline std::string batch_bytes(const char* batch, uint16_t status = 0)
{
    std::string r = use_record_of(2, status);
    bytes_put(r, 4, batch);
    return r;
}

// A user: id at 16, password at 32, security level at 48, use file at 51, name at 60.
inline std::string user_bytes(const char* id, const char* name, const char* password, const char* use_file,
                              const char* level = "", uint16_t status = 0)
{
    std::string r(96, '\0');
    status_put(r, status);
    bytes_put(r, 16, id);
    password_put(r, 32, password);
    bytes_put(r, 48, level);
    bytes_put(r, 51, use_file);
    bytes_put(r, 60, name);
    return r;
}

// Record 0 of a record file: zeros, with the configuration password at offset when
// there is one (a data set made by the editor has none).
inline std::string header_bytes(int length, int password_offset = -1, const char* password = "MARZIPAN")
{
    std::string r(static_cast<std::size_t>(length), '\0');
    if (password_offset >= 0)
        password_put(r, static_cast<std::size_t>(password_offset), password);
    return r;
}

inline std::string file_of(const std::vector<std::string>& records)
{
    std::string bytes;
    for (const std::string& r : records)
        bytes += r;
    return bytes;
}

}  // namespace kxtest
