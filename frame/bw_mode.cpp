#include "frame/bw_mode.h"

#include <cstddef>

#include "config/params.h"
#include "frame/text.h"
#include "screen/video.h"

namespace frame {

// Each program has its own rule, as each was written on its own.
bool bw_mode_wanted(program_id program, const char* bw80_value)
{
    switch (program) {
    case program_id::kxcfg1:
        return bw80_value && text_begins_folded(bw80_value, "YES");
    case program_id::kxcfg1_ovl:
    case program_id::kxcfg4:
        return bw80_value && text_begins_folded(bw80_value, "YE");
    case program_id::kxcfg2:
        return startup.bw_mode;
    }
    return false;
}

// Every attribute a program composes from the colour variables becomes grey or bright.
void bw_mode_on()
{
    screen::screen_use_mono_palettes();
    screen::colours.blue = screen::colours.black;
    screen::colours.green = screen::colours.white;
    screen::colours.cyan = screen::colours.white;
    screen::colours.red = screen::colours.white;
    screen::colours.magenta = screen::colours.white;
    screen::colours.brown = screen::colours.white;
    startup.bw_mode = true;
}

// Start-up step 8.
void bw_mode_apply(program_id program)
{
    if (bw_mode_wanted(program, config::model.bw80)) {
        bw_mode_on();
        return;
    }
    if (program == program_id::kxcfg1)
        startup.bw_switch[0] = '\0';
}

}  // namespace frame
