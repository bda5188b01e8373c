// The editing screen of one record and the loops around it.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "frame/choice.h"
#include "frame/message.h"
#include "frame/screen_runner.h"
#include "platform/dos_file.h"
#include "platform/dos_keys.h"
#include "platform/save_lock.h"
#include "resources/editor.h"
#include "screen/keyboard.h"
#include "screen/output.h"
#include "screen/video.h"
#include "screen/window.h"

namespace resources {

namespace dk = platform::dos_keys;

kind_routines kinds[kind_count + 1];
editor_state editor;

namespace {

constexpr const char out_of_memory[] = "vc: Out Of Memory.";
constexpr int line_flags =
    screen::wf_border | screen::wf_border_single | screen::wf_shown | screen::wf_controls;
constexpr int form_flags = line_flags | screen::wf_cursor;

// The key lines, each one string; 0x10 is the right-pointing triangle.
constexpr const char entry_key_line[] =
    "F8 \x10 Cancel        F9 \x10 Edit           F10 \x10 Update";
constexpr const char browse_key_line[] =
    "F5\x10 Prev   F6\x10 Next  F7\x10 Delete   F9\x10 Edit    F10\x10 Update";
static_assert(sizeof entry_key_line - 1 == 51 && sizeof browse_key_line - 1 == 57);

// The states an entry ends in; editing again is the runner's own.
enum entry_choice { entry_edit = frame::screen_edit, entry_cancel, entry_update, entry_done };
constexpr frame::choice_key entry_keys[] = {
    {dk::key_esc, entry_cancel}, {dk::key_f8, entry_cancel}, {dk::key_f9, entry_edit},
    {dk::key_f10, entry_update}, {0, 0},
};
constexpr frame::choice_key escape_keys[] = {{dk::key_esc, entry_cancel}, {0, 0}};

enum browse_choice { browse_leave, browse_prev, browse_next, browse_delete, browse_edit, browse_update };
constexpr frame::choice_key browse_keys[] = {
    {dk::key_esc, browse_leave}, {dk::key_f5, browse_prev},  {dk::key_f6, browse_next},
    {dk::key_f7, browse_delete}, {dk::key_f9, browse_edit},  {dk::key_f10, browse_update},
    {0, 0},
};

int key_window_open(const char* line, int col)
{
    int w = screen::window_open_ex(21, 3, 23, 76, "Press ESC to quit", line_flags, 0, 0, 3, ' ');
    if (w < 0)
        screen::fatal_error(out_of_memory);
    screen::print_at(0, col, line);
    return w;
}

void key_window_close()
{
    if (editor.key_window > 0)
        screen::window_close(editor.key_window);
    editor.key_window = 0;
}

records::record_file& file_of(int kind)
{
    return *kinds[kind].file;
}

// The form window of the kind with its colours: yellow text, white on blue for the
// field being edited, light magenta for the others.
void form_window_open(const kind_routines& k)
{
    int w = screen::window_open_ex(k.top, k.left, k.bottom, k.right, k.title, form_flags, 0, 0, 3, ' ');
    if (w < 0)
        screen::fatal_error(out_of_memory);
    editor.form_window = w;
    screen::window_clear(w, -1);
    const screen::colour_variables& c = screen::colours;
    screen::attr_set_default(3, c.brown + c.bright);
    screen::attr_set_default(1, c.blue * 16 + c.white + c.bright);
    screen::attr_set_default(2, c.magenta + c.bright);
}

// Another editor's rewrite renames a new file over the name of a file that is not
// locked while it is edited; a write to the old one would be lost unseen. The file's
// save lock, held by the caller until its write is done (and let go before any box that
// waits for a key), keeps such a rewrite from starting between this check and the write.
bool file_replaced(const records::record_file& f, const char* what, platform::save_lock& held)
{
    char text[80];
    int why = 0;
    if (platform::save_lock_take(f.name, &held, &why) != platform::dos_ok) {
        const std::string& blocker = held.blocker();
        if (blocker.empty())
            std::snprintf(text, sizeof text, " Record NOT %s: another program is saving the file. Try again", what);
        else
            std::snprintf(text, sizeof text, " Record NOT %s: its lock file %s %s", what,
                          blocker.substr(blocker.find_last_of('/') + 1).c_str(),
                          platform::save_lock_blocker_text(why).c_str());
        frame::message_box_beep(text);
        return true;
    }
    if (platform::dos_handle_is_path(f.handle, f.name))
        return false;
    platform::save_lock_release(&held);  // not through a box that waits for a key
    std::snprintf(text, sizeof text, " Record NOT %s: the file was replaced. Leave and start again", what);
    frame::message_box_beep(text);
    return true;
}

// Writes the record and says how it went; true when it was written.
bool store_and_report(const kind_routines& k, int32_t at, const char* what)
{
    platform::save_lock held;
    if (file_replaced(*k.file, what, held))
        return false;
    platform::dos_error err = k.store(at);
    platform::save_lock_release(&held);
    if (err != platform::dos_ok) {
        failure_box(what, err);
        return false;
    }
    updated_box();
    return true;
}

// The form of the kind on screen.
int form_of_kind(int window)
{
    kinds[editor.screen_kind].form_define(window);
    return frame::screen_edit;
}

// Past the main fields: the rest of the form, and the values as stored. Esc in the
// printer options of a record being added cancels it.
int rest_of_addition()
{
    const kind_routines& k = kinds[editor.screen_kind];
    int r = k.form_more ? k.form_more(editor.form_window, true) : 0;
    k.show_values();
    return r != 0 ? entry_cancel : frame::screen_edit;
}

int rest_of_change()
{
    const kind_routines& k = kinds[editor.screen_kind];
    if (k.form_more)
        k.form_more(editor.form_window, false);
    k.show_values();
    return entry_done;
}

int entry_line_open(const char* text)
{
    return key_window_open(text, 10);
}

// A record that was not added keeps its values on the form for another try.
bool addition_store(int state)
{
    return state != entry_update || store_and_report(kinds[editor.screen_kind], records::no_record, "added");
}

// Purpose 0: the form until Return, then the key line, which stays while the record is
// stored. Any key but Return and Esc edits again.
constexpr frame::screen_ending addition_ending = {
    .at_once = escape_keys, .choice_text = entry_key_line, .choice_keys = entry_keys, .line_open = entry_line_open};
constexpr frame::editor_screen addition = {
    .fields = form_of_kind, .ending = &addition_ending, .after_return = rest_of_addition, .save = addition_store};

// An edit of the record on screen under the browse key line: Esc leaves the screen.
constexpr frame::screen_ending change_ending = {.at_once = escape_keys, .otherwise = entry_done};
constexpr frame::editor_screen change = {
    .fields = form_of_kind, .ending = &change_ending, .after_return = rest_of_change};

// The single value of kinds 4 and 5: its form's end decides nothing, the key line does.
constexpr frame::screen_ending value_ending = {.otherwise = entry_done};
constexpr frame::editor_screen value_edit = {.fields = form_of_kind, .ending = &value_ending};

// Kinds 4 and 5: one value, edited with F9 and stored with F10.
int single_value_screen(const kind_routines& k, int kind)
{
    editor.key_window = key_window_open(entry_key_line, 10);
    screen::window_select(editor.form_window);
    for (;;) {
        int choice = frame::choice_key_read(entry_keys);
        if (choice == entry_cancel)
            break;
        if (choice == entry_edit) {
            screen::window_hide(editor.key_window);
            frame::screen_run(value_edit, editor.form_window);
            screen::window_show(editor.key_window);
            screen::window_select(editor.form_window);
            continue;
        }
        store_and_report(k, file_of(kind).current_pos, "written");
        break;
    }
    return 1;
}

int add_screen(int kind)
{
    file_of(kind).current_pos = records::no_record;
    return frame::screen_run(addition, editor.form_window) == entry_update ? 0 : 1;
}

// Purpose 1: the records one at a time under the browse key line.
int browse_screen(const kind_routines& k, int kind)
{
    records::record_file& f = file_of(kind);
    editor.key_window = key_window_open(browse_key_line, 3);
    screen::window_select(editor.form_window);
    int r = record_step(step_next);
    if (r != 0)
        r = record_step(step_prev);
    while (r == 0) {
        screen::window_select(editor.form_window);
        k.show_values();
        switch (frame::choice_key_read(browse_keys)) {
        case browse_leave:
            r = 1;
            break;
        case browse_prev:
            if (record_step(step_prev) != 0)
                screen::beep();
            break;
        case browse_next:
            if (record_step(step_next) != 0)
                screen::beep();
            break;
        case browse_delete: {
            platform::save_lock held;
            if (file_replaced(f, "deleted", held))
                break;
            records::current_file = &f;
            platform::dos_error err = records::record_delete_current();
            platform::save_lock_release(&held);
            if (err == platform::dos_ok)
                r = 99;
            else
                failure_box("deleted", err);
            break;
        }
        case browse_edit:
            screen::window_hide(editor.key_window);
            if (frame::screen_run(change, editor.form_window) == entry_cancel)
                r = 1;
            screen::window_show(editor.key_window);
            break;
        case browse_update:
            store_and_report(k, f.current_pos, "written");
            break;
        }
    }
    // 99: a record was deleted, call again; no record to show counts as leaving.
    return r == 99 ? 0 : 1;
}

// The first live record of the kind after position 0, read into a buffer of its own.
bool kind_has_records(int kind)
{
    records::record_file& f = file_of(kind);
    if (records::record_count(f.handle, f.length) <= 1)
        return false;
    unsigned char buf[records::max_record_length];
    for (int32_t p = records::record_next(f.handle, buf, f.length, 0); p >= 0;
         p = records::record_next(f.handle, buf, f.length, p))
        if (!kinds[kind].record_counts || kinds[kind].record_counts(buf))
            return true;
    return false;
}

}  // namespace

int record_screen(int purpose, int kind)
{
    if (kind < 1 || kind > kind_count || !kinds[kind].file || !kinds[kind].form_define)
        return 1;
    const kind_routines& k = kinds[kind];
    editor.screen_kind = kind;
    records::current_file = k.file;
    form_window_open(k);
    if (kind <= 3) {
        frame::text_table_draw(k.labels);
        k.buffers_reset();
    } else if (k.prepare) {
        k.prepare();
    }
    int result;
    if (kind > 3)
        result = single_value_screen(k, kind);
    else if (purpose == 0)
        result = add_screen(kind);
    else
        result = browse_screen(k, kind);
    key_window_close();
    screen::window_close(editor.form_window);
    editor.form_window = 0;
    return result;
}

int record_step(int direction)
{
    const kind_routines& k = kinds[editor.screen_kind];
    records::record_file& f = *k.file;
    unsigned char buf[records::max_record_length];
    int32_t p = f.current_pos;
    do {
        p = direction == step_next ? records::record_next(f.handle, buf, f.length, p)
                                   : records::record_prev(f.handle, buf, f.length, p);
    } while (p >= 0 && k.record_counts && !k.record_counts(buf));
    if (p < 0)
        return 2;
    f.current_pos = p;
    std::memcpy(f.buffer, buf, static_cast<std::size_t>(f.length));
    if (k.shown)
        k.shown();
    k.load();
    k.show_values();
    return 0;
}

void add_loop(int kind)
{
    int r;
    do {
        records::record_file& f = file_of(kind);
        std::memset(f.buffer, 0, sizeof f.buffer);
        r = record_screen(0, kind);
    } while (r == 0);
}

void change_loop(int kind)
{
    records::record_file& f = file_of(kind);
    f.current_pos = 0;
    while (kind_has_records(kind)) {
        if (record_screen(1, kind) != 0)
            return;
    }
}

void updated_box()
{
    int w = screen::window_open_ex(21, 3, 23, 76, "", line_flags, 0, 0, 9, ' ');
    if (w < 0)
        screen::fatal_error(out_of_memory);
    screen::print_at(0, 11, "Record has been updated. Press a key to continue.");
    screen::key_get_or_click();
    screen::window_close(w);
}

void failure_box(const char* what, platform::dos_error err)
{
    char text[80];
    std::snprintf(text, sizeof text, " Record NOT %s: %s", what,
                  platform::dos_error_text(err, platform::dos_error_errno()));
    frame::message_box_beep(text);
}

void editor_reset()
{
    editor = editor_state{};
}

}  // namespace resources
