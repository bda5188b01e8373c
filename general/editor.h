// The general configuration editor's frame: its two menus, the chains of screens behind
// their items and the decision that ends each screen.
#pragma once

#include "frame/screen_runner.h"

namespace screen {
struct menu_record;
}

namespace general {

// The decision codes: (back-to-menu flag x 128) + action.
inline constexpr int decision_menu = 128;
enum decision_action : int { action_edit = 0, action_done = 1, action_cancelled = 2 };
inline constexpr int decision_back = decision_menu + action_done;         // 129
inline constexpr int decision_cancel = decision_menu + action_cancelled;  // 130

// The end states of the editor's screens are decision codes; action_edit edits again.
static_assert(action_edit == frame::screen_edit);

// How every screen of the editor ends: Ctrl-Return and Esc back to the menu at once,
// the decision line after Return, any other key edits again.
extern const frame::screen_ending editor_ending;

// A screen that editor_screen runs: what it does first (null: nothing), before the values
// are re-padded, and its steps in its work window, each ending on editor_ending.
struct editor_screen_def {
    void (*enter)();
    frame::editor_screen screen;
};

// The screen of a number, or null for one that is not built: 1 the server set-up,
// 3 software options, 4 special options, 5 workstation options.
const editor_screen_def* editor_screen_find(int number);

// A menu item's action: the chain of screens of its key. Always 0.
int editor_menu_action(screen::menu_record* menu);

// Runs a screen: 1 when the user asked for the menu, 0 for the next screen (F10).
int editor_screen(int number);

// Write File: KXCONFIG.SYS from the model, and the notice of the outcome.
void editor_write();

// The program: start-up, the menu of the machine type, back to KXCFG1.
void editor_main(int argc, const char* const* argv);

// The menu of a machine type, built on first use: the WorkStation menu for exactly "WS".
screen::menu_record* editor_menu_for(const char* machine_type);

// The pick lists of the screens, built once at start.
void lists_build();

// The program's windows, menus and lists forgotten (for tests).
void editor_reset();

}  // namespace general
