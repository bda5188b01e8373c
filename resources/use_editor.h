// The use data set as the editing machinery sees it: kinds 2, 4 and 5, their help, and
// the screens of "[ USE Data Set Maintenance ]".
#pragma once

#include "resources/editor.h"

namespace resources {

// The help entries of the use data set's buffers.
extern const field_help use_help_table[];

// Points kinds 2, 4 and 5 at the open data set and titles their windows after it; called
// whenever the data set or its title changes.
void use_kinds_install();

// "[ WorkStation USE List ]" of the open data set.
void use_list_show();

}  // namespace resources
