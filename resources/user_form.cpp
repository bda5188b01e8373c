/*
 * Holds the user form's edit buffers and moves them between the record, the entry fields and the
 * list line. A record is loaded into user_edit, the fields edit those buffers in place, and the
 * fill writes them back. The list line is built from the same buffers, so listing users overwrites
 * what the form held. The password takes its own path in each direction, apart from the table of
 * plain texts.
 */
#include "resources/user_form.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "frame/field_call.h"
#include "frame/text.h"
#include "frame/work_window.h"
#include "records/record_checks.h"
#include "records/record_field.h"
#include "records/record_io.h"
#include "records/record_file.h"
#include "records/user_record.h"
#include "resources/form_values.h"
#include "screen/field.h"

namespace resources {

user_buffers user_edit;

// Each help text is an array of lines closed by a null pointer, which must stay last when lines
// are added.
const char* const help_user_id[] = {
    "Enter the name which the user will enter to log on to the Network.", "", nullptr};
const char* const help_user_name[] = {
    "Enter the user's full name. This will be used for USAGE reporting on to the ", "Network.", "",
    nullptr};
const char* const help_user_password[] = {
    "Enter the password to assign to this user.  This will be the password the",
    "user will enter to log on to the network.", nullptr};
const char* const help_user_security_level[] = {
    "This is the security level of this user.  It is currently not active on this",
    "version of the network.", nullptr};
const char* const help_user_use_file[] = {
    "Enter the file name (without the extension) for the file containing this",
    "user's USE information.", "",
    "Please note that you must create this file with the USE SETUP option of", "this program.",
    nullptr};

namespace {

// The labels start at column 5 and are 18 characters long, so they end at column 22 and one blank
// column precedes the fields.
constexpr int field_col = 24;

}  // namespace

// The rows 2, 4, 6 and 8 are repeated in user_form_define and user_form_show_values; moving a
// label means changing all three.
const frame::text_entry user_labels[] = {
    {2, 5, "USER   ID        :"},
    {4, 5, "USER  NAME       :"},
    {6, 5, "USER PASSWORD    :"},
    {8, 5, "USE FILE NAME    :"},
    {frame::text_table_end, 0, nullptr},
};

namespace {

const edit_buffer id_buffer{user_edit.id, sizeof user_edit.id};
const edit_buffer name_buffer{user_edit.name, sizeof user_edit.name};
const edit_buffer password_buffer{user_edit.password, sizeof user_edit.password};
const edit_buffer use_file_buffer{user_edit.use_file, sizeof user_edit.use_file};
const edit_buffer level_buffer{user_edit.security_level, sizeof user_edit.security_level};
// Blanking and padding cover all five buffers, the password and the security level included.
const edit_buffer all_buffers[] = {id_buffer, name_buffer, password_buffer, use_file_buffer, level_buffer};
// The password is left out because it needs its own load and store routines. The security level is
// in, though no field shows it, so that its loaded value returns to the record.
const buffer_field user_texts[] = {
    {id_buffer, records::user_id},
    {name_buffer, records::user_name},
    {use_file_buffer, records::user_use_file},
    {level_buffer, records::user_security_level},
};

}  // namespace

void user_buffers_reset()
{
    edit_buffers_blank(all_buffers, std::size(all_buffers));
}

// Blanking first keeps remains of the previous user out of the buffers.
void user_record_load(const unsigned char* record)
{
    user_buffers_reset();
    buffers_load(user_texts, std::size(user_texts), record);
    buffer_load_password(password_buffer, record, records::user_password);
}

void user_record_fill(unsigned char* record)
{
    // The word at offset 0 is the record's status; setting it live makes a new or reused buffer
    // count as a user.
    records::record_word_set(record, 0, records::status_live);
    buffers_store(user_texts, std::size(user_texts), record);
    buffer_store_password(password_buffer, record, records::user_password);
    edit_buffers_pad(all_buffers, std::size(all_buffers));
}

void user_form_define(int w, screen::field_hook_fn before, screen::field_hook_fn after)
{
    // An entry field is no longer than the text in its buffer, whatever its picture allows, so the
    // buffers are padded before the fields are added.
    edit_buffers_pad(all_buffers, std::size(all_buffers));
    auto add = [&](int row, char* buf, const char* picture, screen::field_validate_fn check, int extra) {
        frame::field_call(w, row, field_col, buf, picture, check, nullptr, before, after, extra);
    };
    add(2, user_edit.id, records::user_id_picture, user_id_check, 0);
    add(4, user_edit.name, records::user_name_picture, nullptr, 0);
    // The only field that refuses a blank entry through field_not_blank; the mask affects the
    // screen, while the buffer keeps the typed characters.
    add(6, user_edit.password, records::user_password_picture, frame::field_not_blank, screen::field_masked);
    add(8, user_edit.use_file, records::user_use_file_picture, nullptr, 0);
}

void user_form_show_values()
{
    value_show(2, field_col, user_edit.id);
    value_show(4, field_col, user_edit.name);
    value_show_masked(6, field_col, user_edit.password);
    value_show(8, field_col, user_edit.use_file);
}

int user_id_check(char* text, screen::form_record*)
{
    const records::record_file& f = records::users_file;
    // The position of the current record goes along with the text, and check_verdict turns the
    // result into a validator's answer: 0 accepts, n re-edits at position n - 1.
    return check_verdict(records::user_id_check(f.handle, text, f.current_pos));
}

void user_list_line(char* line, std::size_t size)
{
    // The third column is always two blanks, so the security level stays off the list. The name
    // starts at offset 19 and the use file at 16 + 3 + 30 + 5 + 2 + 8 = 64.
    std::snprintf(line, size, "%-16s   %-30s     %-2s        %-8s", user_edit.id, user_edit.name, "  ",
                  user_edit.use_file);
}

const char user_list_header[] =
    "\xDA\xC4\xC4 LOGIN NAME \xC4\xC4\xBF \xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4  USER NAME  "
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF \xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF \xDA\xC4  USE FILE  \xC4\xBF";

// A hex escape takes in every hex digit that follows, so the blank before FILE also keeps its F
// out of the escape.
const char user_files_header[] =
    "\xDA\xC4\xC4 FILE NAME \xC4\xC4\xBF \xDA\xC4\xC4\xC4\xC4\xC4\xC4  LAST EDIT DATE  "
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF \xDA\xC4  LAST EDIT TIME  \xC4\xBF";

}  // namespace resources
