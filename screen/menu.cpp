/*
 * Builds the menus that menu_run later shows: a named style is looked up and copied into a new
 * menu record, then items are chained onto it in the order they are added. Both kinds of record
 * sit in module-wide deques and callers hold plain pointers into them, which stay good until
 * menu_kit_reset empties the deques. A menu or item handed back in is checked by its mark first,
 * and a mismatch is reported through kit_error.
 */
#include "screen/menu.h"

#include <cstring>
#include <deque>
#include <new>

#include "screen/menu_private.h"
#include "screen/output.h"
#include "screen/kit_state.h"
#include "screen/window.h"

namespace screen {

namespace {

// Menus and items live for the program's lifetime; a deque never moves them.
std::deque<menu_record> menus;
std::deque<menu_item_record> items;

// The action of the "Quit" item: nothing to do, its flags leave the menu.
int quit_action(menu_record*)
{
    // With no ma_stay bit in the result, the item's mi_leave flag decides and the run ends.
    return 0;
}

}  // namespace

menu_record* menu_new(int row, int column, const char* title, const char* help_topic,
                      const char* style_name)
{
    const menu_style_record* style = menu_style_find(style_name);
    if (!style)
        return nullptr;
    try {
        menu_record& m = menus.emplace_back();
        m.title = title;
        // The style's values are copied, so the menu keeps no link to the style record.
        m.flags = style->flags;
        m.width = style->width;
        m.normal_attr = style->normal_attr;
        m.selected_attr = style->selected_attr;
        m.disabled_attr = style->disabled_attr;
        m.frame_attr = style->frame_attr;
        m.row = row;
        m.column = column;
        m.help_topic = help_topic;
        return &m;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

menu_item_record* menu_item_add(menu_record* menu, const char* text, menu_action action,
                                const void* argument, const char* help_line,
                                const char* help_topic, int flags)
{
    if (!menu || menu->mark != menu_mark) {
        kit_error = menu_error_bad_menu;
        return nullptr;
    }
    try {
        menu_item_record& it = items.emplace_back();
        // With null turned into "", the strlen below and the strcmp in menu_item_find need no
        // check.
        it.text = text ? text : "";
        it.action = action;
        it.argument = argument;
        it.help_line = help_line;
        it.help_topic = help_topic;
        it.flags = static_cast<uint16_t>(flags);
        // Numbers start at 1, which a vertical menu uses directly as the window row, row 0 being
        // the border.
        it.number = menu->item_count + 1;
        it.previous = menu->last_item;
        if (menu->last_item)
            menu->last_item->next = &it;
        else
            menu->first_item = &it;
        menu->last_item = &it;
        menu->item_count = it.number;
        int length = static_cast<int>(std::strlen(it.text));
        // A vertical menu is sized from this: texts of 4 and 7 characters leave 7, giving an inner
        // width of at least 8.
        if (length > menu->widest_text)
            menu->widest_text = length;
        return &it;
    } catch (const std::bad_alloc&) {
        // Only emplace_back can throw, before anything is linked, so the menu is unchanged;
        // kit_error keeps its earlier value.
        return nullptr;
    }
}

menu_item_record* menu_item_find(menu_record* menu, const char* text)
{
    if (!menu || menu->mark != menu_mark) {
        kit_error = menu_error_bad_menu;
        return nullptr;
    }
    const char* wanted = text ? text : "";
    for (menu_item_record* it = menu->first_item; it; it = it->next) {
        // A damaged item ends the search, even if a match follows it.
        if (it->mark != menu_item_mark) {
            kit_error = menu_error_bad_item;
            return nullptr;
        }
        if (std::strcmp(it->text, wanted) == 0)
            return it;
    }
    kit_error = menu_error_not_found;
    return nullptr;
}

void menu_item_enable(menu_item_record* item, int state)
{
    if (!item || item->mark != menu_item_mark) {
        kit_error = menu_error_bad_item;
        return;
    }
    switch (state) {
    case 0:
        item->flags = static_cast<uint16_t>(item->flags | mi_disabled);
        break;
    case 1:
        // Clears that one bit: 0x0011 becomes 0x0010, so mi_leave survives.
        item->flags = static_cast<uint16_t>(item->flags & ~mi_disabled);
        break;
    case 2:
        item->flags = static_cast<uint16_t>(item->flags ^ mi_disabled);
        break;
    default:
        break;
    }
}

menu_record* menu_new_standard(const char* title)
{
    return menu_new(1, 0, title, "NO HELP", "STDHORIZ");
}

menu_item_record* menu_item_add_or_die(menu_record* menu, const char* text, menu_action action,
                                       const void* argument, const char* help_line,
                                       const char* help_topic, int flags)
{
    menu_item_record* it = menu_item_add(menu, text, action, argument, help_line, help_topic, flags);
    if (!it)
        fatal_error("Unable to ADD item to MENU");
    return it;
}

menu_item_record* menu_item_add_quit(menu_record* menu)
{
    return menu_item_add_or_die(menu, "Quit", quit_action, "0", "Exit back to previous menu",
                                "NO HELP", mi_leave | mi_inert_04);
}

void menu_kit_reset()
{
    items.clear();
    menus.clear();
    menu_style_kit_reset();
}

}  // namespace screen
