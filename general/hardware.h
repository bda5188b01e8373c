// The hardware screen: the network cards of a NetServer (NIC 1 only on a bridge
// server) and the interrupts of the printer ports.
#pragma once

#include "frame/work_window.h"

namespace general {

// 1 back to the menu, 0 the next screen (F10).
int hardware_screen();

// The MIRAL edition's card labels, at column 5.
extern const frame::text_entry miral_labels[];

// The labels of a card's rows 4 to 11 (the MIRAL edition's in that edition), at column 5.
void card_labels_draw();

}  // namespace general
