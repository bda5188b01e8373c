#include "screen/picklist.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <list>
#include <new>
#include <vector>

#include "platform/mouse.h"
#include "screen/keyboard.h"
#include "screen/keyboard_private.h"
#include "screen/output.h"
#include "screen/output_private.h"
#include "screen/picklist_private.h"
#include "screen/video.h"
#include "screen/kit_state.h"
#include "screen/window.h"
#include "screen/window_private.h"

namespace screen {

namespace {

// Marks a number the header did not give. As a row count it is left standing, so std::min(n,
// l.rows) then yields the number of items.
constexpr int unset = 999;
constexpr int pick_palette = 9;

// The kit's storage of every node; lists live for the whole program.
std::list<picklist_node> nodes;

// The colours of a pick list on a colour screen: yellow on cyan, the chosen line
// blinking yellow on blue. Only palette 9 as it starts is replaced.
constexpr palette pick_colours = {0x3E, 0x3E, 0x3E, 0x30, 0x9E, 0x3E};
// Equals the active entry in the last row of colour_palettes and has to change with it. The mono
// palette holds 0x70 there and pick_colours 0x9E, so neither gets replaced.
constexpr uint8_t untouched_active = 0x60;

// A node appended after tail; null when it cannot be allocated (error 1).
picklist_node* node_new(picklist_node* tail, const char* display, const char* value)
{
    try {
        // The node is built in place with its default mark, the value picklist_run tests before it
        // trusts a list.
        nodes.emplace_back();
    } catch (const std::bad_alloc&) {
        kit_error = kit_out_of_memory;
        return nullptr;
    }
    picklist_node* n = &nodes.back();
    n->display = display;
    n->value = value;
    n->previous = tail;
    if (tail)
        tail->next = n;
    return n;
}

// Where the list window goes and what its title is, from the header text.
struct layout {
    int row = unset, col = unset, rows = unset;
    const char* title = nullptr;
};

// Numbers with "%d %d %d %d "; the title from the first letter on.
layout header_read(const char* header)
{
    // "5 10 8 Colours" gives row 5, col 10, rows 8 and the title "Colours"; the fourth number may
    // be missing. The title points into the header text, so that text must outlive its use.
    layout l;
    int ignored = 0;
    int read = std::sscanf(header, "%d %d %d %d ", &l.row, &l.col, &l.rows, &ignored);
    if (read < 4) {
        if (l.row == unset)
            l.row = 0;
        if (l.col == unset)
            l.col = 0;
    }
    const char* p = header;
    while (*p && !std::isalpha(static_cast<unsigned char>(*p)))
        ++p;
    l.title = *p ? p : nullptr;
    return l;
}

// A field's text is padded to its picture and a stored value may be padded or not: the
// blanks after either end do not tell values apart ("1 " is the item "1", not "10").
std::size_t length_unpadded(const char* text)
{
    std::size_t n = std::strlen(text);
    while (n > 0 && text[n - 1] == ' ')
        --n;
    return n;
}

bool same_value(const char* value, const char* current)
{
    if (!value || !current)
        return false;
    std::size_t n = length_unpadded(current);
    return n == length_unpadded(value) && std::strncmp(value, current, n) == 0;
}

}  // namespace

picklist_node* picklist_from_pairs(const char* const* pairs)
{
    if (!pairs || !pairs[0])
        return nullptr;
    picklist_node* head = node_new(nullptr, pairs[0], pairs[1]);
    if (!head)
        return nullptr;
    picklist_node* tail = head;
    // Entry 1 went into the header node as its value, so the items start at entry 2. Only the
    // display pointer ends the table; a null value is allowed and just never matches current.
    for (const char* const* p = pairs + 2; *p; p += 2) {
        picklist_node* n = node_new(tail, p[0], p[1]);
        // Out of memory midway: the caller gets the shorter list, and kit_error keeps the code
        // node_new set because kit_ok is not reached.
        if (!n)
            return head;
        tail = n;
    }
    kit_error = kit_ok;
    return head;
}

picklist_node* picklist_from_strings(const char* const* strings)
{
    if (!strings || !strings[0])
        return nullptr;
    picklist_node* head = node_new(nullptr, strings[0], strings[0]);
    if (!head)
        return nullptr;
    picklist_node* tail = head;
    for (const char* const* p = strings + 1; *p; ++p) {
        picklist_node* n = node_new(tail, *p, *p);
        if (!n)
            return head;
        tail = n;
    }
    kit_error = kit_ok;
    return head;
}

int picklist_run(picklist_node* list, picklist_node** chosen, const char* current, bool list_only)
{
    if (chosen)
        *chosen = nullptr;
    if (!list || list->mark != picklist_mark || !list->display) {
        kit_error = kit_bad_record;
        return 0;
    }
    std::vector<picklist_node*> items;
    for (picklist_node* n = list->next; n; n = n->next)
        items.push_back(n);
    // Nothing to choose from: as if the list were left with Esc.
    if (items.empty())
        return 0;

    layout l = header_read(list->display);
    int n = static_cast<int>(items.size());
    int width = l.title ? static_cast<int>(std::strlen(l.title)) : 0;
    for (picklist_node* item : items)
        width = std::max(width, item->display ? static_cast<int>(std::strlen(item->display)) : 0);
    int b = l.rows == 1 ? 0 : 1;
    int row = l.row, col = l.col;
    if (col + width + 2 * b - 1 > screen_cols - 1)
        col = screen_cols - 2 * b - width;
    int lines = std::min(n, l.rows);
    if (row + lines + 2 * b - 1 > screen_rows - 1)
        row = screen_rows - 2 * b - lines;

    if (palettes[pick_palette].active == untouched_active)
        palettes[pick_palette] = pick_colours;
    int bottom = b ? row + lines + 1 : row;
    int right = b ? col + width + 1 : col + width - 1;
    int flags = b ? wf_scroll_marks | wf_border : wf_scroll_marks;
    int w = window_open_ex(row, col, bottom, right, l.title, flags, n, 0, pick_palette, ' ');
    if (w < 0)
        return 0;
    const window_record& r = windows[w];
    for (int i = 0; i < n; ++i)
        if (items[static_cast<std::size_t>(i)]->display)
            window_print_at(w, i, 0, items[static_cast<std::size_t>(i)]->display, r.text_attr);

    // The item that is the value, else the first that begins with it, else the first.
    int selected = -1;
    for (int i = 0; i < n && selected < 0; ++i)
        if (same_value(items[static_cast<std::size_t>(i)]->value, current))
            selected = i;
    std::size_t length = current ? length_unpadded(current) : 0;
    for (int i = 0; i < n && selected < 0 && length > 0; ++i) {
        const char* value = items[static_cast<std::size_t>(i)]->value;
        if (value && std::strncmp(value, current, length) == 0)
            selected = i;
    }
    if (selected < 0)
        selected = 0;
    window_show(w);

    auto paint = [&](int line, int attr) {
        cursor_set(line, 0);
        window_paint_attr(w, attr, width);
    };
    // The wheel moves the highlight here, whatever it stands for around the list.
    int outer_wheel[2];
    key_set_wheel_keys(0, 0, outer_wheel);
    int result;
    for (;;) {
        paint(selected, r.active_attr);
        int key = key_get_mouse();
        if (key == key_mouse) {
            // A click on an item is the moves to it and Return; the wheel is the moves,
            // to the ends and no further.
            platform::mouse_event e = key_mouse_last();
            if (e.action == platform::mouse_action::wheel) {
                bool up = e.button == platform::mouse_button::wheel_up;
                if ((up && selected == 0) || (!up && selected == n - 1))
                    continue;
                key = up ? key_home : key_end;
            } else {
                int line = e.row - (r.top + b) + r.view_top;
                int left = r.left + b;
                if (e.action != platform::mouse_action::press || e.row < r.top + b ||
                    e.row > r.bottom - b || line < 0 || line >= n || e.col < left ||
                    e.col >= left + width || !window_cell_visible(w, e.row, e.col))
                    continue;
                paint(selected, r.text_attr);
                selected = line;
                result = selected + 1;
                break;
            }
        }
        int next = selected;
        if (key == key_home) {
            if (selected > 0)
                next = selected - 1;
            else if (l.rows == 1)
                next = n - 1;
            else
                beep();
        } else if (key == key_end) {
            if (selected < n - 1)
                next = selected + 1;
            else if (l.rows == 1)
                next = 0;
            else
                beep();
        } else if (key == key_ctrl_home) {
            if (selected == 0)
                beep();
            else
                next = std::max(0, selected - lines);
        } else if (key == key_ctrl_end) {
            if (selected == n - 1)
                beep();
            else
                next = std::min(n - 1, selected + lines);
        } else if (key == key_return) {
            result = selected + 1;
            break;
        } else if (key == key_up) {
            result = picklist_left_up;
            break;
        } else if (key == key_down) {
            result = picklist_left_down;
            break;
        } else if (key == key_esc) {
            result = picklist_left_esc;
            break;
        } else if (!key_extended && list_only) {
            beep();
            while (key_ready())
                key_get();
        } else if (!key_extended) {
            key_push(key);
            result = picklist_left_typing;
            break;
        }
        if (next != selected) {
            paint(selected, r.text_attr);
            selected = next;
        }
    }
    key_set_wheel_keys(outer_wheel[0], outer_wheel[1]);
    if (chosen)
        *chosen = items[static_cast<std::size_t>(selected)];
    window_close(w);
    return result;
}

// Compares addresses only and does not look into list, so a pointer left over from before a reset
// can be asked about.
bool picklist_is_live(const picklist_node* list)
{
    for (const picklist_node& n : nodes)
        if (&n == list)
            return true;
    return false;
}

void picklist_kit_reset()
{
    // Every node pointer handed out earlier dangles from here on.
    nodes.clear();
}

}  // namespace screen
