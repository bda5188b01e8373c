#include "general/terminal_table.h"

namespace general {

// The table's screen comes later; until then a K-SLAVE card goes straight on.
int terminal_table(const char*)
{
    return 0;
}

}  // namespace general
