// The fault seam: a step counter that tests arm to fail or end the process at step N.
#include "fault.h"

#include <unistd.h>

#include <atomic>

namespace platform {

namespace {

// Atomics, so that a step taken on another thread still counts once.
std::atomic<long> steps{0};
std::atomic<long> fail_step{0};
std::atomic<int> fail_errno{0};
std::atomic<long> exit_step{0};
std::atomic<int> exit_code{0};

}  // namespace

// Disarms the seam and starts counting from zero.
void fault_reset()
{
    steps = 0;
    fail_step = 0;
    fail_errno = 0;
    exit_step = 0;
    exit_code = 0;
}

// Arms a failure of step n with err.
void fault_fail_at(long n, int err)
{
    fail_errno = err;
    fail_step = n;
}

// Arms an end of the process at step n, as a crash or a power cut would end it.
void fault_exit_at(long n, int code)
{
    exit_code = code;
    exit_step = n;
}

// Steps counted since the last reset, armed or not.
long fault_steps()
{
    return steps;
}

// Counts one step; the errno to fail it with, or 0 to run it.
int fault_step()
{
    long n = ++steps;
    if (n == exit_step)
        _exit(exit_code);
    if (n == fail_step)
        return fail_errno;
    return 0;
}

}  // namespace platform
