/*
 * Adds entry fields with one fixed set of kit arguments, and holds the blank check used as a
 * validator.
 */
#include "frame/field_call.h"

#include "frame/text.h"

namespace frame {

int field_call(int window, int row, int col, char* value, const char* picture,
               screen::field_validate_fn validate, screen::picklist_node* list,
               screen::field_hook_fn before, screen::field_hook_fn after, int extra_flags)
{
    int flags = (list ? field_flags_list : field_flags_typed) | extra_flags;
    return screen::field_add_ex(nullptr, window, row, col, value, picture, validate, nullptr,
                                "NULL", -1, -1, -1, flags, list, before, after);
}

int field_not_blank(char* text, screen::form_record*)
{
    // Empty or all-blank text yields 1, which refuses the field, since 0 accepts.
    return text_is_blank(text);
}

}  // namespace frame
