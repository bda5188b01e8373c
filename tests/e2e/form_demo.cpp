// kxformdemo: a menu, a form with a masked field and a pick list, and a nested menu, on
// the real terminal backend, for the end-to-end tests.
//
// The menu "Demo": Form runs the form (name, password, colour from a list) and shows the
// result on the bottom line; Nested runs a second menu; Quit leaves with exit code 0.
#include <cstdio>
#include <cstring>

#include "platform/terminal_console.h"
#include "screen/field.h"
#include "screen/form.h"
#include "screen/keyboard.h"
#include "screen/menu.h"
#include "screen/output.h"
#include "screen/picklist.h"
#include "screen/video.h"
#include "screen/window.h"

namespace {

using namespace screen;

char name[11] = "          ";
char password[9] = "        ";
char colour[8] = "       ";
picklist_node* colour_choices = nullptr;
int result_window = 0;

const char* const colour_list[] = {
    "6 40 4 Colours", "RED    ", "GREEN  ", "BLUE   ", "CYAN   ", "YELLOW ",
    "WHITE  ", "BLACK  ", "GREY   ", "BROWN  ", "PINK   ", nullptr,
};

int form_action(menu_record*)
{
    int w = window_open_ex(2, 0, 18, 79, "Form", wf_border | wf_shown, 0, 0, 1, ' ');
    print_at(1, 2, "Name     : ");
    print_at(2, 2, "Password : ");
    print_at(3, 2, "Colour   : ");
    form_record* f = form_default();
    field_add_ex(f, w, 1, 13, name, "XXXXXXXXXX", nullptr, nullptr, nullptr, -1, -1, -1,
                 field_string, nullptr, nullptr, nullptr);
    field_add_ex(f, w, 2, 13, password, "xxxxxxxx", nullptr, nullptr, nullptr, -1, -1, -1,
                 field_string | field_masked, nullptr, nullptr, nullptr);
    field_add_ex(f, w, 3, 13, colour, "XXXXXXX", nullptr, nullptr, nullptr, -1, -1, -1,
                 field_string | field_list_only, colour_choices, nullptr, nullptr);
    int key = form_run();
    window_close(w);
    std::size_t typed = std::strlen(password);
    while (typed > 0 && password[typed - 1] == ' ')
        --typed;
    char line[80];
    std::snprintf(line, sizeof line, "ended %d name=%s password length=%zu colour=%s", key,
                  name, typed, colour);
    window_print_at(result_window, 0, 0, line, -1);
    return 0;
}

int inner_action(menu_record*)
{
    window_print_at(result_window, 0, 0, "inner action ran                          ", -1);
    return 0;
}

int nested_action(menu_record*)
{
    menu_record* m = menu_new(10, 30, "Nested", "NO HELP", "DEFAULT");
    menu_item_add(m, "Inner", inner_action, nullptr, "the inner item", "NO HELP", 0);
    menu_run(m);
    return 0;
}

}  // namespace

int main()
{
    if (platform::terminal_start() != 0) {
        std::fprintf(stderr, "kxformdemo: no usable terminal\n");
        return 2;
    }
    screen_init(0);
    key_set_move_key(0);
    colour_choices = picklist_from_strings(colour_list);
    result_window = window_open_ex(24, 0, 24, 79, nullptr, wf_shown, 0, 0, 0, ' ');
    menu_record* m = menu_new(0, 0, "Demo", "NO HELP", "DEFAULT");
    menu_item_add(m, "Form", form_action, nullptr, "run the form", "NO HELP", 0);
    menu_item_add(m, "Nested", nested_action, nullptr, "run a menu inside", "NO HELP", 0);
    menu_item_add(m, "Quit", nullptr, nullptr, "leave", "NO HELP", mi_leave);
    menu_run(m);
    return 0;
}
