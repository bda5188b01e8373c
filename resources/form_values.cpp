#include "resources/form_values.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "frame/message.h"
#include "frame/text.h"
#include "records/password.h"
#include "screen/field.h"
#include "screen/output.h"
#include "screen/video.h"
#include "screen/window.h"

namespace resources {

void buffer_load(edit_buffer b, const uint8_t* record, records::record_field field)
{
    records::record_text_get(record, field, b.text, b.size);
    frame::text_pad_blanks(b.text, b.size);
}

void buffer_store(edit_buffer b, uint8_t* record, records::record_field field)
{
    frame::text_trim_right(b.text);
    records::record_text_put(record, field, b.text);
}

void buffer_load_password(edit_buffer b, const uint8_t* record, records::record_field field)
{
    char text[records::password_field_size] = {};
    records::password_field_text(record + field.offset, text);
    std::snprintf(b.text, b.size, "%s", text);
    // The readable password is wiped from this local copy; b.text still holds it for editing.
    records::secret_clear(text, sizeof text);
    frame::text_pad_blanks(b.text, b.size);
}

void buffer_store_password(edit_buffer b, uint8_t* record, records::record_field field)
{
    // Zeroed first, so bytes the scramble does not write hold 0 and not the remains of an earlier
    // password.
    std::memset(record + field.offset, 0, field.size);
    frame::text_trim_right(b.text);
    records::password_scramble(b.text, record + field.offset);
}

void value_show(int row, int col, const char* text)
{
    // The window's attribute applies to this one print; the saved default is put back afterwards
    // for later output.
    int saved = screen::attr_set_default(3, screen::window_attr(screen::window_current(), 2));
    screen::print_at(row, col, text);
    screen::attr_set_default(3, saved);
}

void value_show_masked(int row, int col, const char* text)
{
    std::string masked = screen::field_masked_text(text, nullptr, static_cast<int>(std::strlen(text)));
    value_show(row, col, masked.c_str());
}

int check_verdict(const records::check_result& r)
{
    if (r.accepted)
        return 0;
    if (r.said) {
        char text[sizeof r.reason + 1];
        std::snprintf(text, sizeof text, " %s", r.reason);
        frame::message_box_beep(text);
    }
    return 1;
}

screen::picklist_node* picklist_of(const char* header, const records::record_choices& choices)
{
    // The kit keeps the texts' pointers, not the table that carries them.
    std::vector<const char*> pairs = {header, ""};
    for (int i = 0; i < choices.count; ++i) {
        pairs.push_back(choices.items[i].display);
        pairs.push_back(choices.items[i].stored);
    }
    pairs.push_back(nullptr);
    return screen::picklist_from_pairs(pairs.data());
}

}  // namespace resources
