#include "resources/record_form.h"

#include <cstdio>
#include <vector>

#include "frame/field_call.h"
#include "frame/help.h"
#include "frame/text.h"
#include "records/record_checks.h"
#include "screen/field.h"
#include "screen/picklist.h"
#include "screen/output.h"

namespace resources {

namespace {

bool on_screen(const form_row& r)
{
    return r.row != row_hidden;
}

struct built_list {
    const form_row* row;
    screen::picklist_node* list;
};
std::vector<built_list> built_lists;

// The row's pick list, built again only when the kit has dropped it (a reset).
screen::picklist_node* list_of(const form_row& r)
{
    for (const built_list& b : built_lists)
        if (b.row == &r && screen::picklist_is_live(b.list))
            return b.list;
    std::erase_if(built_lists, [&](const built_list& b) { return b.row == &r; });
    screen::picklist_node* list = picklist_of(r.list, *r.column->choices);
    built_lists.push_back({&r, list});
    return list;
}

}  // namespace

void form_reset(const record_form& form)
{
    for (std::size_t i = 0; i < form.count; ++i) {
        const form_row& r = form.rows[i];
        if (r.initial)
            std::snprintf(r.buffer.text, r.buffer.size, "%s", r.initial);
        else
            frame::text_blank_fill(r.buffer.text, r.buffer.size);
    }
}

void form_rows_blank(const record_form& form, int flags)
{
    for (std::size_t i = 0; i < form.count; ++i)
        if (form.rows[i].flags == flags)
            frame::text_blank_fill(form.rows[i].buffer.text, form.rows[i].buffer.size);
}

void form_pad(const record_form& form)
{
    for (std::size_t i = 0; i < form.count; ++i)
        frame::text_pad_blanks(form.rows[i].buffer.text, form.rows[i].buffer.size);
}

void form_load(const record_form& form, const uint8_t* record)
{
    for (std::size_t i = 0; i < form.count; ++i) {
        const form_row& r = form.rows[i];
        if (r.column->scrambled)
            buffer_load_password(r.buffer, record, r.column->field);
        else
            buffer_load(r.buffer, record, r.column->field);
    }
}

void form_store(const record_form& form, uint8_t* record)
{
    for (std::size_t i = 0; i < form.count; ++i) {
        const form_row& r = form.rows[i];
        if (r.column->scrambled)
            buffer_store_password(r.buffer, record, r.column->field);
        else
            buffer_store(r.buffer, record, r.column->field);
    }
}

void form_fields_add(int w, const record_form& form, int flags)
{
    for (std::size_t i = 0; i < form.count; ++i) {
        const form_row& r = form.rows[i];
        if (!on_screen(r) || r.flags != flags)
            continue;
        screen::field_validate_fn validate =
            r.column->check == records::check_none ? nullptr : record_form_validate;
        frame::field_call(w, r.row, form.field_col, r.buffer.text, r.column->picture, validate,
                          r.list ? list_of(r) : nullptr, field_help_before, field_help_after,
                          r.column->scrambled ? screen::field_masked : 0);
    }
}

void form_show(const record_form& form)
{
    const form_row* first = nullptr;
    for (std::size_t i = 0; i < form.count; ++i) {
        const form_row& r = form.rows[i];
        if (!on_screen(r))
            continue;
        if (r.column->scrambled)
            value_show_masked(r.row, form.field_col, r.buffer.text);
        else
            value_show(r.row, form.field_col, r.buffer.text);
        if (!first)
            first = &r;
    }
    if (form.cursor_home && first)
        screen::cursor_set(first->row, form.field_col);
}

void form_lists_build(const record_form& form)
{
    for (std::size_t i = 0; i < form.count; ++i)
        if (form.rows[i].list)
            list_of(form.rows[i]);
}

const form_row* form_row_of(const void* buffer, const record_form** form)
{
    for (const record_form* const* f = record_forms; *f; ++f)
        for (std::size_t i = 0; i < (*f)->count; ++i)
            if ((*f)->rows[i].buffer.text == buffer) {
                if (form)
                    *form = *f;
                return &(*f)->rows[i];
            }
    return nullptr;
}

int form_row_check(const record_form& form, const form_row& row, const char* text)
{
    const records::record_file* f = form.unique_in;
    records::check_result r = row.list ? records::not_blank_check(text)
                                       : records::column_value_check(*row.column, text, f ? f->handle : -1,
                                                                     f ? f->current_pos : records::no_record);
    if (row.checked)
        row.checked(text, r.accepted);
    return check_verdict(r);
}

int record_form_validate(char* text, screen::form_record* form)
{
    if (!form || !form->current)
        return 0;
    const record_form* owner = nullptr;
    const form_row* row = form_row_of(form->current->value, &owner);
    return row ? form_row_check(*owner, *row, text) : 0;
}

void field_help_before(screen::form_record* form)
{
    if (!form || !form->current)
        return;
    if (const form_row* row = form_row_of(form->current->value); row && row->help)
        frame::help_show_lines(row->help);
}

void field_help_after(screen::form_record* form)
{
    frame::help_hide_hook(form);
}

}  // namespace resources
