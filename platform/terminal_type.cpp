// terminfo's own header defines a macro per capability name, so it stays in this file.
#include "platform/terminal_type.h"

#define NCURSES_NOMACROS
#include <curses.h>
#include <term.h>

namespace platform {

std::string terminal_type_refusal(const char* term, int setup_result, bool addressable)
{
    const std::string need = "the programs need a terminal with cursor addressing of at least 80x25";
    if (!term || !*term)
        return "TERM is not set; " + need;
    std::string named = std::string("TERM=") + term;
    if (setup_result != 1)
        return named + " is a terminal type this system does not know (no terminfo entry); " + need;
    if (!addressable)
        return named + " cannot address the cursor; " + need;
    return "";
}

std::string terminal_type_check(const char* term)
{
    int setup_result = 0;
    bool addressable = false;
    // The descriptor is only asked for its size: nothing is sent to the terminal.
    if (term && *term && ::setupterm(term, 1, &setup_result) == OK) {
        const char* cup = ::tigetstr("cup");
        bool has_cup = cup && cup != reinterpret_cast<const char*>(-1) && *cup;
        addressable = has_cup && ::tigetflag("hc") <= 0 && ::tigetflag("gn") <= 0;
        ::del_curterm(cur_term);
    }
    return terminal_type_refusal(term, setup_result, addressable);
}

}  // namespace platform
