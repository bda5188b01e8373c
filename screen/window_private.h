// The window table's parts that output, the effects, the menus and the key reader share.
#pragma once

#include <cstdint>

#include "screen/window.h"

namespace screen {

// The eleven border characters of a style: vertical, horizontal, the four corners, left
// tee, right tee, bottom tee, top tee, cross.
extern const uint8_t border_chars[3][11];

// Moves or resizes shown window w. 0, -1 when w is not shown, -2 for a bad rectangle.
int window_move(int w, int top, int left, int bottom, int right);
// Lets the user move or resize w with the arrows (End switches, Return ends). 0, -1 when
// w is not shown, -2 when w is fixed.
int window_drag(int w);
// 1 with a border, else 0.
int window_border_width(const window_record& w);
// The columns inside w's border.
int window_inner_cols(int w);
// Paints every shown window of the stacking list into the composite, bottom to top.
void window_recompose();
// Writes w's rectangle from the composite to the screen, row by row, no effect.
void window_put_rect(int w);
// The cells of the composite from (row, col) on, count of them, to the screen.
void window_put_cells(int row, int col, int count);
// Whether (row, col) of w is not covered by a shown window above it.
bool window_cell_visible(int w, int row, int col);

}  // namespace screen
