// The users of the security server: the edit buffers of the form "User Registration
// Set-up", their conversions to and from the 96-byte record, and the list line.
#pragma once

#include <cstddef>
#include <cstdint>

#include "frame/work_window.h"
#include "resources/record_form.h"

namespace resources {

struct user_buffers {
    char id[16];
    char name[32];
    char password[16];
    char use_file[9];
    char security_level[3];  // no field shows it; written back as loaded
};
extern user_buffers user_edit;

// The form's table: four fields and the security level.
extern const record_form user_form;

void user_buffers_reset();
void user_record_load(const unsigned char* record);
// The buffers into the record, which keeps the bytes no field covers.
void user_record_fill(unsigned char* record);
// The labels of the form window.
extern const frame::text_entry* const user_labels;
// The four fields on the default form of window w.
void user_form_define(int w);
// The values at their field positions in the current window, the password masked.
void user_form_show_values();

// One line of "[ Netserver Security Server USER List ]" from the buffers (loaded from a
// record); the header of the list.
void user_list_line(char* line, std::size_t size);
extern const char user_list_header[];

// The header of "[ Netserver Security Server USER Files List ]".
extern const char user_files_header[];

}  // namespace resources
