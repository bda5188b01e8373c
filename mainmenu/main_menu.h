// KXCFG1's main menu "[ Network Configuration ]": the items this machine may use, and
// the start of the editor an item stands for.
#pragma once

#include "screen/menu.h"

namespace mainmenu {

// The whole program: start-up, the password unless argument 3 is "YES", the menu, and
// the end when the menu is left.
[[noreturn]] void kxcfg1_main(int argc, const char* const* argv);

// Builds the menu and its seven items (once).
screen::menu_record* main_menu_build();

// Reads KXCONFIG.SYS again and enables the items by the configuration type and SECURE.
void main_menu_update();

// The action of every item. 0.
int main_menu_dispatch(screen::menu_record* menu);

// Starts an editor through KXCFG3.EXE with the network directory, the configuration
// path and two arguments of its own; does not come back unless the editor cannot be
// found, which a message box says (the menu then stays).
void editor_start(const char* target, const char* argv0, const char* third, const char* fourth);

// The menu and its windows as the program keeps them.
struct main_menu_state {
    screen::menu_record* menu = nullptr;
    screen::menu_item_record* shares = nullptr;     // item 2
    screen::menu_item_record* uses = nullptr;       // item 3
    screen::menu_item_record* users = nullptr;      // item 4
    int message_window = 0;
};
extern main_menu_state main_menu;

// Nothing built (for tests).
void main_menu_reset();

}  // namespace mainmenu
