// The save lock: an OFD write lock on a companion file, waited for a bounded time.
#include "save_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>
#include <vector>

#include "end_signals.h"
#include "host_clock.h"
#include "host_io.h"
#include "path_report.h"

namespace platform {

namespace {

constexpr long default_wait_ms = 10000;
// One byte far past any record: the record locks of a file never reach it.
constexpr off_t lock_byte = off_t{1} << 62;

long wait_override = -1;
void (*wait_notice)(const char* target) = nullptr;

// Tells the screen once that a wait began, and that it ended when it goes.
class wait_told {
public:
    explicit wait_told(const std::string& target) : target_(target) {}
    ~wait_told()
    {
        if (told_ && wait_notice)
            wait_notice(nullptr);
    }
    wait_told(const wait_told&) = delete;
    wait_told& operator=(const wait_told&) = delete;
    void waiting()
    {
        if (!told_ && wait_notice)
            wait_notice(target_.c_str());
        told_ = true;
    }

private:
    const std::string& target_;
    bool told_ = false;
};
// The targets this process holds the lock of, and whether the target itself carries it.
std::vector<std::pair<std::string, bool>> held_targets;

// The companion lock file a signal handler removes; empty when none is held.
char signal_lock_path[PATH_MAX];

long lock_wait_ms()
{
    if (wait_override >= 0)
        return wait_override;
    const char* env = std::getenv("KX_LOCK_WAIT");
    if (!env || !*env)
        return default_wait_ms;
    char* end = nullptr;
    long ms = std::strtol(env, &end, 10);
    return *end == '\0' && ms >= 0 ? ms : default_wait_ms;
}

void sleep_ms(long ms)
{
    timespec ts{ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

std::string companion_of(const std::string& target)
{
    std::size_t slash = target.find_last_of('/');
    return target.substr(0, slash + 1) + "." + target.substr(slash + 1) + ".lock";
}

// Tries the lock once: 0, EAGAIN while another holds it, or an errno.
int try_lock(int fd)
{
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = lock_byte;
    fl.l_len = 1;
    return io_ofd_lock(fd, &fl) == 0 ? 0 : errno;  // Linux gives EAGAIN for a lock held elsewhere
}

// Whether the descriptor still is the file at path: a holder removes the companion when
// it lets go, so a waiter may have locked a file that no longer has that name.
bool still_named(int fd, const std::string& path)
{
    struct stat by_fd {}, by_name {};
    return ::fstat(fd, &by_fd) == 0 && ::stat(path.c_str(), &by_name) == 0 && by_fd.st_nlink > 0 &&
           by_fd.st_dev == by_name.st_dev && by_fd.st_ino == by_name.st_ino;
}

void remember(const std::string& path)
{
    if (path.size() < sizeof signal_lock_path)
        std::memcpy(signal_lock_path, path.c_str(), path.size() + 1);
}

}  // namespace

save_lock::~save_lock()
{
    save_lock_release(this);
}

save_lock::save_lock(save_lock&& other) noexcept
    : fd_(other.fd_), companion_(other.companion_), lock_path_(std::move(other.lock_path_)),
      target_(std::move(other.target_)), blocker_(std::move(other.blocker_))
{
    other.fd_ = -1;
}

save_lock& save_lock::operator=(save_lock&& other) noexcept
{
    if (this != &other) {
        save_lock_release(this);
        fd_ = other.fd_;
        companion_ = other.companion_;
        lock_path_ = std::move(other.lock_path_);
        target_ = std::move(other.target_);
        blocker_ = std::move(other.blocker_);
        other.fd_ = -1;
    }
    return *this;
}

dos_error save_lock_take(const char* dos_path, save_lock* lock, int* host_errno)
{
    host_file f;
    dos_error_errno_reset();
    if (dos_error err = dos_path_resolve(dos_path, f); err != dos_ok) {
        if (host_errno)
            *host_errno = err == dos_path_not_found ? ENOENT : dos_error_errno();
        return err;
    }
    return save_lock_take_host(f.path, lock, host_errno);
}

// Opens the companion (or, where the directory takes no new file, the target), then
// polls the lock until it is ours or the wait is over.
dos_error save_lock_take_host(const std::string& target, save_lock* lock, int* host_errno, long wait_ms)
{
    save_lock_release(lock);
    lock->blocker_.clear();
    int unused = 0;
    int& reason = host_errno ? *host_errno : unused;
    reason = 0;
    std::string companion = companion_of(target);
    long deadline = host_now_ms() + (wait_ms >= 0 ? wait_ms : lock_wait_ms());
    long pause = 1;
    wait_told told(target);
    for (;;) {
        // A signal that ends the program waits until a companion we made is known to the
        // handler, or gone.
        end_signals_held held;
        bool own = true;
        std::string path = companion;
        int fd = io_open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        bool created = fd >= 0;
        bool found = false;  // a companion was there already
        int err = 0;
        if (created) {
            // Whoever may write the target may take its lock.
            struct stat st {};
            if (::stat(target.c_str(), &st) == 0)
                ::fchmod(fd, st.st_mode & 0666);
        } else if (errno == EEXIST) {
            found = true;
            // Never through a link: a companion is a file we made, and a link put there
            // would make us open (a device, a file elsewhere) what it names.
            fd = io_open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
            if (fd < 0 && errno == ELOOP && ::unlink(path.c_str()) == 0)
                continue;
            if (fd < 0 && errno == ENOENT)
                continue;  // its holder just let it go
            if (fd < 0 && (errno == EACCES || errno == EPERM))
                err = EAGAIN;  // another user's lock: wait until it is let go
        } else if (errno == EACCES || errno == EPERM || errno == EROFS) {
            int refused = errno;
            own = false;
            path = target;
            fd = io_open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY);
            if (fd < 0 && errno == ENOENT)
                errno = refused;  // nothing to rewrite, and no room for a new file
        }
        if (fd < 0 && err == 0) {
            reason = errno;
            if (found)
                lock->blocker_ = path;  // what stands there is the cause, not the target
            return dos_error_from_errno(reason, true);
        }
        if (err == 0)
            err = try_lock(fd);
        if (err == 0 && (!own || still_named(fd, path))) {
            lock->fd_ = fd;
            lock->companion_ = own;
            lock->lock_path_ = path;
            lock->target_ = target;
            held_targets.emplace_back(target, !own);
            if (own)
                remember(path);
            return dos_ok;
        }
        if (fd >= 0)
            ::close(fd);
        if (err != 0 && err != EAGAIN) {
            if (created)
                ::unlink(path.c_str());
            if (own)
                lock->blocker_ = path;
            reason = err;
            return dos_error_from_errno(err, true);
        }
        if (err == EAGAIN) {
            long now = host_now_ms();
            if (now >= deadline) {
                reason = EAGAIN;
                return dos_access_denied;
            }
            held.release();
            told.waiting();
            sleep_ms(std::min(pause, deadline - now));
            pause = std::min(pause * 2, 4L);
        }
    }
}

std::string save_lock_blocker_text(int host_errno)
{
    if (host_errno == EISDIR)
        return "is a directory";
    return "cannot be used: " + path_errno_text(host_errno);
}

// Removes the companion while still holding it, so that a waiter who locks the removed
// file sees that and opens the new one.
void save_lock_release(save_lock* lock)
{
    if (lock->fd_ < 0)
        return;
    if (lock->companion_) {
        if (lock->lock_path_ == signal_lock_path)
            signal_lock_path[0] = '\0';
        ::unlink(lock->lock_path_.c_str());
    }
    ::close(lock->fd_);
    lock->fd_ = -1;
    auto at = std::find(held_targets.begin(), held_targets.end(), std::pair(lock->target_, !lock->companion_));
    if (at != held_targets.end())
        held_targets.erase(at);
}

bool save_lock_held(const std::string& target, bool* on_target)
{
    for (const auto& [held, on] : held_targets) {
        if (held == target) {
            if (on_target)
                *on_target = on;
            return true;
        }
    }
    return false;
}

void save_lock_set_wait(long ms)
{
    wait_override = ms;
}

void save_lock_set_wait_notice(void (*notice)(const char* target))
{
    wait_notice = notice;
}

void save_lock_on_signal()
{
    if (signal_lock_path[0] != '\0')
        ::unlink(signal_lock_path);
}

}  // namespace platform
