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
int io_stat(const char* path, struct stat* st);
int io_rename(const char* from, const char* to);
// rename that fails with EEXIST when the target exists.
int io_rename_noreplace(const char* from, const char* to);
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

// A DOS path resolved on the host: the host path, and whether something stands there.
struct host_file {
    std::string path;
    bool exists = false;
    struct stat st = {};
};

// Resolves a DOS path (see dos_path_to_host) and stats what it names.
dos_error dos_path_resolve(const char* dos_path, host_file& out);

// Follows symbolic links from f.path to the file they end at (which may not exist yet),
// and stats that: a save through a link replaces what the link names, not the link.
void host_final_target(host_file& f);

}  // namespace platform
