#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "frame/text.h"
#include "platform/mouse.h"
#include "screen/keyboard.h"
#include "screen/keyboard_private.h"
#include "screen/menu.h"
#include "screen/output.h"
#include "screen/output_private.h"
#include "screen/video.h"
#include "screen/kit_state.h"
#include "screen/window.h"

namespace screen {

namespace {

constexpr int single_line = 1;
constexpr int menu_window_flags = wf_fixed;  // no kit border, not shown until drawn

// What one run works with; kept apart from the record, which a nested run of the same
// menu overwrites.
struct menu_run_state {
    menu_record* menu = nullptr;
    bool vertical = true;
    int window = -1;
    menu_item_record* current = nullptr;
    int result = 0;
};

// Length of a text the caller may have left null.
int text_length(const char* s)
{
    return s ? static_cast<int>(std::strlen(s)) : 0;
}

// A menu is laid out side by side only when it asks for that and not for a column.
bool menu_is_vertical(const menu_record& m)
{
    return (m.flags & mf_vertical) || !(m.flags & mf_horizontal);
}

// Whether every item record of the menu still carries its mark.
bool items_valid(const menu_record& m)
{
    for (const menu_item_record* it = m.first_item; it; it = it->next)
        if (it->mark != menu_item_mark)
            return false;
    return true;
}

// Outer width of the menu window, border columns included.
int window_width(int w)
{
    return windows[w].right - windows[w].left + 1;
}

// Vertical layout and its window; -1 when it cannot be shown.
int open_vertical(menu_record& m)
{
    bool titled = m.title && (m.flags & mf_title);
    int needed = m.widest_text + 1;
    if (m.width == -1 || m.width < needed)
        m.inner_width = std::max(needed, titled ? text_length(m.title) : 0);
    else
        m.inner_width = m.width - 1;
    int column = m.column;
    if (column + m.inner_width >= screen_cols)
        column = column + m.inner_width - screen_cols;
    int bottom = m.row + m.item_count + 1;
    if (bottom >= screen_rows) {
        kit_error = menu_error_no_fit;
        return -1;
    }
    return window_open_flags(m.row, column, bottom, column + m.inner_width, m.title,
                             menu_window_flags, 0, 0);
}

// Horizontal layout (item positions) and its window; -1 when it cannot be shown.
int open_horizontal(menu_record& m)
{
    int limit = (m.width == -1 || m.width - 1 >= screen_cols) ? screen_cols - 1 : m.width - 1;
    int row = 1, column = 1, widest_column = 0;
    for (menu_item_record* it = m.first_item; it; it = it->next) {
        int length = text_length(it->text);
        if (column + length > limit - 2) {
            ++row;
            column = 1;
        }
        it->position = row * 256 + column;
        column += length;
        widest_column = std::max(widest_column, column);
        column += 2;
    }
    m.inner_width = m.width != -1 ? m.width - 1 : widest_column + 2;
    int bottom = m.row + row + 1;
    if (bottom >= screen_rows) {
        kit_error = menu_error_no_fit;
        return -1;
    }
    return window_open_flags(m.row, m.column, bottom, m.column + m.inner_width, m.title,
                             menu_window_flags, 0, 0);
}

// Window row of an item's text.
int item_row(const menu_run_state& s, const menu_item_record& it)
{
    return s.vertical ? it.number : it.position / 256;
}

// Window column of an item's text.
int item_column(const menu_run_state& s, const menu_item_record& it)
{
    return s.vertical ? 1 : it.position % 256;
}

// The item's text in the attribute of its state.
void draw_item(const menu_run_state& s, const menu_item_record& it)
{
    const menu_record& m = *s.menu;
    int attr = (it.flags & mi_disabled) ? m.disabled_attr : m.normal_attr;
    window_print_at(s.window, item_row(s, it), item_column(s, it), it.text, attr);
}

// Every item; false when one of the records is damaged.
bool draw_items(const menu_run_state& s)
{
    if (!items_valid(*s.menu)) {
        kit_error = menu_error_bad_item;
        return false;
    }
    for (const menu_item_record* it = s.menu->first_item; it; it = it->next)
        draw_item(s, *it);
    return true;
}

// Puts the highlight on the current item, or takes it off.
void highlight(const menu_run_state& s, bool on)
{
    if (!s.current)
        return;
    const menu_record& m = *s.menu;
    window_record& r = windows[s.window];
    r.cursor_row = static_cast<int16_t>(item_row(s, *s.current));
    r.cursor_col = static_cast<int16_t>(item_column(s, *s.current));
    int count = s.vertical ? window_width(s.window) - 2 : text_length(s.current->text);
    window_paint_attr(s.window, on ? m.selected_attr : m.normal_attr, count);
    // Painting over a disabled item in the normal attribute would make it look enabled.
    if (!on && (s.current->flags & mi_disabled))
        draw_item(s, *s.current);
}

// Moves the current item in the run and in the record, where the actions look for it.
void make_current(menu_run_state& s, menu_item_record* it)
{
    s.current = it;
    s.menu->current_item = it;
    s.menu->current_index = it ? it->number : 0;
}

// The next item, the first after the last.
menu_item_record* item_after(const menu_record& m, menu_item_record* it)
{
    return it->next ? it->next : m.first_item;
}

// The previous item, the last before the first.
menu_item_record* item_before(const menu_record& m, menu_item_record* it)
{
    return it->previous ? it->previous : m.last_item;
}

// The next or previous item that is not disabled, wrapping; the start item when none.
menu_item_record* step_item(const menu_record& m, menu_item_record* from, bool forward)
{
    menu_item_record* it = from;
    for (;;) {
        it = forward ? item_after(m, it) : item_before(m, it);
        if (it == from) {
            kit_error = menu_error_no_other_item;
            return from;
        }
        if (!(it->flags & mi_disabled))
            return it;
    }
}

// The next enabled item after from, ending with from itself, whose text begins with key.
// Only character keys count: an extended key (End is 0x14F) must not pick the item of
// the letter its scan code happens to share ('O').
menu_item_record* letter_item(const menu_record& m, menu_item_record* from, int key)
{
    if (key >= key_extended_base)
        return from;
    unsigned char wanted = frame::char_upper(static_cast<unsigned char>(key & 0xFF));
    menu_item_record* it = from;
    do {
        it = item_after(m, it);
        unsigned char first = static_cast<unsigned char>(it->text[0]);
        if (first && !(it->flags & mi_disabled) && frame::char_upper(first) == wanted)
            return it;
    } while (it != from);
    return from;
}

// The item whose text (a vertical menu: whose row) is at the screen cell, or null.
menu_item_record* item_at(const menu_run_state& s, int row, int col)
{
    const window_record& w = windows[s.window];
    for (menu_item_record* it = s.menu->first_item; it; it = it->next) {
        int left = w.left + item_column(s, *it);
        int width = s.vertical ? window_width(s.window) - 2 : text_length(it->text);
        if (row == w.top + item_row(s, *it) && col >= left && col < left + width)
            return it;
    }
    return nullptr;
}

// The title over the top border, in the frame attribute.
void draw_title(const menu_run_state& s)
{
    const menu_record& m = *s.menu;
    if (!m.title || !(m.flags & mf_title))
        return;
    int width = window_width(s.window);
    int length = text_length(m.title);
    if (length >= width - 2) {
        std::string cut(m.title, static_cast<std::size_t>(std::max(width - 2, 0)));
        window_print_at(s.window, 0, 1, cut.c_str(), m.frame_attr);
    } else {
        window_print_at(s.window, 0, (width - length - 2) / 2 + 1, m.title, m.frame_attr);
    }
}

// Return on the current item: its action, then leave or redraw.
void choose(menu_run_state& s)
{
    menu_record& m = *s.menu;
    highlight(s, false);
    menu_item_record* it = s.current;
    if (!it)
        return;
    // An item without an action did not return anything: a result left by another item
    // must not decide whether this one leaves.
    int action_result = 0;
    if (it->action) {
        if (it->flags & mi_hide)
            window_hide(s.window);
        action_result = it->action(&m) & 0xFFFF;
        // The action may have run this same menu again.
        m.window = s.window;
        m.result = s.result;
        make_current(s, it);
        m.last_action_result = action_result;
    }
    window_select(s.window);
    if ((action_result & ma_leave) || ((it->flags & mi_leave) && !(action_result & ma_stay))) {
        s.result = menu_result_item_left;
        return;
    }
    if ((m.flags | action_result | it->flags) & mf_redraw_all) {
        if (!draw_items(s)) {
            s.result = menu_result_invalid;
            return;
        }
    } else {
        draw_item(s, *it);
    }
    if (it->flags & mi_hide)
        window_show(s.window);
    highlight(s, true);
}

}  // namespace

int menu_run(menu_record* menu)
{
    if (!menu || menu->mark != menu_mark) {
        kit_error = menu_error_bad_menu;
        return menu_result_invalid;
    }
    menu_record& m = *menu;
    m.result = 0;
    m.last_action_result = 0;
    m.last_key = 0;
    if (!items_valid(m)) {
        kit_error = menu_error_bad_item;
        m.result = menu_result_invalid;
        return m.result;
    }

    menu_run_state s;
    s.menu = &m;
    s.vertical = menu_is_vertical(m);
    s.window = s.vertical ? open_vertical(m) : open_horizontal(m);
    if (s.window < 0)
        return menu_result_not_shown;
    m.window = s.window;

    window_clear(s.window, m.normal_attr);
    draw_box(0, 0, windows[s.window].bottom - windows[s.window].top,
             window_width(s.window) - 1, single_line, m.frame_attr);
    draw_items(s);
    draw_title(s);

    menu_item_record* first = m.first_item;
    while (first && (first->flags & mi_disabled) && first->next)
        first = first->next;
    make_current(s, first && !(first->flags & mi_disabled) ? first : m.first_item);

    window_show(s.window);
    highlight(s, true);
    const void* saved_help = key_help_context;
    int previous_key = s.vertical ? key_up : key_left;
    int next_key = s.vertical ? key_down : key_right;

    while (s.result == 0) {
        const menu_item_record* it = s.current;
        if (it && it->help_topic)
            key_help_context = it->help_topic;
        else if (m.help_topic)
            key_help_context = m.help_topic;
        else
            key_help_context = saved_help;
        message_show(it ? it->help_line : nullptr, -1);

        int key = key_get_mouse();
        if (key == key_mouse) {
            // A click on an item is the arrows to it and Return; on a disabled one, which
            // the arrows pass over, the bell.
            platform::mouse_event e = key_mouse_last();
            menu_item_record* hit = e.action == platform::mouse_action::press ? item_at(s, e.row, e.col) : nullptr;
            if (!hit)
                continue;
            if (hit->flags & mi_disabled) {
                beep();
                continue;
            }
            highlight(s, false);
            make_current(s, hit);
            highlight(s, true);
            key = key_return;
        }
        m.last_key = key;
        if (key == key_esc) {
            s.result = menu_result_esc;
        } else if (key == key_return) {
            choose(s);
        } else if (s.current) {
            highlight(s, false);
            if (key == previous_key)
                make_current(s, step_item(m, s.current, false));
            else if (key == next_key)
                make_current(s, step_item(m, s.current, true));
            else
                make_current(s, letter_item(m, s.current, key));
            highlight(s, true);
        }
    }

    window_close(s.window);
    key_help_context = saved_help;
    m.result = s.result;
    return s.result;
}

}  // namespace screen
