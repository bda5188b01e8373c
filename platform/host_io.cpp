// Host file system calls behind the fault seam.
#include "host_io.h"

#include <linux/openat2.h>
#include <sys/random.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

#include "fault.h"

namespace platform {

namespace {

// Takes a fault step; true when the call must fail (errno is then set).
bool io_faulted()
{
    int err = fault_step();
    if (err == 0)
        return false;
    errno = err;
    return true;
}

// Opens and closes so far: a descriptor number can name another file only after one.
unsigned long handle_turns = 0;

}  // namespace

unsigned long io_handle_turns()
{
    return handle_turns;
}

// open(2), retried over EINTR (a FIFO or a slow network file system may interrupt it).
int io_open(const char* path, int flags, mode_t mode)
{
    ++handle_turns;
    if (io_faulted())
        return -1;
    int fd;
    do
        fd = ::open(path, flags, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// mkostemp(3): a new file of a unique name, mode 0600.
int io_mkostemp(char* templ, int flags)
{
    ++handle_turns;
    if (io_faulted())
        return -1;
    return ::mkostemp(templ, flags);
}

// read(2), retried over EINTR.
ssize_t io_read(int fd, void* buf, std::size_t n)
{
    if (io_faulted())
        return -1;
    ssize_t got;
    do
        got = ::read(fd, buf, n);
    while (got < 0 && errno == EINTR);
    return got;
}

// write(2), retried over EINTR; may write less than n.
ssize_t io_write(int fd, const void* buf, std::size_t n)
{
    if (io_faulted())
        return -1;
    ssize_t put;
    do
        put = ::write(fd, buf, n);
    while (put < 0 && errno == EINTR);
    return put;
}

// pwrite(2), retried over EINTR; may write less than n.
ssize_t io_pwrite(int fd, const void* buf, std::size_t n, off_t offset)
{
    if (io_faulted())
        return -1;
    ssize_t put;
    do
        put = ::pwrite(fd, buf, n, offset);
    while (put < 0 && errno == EINTR);
    return put;
}

// fallocate(2), retried over EINTR.
int io_fallocate(int fd, int mode, off_t offset, off_t length)
{
    if (io_faulted())
        return -1;
    int rc;
    do
        rc = ::fallocate(fd, mode, offset, length);
    while (rc < 0 && errno == EINTR);
    return rc;
}

// lseek(2).
off_t io_lseek(int fd, off_t offset, int whence)
{
    if (io_faulted())
        return -1;
    return ::lseek(fd, offset, whence);
}

// fsync(2), retried over EINTR.
int io_fsync(int fd)
{
    if (io_faulted())
        return -1;
    int rc;
    do
        rc = ::fsync(fd);
    while (rc < 0 && errno == EINTR);
    return rc;
}

// close(2), never retried: on Linux the descriptor is gone even after EINTR.
int io_close(int fd)
{
    ++handle_turns;
    int err = fault_step();
    int rc = ::close(fd);
    if (err != 0) {
        errno = err;
        return -1;
    }
    if (rc < 0 && errno == EINTR)
        return 0;
    return rc;
}

// ftruncate(2), retried over EINTR.
int io_ftruncate(int fd, off_t length)
{
    if (io_faulted())
        return -1;
    int rc;
    do
        rc = ::ftruncate(fd, length);
    while (rc < 0 && errno == EINTR);
    return rc;
}

// fchmod(2).
int io_fchmod(int fd, mode_t mode)
{
    if (io_faulted())
        return -1;
    return ::fchmod(fd, mode);
}

// fchown(2).
int io_fchown(int fd, uid_t owner, gid_t group)
{
    if (io_faulted())
        return -1;
    return ::fchown(fd, owner, group);
}

// fstat(2).
int io_fstat(int fd, struct stat* st)
{
    if (io_faulted())
        return -1;
    return ::fstat(fd, st);
}

// stat(2).
int io_stat(const char* path, struct stat* st)
{
    if (io_faulted())
        return -1;
    return ::stat(path, st);
}

// lstat(2).
int io_lstat(const char* path, struct stat* st)
{
    if (io_faulted())
        return -1;
    return ::lstat(path, st);
}

// readlink(2), with room for the longest text a link can hold.
bool io_readlink(const char* path, std::string& text)
{
    if (io_faulted())
        return false;
    char buf[PATH_MAX];
    ssize_t n = ::readlink(path, buf, sizeof buf);
    if (n < 0)
        return false;
    if (static_cast<std::size_t>(n) >= sizeof buf) {
        errno = ENAMETOOLONG;
        return false;
    }
    text.assign(buf, static_cast<std::size_t>(n));
    return true;
}

// rename(2): replaces the target atomically.
int io_rename(const char* from, const char* to)
{
    return io_renameat(AT_FDCWD, from, to);
}

int io_rename_noreplace(const char* from, const char* to)
{
    return io_renameat_noreplace(AT_FDCWD, from, to);
}

int io_renameat(int dirfd, const char* from, const char* to)
{
    if (io_faulted())
        return -1;
    return ::renameat(dirfd, from, dirfd, to);
}

// renameat2(2) with RENAME_NOREPLACE; where the file system lacks it, a check and a
// rename (a race another machine could only win by creating the same name meanwhile).
int io_renameat_noreplace(int dirfd, const char* from, const char* to)
{
    if (io_faulted())
        return -1;
    if (::renameat2(dirfd, from, dirfd, to, RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return -1;
    struct stat st;
    if (::fstatat(dirfd, to, &st, AT_SYMLINK_NOFOLLOW) == 0) {
        errno = EEXIST;
        return -1;
    }
    return ::renameat(dirfd, from, dirfd, to);
}

// The six letters of mkostemp, from the kernel's random bytes (a clock where it gives
// none); a name that is taken is tried again with others.
int io_mkostempat(int dirfd, std::string& name, int flags)
{
    ++handle_turns;
    if (io_faulted())
        return -1;
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    constexpr std::size_t n = 6;
    if (name.size() < n || name.compare(name.size() - n, n, "XXXXXX") != 0) {
        errno = EINVAL;
        return -1;
    }
    for (unsigned attempt = 0; attempt < 1000; ++attempt) {
        unsigned char bytes[n];
        if (::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
            timespec now{};
            ::clock_gettime(CLOCK_MONOTONIC, &now);
            unsigned long mix = static_cast<unsigned long>(now.tv_nsec) * 0x9e3779b97f4a7c15UL + attempt;
            for (unsigned char& b : bytes) {
                b = static_cast<unsigned char>(mix >> 56);
                mix = (mix ^ static_cast<unsigned long>(::getpid())) * 0x100000001b3UL;
            }
        }
        for (std::size_t i = 0; i < n; ++i)
            name[name.size() - n + i] = letters[bytes[i] % (sizeof letters - 1)];
        int fd;
        do
            fd = ::openat(dirfd, name.c_str(), O_RDWR | O_CREAT | O_EXCL | flags, 0600);
        while (fd < 0 && errno == EINTR);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// unlink(2).
int io_unlink(const char* path)
{
    if (io_faulted())
        return -1;
    return ::unlink(path);
}

// mkdir(2).
int io_mkdir(const char* path, mode_t mode)
{
    if (io_faulted())
        return -1;
    return ::mkdir(path, mode);
}

// chdir(2).
int io_chdir(const char* path)
{
    if (io_faulted())
        return -1;
    return ::chdir(path);
}

namespace {

bool beneath_by_kernel = true;

// path below wall, as a name relative to it; false when it is not below.
bool path_below(const std::string& wall, const std::string& path, std::string& rel)
{
    if (path == wall) {
        rel = ".";
        return true;
    }
    std::size_t n = wall == "/" ? 0 : wall.size();
    if (path.size() <= n + 1 || path.compare(0, n, wall, 0, n) != 0 || path[n] != '/')
        return false;
    rel = path.substr(n + 1);
    return true;
}

}  // namespace

void io_beneath_kernel(bool on)
{
    beneath_by_kernel = on;
}

// openat2 has no wrapper in the C library: it goes by its number.
int io_open_beneath(const std::string& wall, const std::string& path, int flags, mode_t mode)
{
    ++handle_turns;
    if (wall.empty())
        return io_open(path.c_str(), flags, mode);
    if (io_faulted())
        return -1;
    std::string rel;
    if (!path_below(wall, path, rel)) {
        errno = EXDEV;
        return -1;
    }
    int fd = -1;
    if (beneath_by_kernel) {
        int root = ::open(wall.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (root < 0)
            return -1;
        open_how how{};
        how.flags = static_cast<unsigned>(flags);
        how.mode = flags & (O_CREAT | O_TMPFILE) ? mode : 0;
        how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
        long got;
        do
            got = ::syscall(SYS_openat2, root, rel.c_str(), &how, sizeof how);
        while (got < 0 && errno == EINTR);
        int err = errno;
        if (got >= 0) {
            // The file takes the root's number, the lowest free one, as an open would give.
            fd = static_cast<int>(got);
            if (::dup3(fd, root, flags & O_CLOEXEC) == root) {
                ::close(fd);
                return root;
            }
            ::close(root);
            return fd;
        }
        ::close(root);
        if (err != ENOSYS) {
            errno = err;
            return -1;
        }
        beneath_by_kernel = false;  // an older kernel: the walk's check has to do
    }
    do
        fd = ::open(path.c_str(), flags | O_NOFOLLOW, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

namespace {

// The names of a host path, "" and "." left out, ".." kept.
std::vector<std::string> host_names(const std::string& path)
{
    std::vector<std::string> names;
    std::size_t at = 0;
    while (at <= path.size()) {
        std::size_t end = path.find('/', at);
        if (end == std::string::npos)
            end = path.size();
        std::string name = path.substr(at, end - at);
        if (!name.empty() && name != ".")
            names.push_back(std::move(name));
        at = end + 1;
    }
    return names;
}

std::string host_path_of(const std::vector<std::string>& names, std::size_t count)
{
    std::string path;
    for (std::size_t i = 0; i < count; ++i)
        path += "/" + names[i];
    return path.empty() ? "/" : path;
}

// Whether names begin with the names of dir (which holds no "..").
bool names_begin_with(const std::vector<std::string>& names, const std::vector<std::string>& dir)
{
    if (names.size() < dir.size())
        return false;
    for (std::size_t i = 0; i < dir.size(); ++i)
        if (names[i] != dir[i])
            return false;
    return true;
}

// A link's text as a place, folded as a reader of the message would fold it.
std::string link_place(const std::string& link, const std::string& text)
{
    std::filesystem::path place = text[0] == '/' ? std::filesystem::path(text)
                                                 : std::filesystem::path(link).parent_path() / text;
    std::string folded = place.lexically_normal().string();
    while (folded.size() > 1 && folded.back() == '/')
        folded.pop_back();
    return folded;
}

}  // namespace

// The names still to walk are a queue, each with the link whose text it came from, so
// that a step out of the wall is told as the link that took it.
int host_link_walk(const host_wall& wall, const std::string& link_path, bool missing_ok, host_file& end)
{
    struct link_seen {
        std::string path, text;
    };
    const std::vector<std::string> root = host_names(wall.root);
    const std::vector<std::string> alias = host_names(wall.alias);
    const std::size_t floor = wall.walled ? root.size() : 0;
    std::vector<std::string> at = host_names(link_path);
    at.pop_back();
    std::vector<link_seen> links;
    std::vector<std::pair<std::string, std::size_t>> rest;  // reversed: the next name last
    auto refuse = [&](int why, const link_seen& l) {
        end.stop = host_link_stop{why, l.path, l.text, link_place(l.path, l.text)};
        return why;
    };
    std::string link = link_path;
    struct stat st {};
    for (;;) {
        std::string text;
        if (!io_readlink(link.c_str(), text))
            return errno;
        if (text.empty())
            return ENOENT;
        links.push_back({link, text});
        if (links.size() > 40)
            return refuse(ELOOP, links.front());
        std::vector<std::string> names = host_names(text);
        if (text[0] == '/') {
            // An absolute link may name the drive by its real path or as it was mapped.
            std::size_t skip = 0;
            if (wall.walled && names_begin_with(names, root))
                skip = root.size();
            else if (wall.walled && names_begin_with(names, alias))
                skip = alias.size();
            else if (wall.walled)
                return refuse(EXDEV, links.back());
            at.assign(root.begin(), root.begin() + static_cast<std::ptrdiff_t>(floor));
            names.erase(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(skip));
        }
        for (auto name = names.rbegin(); name != names.rend(); ++name)
            rest.emplace_back(*name, links.size() - 1);
        bool stat_known = false;  // of the directory the link is in
        bool found_link = false;
        while (!rest.empty()) {
            auto [name, from] = rest.back();
            rest.pop_back();
            if (name == "..") {
                if (at.size() <= floor) {
                    if (wall.walled)
                        return refuse(EXDEV, links[from]);
                    continue;  // ".." of "/" is "/"
                }
                at.pop_back();
                stat_known = false;
                continue;
            }
            std::string path = host_path_of(at, at.size());
            path += path == "/" ? name : "/" + name;
            if (io_lstat(path.c_str(), &st) != 0) {
                if (errno == ENOENT && rest.empty() && missing_ok) {
                    end.path = path;
                    end.exists = false;
                    end.st = {};
                    return 0;
                }
                return errno;
            }
            if (S_ISLNK(st.st_mode)) {
                link = path;
                found_link = true;
                break;
            }
            if (!rest.empty() && !S_ISDIR(st.st_mode))
                return ENOTDIR;
            at.push_back(name);
            stat_known = true;
        }
        if (found_link)
            continue;
        end.path = host_path_of(at, at.size());
        if (!stat_known && io_lstat(end.path.c_str(), &st) != 0)
            return errno;
        end.exists = true;
        end.st = st;
        return 0;
    }
}

// opendir(3); the directory stream is close-on-exec.
DIR* io_opendir(const char* path)
{
    if (io_faulted())
        return nullptr;
    return ::opendir(path);
}

// fcntl(F_OFD_SETLK): a lock that belongs to the open file description, not the process.
int io_ofd_lock(int fd, struct flock* lock)
{
    if (io_faulted())
        return -1;
    int rc;
    do
        rc = ::fcntl(fd, F_OFD_SETLK, lock);
    while (rc < 0 && errno == EINTR);
    return rc;
}

// The whole buffer out: a short write (a full disk, a size limit) is followed by another
// write, which then reports the error.
bool io_write_all(int fd, const void* buf, std::size_t n, std::size_t* put)
{
    const char* p = static_cast<const char*>(buf);
    std::size_t done = 0;
    bool ok = true;
    while (done < n) {
        ssize_t wrote = io_write(fd, p + done, n - done);
        if (wrote <= 0) {
            if (wrote == 0)
                errno = ENOSPC;
            ok = false;
            break;
        }
        done += static_cast<std::size_t>(wrote);
    }
    if (put)
        *put = done;
    return ok;
}

// The same at an offset.
bool io_pwrite_all(int fd, const void* buf, std::size_t n, off_t offset)
{
    const char* p = static_cast<const char*>(buf);
    std::size_t done = 0;
    while (done < n) {
        ssize_t wrote = io_pwrite(fd, p + done, n - done, offset + static_cast<off_t>(done));
        if (wrote <= 0) {
            if (wrote == 0)
                errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

// Reads until the end of the file.
bool io_read_all(int fd, std::string& out)
{
    char buffer[16384];
    for (;;) {
        ssize_t got = io_read(fd, buffer, sizeof buffer);
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        out.append(buffer, static_cast<std::size_t>(got));
    }
}

}  // namespace platform
