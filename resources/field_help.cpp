// The field help table of KXCFG2: every record editor's help entries.
#include "resources/editor.h"
#include "resources/shares.h"
#include "resources/use_editor.h"
#include "resources/user_editor.h"

namespace resources {

const field_help* const field_help_tables[] = {
    share_help_table,
    use_help_table,
    user_help_table,
    nullptr,
};

}  // namespace resources
