// Drive C: of a fuzz target: a temporary host directory made on the first input and
// removed when the run ends. The working directory stays where the run started, so that
// corpus paths relative to it keep working; the saves skip their syncs, because nothing
// written here has to survive a crash.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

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

// The host directory of drive C:, made on the first call.
inline const std::string& fuzz_drive()
{
    std::string& root = fuzz_drive_root();
    if (root.empty()) {
        std::string templ = (std::filesystem::temp_directory_path() / "kxfuzz.XXXXXX").string();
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
