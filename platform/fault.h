// A seam for fault tests: every host file operation of the platform layer counts as one
// step, and a test can make step N fail with an errno, end the process there, or send
// the process a signal there.
#pragma once

namespace platform {

void fault_reset();
// Steps n to n + count - 1 (1-based, counted from the last reset) fail with err instead
// of running.
void fault_fail_at(long n, int err, long count = 1);
// Step n ends the process with _exit(code) before it runs.
void fault_exit_at(long n, int code);
// Step n raises sig before it runs (then runs, unless the signal ended the process).
void fault_signal_at(long n, int sig);
// Steps taken since the last reset.
long fault_steps();

// Arms the seam from KX_FAULT in the environment, so that tests can reach a built
// program: "fail:N:ERRNO", "exit:N:CODE" or "signal:N:SIG", steps counted from the
// program's start; with ":save" after them, counted from the start of its first save
// (a program that saves nothing is then never hit). Anything else leaves the seam
// disarmed.
void fault_arm_from_env();

// Called by the save layer as a save begins.
void fault_save_begins();

// Called by the platform before each file operation; a nonzero result is the errno
// the operation must fail with.
int fault_step();

}  // namespace platform
