// Drive C: of a fuzz target: a temporary host directory made on the first input and
// removed when the run ends. The working directory stays where the run started, so that
// corpus paths relative to it keep working; the saves skip their syncs, because nothing
// written here has to survive a crash.
#pragma once

#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/dos_drive.h"
#include "platform/file_save.h"

namespace fuzz {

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

// The host directory of drive C:, made on the first call.
inline const std::string& fuzz_drive()
{
    std::string& root = fuzz_drive_root();
    if (root.empty()) {
        std::string templ = (fuzz_drive_parent() / "kxfuzz.XXXXXX").string();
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
