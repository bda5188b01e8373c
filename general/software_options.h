// Screens 3, 4 and 5 of the general editor: a NetServer's software options, the special
// options of either machine, and a WorkStation's card with its user parameters.
#pragma once

#include "general/editor.h"

namespace general {

extern const editor_screen_def software_screen;     // 3
extern const editor_screen_def special_screen;      // 4
extern const editor_screen_def workstation_screen;  // 5

// What a WorkStation's card implies: ADC, K-SLAVE and CUBIX cards append the node number
// to the machine name, and a K-SLAVE card loads the network into high memory.
void workstation_card_apply();

}  // namespace general
