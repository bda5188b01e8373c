// Forms beside the default one: the form runner and the kit's tests make them.
#pragma once

#include "screen/form.h"

namespace screen {

// A new empty form; name may be null. Null when it cannot be allocated (error 1).
form_record* form_new(const char* name);

// Runs a form: Esc, Ctrl-Return, Return after the last field, PgDn or PgUp; -1 for an
// invalid form (error 2), one without fields (error 8) or a damaged field (error 7).
int form_run_ex(form_record* form);

}  // namespace screen
