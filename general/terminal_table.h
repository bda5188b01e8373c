// The MPS terminal table of a K-SLAVE card.
#pragma once

namespace general {

// Edits the terminals of the card in the working board record, kept in the file at a
// DOS path. Always 0.
int terminal_table(const char* path);

}  // namespace general
