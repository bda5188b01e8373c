#include "frame/screen_rows.h"

#include <vector>

#include "config/checks.h"
#include "frame/field_call.h"
#include "frame/help.h"
#include "screen/output.h"

namespace frame {

namespace {

struct built_list {
    const config::choice_list* source;
    screen::picklist_node* list;
};

std::vector<built_list> built_lists;

config::config_param* param_of(const screen_row& r)
{
    return r.id == no_param ? nullptr : config::config_row(r.id);
}

// The buffer a row's field edits, or null for a label alone.
char* value_of(const screen_row& r, config::config_param* row)
{
    if (!row)
        return nullptr;
    return r.value ? r.value : row->value;
}

}  // namespace

screen::picklist_node* picklist_for(const config::choice_list& list)
{
    for (const built_list& b : built_lists)
        if (b.source == &list && screen::picklist_is_live(b.list))
            return b.list;
    // The kit keeps the texts' pointers, not the table that carries them.
    std::vector<const char*> pairs = {list.header, ""};
    for (int i = 0; i < list.count; ++i) {
        pairs.push_back(list.items[i].display);
        pairs.push_back(list.items[i].stored);
    }
    pairs.push_back(nullptr);
    screen::picklist_node* node = screen::picklist_from_pairs(pairs.data());
    std::erase_if(built_lists, [&](const built_list& b) { return b.source == &list; });
    built_lists.push_back({&list, node});
    return node;
}

int config_validate(char* text, screen::form_record* form)
{
    if (!form || !form->current)
        return 0;
    const config::config_param* row =
        config::config_row_for_value(static_cast<const char*>(form->current->value));
    return row ? config::config_check(*row, text) : 0;
}

void rows_draw(std::span<const screen_row> rows)
{
    for (const screen_row& r : rows)
        if (r.label)
            screen::print_at_attr(r.row, r.label_col, r.label, -1);
}

void rows_add(int window, std::span<const screen_row> rows)
{
    for (const screen_row& r : rows) {
        config::config_param* row = param_of(r);
        char* value = value_of(r, row);
        if (!value)
            continue;
        screen::picklist_node* list = row->list ? picklist_for(*row->list) : nullptr;
        screen::field_validate_fn validate = r.check;
        if (!validate && row->check.kind != config::check_kind::none)
            validate = config_validate;
        field_call(window, r.row, r.field_col, value, r.picture ? r.picture : row->picture, validate, list,
                   r.help ? r.help : config_help_for_field, help_hide_hook, r.extra_flags);
    }
}

void rows_show(std::span<const screen_row> rows)
{
    for (const screen_row& r : rows)
        if (const char* value = value_of(r, param_of(r)))
            screen::print_at_attr(r.row, r.field_col, value, -1);
}

}  // namespace frame
