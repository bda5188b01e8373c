// The MPS terminal table screen of a K-SLAVE card: a grid of the card's terminals and an
// entry line that edits one terminal at a time.
#pragma once

namespace general {

// The baud rate and terminal type pick lists, built once at start.
void terminal_lists_build();

// Shows and edits the table of the card in the working board record (its station count
// is the number of terminals), then saves the whole table to the file at a DOS path,
// also when left with Esc; a failed save is shown until a key. 0.
int terminal_table(const char* path);

// Lists and state of a program that has not started (for tests).
void terminal_table_reset();

}  // namespace general
