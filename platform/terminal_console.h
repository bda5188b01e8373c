// The terminal backend: screen memory shown through ncursesw, terminal bytes turned into
// DOS key codes by the key decoder.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Takes the terminal (stdin and stdout must be one) and makes this backend current.
// Returns 0, or -1 when there is no terminal, its type is unknown or it cannot address
// the cursor (nothing changed then; terminal_refusal says which).
// Installs the SIGWINCH, SIGTERM, SIGHUP, SIGQUIT, SIGINT and SIGTSTP handlers first
// (a stop gives the terminal back until the program is continued), sends stdout and
// stderr to capture files until the terminal is given back, and registers terminal_stop
// with atexit. A program started by a suspended one takes the screen over as it is, in
// the alternate screen, with the keys the other had read and not used first in its queue
// and the shell's tty modes to give back at the end (handover.h); after a suspend
// without a program start it takes it back.
int terminal_start();

// Gives the terminal back fully: undoes the key modes, leaves the alternate screen, puts
// stdout and stderr back and replays what the program wrote to them meanwhile (also what
// it wrote before a suspend). The backend stays current, released: a key read then puts
// the tty in raw mode for that one key and restores it (no screen is taken, text written
// before stays visible), flush shows nothing, the bell is BEL.
void terminal_stop();

// The request shown while the terminal is smaller than 80x25 (it says that Esc is
// passed on meanwhile).
std::string terminal_enlarge_message(int cols, int rows);

// Text cut into lines of at most width characters, at blanks where it can be.
std::vector<std::string> terminal_text_wrap(const std::string& text, int width);

// Why the last terminal_start failed ("TERM=dumb cannot address the cursor; ..."),
// empty after a successful one.
const std::string& terminal_refusal();

}  // namespace platform
