// Starting the next program of the chain through KXCFG3.EXE.
#pragma once

namespace frame {

// The file and argv[0] of the chaining program.
inline constexpr const char chain_program[] = "KXCFG3.EXE";
inline constexpr const char chain_argv0[] = "KXCFG3";

// The six lines of a failed start, each written with a newline after it.
extern const char* const chain_failure_lines[6];

// Starts the program: list is the target file, the target's argv[0] and its arguments,
// ended by a null entry. Closes every window, makes the start directory current and
// starts KXCFG3.EXE along the DOS PATH with ("KXCFG3", list...). When that fails: the
// terminal given back, the six lines, a wait for a key, exit code 1.
[[noreturn]] void chain_start_list(const char* const* list);

// Whether KXCFG3.EXE would find target where it looks: the current directory (the start
// directory, at a chain), then along the DOS PATH.
bool chain_target_found(const char* target);

// chain_start (target, argv0, arguments..., nullptr), as the programs write it.
template <class... Args>
[[noreturn]] void chain_start(const char* target, const char* argv0, Args... args)
{
    const char* list[] = {target, argv0, static_cast<const char*>(args)..., nullptr};
    chain_start_list(list);
}

}  // namespace frame
