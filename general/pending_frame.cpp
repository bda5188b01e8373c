/*
 * Runs a one-line prompt until a listed key is pressed, defines the horizontal menu style, and
 * turns tables of field positions and parameter ids into form fields.
 */
#include "general/pending_frame.h"

#include "frame/editor_fields.h"

#include "config/checks.h"
#include "frame/field_call.h"
#include "frame/help.h"
#include "frame/message.h"
#include "screen/keyboard.h"
#include "screen/menu.h"
#include "screen/video.h"
#include "screen/window.h"

namespace general {

int choice_line_run(const char* text, const choice_key* keys)
{
    int w = frame::choice_line_open(text);
    for (;;) {
        int key = screen::key_get();
        // The list ends at key 0, so 0 cannot be a choice. A key that is not listed beeps and the
        // prompt stays open.
        for (const choice_key* k = keys; k->key != 0; ++k) {
            if (k->key == key) {
                screen::window_close(w);
                return k->result;
            }
        }
        screen::beep();
    }
}

void menu_styles_define()
{
    // The background colour goes in the upper four bits, hence the factor 16.
    const screen::colour_variables& c = screen::colours;
    screen::menu_style_define("STDHORIZ", 0x121, 80, c.cyan + c.bright + c.blue * 16, c.white * 16 + c.black,
                              c.cyan + c.blue * 16, c.white + c.blue * 16);
}

namespace {

int row_validate(char* text, screen::form_record* form)
{
    return frame::config_validate(text, form);
}

}  // namespace

void editor_fields_add(int window, const editor_field* fields, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const editor_field& f = fields[i];
        // An id without a table row or a value buffer is skipped silently, and the rest are still
        // added.
        config::config_param* row = config::config_row(f.id);
        if (!row || !row->value)
            continue;
        frame::field_call(window, f.row, f.col, row->value, f.picture, row_validate, f.list,
                          frame::config_help_for_field, frame::help_hide_hook);
    }
}

}  // namespace general
