// KXCFG3.EXE, the chaining program: KXCFG3 PROGRAM ARGV0 [ARGUMENTS...] starts PROGRAM,
// found through the DOS current directory and then the DOS PATH, with ARGV0 as its
// argv[0] and the arguments after it. It does not return; when the start fails it says
// so on standard error and ends with exit code 1.
#include <unistd.h>

#include <cstdio>

#include "frame/program_search.h"
#include "platform/dos_drive.h"
#include "platform/dos_error.h"
#include "platform/host.h"
#include "platform/program_start.h"
#include "platform/terminal_console.h"

namespace {

// What a failed start tells the user.
const char* error_text(platform::dos_error err)
{
    switch (err) {
    case platform::dos_file_not_found:
    case platform::dos_path_not_found:
        return "not found in the current directory or along KX_PATH";
    case platform::dos_access_denied:
        return "access denied";
    default:
        return "it cannot be run";
    }
}

// The caller handed the terminal over for the next program, which will not come: it is
// given back fully, so that the message and the shell are on the normal screen again.
void terminal_give_back()
{
    if (::isatty(0) && ::isatty(1) && platform::terminal_start() == 0)
        platform::terminal_stop();
}

}  // namespace

// KXCFG3 PROGRAM ARGV0 [ARGUMENTS...]; returns only when the start failed.
int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "KXCFG3: usage: KXCFG3 PROGRAM ARGV0 [ARGUMENTS...]\n");
        return 1;
    }
    if (platform::host_start() != 0) {
        std::fprintf(stderr, "KXCFG3: KX_DRIVES: %s\n", platform::drives_error().c_str());
        return 1;
    }
    const char* path = frame::program_search_path();
    platform::dos_error err =
        frame::program_search_start(argv[1], argv + 2, path, platform::dos_program_start);
    terminal_give_back();
    std::fprintf(stderr, "KXCFG3: cannot start %s: %s (KX_PATH=%s)\n", argv[1], error_text(err), path ? path : "");
    return 1;
}
