// Main menu item 1: the machine's network name and configuration type, asked before the
// general configuration editor starts with them on its command line.
#pragma once

namespace mainmenu {

// The menu action: the form, and KXCFG1.OVL when it is accepted. 0.
int machine_name_assign();

// The form until a decision: 0 accepted, 1 cancelled. The values stay in the model's
// machine name and type, blank-padded.
int machine_name_form();

// The type field's check, the CONFIG row's: 0 for exactly "NS" or "WS", else 1.
int machine_type_valid(char* value);

// The name field's check, the NAME row's (config::check_machine_name): 1 for a name that
// is all blanks, holds a blank, ';' or a control character before its trailing blanks, or
// begins with '?'.
int machine_name_valid(char* value);

// The two help texts of the form.
extern const char machine_name_help[];
extern const char machine_type_help[];

}  // namespace mainmenu
