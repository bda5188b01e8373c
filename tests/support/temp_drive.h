// A temporary host directory mapped as drive C: for the length of a test.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "platform/dos_drive.h"

namespace kxtest {

// A file that cannot be opened reads as "", the same as an empty one.
inline std::string read_file(const std::string& host_path)
{
    std::ifstream in(host_path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces any old content; the stream closes on return, so a later read_file sees the bytes.
inline void write_file(const std::string& host_path, const std::string& bytes)
{
    std::ofstream out(host_path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class temp_drive {
public:
    temp_drive()
    {
        std::string templ = (std::filesystem::temp_directory_path() / "kxtest.XXXXXX").string();
        // mkdtemp fills in the X's in place, so root_ is taken only afterwards.
        if (!mkdtemp(templ.data()))
            std::abort();
        root_ = templ;
        platform::drives_reset();
        platform::drive_map_set('C', root_.c_str());
        // Drives count from A as 0, so 2 is C.
        platform::dos_drive_select(2);
        platform::dos_dir_change("C:\\");
    }
    ~temp_drive()
    {
        std::error_code ec;
        // Steps out first, in case the working directory lies in the tree about to be removed; ec
        // keeps the destructor from throwing.
        std::filesystem::current_path(std::filesystem::temp_directory_path(), ec);
        platform::drives_reset();
        std::filesystem::remove_all(root_, ec);
    }
    // A copy's destructor would remove the same directory a second time.
    temp_drive(const temp_drive&) = delete;
    temp_drive& operator=(const temp_drive&) = delete;

    const std::string& root() const { return root_; }
    std::string host(const std::string& name) const { return root_ + "/" + name; }

    // Names in the drive's root, for checking that no temporary file was left.
    std::size_t entry_count() const
    {
        // Not recursive: a subdirectory counts as one, whatever it holds.
        std::size_t n = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(root_))
            ++n;
        return n;
    }

private:
    std::string root_;
};

}  // namespace kxtest
