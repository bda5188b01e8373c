// Black-and-white mode: grey and bright on black, for screens that show no colours well.
#pragma once

#include "frame/startup.h"

namespace frame {

// Whether a program's rule switches the mode on: KXCFG1 when the BW80 value begins with
// "YES", KXCFG1.OVL and KXCFG4 with "YE" (letters without regard to case); KXCFG2 when
// its option "-BW80" was given (startup.bw_mode), whatever the value.
bool bw_mode_wanted(program_id program, const char* bw80_value);

// Switches the mode on: the monochrome palettes, then blue becomes black and green, cyan,
// red, magenta and brown white in the colour variables.
void bw_mode_on();

// The rule of the program applied to the BW80 parameter; KXCFG1 empties its
// black-and-white switch when the mode stays off.
void bw_mode_apply(program_id program);

}  // namespace frame
