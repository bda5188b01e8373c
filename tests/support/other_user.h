// Running part of a test as another user (nobody): what that user runs must lie where it
// can reach it, whatever the place of the build. A clone under root's home (mode 0700)
// keeps nobody out of build-test/bin altogether.
#pragma once

#include <grp.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace kxtest {

constexpr uid_t nobody_uid = 65534;
constexpr gid_t nobody_gid = 65534;

// Turns the calling process (a child of the test) into nobody, with no supplementary
// group left of the user before; false when it could not.
inline bool become_nobody()
{
    return setgroups(0, nullptr) == 0 && setgid(nobody_gid) == 0 && setuid(nobody_uid) == 0;
}

// A temporary directory that every user may enter, holding copies of what another user
// must reach; removed with everything in it at the end.
class reachable_copies {
public:
    reachable_copies()
    {
        std::string templ = (std::filesystem::temp_directory_path() / "kxreach.XXXXXX").string();
        if (!mkdtemp(templ.data()))
            std::abort();
        dir_ = templ;
        if (chmod(dir_.c_str(), 0755) != 0)
            std::abort();
    }
    ~reachable_copies()
    {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    reachable_copies(const reachable_copies&) = delete;
    reachable_copies& operator=(const reachable_copies&) = delete;

    // A copy of the file at host_path that every user may read and run, under the same
    // name; "" when it could not be made.
    std::string copy(const std::string& host_path)
    {
        std::string to = dir_ + "/" + std::filesystem::path(host_path).filename().string();
        std::error_code ec;
        std::filesystem::copy_file(host_path, to, std::filesystem::copy_options::overwrite_existing, ec);
        if (ec || chmod(to.c_str(), 0755) != 0)
            return "";
        return to;
    }
    const std::string& path() const { return dir_; }

private:
    std::string dir_;
};

}  // namespace kxtest
