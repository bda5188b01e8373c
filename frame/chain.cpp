#include "frame/chain.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "frame/directory.h"
#include "frame/program_search.h"
#include "frame/startup.h"
#include "platform/console.h"
#include "platform/program_start.h"
#include "platform/terminal_console.h"
#include "screen/window.h"

namespace frame {

const char* const chain_failure_lines[6] = {
    "\n Your Path must contain the subdirectory on a NetServer which contains",
    "the KXCFG1.EXE, KXCFG2.EXE, KXCFG3.EXE, KXCFG4.EXE and KXCFG1.OVL files.",
    "You may instead copy these files to your WorkStation network ",
    "subdirectory if there is enough space.",
    "\n",
    "Press any key to continue.",
};

namespace {

// Every window the program still has, shown or hidden, so none survives the hand-over.
void windows_close_every()
{
    for (int w = 1; w < screen::window_table_size; ++w)
        if (screen::window_is_open(w))
            screen::window_close(w);
    screen::window_close_all(1);
}

// The failure text where the user sees it, and the wait for a key.
[[noreturn]] void chain_fail()
{
    // The text belongs on the shell screen: the terminal is given back before it is
    // written, and stays so during the wait.
    platform::terminal_stop();
    for (const char* line : chain_failure_lines)
        std::puts(line);
    std::fflush(stdout);
    // A released terminal's key test does not look at the terminal, so the wait is a read
    // of that one key; a key that is waiting already is left where it is.
    if (!platform::dos_key_waiting())
        platform::dos_key_read();
    std::exit(1);
}

// A start that only looks: found is the success of a start that would have run.
platform::dos_error program_locate(const char* dos_name, const char* const*)
{
    std::string host;
    return platform::dos_program_resolve(dos_name, host);
}

}  // namespace

bool chain_target_found(const char* target)
{
    const char* argv[] = {target, nullptr};
    return program_search_start(target, argv, program_search_path(), program_locate) == platform::dos_ok;
}

// Steps 1 to 5 of a program start.
void chain_start_list(const char* const* list)
{
    windows_close_every();
    if (startup.start_dir[0])
        dir_enter(startup.start_dir);
    std::vector<const char*> argv{chain_argv0};
    for (const char* const* a = list; a && *a; ++a)
        argv.push_back(*a);
    argv.push_back(nullptr);
    program_search_start(chain_program, argv.data(), program_search_path(), platform::dos_program_start);
    chain_fail();
}

}  // namespace frame
