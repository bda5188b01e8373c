// The configuration password: asked before the main menu, changed from it. Only its
// scrambled form is kept; what is typed is shown as '*' and cleared after use.
#pragma once

namespace mainmenu {

// Up to three tries against the password of KXUSES.SYS: 0 when one was right, 1 after
// three wrong ones or Esc.
int password_check();

// A one-line masked entry at (row, column) of the current window, up to width printable
// characters into buffer (width + 1 bytes), upper-cased. 0 after Return, 1 after Esc.
int password_entry(int row, int column, char* buffer, int width);

// The change screen: a new password of 4 to 15 characters, typed twice, written into
// record 0 of every open record file; two that differ are said and change nothing, and a
// file that does not take it is named in a message box.
void password_change();

// The field check of the new password: fewer than 4 characters before the trailing
// blanks are refused (non-zero).
int password_length_valid(char* text);

}  // namespace mainmenu
