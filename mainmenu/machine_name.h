// Main menu item 1: the machine's network name and configuration type, asked before the
// general configuration editor starts with them on its command line.
#pragma once

namespace mainmenu {

// The menu action: the form, and KXCFG1.OVL when it is accepted. 0.
int machine_name_assign();

// The form until a decision: 0 accepted, 1 cancelled. The values stay in the model's
// machine name and type, blank-padded.
int machine_name_form();

// The type field's check: 0 for exactly "NS" or "WS", else 1.
int machine_type_valid(char* value);

// The name field's check: 1 for a name that is empty or all blanks, or that holds a blank
// or a ';' before its trailing blanks (the command line and the file would split it).
int machine_name_valid(char* value);

// The two help texts of the form.
extern const char machine_name_help[];
extern const char machine_type_help[];

}  // namespace mainmenu
