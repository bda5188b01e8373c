// Whole-file saves that leave the old bytes or the new bytes, never a mixture.
#include "file_save.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "host_io.h"

namespace platform {

namespace {

// Big enough that a configuration file goes out in one write.
constexpr std::size_t save_flush_at = 64 * 1024;

// The process umask; there is no call that only reads it.
mode_t save_umask()
{
    mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// The directory part of a host path ("/" for a file in the root).
std::string host_dir_of(const std::string& path)
{
    std::size_t slash = path.find_last_of('/');
    return slash == 0 || slash == std::string::npos ? std::string("/") : path.substr(0, slash);
}

// Drops what a failed save holds: the descriptor and the temporary file.
void save_cleanup(file_save* save)
{
    if (save->fd >= 0)
        io_close(save->fd);
    save->fd = -1;
    if (!save->temp.empty())
        io_unlink(save->temp.c_str());
    save->temp.clear();
    save->pending.clear();
}

// Keeps the first error, cleans up, and gives the error back.
dos_error save_fail(file_save* save, int err)
{
    if (save->error == dos_ok) {
        save->error = dos_error_from_errno(err, true);
        save->host_errno = err;
    }
    save_cleanup(save);
    return save->error;
}

// Writes the buffered bytes; false after a failure (already cleaned up).
bool save_flush(file_save* save)
{
    if (save->pending.empty())
        return true;
    std::size_t put = 0;
    bool ok = io_write_all(save->fd, save->pending.data(), save->pending.size(), &put);
    save->length += put;
    if (!ok) {
        save_fail(save, errno);
        return false;
    }
    save->pending.clear();
    return true;
}

// Makes a rename in dir durable. A directory that cannot be opened or synced at all
// (EACCES, EINVAL: some network file systems) has nothing more to give; 0 or an errno.
int save_sync_dir(const std::string& dir)
{
    int fd = io_open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno == EACCES ? 0 : errno;
    int err = 0;
    if (io_fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP)
        err = errno;
    if (io_close(fd) != 0 && err == 0)
        err = errno;
    return err;
}

}  // namespace

// Opens the temporary file beside the target (a hidden name that no DOS listing shows),
// or the target itself when the directory takes no new file.
dos_error save_begin(const char* path, file_save* save, bool in_place_allowed)
{
    *save = file_save{};
    host_file f;
    if (dos_error err = dos_path_resolve(path, f); err != dos_ok) {
        save->error = err;
        return err;
    }
    if (f.exists && (S_ISDIR(f.st.st_mode) || (f.st.st_mode & 0222) == 0)) {
        save->error = dos_access_denied;
        save->host_errno = S_ISDIR(f.st.st_mode) ? EISDIR : EACCES;
        return save->error;
    }
    save->target = f.path;
    std::string dir = host_dir_of(f.path);
    std::string base = f.path.substr(f.path.find_last_of('/') + 1);
    std::string temp = (dir == "/" ? "/." : dir + "/.") + base + ".XXXXXX";
    int fd = io_mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        int err = errno;
        if (!in_place_allowed || !f.exists || (err != EACCES && err != EPERM))
            return save_fail(save, err);
        // No new file in this directory: rewrite the target, cut to size at the commit,
        // so that a failure before the first write still leaves the old bytes.
        fd = io_open(f.path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (fd < 0)
            return save_fail(save, errno);
        save->fd = fd;
        save->in_place = true;
        return dos_ok;
    }
    save->fd = fd;
    save->temp = temp;
    mode_t mode = f.exists ? (f.st.st_mode & 07777) : (0666 & ~save_umask());
    if (io_fchmod(fd, mode) != 0)
        return save_fail(save, errno);
    return dos_ok;
}

// Buffers bytes for the new file.
dos_error save_write(file_save* save, const void* data, std::size_t n)
{
    if (save->error != dos_ok)
        return save->error;
    if (save->fd < 0)
        return save->error = dos_other;
    save->pending.append(static_cast<const char*>(data), n);
    if (save->pending.size() >= save_flush_at && !save_flush(save))
        return save->error;
    return dos_ok;
}

// Text mode: a newline goes out as CR LF.
dos_error save_write_text(file_save* save, const char* text)
{
    std::string out;
    for (const char* p = text; *p; ++p) {
        if (*p == '\n')
            out += '\r';
        out += *p;
    }
    return save_write(save, out.data(), out.size());
}

// Writes what is left, syncs, checks the close, renames over the target, syncs the
// directory. Up to the rename a failure leaves the old file untouched.
dos_error save_commit(file_save* save)
{
    if (save->error != dos_ok) {
        save_cleanup(save);
        return save->error;
    }
    if (save->fd < 0)
        return save->error = dos_other;
    if (!save_flush(save))
        return save->error;
    if (save->in_place && io_ftruncate(save->fd, static_cast<off_t>(save->length)) != 0)
        return save_fail(save, errno);
    if (io_fsync(save->fd) != 0)
        return save_fail(save, errno);
    int fd = save->fd;
    save->fd = -1;
    if (io_close(fd) != 0)
        return save_fail(save, errno);
    if (save->in_place)
        return dos_ok;
    if (io_rename(save->temp.c_str(), save->target.c_str()) != 0)
        return save_fail(save, errno);
    save->temp.clear();
    if (int err = save_sync_dir(host_dir_of(save->target)); err != 0) {
        save->host_errno = err;
        return save->error = dos_error_from_errno(err, true);
    }
    return dos_ok;
}

// Gives up: the temporary file goes, the old file stays.
void save_abort(file_save* save)
{
    save_cleanup(save);
}

}  // namespace platform
