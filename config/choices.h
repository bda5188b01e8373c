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

// The three ways DADU tells of a message, stored as the texts NOTE holds; the file
// writes them as 0, 1 and 2.
inline constexpr const char note_beep_only[] = "BEEP ONLY          ";
inline constexpr const char note_one_line[] = "SHOW ONE LINE      ";
inline constexpr const char note_entire_message[] = "SHOW ENTIRE MESSAGE";
inline constexpr int note_choice_count = 3;
extern const choice note_choices[note_choice_count];

// The two network cards, stored as the card number.
inline constexpr int nic_choice_count = 2;
extern const choice nic_choices[nic_choice_count];

// A pick list as the editors offer it: the layout header ("row col lines title") and
// its choices. A row of the parameter table names the list its field offers.
struct choice_list {
    const char* header;
    const choice* items;
    int count;
};

extern const choice_list board_type_list;  // "2 64 12 Options"
extern const choice_list alt_key_list;     // "2 56 13 ALT KEY"
extern const choice_list note_list;        // "7 56 3 Options"
extern const choice_list nic_list;         // "4 56 3 Options"

// The file's code of a NOTE text ("0", "1", "2"), or nullptr for a text that is none of
// the choices; and the text of a code, the first choice for any other code.
const char* note_code(const char* stored);
const char* note_text(const char* code);

}  // namespace config
