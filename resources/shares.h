// Resource mode: the shared-resource record on its form, its checks and its list.
#pragma once

#include "resources/editor.h"
#include "resources/record_form.h"

namespace resources {

// The edit buffers of the form "Shared Resource Definition", in form order.
struct share_buffers {
    char path[48];
    char short_name[16];
    char rights[4];
    char password[16];
    char print_header[7];
    char print_trailer[5];
    char form_feeds[9];
    char tab_expansion[3];
    char job_setup[8];
    char direct_print[5];
};
extern share_buffers share_edit;

// Whether the resource on the form is a device (a printer or serial port).
extern int share_device_flag;

// The form's table.
extern const record_form share_form;

// The six pick lists, built once at start-up; fills the kind 1 entry of the kind table.
void shares_setup();

// "[ Shared Resource List ]": every live record, the password never shown.
void share_list_screen();

void shares_reset();

}  // namespace resources
