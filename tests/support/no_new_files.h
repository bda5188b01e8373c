// A directory that takes no new file while one file in it stays writable: what makes a
// save rewrite that file in place. As root (who writes into any directory), the
// directory is a read-only bind mount, in a mount namespace of this process, with the
// file bound writable on top; optionally the bytes live on a small tmpfs. As another
// user, the directory simply loses its write permission.
#pragma once

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_drive.h"

namespace kxtest {

class no_new_files {
public:
    // dir: the directory saves see (made here); name: the file in it, holding bytes;
    // tmpfs_bytes > 0: the file lives on a tmpfs of that size (root only).
    no_new_files(const std::string& dir, const std::string& name, const std::string& bytes,
                 std::size_t tmpfs_bytes = 0)
        : dir_(dir), name_(name)
    {
        std::filesystem::create_directory(dir_);
        if (geteuid() != 0) {
            if (tmpfs_bytes > 0) {
                why_not_ = "a tmpfs needs root";
                return;
            }
            write_file(dir_ + "/" + name_, bytes);
            chmod(dir_.c_str(), 0555);
            real_ = dir_;
            ready_ = true;
            return;
        }
        real_ = dir_ + ".real";
        std::filesystem::create_directory(real_);
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            why_not_ = "no mount namespace here";
            return;
        }
        if (tmpfs_bytes > 0) {
            std::string size = "size=" + std::to_string(tmpfs_bytes);
            if (!mounted(real_, mount("tmpfs", real_.c_str(), "tmpfs", 0, size.c_str())))
                return;
        }
        write_file(real_ + "/" + name_, bytes);
        std::string file = dir_ + "/" + name_;
        write_file(file, "");  // the mount point of the file, hidden under the mounts
        if (!mounted(dir_, mount(real_.c_str(), dir_.c_str(), nullptr, MS_BIND, nullptr)) ||
            mount(nullptr, dir_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0 ||
            !mounted(file, mount((real_ + "/" + name_).c_str(), file.c_str(), nullptr, MS_BIND, nullptr))) {
            why_not_ = "no read-only bind mount here";
            return;
        }
        ready_ = true;
    }
    ~no_new_files()
    {
        for (auto at = mounts_.rbegin(); at != mounts_.rend(); ++at)
            umount2(at->c_str(), MNT_DETACH);
        chmod(dir_.c_str(), 0755);
    }
    no_new_files(const no_new_files&) = delete;
    no_new_files& operator=(const no_new_files&) = delete;

    bool ready() const { return ready_; }
    const std::string& why_not() const { return why_not_; }
    // Where the bytes can be set and read whatever the mounts.
    std::string file() const { return real_ + "/" + name_; }
    // The names beside the file, to see that nothing was left there.
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(real_))
            out.push_back(e.path().filename().string());
        return out;
    }

private:
    bool mounted(const std::string& at, int rc)
    {
        if (rc != 0) {
            why_not_ = "cannot mount at " + at;
            return false;
        }
        mounts_.push_back(at);
        return true;
    }

    std::string dir_, name_, real_, why_not_;
    std::vector<std::string> mounts_;
    bool ready_ = false;
};

}  // namespace kxtest
