// The card editor's screen side: showing a card and running its fields.
#pragma once

namespace general {

// Edits the working board record: 0 go on, 1 Esc, 2 Ctrl-Return. for_workstation is 1
// on the workstation options screen (a WorkStation's single card), 0 on the hardware screen.
int nic_edit(int for_workstation);

// The labels of a card's rows 4 to 11 (the MIRAL edition's in that edition), at column 5.
void card_labels_draw();

// Shows the working record's values at column 40 + offset, with the labels and the help
// of the station rows switched to the board's kind.
void nic_show(int offset, int for_workstation);

}  // namespace general
