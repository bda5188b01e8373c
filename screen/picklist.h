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

// Whether list is a node the kit still holds (a reset drops them all).
bool picklist_is_live(const picklist_node* list);

}  // namespace screen
