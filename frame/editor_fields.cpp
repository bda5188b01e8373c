/*
 * Builds an editor's entry fields from a table of places and parameter ids. Each id leads to a
 * parameter row, whose value buffer becomes the field's edit buffer; the validator later finds the
 * row again through that buffer. Pick lists are cached by the address of their choice list, so
 * fields that name the same one can share a node.
 */
#include "frame/editor_fields.h"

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

}  // namespace

screen::picklist_node* picklist_for(const config::choice_list& list)
{
    // An entry counts only while the kit still reports its node live; a dead one is passed over
    // and replaced below.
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
    // Dropping the old entry first leaves one entry per choice list.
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
    // With no matching row the text is accepted, as 0 means no objection.
    return row ? config::config_check(*row, text) : 0;
}

void editor_fields_add(int window, const editor_field* fields, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const editor_field& f = fields[i];
        config::config_param* row = config::config_row(f.id);
        // An id without a row or a value buffer adds no field, and the loop goes on.
        if (!row || !row->value)
            continue;
        screen::picklist_node* list = row->list ? picklist_for(*row->list) : nullptr;
        screen::field_validate_fn validate =
            row->check.kind == config::check_kind::none ? nullptr : config_validate;
        field_call(window, f.row, f.col, row->value, f.picture ? f.picture : row->picture, validate,
                   list, config_help_for_field, help_hide_hook, f.extra_flags);
    }
}

void editor_fields_show(const editor_field* fields, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        if (const config::config_param* row = config::config_row(fields[i].id))
            screen::print_at_attr(fields[i].row, fields[i].col, row->value, -1);
}

}  // namespace frame
