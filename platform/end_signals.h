// Inside platform only: holding off the signals that end a program (SIGTERM, SIGHUP,
// SIGQUIT, SIGINT) across a few steps that a handler must not cut in two.
#pragma once

#include <signal.h>

namespace platform {

class end_signals_held {
public:
    end_signals_held()
    {
        sigset_t set;
        sigemptyset(&set);
        for (int sig : {SIGTERM, SIGHUP, SIGQUIT, SIGINT})
            sigaddset(&set, sig);
        pthread_sigmask(SIG_BLOCK, &set, &old_);
    }
    ~end_signals_held() { release(); }
    end_signals_held(const end_signals_held&) = delete;
    end_signals_held& operator=(const end_signals_held&) = delete;

    // Lets the held signals through now (a pending one is handled at once).
    void release()
    {
        if (held_)
            pthread_sigmask(SIG_SETMASK, &old_, nullptr);
        held_ = false;
    }

private:
    sigset_t old_;
    bool held_ = true;
};

}  // namespace platform
