#include "platform/path_report.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/dos_drive.h"
#include "platform/host_io.h"

namespace platform {

std::string path_errno_text(int host_errno)
{
    switch (host_errno) {
    case ENOENT: return "no such file or directory";
    case ENOTDIR: return "not a directory";
    case EACCES: case EPERM: return "permission denied";
    case EROFS: return "read-only file system";
    case ENOSPC: return "no space left on device";
    case EDQUOT: return "disk quota exceeded";
    case EISDIR: return "is a directory";
    case EEXIST: return "exists already";
    case EAGAIN: return "locked by another program";
    case EFBIG: return "file too large";
    case EIO: return "input/output error";
    case ENAMETOOLONG: return "name too long";
    case ELOOP: return "too many levels of symbolic links";
    case EXDEV: return "a symbolic link on the way leads out of the drive";
    default: break;
    }
    std::string text = std::strerror(host_errno);
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z')
        text[0] = static_cast<char>(text[0] - 'A' + 'a');
    return text;
}

namespace {

// Where the path is: "C:\KX is /srv/kx/KX; drive C: is /srv/kx, from KX_DRIVES".
std::string where(const std::string& dos, const std::string& host)
{
    return "(" + dos + " is " + host + "; " + drive_map_describe(dos[0]) + ")";
}

// Why a link was not followed: where it leads and how to let the suite go there, or the
// loop it is part of.
std::string link_refusal(const std::string& dos, const host_file& f)
{
    const host_link_stop& stop = f.stop;
    std::string drive = dos.substr(0, 2);
    if (stop.why == ELOOP)
        return "too many levels of symbolic links, from the link " + stop.link + " (to " + stop.text +
               "), a loop or a chain of more than 40 " + where(dos, f.path);
    const std::string& wall = f.wall;
    if (!wall.empty() && (stop.leads_to == wall || stop.leads_to.compare(0, wall.size() + 1, wall + "/") == 0))
        return "the symbolic link " + stop.link + " leads out of drive " + drive + " and back in (to " + stop.text +
               "), and no link is followed out of a drive, even on its way: let it name " + stop.leads_to +
               " by a way inside the drive " + where(dos, f.path);
    // A directory is mapped as it is; a file (or nothing yet) by the directory it is in.
    struct stat st {};
    std::string dir = stop.leads_to;
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        dir = dir.substr(0, std::max<std::size_t>(dir.find_last_of('/'), 1));
    return "the symbolic link " + stop.link + " leads out of drive " + drive + " to " + stop.leads_to +
           ", and no link is followed out of a drive: to allow it, map " + dir + " as a drive of its own, or as drive " +
           drive + " itself " + where(dos, f.path);
}

// Whether the calling user may write into an existing host path, and why not.
int write_denied(const std::string& host)
{
    return ::access(host.c_str(), W_OK) == 0 ? 0 : errno;
}

// The parent of an absolute DOS path ("C:\KX" of "C:\KX\A.SYS"; "C:\" of "C:\A.SYS").
std::string dos_parent(const std::string& dos)
{
    std::size_t slash = dos.rfind('\\');
    // The root keeps its backslash: in "C:\A.SYS" the last one is at 2, so "C:\" is returned,
    // while "C:\KX\A.SYS" has it at 5 and gives "C:\KX".
    return slash <= 2 ? dos.substr(0, 3) : dos.substr(0, slash);
}

}  // namespace

std::string path_where(const char* dos_path)
{
    std::string dos;
    host_file f;
    if (dos_path_absolute(dos_path, dos) != dos_ok || dos_path_resolve(dos.c_str(), f) != dos_ok)
        return "";
    return where(dos, f.path);
}

std::string path_report(const char* dos_path, path_use use, int host_errno)
{
    std::string dos;
    if (dos_path_absolute(dos_path, dos) != dos_ok) {
        const char* p = dos_path ? dos_path : "";
        if (p[0] && p[1] == ':')
            return drive_map_describe(p[0]);
        return "not a DOS path";
    }
    if (dos.find_first_of("*?") != std::string::npos)
        return "a DOS name holds no '*' or '?'";
    if (host_file linked; dos_path_resolve(dos.c_str(), linked) != dos_ok && linked.stop.why != 0)
        return link_refusal(dos, linked);
    host_file root;
    if (dos_path_resolve(dos.substr(0, 3).c_str(), root) != dos_ok || !root.exists) {
        // An unmapped drive, or the default drive that cannot be made, says so itself.
        const char* mapped = drive_map_get(dos[0]);
        struct stat st;
        if (!mapped || drive_default_problem(dos[0]))
            return drive_map_describe(dos[0]);
        if (::stat(mapped, &st) != 0)
            return "no such directory " + std::string(mapped) + " (" + drive_map_describe(dos[0]) + ")";
        return std::string(mapped) + " is not a directory (" + drive_map_describe(dos[0]) + ")";
    }
    // Each directory on the way must be there, and be a directory.
    for (std::size_t at = dos.find('\\', 3); at != std::string::npos; at = dos.find('\\', at + 1)) {
        std::string prefix = dos.substr(0, at);
        host_file dir;
        dos_path_resolve(prefix.c_str(), dir);
        if (!dir.exists)
            return "no such directory " + prefix + " " + where(prefix, dir.path);
        if (!S_ISDIR(dir.st.st_mode))
            return prefix + " is a file, not a directory " + where(prefix, dir.path);
    }
    host_file f;
    dos_path_resolve(dos.c_str(), f);
    std::string at = where(dos, f.named != f.path && !f.named.empty() ? f.named + ", a link to " + f.path : f.path);
    std::string parent_dos = dos_parent(dos);
    host_file parent;
    dos_path_resolve(parent_dos.c_str(), parent);
    switch (use) {
    case path_use::read:
        if (!f.exists)
            return "no such file or directory " + at;
        if (S_ISDIR(f.st.st_mode))
            return "is a directory " + at;
        if (::access(f.path.c_str(), R_OK) != 0)
            return path_errno_text(errno) + " " + at;
        break;
    case path_use::write:
        if (f.exists && S_ISDIR(f.st.st_mode))
            return "is a directory " + at;
        if (f.exists && !(f.st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)))
            return "the file is read-only " + at;
        if (int denied = f.exists ? write_denied(f.path) : 0)
            return path_errno_text(denied) + " " + at;
        if (int denied = write_denied(parent.path)) {
            // A file is replaced by a new one beside it: its directory must take it.
            return path_errno_text(denied) + " in the directory " + parent_dos + " " + at;
        }
        break;
    case path_use::make_dir:
        if (f.exists && !S_ISDIR(f.st.st_mode))
            return dos + " is a file, not a directory " + at;
        if (int denied = write_denied(parent.path))
            return path_errno_text(denied) + " in the directory " + parent_dos + " " + at;
        break;
    }
    return (host_errno ? path_errno_text(host_errno) : std::string("the reason is not known")) + " " + at;
}

}  // namespace platform
