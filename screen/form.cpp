#include "screen/form.h"

#include <algorithm>
#include <cstddef>
#include <new>

#include "platform/mouse.h"
#include "screen/field_private.h"
#include "screen/form_private.h"
#include "screen/keyboard.h"
#include "screen/keyboard_private.h"
#include "screen/output.h"
#include "screen/output_private.h"
#include "screen/picklist.h"
#include "screen/picklist_private.h"
#include "screen/video.h"
#include "screen/kit_state.h"
#include "screen/window.h"
#include "screen/window_private.h"

namespace screen {

namespace {

// The kit's storage of every form; forms are never released.
std::list<form_record> forms;
form_record* default_form = nullptr;

// Only records the kit handed out, still marked, count as forms.
bool form_valid(const form_record* form)
{
    if (!form || form->mark != form_mark)
        return false;
    return std::any_of(forms.begin(), forms.end(), [&](const form_record& r) { return &r == form; });
}

// A form the kit handed out that holds fields; otherwise the error is set.
bool form_has_fields(const form_record* form)
{
    if (!form_valid(form)) {
        kit_error = kit_bad_record;
        return false;
    }
    if (!form->first) {
        kit_error = kit_no_fields;
        return false;
    }
    return true;
}

// The window whose defaults a field takes: its own, else the current one, else the
// kit-wide defaults of record 0.
const window_record& field_window(const field_record& f)
{
    if (f.window > 0 && window_is_open(f.window))
        return windows[f.window];
    if (open_count > 0 && window_is_open(current_window))
        return windows[current_window];
    return windows[0];
}

// Takes back the field just appended.
void field_unlink_last(form_record* form)
{
    form->fields.pop_back();
    form->first = form->fields.empty() ? nullptr : &form->fields.front();
    form->last = form->fields.empty() ? nullptr : &form->fields.back();
    if (form->last)
        form->last->next = nullptr;
}

// The chosen item's value over the edit text, the rest blank.
void field_take_value(field_record& f, const char* value)
{
    std::size_t i = 0;
    for (; value && value[i] && i < f.edit.size(); ++i)
        f.edit[i] = value[i];
    for (; i < f.edit.size(); ++i)
        f.edit[i] = ' ';
}

// One pass over a field: its pick list, or the editor. typed tells whether the editor
// ran, so that a re-edit goes back to the same place.
int field_take(form_record* form, field_record& f, int start, bool& typed)
{
    // A read-only field offers no list: choosing would change what it may not.
    if (f.list && !typed && field_may_edit(f)) {
        // A list-only field keeps its list open over a typed letter: redrawing it would
        // send the whole list again for nothing changed.
        picklist_node* chosen = nullptr;
        int r = picklist_run(f.list, &chosen, f.edit.c_str(), (f.flags & field_list_only) != 0);
        if (r > 0 && chosen) {
            field_take_value(f, chosen->value);
            field_display(f, f.current_attr, 0);
            return key_return;
        }
        if (r != picklist_left_typing)
            return r == picklist_left_down ? key_down : r == picklist_left_up ? key_up : key_esc;
        typed = true;
    }
    if (f.list && !field_may_edit(f))
        typed = true;
    return f.numeric ? field_edit_number(form, &f) : field_edit_string(form, &f, start);
}

// The form whose fields a click may go to, and the field it went to.
form_record* click_form = nullptr;
field_record* clicked_field = nullptr;

// Whether a shown window covers the screen cell (row, col) of window w (0: the screen).
bool covered(int w, int row, int col)
{
    if (w > 0)
        return !window_cell_visible(w, row, col);
    for (int i = 0; i < stacking_length; ++i) {
        const window_record& r = windows[stacking[i]];
        if (stacking[i] > 0 && window_is_shown(stacking[i]) && row >= r.top && row <= r.bottom &&
            col >= r.left && col <= r.right)
            return true;
    }
    return false;
}

// The field of the form shown at the screen cell that the form's keys could stop at
// (they pass over one that may neither be edited nor shown), or null.
field_record* field_at(form_record& form, int row, int col)
{
    for (field_record* f = form.first; f; f = f->next) {
        if (f->mark != field_mark || (!field_may_edit(*f) && !field_may_show(*f)))
            continue;
        int top = f->row, left = f->col;
        if (f->window > 0) {
            if (!window_is_shown(f->window))
                continue;
            const window_record& w = windows[f->window];
            int b = window_border_width(w);
            top += w.top + b - w.view_top;
            left += w.left + b - w.view_left;
        }
        int width = f->numeric ? field_length(*f) : f->display_width;
        if (row == top && col >= left && col < left + width && !covered(f->window, row, col))
            return f;
    }
    return nullptr;
}

// Edits one field with its hooks and validator; the key that ended it, 0 when skipped.
int field_run(form_record* form, field_record& f)
{
    if (f.mark != field_mark) {
        kit_error = kit_bad_record;
        return 0;
    }
    if (!field_may_edit(f) && !field_may_show(f)) {
        kit_error = kit_no_access;
        return 0;
    }
    if (f.before)
        f.before(form);
    field_display(f, f.active_attr, 0);
    bool typed = false;
    int result = field_take(form, f, -1, typed);
    while (result != key_esc && f.validate) {
        int n = f.validate(f.edit.data(), form);
        if (n == 0)
            break;
        field_display(f, f.active_attr, 0);
        result = field_take(form, f, f.numeric ? -1 : n, typed);
    }
    f.current_attr = f.inactive_attr;
    if (f.after)
        f.after(form);
    field_display(f, f.inactive_attr, 0);
    return result;
}

}  // namespace

int field_key_get()
{
    for (;;) {
        int key = key_get_mouse();
        if (key != key_mouse)
            return key;
        platform::mouse_event e = key_mouse_last();
        if (!click_form || e.action != platform::mouse_action::press)
            continue;
        field_record* g = field_at(*click_form, e.row, e.col);
        if (g && g != click_form->current) {
            clicked_field = g;
            return key_mouse;
        }
    }
}

form_record* form_new(const char* name)
{
    try {
        forms.emplace_back();
    } catch (const std::bad_alloc&) {
        kit_error = kit_out_of_memory;
        return nullptr;
    }
    form_record& r = forms.back();
    for (std::size_t i = 0; name && name[i] && i < sizeof r.name - 1; ++i)
        r.name[i] = name[i];
    return &r;
}

form_record* form_default()
{
    return default_form;
}

int field_add(int row, int col, void* value, const char* picture)
{
    return field_add_ex(nullptr, -1, row, col, value, picture, nullptr, nullptr, nullptr, -1, -1, -1,
                        field_default_flags, nullptr, nullptr, nullptr);
}

int field_add_ex(form_record* form, int window, int row, int col, void* value, const char* picture,
                 field_validate_fn validate, const char* message, const void* help, int active_attr,
                 int inactive_attr, int width, int flags, picklist_node* list, field_hook_fn before,
                 field_hook_fn after)
{
    if (!form) {
        if (!default_form)
            default_form = form_new("");
        if (!default_form)
            return -1;
        form = default_form;
    }
    if (!form_valid(form)) {
        kit_error = kit_bad_record;
        return -1;
    }
    try {
        form->fields.emplace_back();
    } catch (const std::bad_alloc&) {
        kit_error = kit_out_of_memory;
        return -1;
    }
    field_record& f = form->fields.back();
    if (form->last)
        form->last->next = &f;
    else
        form->first = &f;
    form->last = &f;

    if (window == -1)
        window = open_count > 0 ? current_window : 0;
    f.window = static_cast<uint16_t>(std::max(window, 0));
    f.row = static_cast<int16_t>(row);
    f.col = static_cast<int16_t>(col);
    f.value = value;
    f.picture = picture;
    f.width = static_cast<int16_t>(width);
    f.flags = static_cast<uint16_t>(flags);
    f.list = list;
    f.before = before;
    f.after = after;
    f.validate = validate;
    f.message = message;
    f.help = help;
    // A field that cannot be set up leaves the form as it was.
    if (field_setup(f) != 0) {
        field_unlink_last(form);
        return -1;
    }
    const window_record& w = field_window(f);
    f.inactive_attr = static_cast<uint16_t>(inactive_attr < 0 ? w.inactive_attr : inactive_attr);
    f.active_attr = static_cast<uint16_t>(active_attr < 0 ? w.active_attr : active_attr);
    field_display(f, f.inactive_attr, 0);
    return 0;
}

int form_run_ex(form_record* form)
{
    if (!form_has_fields(form))
        return -1;
    field_record* previous = nullptr;
    for (field_record* f = form->first; f; f = f->next) {
        f->previous = previous;
        f->following = f->next;
        previous = f;
    }
    form->current = form->first;
    int start_window = open_count > 0 ? current_window : 0;
    bool forward = true;

    while (field_record* f = form->current) {
        if (f->mark != field_mark) {
            kit_error = kit_damaged_field;
            if (start_window > 0)
                window_select(start_window);
            form->current = nullptr;
            return -1;
        }
        if (open_count > 0 && f->window > 0)
            window_select(f->window);
        int text_attr = field_window(*f).text_attr;
        if (f->message)
            message_show(f->message, text_attr);
        const void* saved_help = key_help_context;
        if (f->help)
            key_help_context = f->help;

        // A hook may run a form of its own: the clicks go to the innermost.
        form_record* outer_form = click_form;
        click_form = form;
        clicked_field = nullptr;
        int key = field_run(form, *f);
        field_record* clicked = clicked_field;
        click_form = outer_form;
        clicked_field = nullptr;

        if (f->message)
            message_show(" ", text_attr);
        key_help_context = saved_help;
        // A skipped first field met going backwards turns the walk forward again;
        // staying on it would skip it for ever.
        if (key == 0)
            key = forward || !f->previous ? key_return : key_up;
        if (key == key_mouse) {
            // A click: the field it went to, as the arrows would get there.
            if (!clicked) {
                key = key_return;
            } else {
                forward = false;
                for (field_record* g = f->following; g && !forward; g = g->following)
                    forward = g == clicked;
                form->current = clicked;
                form->last_key = forward ? key_down : key_up;
                continue;
            }
        }
        form->last_key = key;

        switch (key) {
        case key_esc:
        case key_ctrl_return:
            form->current = nullptr;
            break;
        case key_up:
            forward = false;
            if (f->previous)
                form->current = f->previous;
            break;
        case key_return:
            forward = true;
            form->current = f->following;
            break;
        case key_down:
            forward = true;
            if (f->following)
                form->current = f->following;
            break;
        case key_pgdn: {
            forward = true;
            field_record* g = f->following;
            while (g && g->window == f->window)
                g = g->following;
            if (!g)
                beep();
            form->current = g;
            break;
        }
        case key_pgup: {
            forward = false;
            field_record* g = f->previous;
            while (g && g->window == f->window)
                g = g->previous;
            if (g) {
                while (g->previous && g->previous->window == g->window)
                    g = g->previous;
            } else {
                beep();
            }
            form->current = g;
            break;
        }
        default:
            break;
        }
    }
    ++form->run_count;
    if (form->last_key != key_esc)
        field_copy_back(form);
    if (start_window > 0)
        window_select(start_window);
    return form->last_key;
}

int form_run()
{
    if (!default_form) {
        kit_error = kit_no_default_form;
        return -1;
    }
    int key = form_run_ex(default_form);
    if (default_form->first)
        form_free_fields(default_form);
    return key;
}

int form_free_fields(form_record* form)
{
    if (!form_has_fields(form))
        return -1;
    form->fields.clear();
    form->first = form->last = form->current = nullptr;
    return 0;
}

void form_kit_reset()
{
    forms.clear();
    default_form = nullptr;
    picklist_kit_reset();
}

}  // namespace screen
