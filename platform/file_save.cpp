// Whole-file saves that leave the old bytes or the new bytes, never a mixture.
#include "file_save.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "end_signals.h"
#include "fault.h"
#include "host_io.h"
#include "path_list.h"

namespace platform {

namespace {

// Big enough that a configuration file goes out in one write.
constexpr std::size_t save_flush_at = 64 * 1024;

bool sync_on = true;

// The temporary file of the save in progress, for a signal handler; empty when none.
char signal_temp_path[PATH_MAX];

void signal_temp_set(const std::string& path)
{
    if (path.size() < sizeof signal_temp_path)
        std::memcpy(signal_temp_path, path.c_str(), path.size() + 1);
}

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

std::string host_base_of(const std::string& path)
{
    return path.substr(path.find_last_of('/') + 1);
}

// Drops what a failed save holds: the descriptor, the temporary file, the copy of the
// old bytes unless it is the only place they are left, and the lock.
void save_cleanup(file_save* save)
{
    if (save->fd >= 0)
        io_close(save->fd);
    save->fd = -1;
    if (!save->temp.empty()) {
        signal_temp_path[0] = '\0';
        io_unlink(save->temp.c_str());
    }
    save->temp.clear();
    if (!save->copy.empty() && save->state != save_old_in_copy) {
        ::unlink(save->copy.c_str());
        save->copy.clear();
    }
    save->pending.clear();
    if (save->dir_fd >= 0)
        ::close(save->dir_fd);  // a handle of the path only: its close has nothing to report
    save->dir_fd = -1;
    save_lock_release(&save->lock);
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

int save_fsync(int fd)
{
    return sync_on ? io_fsync(fd) : 0;
}

// Makes a rename in dir durable. A directory that cannot be opened or synced at all
// (EACCES, EINVAL: some network file systems) has nothing more to give; 0 or an errno.
int save_sync_dir(const std::string& dir)
{
    if (!sync_on)
        return 0;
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

// Whether the n characters of text from from are all of kind (std::isalnum...).
bool all_of_kind(std::string_view text, std::size_t from, std::size_t n, int (*kind)(int))
{
    if (text.size() < from + n)
        return false;
    for (std::size_t i = from; i < from + n; ++i)
        if (!kind(static_cast<unsigned char>(text[i])))
            return false;
    return true;
}

// Our temporary files of base are "." base ".~" and six letters or digits, as mkostemp
// makes them: the tilde keeps a user's own hidden copy (".KXCONFIG.SYS.backup") from
// being taken for one.
constexpr char temp_mark[] = ".~";

bool is_temp_of(const char* name, const std::string& base)
{
    std::size_t n = std::strlen(name);
    std::size_t mark = std::strlen(temp_mark);
    if (n != 1 + base.size() + mark + 6 || name[0] != '.' ||
        base.compare(0, base.size(), name + 1, base.size()) != 0 ||
        std::strncmp(name + 1 + base.size(), temp_mark, mark) != 0)
        return false;
    return all_of_kind(name, 1 + base.size() + mark, 6, std::isalnum);
}

// Removes temporary files that an ended save of target left. They cannot belong to a
// live save: it would hold the lock that we hold now.
void save_remove_leftovers(const std::string& target)
{
    std::string dir = host_dir_of(target), base = host_base_of(target);
    DIR* d = ::opendir(dir.c_str());
    if (!d)
        return;
    while (dirent* e = ::readdir(d)) {
        if (!is_temp_of(e->d_name, base))
            continue;
        std::string path = (dir == "/" ? std::string("/") : dir + "/") + e->d_name;
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            ::unlink(path.c_str());
    }
    ::closedir(d);
}

// ${XDG_STATE_HOME:-$HOME/.local/state}/velmora, made where missing; empty when it cannot
// be made, and then *no_place when neither variable gives an absolute directory, or HOME
// is no directory (it is never made).
std::string save_state_dir(bool* no_place)
{
    std::string base;
    struct stat st {};
    *no_place = false;
    if (const char* x = std::getenv("XDG_STATE_HOME"); x && x[0] == '/')
        base = x;
    else if (const char* h = std::getenv("HOME"); h && h[0] == '/' && ::stat(h, &st) == 0 && S_ISDIR(st.st_mode))
        base = std::string(h) + "/.local/state";
    else {
        *no_place = true;
        return {};
    }
    std::string dir = base + "/velmora";
    for (const std::string& part : path_prefixes(dir, '/', 1))
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return {};
    return dir;
}

// A short fingerprint of bytes (64-bit FNV-1a), for telling whether a file holds them.
std::string fingerprint_of(const std::string& bytes)
{
    uint64_t h = 0xcbf29ce484222325ULL;
    for (char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ULL;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

// The copy's name says whose bytes it holds: the target's host path, '/' written as %2F,
// then ".old.", then the fingerprints of the bytes the rewrite puts in and of the old
// ones: a later save can tell whether a rewrite that a crash cut short had begun or
// finished (the copy itself may be cut short too).
std::string copy_prefix_of(const std::string& target)
{
    std::string name;
    for (std::size_t i = 1; i < target.size(); ++i) {
        if (target[i] == '/')
            name += "%2F";
        else if (target[i] == '%')
            name += "%25";
        else
            name += target[i];
    }
    if (name.size() > 200)
        name.erase(0, name.size() - 200);
    return name + ".old.";
}

std::string copy_name_of(const std::string& target, const std::string& new_bytes, const std::string& old)
{
    return copy_prefix_of(target) + fingerprint_of(new_bytes) + "." + fingerprint_of(old) + ".XXXXXX";
}

// What follows the prefix in the name of a copy: the two fingerprints and mkostemp's six
// letters or digits, with dots between.
bool is_copy_rest(const std::string& rest)
{
    return rest.size() == 40 && all_of_kind(rest, 0, 16, std::isxdigit) && rest[16] == '.' &&
           all_of_kind(rest, 17, 16, std::isxdigit) && rest[33] == '.' && all_of_kind(rest, 34, 6, std::isalnum);
}

// Removes the copies in dir that crashed rewrites of the target left and that are no
// longer needed: the target now holds the old bytes or the new bytes of that rewrite. A
// copy of a target that a crash left part rewritten stays.
void save_remove_old_copies(const std::string& dir, const std::string& target, const std::string& now)
{
    DIR* d = dir.empty() ? nullptr : ::opendir(dir.c_str());
    if (!d)
        return;
    const std::string prefix = copy_prefix_of(target);
    const std::string now_print = fingerprint_of(now);
    while (dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0 || !is_copy_rest(name.substr(prefix.size())))
            continue;
        if (name.compare(prefix.size(), 16, now_print) == 0 || name.compare(prefix.size() + 17, 16, now_print) == 0)
            ::unlink((dir + "/" + name).c_str());
    }
    ::closedir(d);
}

// Keeps the old bytes in dir, outside the target's directory, before the target is
// touched: 0 or an errno.
int save_keep_copy(file_save* save, const std::string& dir, const std::string& old)
{
    if (dir.empty())
        return EACCES;
    std::string path = dir + "/" + copy_name_of(save->target, save->pending, old);
    int fd = io_mkostemp(path.data(), O_CLOEXEC);
    if (fd < 0)
        return errno;
    save->copy = path;
    int err = 0;
    if (!io_write_all(fd, old.data(), old.size()) || save_fsync(fd) != 0)
        err = errno;
    if (io_close(fd) != 0 && err == 0)
        err = errno;
    if (err == 0)
        err = save_sync_dir(dir);
    return err;
}

// Makes room for the new length before a byte of the old file changes, so that a full
// disk fails here. Where the file system reserves nothing, the file grows with zeros past
// its old end (*touched: the old length must be put back).
int save_reserve(int fd, std::size_t old_length, std::size_t new_length, bool* touched)
{
    if (new_length <= old_length)
        return 0;
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && new_length > limit.rlim_cur)
        return EFBIG;
    if (io_fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(new_length)) == 0)
        return 0;
    if (errno != EOPNOTSUPP && errno != ENOSYS)
        return errno;
    *touched = true;
    std::string zeros(new_length - old_length, '\0');
    return io_pwrite_all(fd, zeros.data(), zeros.size(), static_cast<off_t>(old_length)) ? 0 : errno;
}

// Writes bytes over the file at path and cuts it to their length: true when they are on
// the disk.
bool save_put_back(const std::string& wall, const std::string& path, const std::string& bytes)
{
    int fd = io_open_beneath(wall, path, O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    bool ok = io_pwrite_all(fd, bytes.data(), bytes.size(), 0) &&
              io_ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && save_fsync(fd) == 0;
    return io_close(fd) == 0 && ok;
}

// The rewrite in place: copy of the old bytes, room, new bytes, cut, sync; on a failure
// the old bytes go back, and only when that fails too does the copy stay.
dos_error save_commit_in_place(file_save* save)
{
    // No handler ends the program while the target may be a mixture: it ends once the
    // old or the new bytes are whole again and the copy is gone.
    end_signals_held held;
    std::string old;
    if (!io_read_all(save->fd, old))
        return save_fail(save, errno);
    const std::string state_dir = save_state_dir(&save->no_copy_place);
    save_remove_old_copies(state_dir, save->target, old);
    if (int err = save_keep_copy(save, state_dir, old); err != 0)
        return save_fail(save, err);
    const std::string& bytes = save->pending;
    bool touched = false;
    int err = save_reserve(save->fd, old.size(), bytes.size(), &touched);
    if (err == 0) {
        touched = true;
        if (!io_pwrite_all(save->fd, bytes.data(), bytes.size(), 0) ||
            io_ftruncate(save->fd, static_cast<off_t>(bytes.size())) != 0 || save_fsync(save->fd) != 0)
            err = errno;
    }
    int fd = save->fd;
    save->fd = -1;
    if (io_close(fd) != 0 && err == 0)
        err = errno;
    if (err != 0 && touched && !save_put_back(save->wall, save->target, old))
        save->state = save_old_in_copy;
    if (err != 0)
        return save_fail(save, err);
    save->length = bytes.size();
    save_cleanup(save);
    save->state = save_done;
    return dos_ok;
}

}  // namespace

// Opens the temporary file beside the target (a hidden name that no DOS listing shows),
// or the target itself when the directory takes no new file.
dos_error save_begin(const char* path, file_save* save, save_options options)
{
    fault_save_begins();
    *save = file_save{};
    host_file f;
    dos_error_errno_reset();
    if (dos_error err = dos_path_resolve(path, f); err != dos_ok) {
        save->error = err;
        save->host_errno = dos_error_errno();  // a link loop says ELOOP, not "not known"
        return err;
    }
    if (f.exists && (S_ISDIR(f.st.st_mode) || (f.st.st_mode & 0222) == 0)) {
        save->error = dos_access_denied;
        save->host_errno = S_ISDIR(f.st.st_mode) ? EISDIR : EACCES;
        return save->error;
    }
    // Whoever may not write the file may not replace it either, though its directory
    // would take the new one (a read-only file system is left to the steps below).
    if (f.exists && ::faccessat(AT_FDCWD, f.path.c_str(), W_OK, AT_EACCESS) != 0 && errno != EROFS) {
        save->error = dos_access_denied;
        save->host_errno = errno;
        return save->error;
    }
    if (options.no_replace && f.exists) {
        save->error = dos_file_exists;
        save->host_errno = EEXIST;
        return save->error;
    }
    if (options.no_replace)
        options.no_in_place = true;
    save->no_replace = options.no_replace;
    save->target = f.path;
    save->wall = f.wall;
    bool on_target = false;
    if (!save_lock_held(f.path, &on_target)) {
        if (dos_error err = save_lock_take_host(f.path, &save->lock, &save->host_errno); err != dos_ok) {
            save->busy = save->host_errno == EAGAIN;
            save->error = err;
            return err;
        }
        save_lock_held(f.path, &on_target);
    }
    save_remove_leftovers(f.path);
    std::string dir = host_dir_of(f.path);
    // The temporary file is made and renamed through the directory as the walk found it:
    // a link put in place of a directory since then cannot lead the save elsewhere.
    save->dir_fd = io_open_beneath(f.wall, dir, O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (save->dir_fd < 0)
        return save_fail(save, errno);
    std::string temp_name = "." + host_base_of(f.path) + temp_mark + "XXXXXX";
    // A lock on the target itself (the directory took no companion) only holds while the
    // target keeps its inode: then the save rewrites in place.
    int fd = on_target ? -1 : io_mkostempat(save->dir_fd, temp_name, O_CLOEXEC);
    std::string temp = (dir == "/" ? "/" : dir + "/") + temp_name;
    if (fd < 0) {
        int err = on_target ? EACCES : errno;
        if (!f.exists || (err != EACCES && err != EPERM && err != EROFS) || options.no_in_place)
            return save_fail(save, err);
        // No new file in this directory: the target is rewritten at the commit, when all
        // of the new bytes are known.
        fd = io_open_beneath(f.wall, f.path, O_RDWR | O_CLOEXEC | O_NOCTTY);
        if (fd < 0)
            return save_fail(save, errno);
        save->fd = fd;
        save->in_place = true;
        return dos_ok;
    }
    save->fd = fd;
    save->temp = temp;
    signal_temp_set(temp);
    // The new file keeps the old one's owner and group where we may give them (root,
    // or a group we are in), so that whoever could write the file still can; its
    // content does not depend on that, so a refusal is no failure. The mode comes after,
    // as a change of owner clears the set-id bits.
    if (f.exists && (f.st.st_uid != ::geteuid() || f.st.st_gid != ::getegid()) &&
        io_fchown(fd, f.st.st_uid, f.st.st_gid) != 0)
        io_fchown(fd, static_cast<uid_t>(-1), f.st.st_gid);
    mode_t mode = f.exists ? (f.st.st_mode & 07777) : (0666 & ~save_umask());
    if (io_fchmod(fd, mode) != 0)
        return save_fail(save, errno);
    return dos_ok;
}

// Buffers bytes for the new file; a rewrite in place keeps them all until the commit.
dos_error save_write(file_save* save, const void* data, std::size_t n)
{
    if (save->error != dos_ok)
        return save->error;
    if (save->fd < 0)
        return save->error = dos_other;
    save->pending.append(static_cast<const char*>(data), n);
    if (!save->in_place && save->pending.size() >= save_flush_at && !save_flush(save))
        return save->error;
    return dos_ok;
}

// Text mode: a newline goes out as CR LF.
dos_error save_write_text(file_save* save, const char* text)
{
    std::string out;
    out.reserve(std::strlen(text) + 256);
    for (const char* p = text; *p;) {
        const char* nl = std::strchr(p, '\n');
        if (!nl) {
            out.append(p);
            break;
        }
        out.append(p, static_cast<std::size_t>(nl - p));
        out += "\r\n";
        p = nl + 1;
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
    if (save->in_place)
        return save_commit_in_place(save);
    if (!save_flush(save))
        return save->error;
    if (save_fsync(save->fd) != 0)
        return save_fail(save, errno);
    int fd = save->fd;
    save->fd = -1;
    if (io_close(fd) != 0)
        return save_fail(save, errno);
    const std::string temp_name = host_base_of(save->temp), target_name = host_base_of(save->target);
    if ((save->no_replace ? io_renameat_noreplace(save->dir_fd, temp_name.c_str(), target_name.c_str())
                          : io_renameat(save->dir_fd, temp_name.c_str(), target_name.c_str())) != 0) {
        if (errno != EEXIST || !save->no_replace)
            return save_fail(save, errno);
        save->error = dos_file_exists;
        save->host_errno = EEXIST;
        return save_fail(save, EEXIST);
    }
    signal_temp_path[0] = '\0';
    save->temp.clear();
    int err = save_sync_dir(host_dir_of(save->target));
    save_cleanup(save);
    if (err != 0) {
        save->state = save_entry_unsynced;
        save->host_errno = err;
        return save->error = dos_error_from_errno(err, true);
    }
    save->state = save_done;
    return dos_ok;
}

dos_error save_new_file(const char* path, const void* data, std::size_t n)
{
    file_save save;
    if (dos_error err = save_begin(path, &save, {.no_replace = true}); err != dos_ok)
        return err;
    save_write(&save, data, n);
    return save_commit(&save);
}

void save_leftovers_remove(const char* path)
{
    host_file f;
    // Resolved through every link: the left-overs lie beside the file itself.
    if (dos_path_resolve(path, f) != dos_ok)
        return;
    save_lock lock;
    if (!save_lock_held(f.path) && save_lock_take_host(f.path, &lock, nullptr, 0) != dos_ok)
        return;
    save_remove_leftovers(f.path);
}

// Gives up: the temporary file goes, the old file stays.
void save_abort(file_save* save)
{
    save_cleanup(save);
}

save_report save_report_of(const file_save& save)
{
    return save_report{save.state,         save.host_errno, save.busy, save.in_place,
                       save.no_copy_place, save.copy,       save.lock.blocker()};
}

void save_set_sync(bool on)
{
    sync_on = on;
}

void save_on_signal()
{
    if (signal_temp_path[0] != '\0')
        ::unlink(signal_temp_path);
    save_lock_on_signal();
}

namespace {

void save_end_signal(int sig)
{
    save_on_signal();
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

}  // namespace

void save_on_end_signals()
{
    struct sigaction action {};
    action.sa_handler = save_end_signal;
    sigemptyset(&action.sa_mask);
    for (int sig : {SIGTERM, SIGHUP, SIGQUIT, SIGINT})
        sigaction(sig, &action, nullptr);
}

}  // namespace platform
