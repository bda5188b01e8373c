// Frame pieces the editor uses until the shared ones are in frame/.
#pragma once

#include <cstddef>

#include "config/params.h"
#include "screen/form.h"

namespace general {

struct choice_key {
    int key;
    int result;
};

int choice_line_run(const char* text, const choice_key* keys);

void menu_styles_define();

struct editor_field {
    int row;
    int col;
    config::param_id id;
    const char* picture;
    screen::picklist_node* list = nullptr;
};

void editor_fields_add(int window, const editor_field* fields, std::size_t count);

template <std::size_t N>
void editor_fields_add(int window, const editor_field (&fields)[N])
{
    editor_fields_add(window, fields, N);
}

}  // namespace general
