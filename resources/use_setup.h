// The use data set and user registration editors hooked into the modes of KXCFG2.
#pragma once

namespace resources {

// Fills the mode actions of the use data sets and users and their record kinds; once
// at start-up, before the modes run.
void use_editors_setup();

// The help lines of "Select" and "Edit" in "[ USE File Setup ]", after the selection.
extern char use_select_help_line[80];
extern char use_edit_help_line[80];
void use_help_lines_update();

}  // namespace resources
