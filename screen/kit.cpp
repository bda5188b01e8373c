// The kit as a whole: its state and the one reset of every part.
#include "screen/kit_state.h"

#include "screen/form.h"
#include "screen/keyboard_private.h"
#include "screen/menu.h"
#include "screen/menu_private.h"

namespace screen {

kit_state kit;

void screen_kit_reset()
{
    kit = kit_state{};
    colours = colour_variables{};
    key_help_context = nullptr;
    key_help_hook = nullptr;
    key_idle_hook = nullptr;
    menu_kit_reset();
    form_kit_reset();
}

}  // namespace screen
