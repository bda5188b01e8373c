// A seam for fault tests: every host file operation of the platform layer counts as one
// step, and a test can make step N fail with an errno or end the process there.
#pragma once

namespace platform {

void fault_reset();
// Step n (1-based, counted from the last reset) fails with err instead of running.
void fault_fail_at(long n, int err);
// Step n ends the process with _exit(code) before it runs.
void fault_exit_at(long n, int code);
// Steps taken since the last reset.
long fault_steps();

// Called by the platform before each file operation; a nonzero result is the errno
// the operation must fail with.
int fault_step();

}  // namespace platform
