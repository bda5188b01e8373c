// Drive C: of a fuzz target: a temporary host directory made on the first input and
// removed when the run ends. The working directory stays where the run started, so that
// corpus paths relative to it keep working; the saves skip their syncs, because nothing
// written here has to survive a crash.
#pragma once

#include <linux/magic.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/dos_drive.h"
#include "platform/file_save.h"

namespace fuzz {

// A drive is named after the process that made it, kxfuzz.PID.XXXXXX: a run ended by a
// signal (Ctrl-C, which libFuzzer ends with _Exit) or by a crash runs no exit handler,
// and the name lets a later run tell its drive from one whose process is still at work.
inline constexpr char fuzz_drive_prefix[] = "kxfuzz.";

// The process of a drive's name, or 0 when the name is not one of a drive.
inline pid_t fuzz_drive_pid(const std::string& name)
{
    std::size_t i = sizeof fuzz_drive_prefix - 1;
    if (name.compare(0, i, fuzz_drive_prefix) != 0)
        return 0;
    const std::size_t digits = i;
    long pid = 0;
    for (; i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i) {
        pid = pid * 10 + (name[i] - '0');
        if (pid > 0x3FFFFFFF)  // above any pid Linux gives
            return 0;
    }
    if (i == digits || i >= name.size() || name[i] != '.')
        return 0;
    return static_cast<pid_t>(pid);
}

// Removes the drives in parent that this user made and whose process has gone; the
// number removed. A process that still exists, of whatever user, keeps its drive, and
// so does anything that is not a plain directory of this user.
inline int fuzz_drives_stale_remove(const std::filesystem::path& parent)
{
    std::vector<std::filesystem::path> stale;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(parent, ec)) {
        pid_t pid = fuzz_drive_pid(entry.path().filename().string());
        struct stat st;
        if (pid <= 0 || lstat(entry.path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid())
            continue;
        if (kill(pid, 0) != 0 && errno == ESRCH)
            stale.push_back(entry.path());
    }
    int removed = 0;
    for (const auto& path : stale)
        if (std::filesystem::remove_all(path, ec) > 0 && !ec)
            ++removed;
    return removed;
}

inline std::string& fuzz_drive_root()
{
    static std::string root;
    return root;
}

inline void fuzz_drive_remove()
{
    std::error_code ec;
    std::filesystem::remove_all(fuzz_drive_root(), ec);
}

// Memory-backed storage where there is some: on a disk file system every save of a
// target that is renamed over, or truncated, starts the disk writing even without a
// sync, and the next input waits for it.
inline std::filesystem::path fuzz_drive_parent()
{
    struct statfs fs;
    if (statfs("/dev/shm", &fs) == 0 && fs.f_type == TMPFS_MAGIC && access("/dev/shm", W_OK | X_OK) == 0)
        return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

// Ends the run as a failed check: the drive goes first, since no exit handler runs.
[[noreturn]] inline void fuzz_fail()
{
    fuzz_drive_remove();
    std::abort();
}

// The host directory of drive C:, made on the first call, after the drives that ended
// runs left behind are gone.
inline const std::string& fuzz_drive()
{
    std::string& root = fuzz_drive_root();
    if (root.empty()) {
        std::filesystem::path parent = fuzz_drive_parent();
        fuzz_drives_stale_remove(parent);
        std::string templ =
            (parent / (fuzz_drive_prefix + std::to_string(getpid()) + ".XXXXXX")).string();
        if (!mkdtemp(templ.data()))
            std::abort();
        root = templ;
        std::atexit(fuzz_drive_remove);
        platform::drive_map_set('C', root.c_str());
        platform::save_set_sync(false);
    }
    return root;
}

}  // namespace fuzz
