// The work window of the editors, the entry colours and static label tables.
#pragma once

#include <cstdint>

namespace frame {

// The work window that work_window_open opened last, 0 before.
extern int work_window;

// Opens the full-width work window of rows 0..bottom (no title or border, shown, with the
// cursor and control codes, palette 1,
// blank fill) and makes it the work window, clears it and sets the entry colours. A window
// that cannot be opened ends the program with "VC: OUT of MEMORY" (fatal_error).
int work_window_open(int bottom);

// The kit-wide default attributes of text (kind 3), active field (1) and inactive field
// (2), from the colour variables; a monochrome adapter gets its own three.
void entry_colours_set();

// One text of a static table; the table ends with an entry of row text_table_end.
struct text_entry {
    uint8_t row;
    uint8_t col;
    const char* text;
};
inline constexpr uint8_t text_table_end = 99;

// Writes every text of the table at its row and column in the default attribute.
void text_table_draw(const text_entry* table);

}  // namespace frame
