// The values of a record form shown outside a form run, in the inactive-field colour.
#pragma once

namespace resources {

// text at (row, col) of the current window in its inactive-field attribute.
void value_show(int row, int col, const char* text);

// The same with every character but a blank shown as '*'.
void value_show_masked(int row, int col, const char* text);

}  // namespace resources
