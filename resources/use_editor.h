// The use data set as the editing machinery sees it: kinds 2, 4 and 5 and the
// screens of "[ USE Data Set Maintenance ]".
#pragma once

#include "resources/editor.h"

namespace resources {

// Points kinds 2, 4 and 5 at the open data set and titles their windows after it; called
// whenever the data set or its title changes.
void use_kinds_install();

// "[ WorkStation USE List ]" of the open data set.
void use_list_show();

}  // namespace resources
