// KXCFG4: the options and hot keys of the network's three pop-up programs, edited on
// one form and saved into KXCONFIG.SYS.
#pragma once

namespace tsr {

// The whole program after its start-up: the help window, the lists, the TSR screen,
// and the return to KXCFG1.
[[noreturn]] void tsr_main(int argc, const char* const* argv);

// The TSR screen until a decision: 1 when the file was written, 0 when left without.
int tsr_screen();

// The pick lists of the NOTE and ALT KEY fields, built once.
void tsr_lists_build();

}  // namespace tsr
