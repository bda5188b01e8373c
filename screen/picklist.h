// Pick lists: a pop-up window of display texts with stored values to choose from.
#pragma once

#include <cstdint>

namespace screen {

inline constexpr uint16_t picklist_mark = 4692;

// The first node of a list is its header: the layout text "row col lines [n] Title".
struct picklist_node {
    uint16_t mark = picklist_mark;
    picklist_node* next = nullptr;
    picklist_node* previous = nullptr;
    const char* display = nullptr;  // the caller's texts, not copied
    const char* value = nullptr;
};

// A list from header, an entry that is not read, then display / value pairs up to a
// null display pointer. Null for a null table or header.
picklist_node* picklist_from_pairs(const char* const* pairs);

// A list from header, then texts that serve as display and value, up to a null.
picklist_node* picklist_from_strings(const char* const* strings);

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

// Whether list is a node the kit still holds (a reset drops them all).
bool picklist_is_live(const picklist_node* list);

// Drops every node built so far.
void picklist_kit_reset();

}  // namespace screen
