#include "frame/ending.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "frame/directory.h"
#include "frame/startup.h"
#include "screen/window.h"

namespace frame {

// The message reaches the shell once the terminal is given back at exit.
void fatal_exit(const char* message)
{
    dir_enter(startup.start_dir);
    screen::window_close_all(1);
    std::fputs(message ? message : "", stderr);
    // A shell prompt would follow on the same line.
    if (message && *message && message[std::strlen(message) - 1] != '\n')
        std::fputc('\n', stderr);
    std::exit(1);
}

// Quit from the main menu.
void program_exit(int code)
{
    dir_enter(startup.start_dir);
    screen::window_close_all(1);
    std::exit(code);
}

}  // namespace frame
