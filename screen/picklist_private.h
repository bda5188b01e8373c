// Running a pick list, for the form runner, and dropping the lists, for the kit's reset.
#pragma once

#include "screen/picklist.h"

namespace screen {

// What picklist_run returns besides 1..n, the item chosen with Return.
enum picklist_result : int {
    picklist_left_esc = 0,
    picklist_left_up = -1,
    picklist_left_down = -2,
    picklist_left_typing = -3,  // another character key, pushed back into the type-ahead queue
};

// Offers the list with the item whose value is current, trailing blanks of either not
// counted, preselected; else the first whose value begins with current, else the first
// item: 1..n the
// item chosen with Return (chosen gets its node), or a picklist_result. With list_only a
// character key leaves nothing: it and every key waiting are thrown away with a beep,
// and the list stays as it is.
int picklist_run(picklist_node* list, picklist_node** chosen, const char* current,
                 bool list_only = false);

// Drops every node built so far.
void picklist_kit_reset();

}  // namespace screen
