// Screen 1, the NetServer's general set-up: its services, the bridge server's buffers,
// its directories and the time slices of server and local user.
#pragma once

#include "general/editor.h"

namespace general {

extern const editor_screen_def server_setup_screen;

// After every decision but a cancel: a security server keeps a user registration, a
// bridge server takes part in the bridge. Nothing is turned off here.
void server_setup_after_edit(int state);

}  // namespace general
