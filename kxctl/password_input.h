// Passwords for kxctl's commands, never from the command line, where every user of the
// machine sees them (ps): one line of standard input, or typed twice with echo off.
#pragma once

#include <string>

#include "kxctl/command_line.h"

namespace kxctl {

// The options that give a password.
inline constexpr option_row password_stdin_option = {"--password-stdin", nullptr,
                                                     "read the password from the first line of standard input"};
inline constexpr option_row password_ask_option = {"--password", nullptr,
                                                   "ask for the password twice, with echo off (a terminal)"};

// The password of a command, in code page 437, into password; given tells whether there
// is one. --password-stdin reads the first line of standard input; --password asks for it
// on the terminal of standard input, twice; without either, a needed password is asked
// for when standard input is a terminal. what names it in the prompt ("the password of
// JOHN"). 0, or the exit code after saying why there is none: 1 standard input could not
// be read, 2 refused (the two typed differ, it is not code page 437, a needed one is not
// given).
int password_read(const command_args& args, bool needed, const std::string& what, std::string& password,
                  bool& given);

// Whether the command line gives a password in any way.
bool password_asked(const command_args& args);

}  // namespace kxctl
