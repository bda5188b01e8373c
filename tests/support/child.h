// Runs part of a test in a forked child: for faults that end or limit a process.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace kxtest {

// The child's exit code, or -1 when it did not end normally (killed by a signal).
template <class Body>
int run_in_child(Body body)
{
    pid_t child = fork();
    if (child == 0)
        _exit(body());
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// The same under a file-size limit of bytes, with SIGXFSZ ignored as the programs do,
// so that the limit is an EFBIG error and not a kill.
template <class Body>
int run_with_file_limit(rlim_t bytes, Body body)
{
    return run_in_child([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{bytes, bytes};
        setrlimit(RLIMIT_FSIZE, &limit);
        return body();
    });
}

}  // namespace kxtest
