#include "frame/work_window.h"

#include "screen/output.h"
#include "screen/video.h"
#include "screen/window.h"

namespace frame {

int work_window = 0;

// The screen every editor form is drawn on.
int work_window_open(int bottom)
{
    constexpr int flags = screen::wf_shown | screen::wf_cursor | screen::wf_controls;
    int w = screen::window_open_ex(0, 0, bottom, 79, "", flags, 0, 0, 1, ' ');
    if (w == -1)
        screen::fatal_error("VC: OUT of MEMORY");
    work_window = w;
    screen::screen_clear();
    entry_colours_set();
    return w;
}

// Yellow on blue text with red and blue fields in colour; plain, reverse and bright in
// monochrome. Black-and-white mode has rewritten the variables already.
void entry_colours_set()
{
    const screen::colour_variables& c = screen::colours;
    if (screen::screen_detect_adapter() != 0) {
        screen::attr_set_default(3, c.blue * 16 + c.brown + c.bright);
        screen::attr_set_default(1, c.red * 16 + c.white + c.bright);
        screen::attr_set_default(2, c.blue * 16 + c.magenta + c.bright);
    } else {
        screen::attr_set_default(3, c.white);
        screen::attr_set_default(1, c.white * 16 + c.black);
        screen::attr_set_default(2, c.white + c.bright);
    }
}

// Labels and titles that never change.
void text_table_draw(const text_entry* table)
{
    for (const text_entry* e = table; e && e->row != text_table_end; ++e)
        screen::print_at_attr(e->row, e->col, e->text, -1);
}

}  // namespace frame
