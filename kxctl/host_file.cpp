/*
 * Lets the DOS file code reach files named on a Linux command line, and vets such names before
 * they are read or written. A host path gets its directory mapped to a spare drive letter; a path
 * that begins with a drive letter passes through unchanged. The checks take the DOS path that
 * comes out of this step, along with the name as the user gave it, which is the one the messages
 * show.
 */
#include "kxctl/host_file.h"

#include <sys/stat.h>

#include <cctype>
#include <filesystem>
#include <system_error>

#include "kxctl/output.h"
#include "platform/dos_drive.h"
#include "platform/dos_find.h"
#include "platform/host_io.h"
#include "platform/path_report.h"

namespace kxctl {

bool is_dos_path(const std::string& arg)
{
    // The cast keeps a byte above 127 from reaching isalpha as a negative number, which is
    // undefined. "C:" alone counts as a DOS path.
    return arg.size() >= 2 && std::isalpha(static_cast<unsigned char>(arg[0])) && arg[1] == ':';
}

bool host_file_to_dos(const std::string& arg, std::string& dos_path, std::string& error)
{
    if (is_dos_path(arg)) {
        dos_path = arg;
        return true;
    }
    if (arg.empty()) {
        error = "an empty name is no file or directory";
        return false;
    }
    std::error_code failed;
    // Normalising drops "." and ".." from the text without asking the file system. "/a/b/../k.sys"
    // becomes "/a/k.sys", so "/a" is mapped and the result is "Y:\k.sys" if Y is free; "/a/b/" has
    // an empty file name and gives "Y:\".
    std::filesystem::path host = std::filesystem::absolute(arg, failed).lexically_normal();
    if (failed) {
        error = "cannot make " + arg + " a full path (the current directory is gone?)";
        return false;
    }
    std::string dir = host.parent_path().string();
    // Letters from the end of the alphabet are the least likely to be taken.
    for (char letter = 'Y'; letter >= 'D'; --letter) {
        // A call that gets this far takes a letter of its own, also for a directory that is mapped
        // already; Y down to D gives 22 at most.
        if (platform::drive_map_get(letter))
            continue;
        if (platform::drive_map_set(letter, dir.c_str()) != 0)
            break;
        platform::drive_map_note(letter, ("the directory of " + arg).c_str());
        platform::drive_map_unwalled(letter);  // its links are the user's, as the path is
        dos_path = std::string(1, letter) + ":\\" + host.filename().string();
        return true;
    }
    error = "no drive letter left to reach " + arg;
    return false;
}

int host_file_check(const char* doing, const std::string& file, const std::string& dos_path,
                    std::uintmax_t max_bytes)
{
    // DOS takes * and ? in a search only; the suite's file calls find no file by them.
    if (dos_path.find_first_of("*?") != std::string::npos)
        return file_refused(doing, file,
                            "the name holds a wildcard (* or ?), which names no one file: name the file itself");
    platform::host_file f;
    if (platform::dos_path_resolve(dos_path.c_str(), f) != platform::dos_ok || !f.exists ||
        S_ISDIR(f.st.st_mode))
        return 0;
    mode_t mode = f.st.st_mode;
    std::string reason;
    if (!S_ISREG(mode)) {
        reason = S_ISCHR(mode)    ? "a character device"
                 : S_ISBLK(mode)  ? "a block device"
                 : S_ISFIFO(mode) ? "a FIFO (named pipe)"
                 : S_ISSOCK(mode) ? "a socket"
                                  : "something";
        reason += ", not a regular file";
    } else if (max_bytes && static_cast<std::uintmax_t>(f.st.st_size) > max_bytes) {
        reason = "too large: " + std::to_string(f.st.st_size) + " bytes (at most " + std::to_string(max_bytes) + ")";
    } else {
        return 0;
    }
    return file_refused(doing, file, reason + " " + platform::path_where(dos_path.c_str()));
}

int host_file_name_check(const std::string& file, const std::string& dos_path)
{
    std::size_t name = dos_path.find_last_of("\\:");
    // The device test wants the bare name, so the directory or drive is cut off: both "C:\KX\NUL"
    // and "C:NUL" are looked up as NUL. Without a separator the whole text is the name.
    const char* device = platform::dos_device_of(dos_path.c_str() + (name == std::string::npos ? 0 : name + 1));
    if (!device || host_file_exists(dos_path))
        return 0;
    return file_refused("write", file, std::string(device) + " " + platform::dos_device_name_text + " " +
                                           platform::path_where(dos_path.c_str()));
}

bool host_file_exists(const std::string& dos_path)
{
    std::string host;
    // stat follows links and succeeds for a directory too, so true means that something is there,
    // not that it is a regular file.
    struct stat st {};
    return platform::dos_path_to_host(dos_path.c_str(), host) == platform::dos_ok &&
           stat(host.c_str(), &st) == 0;
}

}  // namespace kxctl
