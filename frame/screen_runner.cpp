#include "frame/screen_runner.h"

#include "screen/form.h"
#include "screen/keyboard.h"
#include "screen/window.h"

namespace frame {

namespace {

// The one reading of the key that ended a screen's form. A screen's own key line is
// left open in *line for the save.
int form_end(const editor_screen& s, int key, int* line)
{
    const screen_ending& e = *s.ending;
    if (const choice_key* k = choice_find(e.at_once, key))
        return k->result;
    if (key != screen::key_return)
        return e.otherwise;
    if (s.after_return)
        if (int ended = s.after_return(); ended != screen_edit)
            return ended;
    if (!e.choice_text)
        return e.otherwise;
    if (!e.line_open)
        return choice_line_run(e.choice_text, e.choice_keys);
    *line = e.line_open(e.choice_text);
    return choice_key_read(e.choice_keys);
}

int round_run(const editor_screen& s, int window, int* line)
{
    if (s.fields)
        if (int ended = s.fields(window); ended != screen_edit)
            return ended;
    rows_add(window, s.rows);
    return form_end(s, screen::form_run(), line);
}

}  // namespace

int screen_run(const editor_screen& s, int window)
{
    if (s.draw)
        s.draw();
    rows_draw(s.rows);
    for (;;) {
        int line = 0;
        int state = round_run(s, window, &line);
        if (s.after_edit)
            s.after_edit(state);
        bool ends = state != screen_edit && (!s.save || s.save(state));
        if (line > 0) {
            screen::window_close(line);
            // The edits go on in the screen's window, not in whatever lies under the line.
            if (!ends)
                screen::window_select(window);
        }
        if (ends)
            return state;
    }
}

}  // namespace frame
