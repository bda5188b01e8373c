// DOS handle file services: a handle is a host descriptor, opened close-on-exec so a
// started program inherits neither the file nor its locks.
#include "dos_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "dos_drive.h"
#include "host_io.h"

namespace platform {

namespace {

constexpr int open_flags = O_CLOEXEC | O_NOCTTY;

// The DOS read-only attribute: no write bit in the mode, whoever the user is (root's
// permission to write anyway must not make a read-only file writable to the suite).
bool mode_read_only(const struct stat& st)
{
    return (st.st_mode & 0222) == 0;
}

// The last component of a DOS path as written, for a rename that changes case only.
std::string dos_last_name(const char* dos_path)
{
    std::string abs;
    if (dos_path_absolute(dos_path, abs) != dos_ok)
        return {};
    return abs.substr(abs.find_last_of('\\') + 1);
}

// Takes or drops an OFD lock; a read-only handle can only hold a shared one.
dos_error dos_lock_range(int handle, int32_t offset, int32_t length, bool take)
{
    if (offset < 0 || length < 0)
        return dos_other;
    if (length == 0)
        return dos_ok;  // fcntl would read length 0 as "to the end of the file"
    struct flock lock = {};
    int mode = ::fcntl(handle, F_GETFL);
    if (mode < 0)
        return dos_other;
    if (!take)
        lock.l_type = F_UNLCK;
    else
        lock.l_type = (mode & O_ACCMODE) == O_RDONLY ? F_RDLCK : F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = offset;
    lock.l_len = length;
    if (io_ofd_lock(handle, &lock) == 0)
        return dos_ok;
    if (errno == EAGAIN || errno == EACCES)
        return dos_access_denied;
    return dos_error_from_errno(errno);
}

}  // namespace

// DOS 3Dh with deny-none sharing: an ordinary open.
dos_error dos_open(const char* path, dos_open_mode mode, int* handle)
{
    int access;
    switch (mode) {
    case dos_read_only: access = O_RDONLY; break;
    case dos_write_only: access = O_WRONLY; break;
    case dos_read_write: access = O_RDWR; break;
    default: return dos_other;
    }
    host_file f;
    if (dos_error err = dos_path_resolve(path, f); err != dos_ok)
        return err;
    if (!f.exists)
        return dos_file_not_found;
    if (S_ISDIR(f.st.st_mode))
        return dos_access_denied;
    if (access != O_RDONLY && mode_read_only(f.st))
        return dos_access_denied;
    int fd = io_open_beneath(f.wall, f.path, access | open_flags);
    if (fd < 0)
        return dos_error_from_errno(errno);
    *handle = fd;
    return dos_ok;
}

// DOS 3Ch: creates or truncates; a read-only file stays as it is.
dos_error dos_create(const char* path, int* handle)
{
    host_file f;
    if (dos_error err = dos_path_resolve(path, f); err != dos_ok)
        return err;
    if (f.exists && (S_ISDIR(f.st.st_mode) || mode_read_only(f.st)))
        return dos_access_denied;
    int fd = io_open_beneath(f.wall, f.path, O_RDWR | O_CREAT | O_TRUNC | open_flags, 0666);
    if (fd < 0)
        return dos_error_from_errno(errno, true);
    *handle = fd;
    return dos_ok;
}

// DOS 5Bh: O_EXCL keeps a file made in the meantime under the exact name.
dos_error dos_create_new(const char* path, int* handle)
{
    host_file f;
    if (dos_error err = dos_path_resolve(path, f); err != dos_ok)
        return err;
    if (f.exists)
        return dos_file_exists;
    int fd = io_open_beneath(f.wall, f.path, O_RDWR | O_CREAT | O_EXCL | open_flags, 0666);
    if (fd < 0)
        return errno == EEXIST ? dos_file_exists : dos_error_from_errno(errno, true);
    *handle = fd;
    return dos_ok;
}

// DOS 3Fh: reads until n bytes or the end of the file.
dos_error dos_read(int handle, void* buf, unsigned n, unsigned* got)
{
    char* p = static_cast<char*>(buf);
    unsigned done = 0;
    dos_error err = dos_ok;
    while (done < n) {
        ssize_t r = io_read(handle, p + done, n - done);
        if (r < 0) {
            err = dos_error_from_errno(errno);
            break;
        }
        if (r == 0)
            break;
        done += static_cast<unsigned>(r);
    }
    if (got)
        *got = done;
    return err;
}

// DOS 40h. A write of no bytes writes nothing (where DOS would cut the file there;
// dos_truncate says so plainly).
dos_error dos_write(int handle, const void* buf, unsigned n, unsigned* put)
{
    std::size_t done = 0;
    bool ok = io_write_all(handle, buf, n, &done);
    int saved = errno;
    if (put)
        *put = static_cast<unsigned>(done);
    return ok ? dos_ok : dos_error_from_errno(saved);
}

// DOS 42h; a position beyond what 32 bits hold is an error.
dos_error dos_seek(int handle, int32_t offset, dos_seek_from from, int32_t* pos)
{
    int whence;
    switch (from) {
    case dos_seek_set: whence = SEEK_SET; break;
    case dos_seek_cur: whence = SEEK_CUR; break;
    case dos_seek_end: whence = SEEK_END; break;
    default: return dos_other;
    }
    off_t at = io_lseek(handle, offset, whence);
    if (at < 0)
        return dos_error_from_errno(errno);
    if (at > std::numeric_limits<int32_t>::max())
        return dos_error_from_errno(EFBIG);
    if (pos)
        *pos = static_cast<int32_t>(at);
    return dos_ok;
}

// The length of an open file, without moving its position.
dos_error dos_file_length(int handle, int32_t* length)
{
    uint64_t device = 0, inode = 0;
    return dos_file_identity(handle, length, &device, &inode);
}

dos_error dos_file_identity(int handle, int32_t* length, uint64_t* device, uint64_t* inode)
{
    struct stat st;
    if (io_fstat(handle, &st) != 0)
        return dos_error_from_errno(errno);
    if (st.st_size > dos_file_limit)
        return dos_error_from_errno(EFBIG);
    *length = static_cast<int32_t>(st.st_size);
    *device = static_cast<uint64_t>(st.st_dev);
    *inode = static_cast<uint64_t>(st.st_ino);
    return dos_ok;
}

unsigned long dos_handle_turns()
{
    return io_handle_turns();
}

// Cuts (or extends) an open file, for taking back a torn append.
dos_error dos_truncate(int handle, int32_t length)
{
    if (length < 0)
        return dos_other;
    if (io_ftruncate(handle, length) != 0)
        return dos_error_from_errno(errno);
    return dos_ok;
}

int dos_file_addressable(int handle)
{
    struct stat st;
    return io_fstat(handle, &st) == 0 && st.st_size <= dos_file_limit ? 1 : 0;
}

// DOS 68h; a descriptor that cannot be synced (EINVAL) has nothing to flush.
dos_error dos_commit(int handle)
{
    if (io_fsync(handle) != 0 && errno != EINVAL)
        return dos_error_from_errno(errno);
    return dos_ok;
}

// DOS 3Eh; the close result tells of a write that a network file system refused late.
dos_error dos_close(int handle)
{
    if (handle < 0)
        return dos_other;
    if (io_close(handle) != 0)
        return dos_error_from_errno(errno);
    return dos_ok;
}

// DOS 41h: a read-only file or a directory is access denied. A link goes, not the file
// it names.
dos_error dos_delete(const char* path)
{
    host_file f;
    if (dos_error err = dos_path_resolve(path, f); err != dos_ok)
        return err;
    if (!f.exists)
        return dos_file_not_found;
    if (S_ISDIR(f.st.st_mode) || mode_read_only(f.st))
        return dos_access_denied;
    if (io_unlink(f.named.c_str()) != 0)
        return dos_error_from_errno(errno);
    return dos_ok;
}

// DOS 56h: never over an existing file (access denied); a change of case only renames.
// A link is renamed, not the file it names.
dos_error dos_rename(const char* from, const char* to)
{
    host_file src;
    if (dos_error err = dos_path_resolve(from, src); err != dos_ok)
        return err;
    if (!src.exists)
        return dos_file_not_found;
    host_file dst;
    if (dos_error err = dos_path_resolve(to, dst); err != dos_ok)
        return err;
    std::string target = dst.named;
    if (dst.exists) {
        if (dst.st.st_dev != src.st.st_dev || dst.st.st_ino != src.st.st_ino)
            return dos_access_denied;
        std::string name = dos_last_name(to);
        target = dst.named.substr(0, dst.named.find_last_of('/') + 1) + name;
        if (name.empty() || target == src.named)
            return dos_ok;
        if (io_rename(src.named.c_str(), target.c_str()) != 0)
            return dos_error_from_errno(errno);
        return dos_ok;
    }
    if (io_rename_noreplace(src.named.c_str(), target.c_str()) != 0)
        return dos_error_from_errno(errno);
    return dos_ok;
}

// DOS 5Ch, lock: one attempt, a range someone holds is access denied.
dos_error dos_lock(int handle, int32_t offset, int32_t length)
{
    return dos_lock_range(handle, offset, length, true);
}

// DOS 5Ch, unlock.
dos_error dos_unlock(int handle, int32_t offset, int32_t length)
{
    return dos_lock_range(handle, offset, length, false);
}

// Whether a locked handle still is the file of its name (compaction renames a new file
// over it); see the record files.
int dos_handle_is_path(int handle, const char* path)
{
    struct stat open_st;
    if (io_fstat(handle, &open_st) != 0 || open_st.st_nlink == 0)
        return 0;
    host_file f;
    if (dos_path_resolve(path, f) != dos_ok || !f.exists)
        return 0;
    return f.st.st_dev == open_st.st_dev && f.st.st_ino == open_st.st_ino ? 1 : 0;
}

}  // namespace platform
