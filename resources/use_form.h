// The records of a use data set on screen: the use record form, the default drive and
// the batch file screens, their help texts and the use list line.
#pragma once

#include <cstddef>
#include <cstdint>

#include "frame/work_window.h"
#include "platform/dos_error.h"
#include "resources/record_form.h"

namespace resources {

struct use_buffers {
    char netserver[16];
    char short_name[16];
    char device[6];
    char password[16];
    char drive[2];   // the default drive screen
    char batch[16];  // the batch file screen
};
extern use_buffers use_edit;

// The forms' tables: the use record's four fields, the default drive's and the batch
// file's one.
extern const record_form use_form;
extern const record_form drive_form;
extern const record_form batch_form;

// Kind 2, a use record.
void use_buffers_reset();
void use_record_load(const unsigned char* record);
// The buffers into the record as a live use record; remembers the NetServer.
void use_record_fill(unsigned char* record);
extern const frame::text_entry* const use_labels;
// The NetServer of the last stored record, so that consecutive additions start with it.
void use_netserver_prefill();
void use_form_define(int w);
void use_form_show_values();
// One line of "[ WorkStation USE List ]" from the buffers (loaded from a use record); the
// header and the end text of the list.
void use_list_line(char* line, std::size_t size);
extern const char use_list_header[];
const char* use_list_end_text();

// Kinds 4 and 5, the single value of the default drive or batch file record.
void single_label_draw(int kind);
void single_record_load(int kind, const unsigned char* record);
// The value into the record; true when an empty batch file name deletes the record.
bool single_record_fill(int kind, unsigned char* record);
void single_form_define(int kind, int w);
void single_form_show_values(int kind);

// The start of the default drive (kind 4) or batch file (kind 5) screen in its form
// window: the label, then the first record of the kind (made when there is none) loaded
// and shown.
void single_value_prepare(int kind);

// F10 on that screen: the value stored at the record's position; an empty batch file
// name deletes the record and asks for the rewrite. The write's result.
platform::dos_error single_value_store(int kind, int32_t at);

}  // namespace resources
