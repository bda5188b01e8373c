// The fixed choices of the pick-list parameters: what a list shows and what it stores.
#pragma once

#include <cstdint>

namespace config {

struct choice {
    const char* display;
    const char* stored;
};

// The 28 network board types, stored as 9-character texts.
inline constexpr int board_type_choice_count = 28;
extern const choice board_type_choices[board_type_choice_count];

// The 60 keys that can be pressed with ALT to pop up a TSR program, stored as their
// two-character scan code ("1 " for ESC).
inline constexpr int alt_key_choice_count = 60;
extern const choice alt_key_choices[alt_key_choice_count];

// The three ways DADU tells of a message, stored as the texts NOTE holds.
inline constexpr int note_choice_count = 3;
extern const choice note_choices[note_choice_count];

}  // namespace config
