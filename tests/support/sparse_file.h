// Files longer than DOS can address, made sparse so that they cost no disk.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/dos_file.h"
#include "tests/support/temp_drive.h"

namespace kxtest {

// A length just past what a signed 32-bit position reaches.
inline constexpr std::uintmax_t past_dos_limit = static_cast<std::uintmax_t>(platform::dos_file_limit) + 1 + 4096;

// head, then zeros up to length bytes (a hole: nothing of it is written).
inline void sparse_file(const std::string& host_path, const std::string& head, std::uintmax_t length)
{
    write_file(host_path, head);
    std::filesystem::resize_file(host_path, length);
}

}  // namespace kxtest
