// The users of the security server as the editing machinery sees them: kind 3 and the
// two lists of "[ User Registration Setup ]" and "[ USE File Setup ]".
#pragma once

#include "resources/editor.h"

namespace resources {

// Kind 3 on KXUSERS.SYS.
void user_kind_install();

// "[ Netserver Security Server USER List ]".
void user_list_show();

// "[ Netserver Security Server USER Files List ]" of the ".usr" files in dir.
void user_files_show(const char* dir);

}  // namespace resources
