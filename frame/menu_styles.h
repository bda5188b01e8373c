// The two menu styles the programs share.
#pragma once

namespace frame {

// Defines "STDHORIZ" (the bar under row 0, 80 wide) and "STDVERTICAL" (a box as wide as
// its items) in light cyan on blue with a black-on-grey highlight, composed from the
// colour variables now: after black-and-white mode is on they come out grey on black.
void menu_styles_define();

}  // namespace frame
