#include "resources/use_form.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "frame/field_call.h"
#include "frame/text.h"
#include "frame/work_window.h"
#include "records/record_checks.h"
#include "records/record_field.h"
#include "records/record_io.h"
#include "records/use_record.h"
#include "resources/form_values.h"
#include "resources/use_data_set.h"
#include "screen/field.h"
#include "screen/output.h"
#include "screen/window.h"

namespace resources {

use_buffers use_edit;

const char* const help_use_netserver[] = {
    "Enter the machine name of the server who owns the drive or", "printer you wish to use.", "",
    "This machine's name is given above for reference.", "",
    "Examples: HOST     or      SYSTEM_SERVER     or     ENGINEER91", nullptr};
const char* const help_use_short_name[] = {
    "Enter the network name that was assigned to this resource when", "it was shared by its owner.", "",
    "Examples: LASER     or      DOS_DIR      or  APPLICATIONS", nullptr};
const char* const help_use_device[] = {
    "If this resource is a subdirectory, then enter the drive letter",
    "for assignment followed by a colon.  You may use the letters A to Z.", "",
    "If this resource is a printer, then enter LPT1 (or PRN),", "LPT2 or LPT3.",
    "Examples: A:    or     K:     or     LPT1     or     Z:", nullptr};
const char* const help_use_password[] = {
    "Enter the password which was assigned for this resource.", "",
    "If no password was assigned, press ENTER.", "",
    "Enter * if you wish the user to be prompted for the password when", "this resource is used.",
    nullptr};
const char* const help_use_drive[] = {
    "Enter the drive letter you wish to become the default drive once all",
    "the USES for this machine/user have been completed.  This is similar",
    "to typing <DRIVE LETTER>: at the DOS prompt.", nullptr};
const char* const help_use_batch[] = {
    "Enter the batch file name (with the extension) to execute once all",
    "the USES for this machine/user have been completed.  This batch file is",
    "similar to the AUTOEXEC.BAT file used to execute commands upon booting", "the system.", nullptr};

namespace {

// The labels start at column 3 and are 33 characters long, so the values start at 3 + 33 = 36.
constexpr int use_field_col = 36;

}  // namespace

const frame::text_entry use_labels[] = {
    {2, 3, "NETSERVER OWNING THE RESOURCE  : "},
    {4, 3, "NETWORK SHORT NAME             : "},
    {6, 3, "USED BY USER'S WORKSTATION AS  : "},
    {8, 3, "ACCESS PASSWORD                : "},
    {frame::text_table_end, 0, nullptr},
};

namespace {

// The single value functions compare with this kind and treat any other as the batch file.
constexpr int drive_kind = 4;
// One more blank column follows each label: the drive label takes 17 characters from column 3, so
// it ends at 19, and the value stands at 21.
constexpr int drive_col = 21, batch_col = 22;

const edit_buffer netserver_buffer{use_edit.netserver, sizeof use_edit.netserver};
const edit_buffer short_name_buffer{use_edit.short_name, sizeof use_edit.short_name};
const edit_buffer device_buffer{use_edit.device, sizeof use_edit.device};
const edit_buffer password_buffer{use_edit.password, sizeof use_edit.password};
const edit_buffer use_record_buffers[] = {netserver_buffer, short_name_buffer, device_buffer, password_buffer};
// The password is left out, since it has its own load and store calls.
const buffer_field use_texts[] = {
    {device_buffer, records::use_device},
    {netserver_buffer, records::use_netserver},
    {short_name_buffer, records::use_short_name},
};
const edit_buffer drive_buffer{use_edit.drive, sizeof use_edit.drive};
const edit_buffer batch_buffer{use_edit.batch, sizeof use_edit.batch};

void field_add(int w, int row, int col, char* buf, const char* picture, screen::field_validate_fn check,
               int extra, screen::field_hook_fn before, screen::field_hook_fn after)
{
    frame::field_call(w, row, col, buf, picture, check, nullptr, before, after, extra);
}

}  // namespace

void use_buffers_reset()
{
    edit_buffers_blank(use_record_buffers, std::size(use_record_buffers));
}

void use_record_load(const unsigned char* record)
{
    use_buffers_reset();
    buffers_load(use_texts, std::size(use_texts), record);
    buffer_load_password(password_buffer, record, records::use_password);
}

void use_record_fill(unsigned char* record)
{
    records::record_word_set(record, 0, records::status_live);
    records::record_word_set(record, records::use_kind_offset, records::use_kind_resource);
    buffers_store(use_texts, std::size(use_texts), record);
    static_assert(sizeof data_set.last_netserver == sizeof use_edit.netserver);
    // Copied before the padding below: use_netserver_prefill reads a null first byte as nothing
    // remembered, and padding would put a blank there.
    std::memcpy(data_set.last_netserver, use_edit.netserver, sizeof use_edit.netserver);
    buffer_store_password(password_buffer, record, records::use_password);
    edit_buffers_pad(use_record_buffers, std::size(use_record_buffers));
}

void use_netserver_prefill()
{
    // data_set_close keeps the remembered name, so it carries over to the next data set; after
    // data_set_reset it is empty and the field stays as it was.
    if (data_set.last_netserver[0] == '\0')
        return;
    std::memcpy(use_edit.netserver, data_set.last_netserver, sizeof use_edit.netserver);
    frame::text_pad_blanks(use_edit.netserver, sizeof use_edit.netserver);
}

void use_form_define(int w, screen::field_hook_fn before, screen::field_hook_fn after)
{
    edit_buffers_pad(use_record_buffers, std::size(use_record_buffers));
    field_add(w, 2, use_field_col, use_edit.netserver, records::use_netserver_picture, frame::field_not_blank, 0, before,
              after);
    field_add(w, 4, use_field_col, use_edit.short_name, records::use_short_name_picture, frame::field_not_blank, 0, before,
              after);
    field_add(w, 6, use_field_col, use_edit.device, records::use_device_picture, use_device_check, 0, before, after);
    field_add(w, 8, use_field_col, use_edit.password, records::use_password_picture, nullptr, screen::field_masked, before,
              after);
}

void use_form_show_values()
{
    value_show(2, use_field_col, use_edit.netserver);
    value_show(4, use_field_col, use_edit.short_name);
    value_show(6, use_field_col, use_edit.device);
    value_show_masked(8, use_field_col, use_edit.password);
    screen::cursor_set(2, use_field_col);
}

int use_device_check(char* text, screen::form_record*)
{
    return check_verdict(records::use_device_check(text));
}

void use_list_line(char* line, std::size_t size)
{
    std::snprintf(line, size, "%-4s           %-15s           %s", use_edit.device, use_edit.netserver,
                  use_edit.short_name);
}

// The blank between \xDA and DEV is needed: a hex escape takes in all the hex digits that follow
// it, and D and E are such digits.
const char use_list_header[] =
    "\xDA DEV \xBF      \xDA\xC4\xC4\xC4  NETSERVER  \xC4\xC4\xC4\xBF     \xDA\xC4\xC4\xC4 NETWORK NAME \xC4\xC4\xC4\xBF";

// Any live record counts here, not just use records: a data set holding only a default drive gives
// the end of file text. The search reads into the file's buffer and replaces what was there.
const char* use_list_end_text()
{
    records::record_file& f = *data_set.file;
    if (records::record_next(f.handle, f.buffer, f.length, 0) == records::no_record)
        return "No Resources Used -- Press any key to Exit";
    return "End of file reached -- Press any key to Exit";
}

void single_label_draw(int kind)
{
    screen::print_at_attr(2, 3, kind == drive_kind ? "DEFAULT DRIVE  : " : "BATCH FILENAME  : ", -1);
}

void single_record_load(int kind, const unsigned char* record)
{
    if (kind == drive_kind)
        buffer_load(drive_buffer, record, records::use_drive);
    else
        buffer_load(batch_buffer, record, records::use_batch_file);
}

bool single_record_fill(int kind, unsigned char* record)
{
    records::record_word_set(record, 0, records::status_live);
    if (kind == drive_kind) {
        records::record_word_set(record, records::use_kind_offset, records::use_kind_drive);
        buffer_store(drive_buffer, record, records::use_drive);
        frame::text_pad_blanks(use_edit.drive, sizeof use_edit.drive);
        return false;
    }
    records::record_word_set(record, records::use_kind_offset, records::use_kind_batch);
    buffer_store(batch_buffer, record, records::use_batch_file);
    bool cleared = use_edit.batch[0] == '\0';
    if (cleared)
        records::record_word_set(record, 0, records::status_deleted);
    frame::text_pad_blanks(use_edit.batch, sizeof use_edit.batch);
    return cleared;
}

void single_form_define(int kind, int w, screen::field_hook_fn before, screen::field_hook_fn after)
{
    if (kind == drive_kind) {
        frame::text_pad_blanks(use_edit.drive, sizeof use_edit.drive);
        field_add(w, 2, drive_col, use_edit.drive, records::use_drive_picture, nullptr, 0, before, after);
    } else {
        frame::text_pad_blanks(use_edit.batch, sizeof use_edit.batch);
        field_add(w, 2, batch_col, use_edit.batch, records::use_batch_picture, nullptr, 0, before, after);
    }
}

void single_form_show_values(int kind)
{
    int col = kind == drive_kind ? drive_col : batch_col;
    value_show(2, col, kind == drive_kind ? use_edit.drive : use_edit.batch);
    screen::cursor_set(2, col);
}

void single_value_prepare(int kind)
{
    single_label_draw(kind);
    const edit_buffer& b = kind == drive_kind ? drive_buffer : batch_buffer;
    frame::text_blank_fill(b.text, b.size);
    // May write to the file: when the kind has no record, an empty one is appended now, before the
    // user has entered anything. It also leaves the record in the file's buffer, which the next
    // line loads from.
    kind_record_locate(kind == drive_kind ? records::use_kind_drive : records::use_kind_batch);
    single_record_load(kind, data_set.file->buffer);
    single_form_show_values(kind);
}

platform::dos_error single_value_store(int kind, int32_t at)
{
    records::record_file& f = *data_set.file;
    bool deleted = single_record_fill(kind, f.buffer);
    platform::dos_error err = records::record_put(f.handle, f.buffer, f.length, at);
    // The rewrite is asked for once the deleted mark has been written; after a failed write the
    // flag stays as it was and the caller gets the error.
    if (err == platform::dos_ok && deleted)
        f.rewrite_needed = true;
    return err;
}

}  // namespace resources
