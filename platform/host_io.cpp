// Host file system calls behind the fault seam.
#include "host_io.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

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

}  // namespace

// open(2), retried over EINTR (a FIFO or a slow network file system may interrupt it).
int io_open(const char* path, int flags, mode_t mode)
{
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

// rename(2): replaces the target atomically.
int io_rename(const char* from, const char* to)
{
    if (io_faulted())
        return -1;
    return ::rename(from, to);
}

// renameat2(2) with RENAME_NOREPLACE; where the file system lacks it, a check and a
// rename (a race another machine could only win by creating the same name meanwhile).
int io_rename_noreplace(const char* from, const char* to)
{
    if (io_faulted())
        return -1;
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return -1;
    struct stat st;
    if (::lstat(to, &st) == 0) {
        errno = EEXIST;
        return -1;
    }
    return ::rename(from, to);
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

// Link after link, as the kernel would follow them (at most 40).
void host_final_target(host_file& f)
{
    struct stat st {};
    bool moved = false;
    for (int hop = 0; hop < 40 && ::lstat(f.path.c_str(), &st) == 0 && S_ISLNK(st.st_mode); ++hop) {
        char link[PATH_MAX];
        ssize_t n = ::readlink(f.path.c_str(), link, sizeof link - 1);
        if (n <= 0)
            break;
        link[n] = '\0';
        if (link[0] == '/')
            f.path = link;
        else
            f.path = f.path.substr(0, f.path.find_last_of('/') + 1) + link;
        moved = true;
    }
    if (moved) {
        f.exists = ::stat(f.path.c_str(), &f.st) == 0;
        if (!f.exists)
            f.st = {};
    }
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
