/*
 * Computes four colour attributes from the current colour variables and registers both shared menu
 * styles with them, so the bar and the box look alike.
 */
#include "frame/menu_styles.h"

#include "screen/menu.h"
#include "screen/video.h"

namespace frame {

void menu_styles_define()
{
    const screen::colour_variables& c = screen::colours;
    // Times 16 moves a colour into the background half of the attribute.
    int normal = c.cyan + c.bright + c.blue * 16;
    int selected = c.white * 16 + c.black;
    int disabled = c.cyan + c.blue * 16;
    int frame_attr = c.white + c.blue * 16;
    constexpr int shared = screen::mf_title | screen::mf_redraw_all;
    screen::menu_style_define("STDHORIZ", shared | screen::mf_horizontal, 80, normal, selected,
                              disabled, frame_attr);
    screen::menu_style_define("STDVERTICAL", shared | screen::mf_vertical, -1, normal, selected,
                              disabled, frame_attr);
}

}  // namespace frame
