#include "resources/form_values.h"

#include <string>

#include "screen/output.h"
#include "screen/video.h"
#include "screen/window.h"

namespace resources {

void value_show(int row, int col, const char* text)
{
    int w = screen::current_window;
    int saved = screen::attr_set_default(3, screen::windows[w].inactive_attr);
    screen::print_at(row, col, text);
    screen::attr_set_default(3, saved);
}

void value_show_masked(int row, int col, const char* text)
{
    std::string masked = text;
    for (char& ch : masked)
        if (ch != ' ')
            ch = '*';
    value_show(row, col, masked.c_str());
}

}  // namespace resources
