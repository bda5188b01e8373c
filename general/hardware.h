// The hardware screen: the network cards of a NetServer (NIC 1 only on a bridge
// server) and the interrupts of the printer ports.
#pragma once

namespace general {

// 1 back to the menu, 0 the next screen (F10).
int hardware_screen();

}  // namespace general
