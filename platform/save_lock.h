// The lock that every whole-file save of a target holds: two programs that change one
// file take turns, and none of them saves over an update it has not seen.
//
// The lock is an exclusive open-file-description lock on a companion file beside the
// target (".NAME.lock", which no DOS listing shows), so that it survives the rename that
// replaces the target. The companion is removed when the lock is released. Where the
// directory takes no new file (the in-place rewrite, which keeps the target's inode), the
// target itself carries the lock, on a byte far past any record so that record locks of
// the same file never meet it.
#pragma once

#include <string>

#include "dos_error.h"

namespace platform {

class save_lock {
public:
    save_lock() = default;
    ~save_lock();
    save_lock(save_lock&& other) noexcept;
    save_lock& operator=(save_lock&& other) noexcept;
    save_lock(const save_lock&) = delete;
    save_lock& operator=(const save_lock&) = delete;

    bool held() const { return fd_ >= 0; }
    // The host path of the file that saves of this lock replace.
    const std::string& target() const { return target_; }
    // After a take that failed on the companion itself (a directory put in its place, a
    // file system that refuses the lock), the companion's host path; else empty.
    const std::string& blocker() const { return blocker_; }

private:
    friend dos_error save_lock_take_host(const std::string& target, save_lock* lock, int* host_errno, long wait_ms);
    friend void save_lock_release(save_lock* lock);
    int fd_ = -1;
    bool companion_ = false;   // the lock file is ours to remove
    std::string lock_path_;
    std::string target_;
    std::string blocker_;
};

// Takes the lock for saves of the file at a DOS path (symbolic links followed to the file
// they name, inside its drive), waiting for another holder up to the bound (KX_LOCK_WAIT milliseconds in
// the environment, 10 seconds without it). dos_access_denied with *host_errno EAGAIN
// when another program kept it all that time; other errors as the file services give
// them, with their errno. While a process holds the lock, its own saves of that target
// use it instead of taking it again.
dos_error save_lock_take(const char* dos_path, save_lock* lock, int* host_errno = nullptr);

// The same for a host path already resolved to its final target; wait_ms bounds the
// wait in place of the configured one when it is 0 or more (0: one attempt).
dos_error save_lock_take_host(const std::string& target, save_lock* lock, int* host_errno = nullptr,
                              long wait_ms = -1);

// Why the companion at blocker() could not be locked, after the companion's name:
// "is a directory", or "cannot be used: REASON" for another host errno.
std::string save_lock_blocker_text(int host_errno);

// Lets the lock go (a lock not held is left alone). The destructor does the same.
void save_lock_release(save_lock* lock);

// Whether this process holds the lock of a target (a final host path); *on_target tells
// whether the target itself carries it (then a save must not replace the target's inode).
bool save_lock_held(const std::string& target, bool* on_target = nullptr);

// How long a save waits for the lock, in milliseconds; tests set it (negative: back to
// the environment's or the default).
void save_lock_set_wait(long ms);

// A screen's part: notice is called with the host path of the target when a save starts
// to wait for a lock that another program holds, and with nullptr when that wait is over
// (the lock taken or given up), so that the user knows why the program does not answer.
// nullptr: no notice (the default).
void save_lock_set_wait_notice(void (*notice)(const char* target));

// A signal handler's part: removes the companion file of a lock still held, with
// async-signal-safe calls only (the kernel drops the lock itself when the process ends).
void save_lock_on_signal();

}  // namespace platform
