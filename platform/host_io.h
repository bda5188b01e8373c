// Inside platform only: the host file system calls, each one step of the fault seam,
// and the resolution of DOS paths to host files that the file services share.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>

#include "dos_error.h"

namespace platform {

// Each wrapper takes one fault step first; an injected fault fails it with that errno
// (-1 or nullptr, errno set) without making the call. Otherwise they behave as the
// system call of the same name, EINTR retried where the call may be repeated.
int io_open(const char* path, int flags, mode_t mode = 0);
int io_mkostemp(char* templ, int flags);
ssize_t io_read(int fd, void* buf, std::size_t n);
ssize_t io_write(int fd, const void* buf, std::size_t n);
ssize_t io_pwrite(int fd, const void* buf, std::size_t n, off_t offset);
// fallocate(2).
int io_fallocate(int fd, int mode, off_t offset, off_t length);
off_t io_lseek(int fd, off_t offset, int whence);
int io_fsync(int fd);
// Linux releases the descriptor even when close reports an error, so an injected
// failure closes it too; the caller sees the error either way.
int io_close(int fd);
int io_ftruncate(int fd, off_t length);
int io_fchmod(int fd, mode_t mode);
int io_fchown(int fd, uid_t owner, gid_t group);
int io_fstat(int fd, struct stat* st);
// How many opens and closes were asked for so far (counted whether they ran or not).
unsigned long io_handle_turns();
int io_stat(const char* path, struct stat* st);
int io_lstat(const char* path, struct stat* st);
// readlink(2) into text; false with errno set on failure.
bool io_readlink(const char* path, std::string& text);
int io_rename(const char* from, const char* to);
// rename that fails with EEXIST when the target exists.
int io_rename_noreplace(const char* from, const char* to);
// The same two with names in the directory dirfd (AT_FDCWD: the current one).
int io_renameat(int dirfd, const char* from, const char* to);
int io_renameat_noreplace(int dirfd, const char* from, const char* to);
// mkostemp(3) in the directory dirfd: name ends in "XXXXXX", which becomes six letters or
// digits; mode 0600.
int io_mkostempat(int dirfd, std::string& name, int flags);
int io_unlink(const char* path);
int io_mkdir(const char* path, mode_t mode);
int io_chdir(const char* path);
DIR* io_opendir(const char* path);
int io_ofd_lock(int fd, struct flock* lock);

// Writes all n bytes, looping over short writes; false with errno set on failure.
// *put (when given) tells how many bytes made it.
bool io_write_all(int fd, const void* buf, std::size_t n, std::size_t* put = nullptr);
// The same at an offset, without moving the file position.
bool io_pwrite_all(int fd, const void* buf, std::size_t n, off_t offset);
// Reads from the file position to the end of the file; false with errno set on failure.
bool io_read_all(int fd, std::string& out);

// Opens a host path that a walk found inside wall (a drive's directory; "" for none), so
// that the kernel keeps the open there: openat2 beneath wall, where a link planted on
// the way since the walk fails it with EXDEV. Without openat2 (ENOSYS), the open never
// follows a link at the last name, which the walk left none at.
int io_open_beneath(const std::string& wall, const std::string& path, int flags, mode_t mode = 0);
// For tests: false takes the way of a kernel without openat2; true goes back.
void io_beneath_kernel(bool on);

// The directory that links of a drive may not lead out of.
struct host_wall {
    std::string root;     // the drive's directory, its own links resolved once
    std::string alias;    // the same as it was mapped, which an absolute link may name too
    bool walled = true;   // false: links lead anywhere, as the host's own do
};

// A link that a walk did not follow, for the message that says why.
struct host_link_stop {
    int why = 0;           // EXDEV (it leads out of the drive), ELOOP (too many links)
    std::string link;      // the host path of the link
    std::string text;      // what it says
    std::string leads_to;  // where that is, folded ("/etc/passwd")
};

// A DOS path resolved on the host: where it ends, and whether something stands there.
struct host_file {
    std::string path;      // the file itself, after every link, inside its drive
    std::string named;     // the name in its directory, which may be a link to path
    std::string wall;      // the drive's directory that opens keep to, "" for none
    bool exists = false;
    struct stat st = {};   // of path
    host_link_stop stop;   // with a refused path: the link that stopped it
};

// Resolves a DOS path (see dos_path_to_host) and stats what it names.
dos_error dos_path_resolve(const char* dos_path, host_file& out);

// Follows the link at link_path (whose directory is free of links and inside the wall)
// as the kernel would, every step of the chain inside the wall; end gets the path it
// ends at and its stat. With missing_ok, a chain whose last name is missing ends there
// (exists false). 0, or ENOENT / ENOTDIR for a missing directory on the way, ELOOP for
// more than 40 links, EXDEV for a step out of the wall (then end.stop says which), or
// another errno.
int host_link_walk(const host_wall& wall, const std::string& link_path, bool missing_ok, host_file& end);

}  // namespace platform
