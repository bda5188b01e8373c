#include "resources/use_form.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "frame/text.h"
#include "frame/work_window.h"
#include "records/record_field.h"
#include "records/record_io.h"
#include "records/use_record.h"
#include "resources/form_values.h"
#include "resources/use_data_set.h"
#include "screen/output.h"

namespace resources {

use_buffers use_edit;

namespace {

constexpr const char* help_use_netserver[] = {
    "Enter the machine name of the server who owns the drive or", "printer you wish to use.", "",
    "This machine's name is given above for reference.", "",
    "Examples: HOST     or      SYSTEM_SERVER     or     ENGINEER91", nullptr};
constexpr const char* help_use_short_name[] = {
    "Enter the network name that was assigned to this resource when", "it was shared by its owner.", "",
    "Examples: LASER     or      DOS_DIR      or  APPLICATIONS", nullptr};
constexpr const char* help_use_device[] = {
    "If this resource is a subdirectory, then enter the drive letter",
    "for assignment followed by a colon.  You may use the letters A to Z.", "",
    "If this resource is a printer, then enter LPT1 (or PRN),", "LPT2 or LPT3.",
    "Examples: A:    or     K:     or     LPT1     or     Z:", nullptr};
constexpr const char* help_use_password[] = {
    "Enter the password which was assigned for this resource.", "",
    "If no password was assigned, press ENTER.", "",
    "Enter * if you wish the user to be prompted for the password when", "this resource is used.",
    nullptr};
constexpr const char* help_use_drive[] = {
    "Enter the drive letter you wish to become the default drive once all",
    "the USES for this machine/user have been completed.  This is similar",
    "to typing <DRIVE LETTER>: at the DOS prompt.", nullptr};
constexpr const char* help_use_batch[] = {
    "Enter the batch file name (with the extension) to execute once all",
    "the USES for this machine/user have been completed.  This batch file is",
    "similar to the AUTOEXEC.BAT file used to execute commands upon booting", "the system.", nullptr};

namespace col = records::use_column;
constexpr use_buffers& b = use_edit;

constexpr form_row use_rows[] = {
    {2, "NETSERVER OWNING THE RESOURCE  : ", edit(b.netserver), &col::netserver, help_use_netserver},
    {4, "NETWORK SHORT NAME             : ", edit(b.short_name), &col::short_name, help_use_short_name},
    {6, "USED BY USER'S WORKSTATION AS  : ", edit(b.device), &col::device, help_use_device},
    {8, "ACCESS PASSWORD                : ", edit(b.password), &col::password, help_use_password},
};
constexpr form_row drive_rows[] = {
    {2, "DEFAULT DRIVE  : ", edit(b.drive), &col::drive, help_use_drive},
};
constexpr form_row batch_rows[] = {
    {2, "BATCH FILENAME  : ", edit(b.batch), &col::batch_file, help_use_batch},
};
static_assert(rows_fit(use_rows) && rows_fit(drive_rows) && rows_fit(batch_rows));

}  // namespace

constexpr record_form use_form{use_rows, std::size(use_rows), 3, 36, nullptr, true};
constexpr record_form drive_form{drive_rows, std::size(drive_rows), 3, 21, nullptr, true};
constexpr record_form batch_form{batch_rows, std::size(batch_rows), 3, 22, nullptr, true};

namespace {

constexpr auto labels = form_labels(use_rows, use_form.label_col);
constexpr auto drive_labels = form_labels(drive_rows, drive_form.label_col);
constexpr auto batch_labels = form_labels(batch_rows, batch_form.label_col);

constexpr int drive_kind = 4;

const record_form& single_form(int kind)
{
    return kind == drive_kind ? drive_form : batch_form;
}

}  // namespace

const frame::text_entry* const use_labels = labels.data();

void use_buffers_reset()
{
    form_reset(use_form);
}

void use_record_load(const unsigned char* record)
{
    form_load(use_form, record);
}

void use_record_fill(unsigned char* record)
{
    records::record_word_set(record, 0, records::status_live);
    records::record_word_set(record, records::use_kind_offset, records::use_kind_resource);
    form_store(use_form, record);
    static_assert(sizeof data_set.last_netserver == sizeof use_edit.netserver);
    std::memcpy(data_set.last_netserver, use_edit.netserver, sizeof use_edit.netserver);
    form_pad(use_form);
}

void use_netserver_prefill()
{
    if (data_set.last_netserver[0] == '\0')
        return;
    std::memcpy(use_edit.netserver, data_set.last_netserver, sizeof use_edit.netserver);
    frame::text_pad_blanks(use_edit.netserver, sizeof use_edit.netserver);
}

void use_form_define(int w)
{
    form_pad(use_form);
    form_fields_add(w, use_form, 0);
}

void use_form_show_values()
{
    form_show(use_form);
}

void use_list_line(char* line, std::size_t size)
{
    std::snprintf(line, size, "%-4s           %-15s           %s", use_edit.device, use_edit.netserver,
                  use_edit.short_name);
}

const char use_list_header[] =
    "\xDA DEV \xBF      \xDA\xC4\xC4\xC4  NETSERVER  \xC4\xC4\xC4\xBF     \xDA\xC4\xC4\xC4 NETWORK NAME \xC4\xC4\xC4\xBF";

const char* use_list_end_text()
{
    records::record_file& f = *data_set.file;
    if (records::record_next(f.handle, f.buffer, f.length, 0) == records::no_record)
        return "No Resources Used -- Press any key to Exit";
    return "End of file reached -- Press any key to Exit";
}

void single_label_draw(int kind)
{
    frame::text_table_draw(kind == drive_kind ? drive_labels.data() : batch_labels.data());
}

void single_record_load(int kind, const unsigned char* record)
{
    form_load(single_form(kind), record);
}

bool single_record_fill(int kind, unsigned char* record)
{
    records::record_word_set(record, 0, records::status_live);
    records::record_word_set(record, records::use_kind_offset,
                             kind == drive_kind ? records::use_kind_drive : records::use_kind_batch);
    form_store(single_form(kind), record);
    // An empty batch file name deletes the record.
    bool cleared = kind != drive_kind && use_edit.batch[0] == '\0';
    if (cleared)
        records::record_word_set(record, 0, records::status_deleted);
    form_pad(single_form(kind));
    return cleared;
}

void single_form_define(int kind, int w)
{
    form_pad(single_form(kind));
    form_fields_add(w, single_form(kind), 0);
}

void single_form_show_values(int kind)
{
    form_show(single_form(kind));
}

void single_value_prepare(int kind)
{
    single_label_draw(kind);
    form_reset(single_form(kind));
    kind_record_locate(kind == drive_kind ? records::use_kind_drive : records::use_kind_batch);
    single_record_load(kind, data_set.file->buffer);
    single_form_show_values(kind);
}

platform::dos_error single_value_store(int kind, int32_t at)
{
    records::record_file& f = *data_set.file;
    bool deleted = single_record_fill(kind, f.buffer);
    platform::dos_error err = records::record_put(f.handle, f.buffer, f.length, at);
    if (err == platform::dos_ok && deleted)
        f.rewrite_needed = true;
    return err;
}

}  // namespace resources
