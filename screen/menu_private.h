// The menu module's resets, for the kit's own reset.
#pragma once

namespace screen {

// For the other parts of the menu module: the style list back to the built-in style only.
void menu_style_kit_reset();

// Forgets every style, menu and item (for tests); called by screen_kit_reset.
void menu_kit_reset();

}  // namespace screen
