// The save lock of a file held by another process: a forked child takes it, runs what
// the test gives it while it holds it, and keeps it until the test lets it go.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>

#include "platform/save_lock.h"

namespace kxtest {

class held_elsewhere {
public:
    // while_held runs in the child once it holds the lock; false counts as not taken.
    explicit held_elsewhere(const char* dos_path, const std::function<bool()>& while_held = {})
    {
        int up[2], down[2];
        if (pipe(up) != 0 || pipe(down) != 0)
            std::abort();
        child_ = fork();
        if (child_ == 0) {
            close(up[0]);
            close(down[1]);
            platform::save_lock lock;
            char byte = platform::save_lock_take(dos_path, &lock) == platform::dos_ok ? 'y' : 'n';
            if (byte == 'y' && while_held && !while_held())
                byte = 'n';
            if (write(up[1], &byte, 1) != 1 || read(down[0], &byte, 1) < 0)
                _exit(1);
            _exit(0);
        }
        close(up[1]);
        close(down[0]);
        char byte = 0;
        taken_ = read(up[0], &byte, 1) == 1 && byte == 'y';
        close(up[0]);
        release_fd_ = down[1];
    }
    ~held_elsewhere() { join(); }
    held_elsewhere(const held_elsewhere&) = delete;
    held_elsewhere& operator=(const held_elsewhere&) = delete;

    bool taken() const { return taken_; }
    // Lets the child go, and with it the lock (join waits for the child's end).
    void release()
    {
        if (release_fd_ < 0)
            return;
        close(release_fd_);
        release_fd_ = -1;
    }
    void join()
    {
        release();
        if (child_ > 0)
            waitpid(child_, nullptr, 0);
        child_ = -1;
    }

private:
    pid_t child_ = -1;
    int release_fd_ = -1;
    bool taken_ = false;
};

}  // namespace kxtest
