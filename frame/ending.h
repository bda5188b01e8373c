// The ends of a program that do not start another one.
#pragma once

namespace frame {

// KXCFG1's fatal end: the start directory current, every window closed, the message on
// standard error, exit code 1.
[[noreturn]] void fatal_exit(const char* message);

// KXCFG1's end: the start directory current, every window closed, the given exit code.
[[noreturn]] void program_exit(int code);

}  // namespace frame
