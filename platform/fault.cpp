// The fault seam: a step counter that tests arm to fail or end the process at step N.
#include "fault.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

// Atomics, so that a step taken on another thread still counts once.
std::atomic<long> steps{0};
std::atomic<long> fail_step{0};
std::atomic<long> fail_count{0};
std::atomic<int> fail_errno{0};
std::atomic<long> exit_step{0};
std::atomic<int> exit_code{0};
std::atomic<long> signal_step{0};
std::atomic<int> signal_number{0};

// An arming from the environment that waits for the first save: (kind, step, value).
struct pending_arm {
    char kind[8];
    long n;
    int value;
};
pending_arm after_save{};
bool waiting_for_save = false;

void arm(const char* kind, long n, int value)
{
    if (std::strcmp(kind, "fail") == 0)
        fault_fail_at(n, value);
    else if (std::strcmp(kind, "exit") == 0)
        fault_exit_at(n, value);
    else if (std::strcmp(kind, "signal") == 0)
        fault_signal_at(n, value);
}

}  // namespace

// Disarms the seam and starts counting from zero.
void fault_reset()
{
    steps = 0;
    fail_step = 0;
    fail_count = 0;
    fail_errno = 0;
    exit_step = 0;
    exit_code = 0;
    signal_step = 0;
    signal_number = 0;
    waiting_for_save = false;
}

// Arms a failure of count steps from step n with err.
void fault_fail_at(long n, int err, long count)
{
    fail_errno = err;
    fail_count = count;
    fail_step = n;
}

// Arms an end of the process at step n, as a crash or a power cut would end it.
void fault_exit_at(long n, int code)
{
    exit_code = code;
    exit_step = n;
}

// Arms a signal at step n, as a kill in the middle of a save would send it.
void fault_signal_at(long n, int sig)
{
    signal_number = sig;
    signal_step = n;
}

// Steps counted since the last reset, armed or not.
long fault_steps()
{
    return steps;
}

void fault_arm_from_env()
{
    const char* env = std::getenv("KX_FAULT");
    pending_arm a{};
    char from[8] = {};
    int fields = env ? std::sscanf(env, "%7[a-z]:%ld:%d:%7[a-z]", a.kind, &a.n, &a.value, from) : 0;
    if (fields < 3 || a.n <= 0)
        return;
    if (fields == 4 && std::strcmp(from, "save") == 0) {
        after_save = a;
        waiting_for_save = true;
    } else if (fields == 3) {
        arm(a.kind, a.n, a.value);
    }
}

void fault_save_begins()
{
    if (!waiting_for_save)
        return;
    waiting_for_save = false;
    steps = 0;
    arm(after_save.kind, after_save.n, after_save.value);
}

// Counts one step; the errno to fail it with, or 0 to run it.
int fault_step()
{
    long n = ++steps;
    if (n == exit_step)
        _exit(exit_code);
    if (n == signal_step)
        ::raise(signal_number);
    long from = fail_step;
    if (from > 0 && n >= from && n < from + fail_count)
        return fail_errno;
    return 0;
}

}  // namespace platform
