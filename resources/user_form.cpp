#include "resources/user_form.h"

#include <cstdio>
#include <iterator>

#include "frame/work_window.h"
#include "records/record_field.h"
#include "records/record_file.h"
#include "records/record_io.h"
#include "records/user_record.h"
#include "resources/form_values.h"

namespace resources {

user_buffers user_edit;

namespace {

constexpr const char* help_user_id[] = {
    "Enter the name which the user will enter to log on to the Network.", "", nullptr};
constexpr const char* help_user_name[] = {
    "Enter the user's full name. This will be used for USAGE reporting on to the ", "Network.", "",
    nullptr};
constexpr const char* help_user_password[] = {
    "Enter the password to assign to this user.  This will be the password the",
    "user will enter to log on to the network.", nullptr};
constexpr const char* help_user_security_level[] = {
    "This is the security level of this user.  It is currently not active on this",
    "version of the network.", nullptr};
constexpr const char* help_user_use_file[] = {
    "Enter the file name (without the extension) for the file containing this",
    "user's USE information.", "",
    "Please note that you must create this file with the USE SETUP option of", "this program.",
    nullptr};

namespace col = records::user_column;
constexpr user_buffers& b = user_edit;

constexpr form_row user_rows[] = {
    {2, "USER   ID        :", edit(b.id), &col::user_id, help_user_id},
    {4, "USER  NAME       :", edit(b.name), &col::user_name, help_user_name},
    {6, "USER PASSWORD    :", edit(b.password), &col::password, help_user_password},
    {8, "USE FILE NAME    :", edit(b.use_file), &col::use_file, help_user_use_file},
    {row_hidden, nullptr, edit(b.security_level), &col::security_level, help_user_security_level},
};
static_assert(rows_fit(user_rows));

}  // namespace

constexpr record_form user_form{user_rows, std::size(user_rows), 5, 24, &records::users_file};

namespace {
constexpr auto labels = form_labels(user_rows, user_form.label_col);
}  // namespace
const frame::text_entry* const user_labels = labels.data();

void user_buffers_reset()
{
    form_reset(user_form);
}

void user_record_load(const unsigned char* record)
{
    form_load(user_form, record);
}

void user_record_fill(unsigned char* record)
{
    records::record_word_set(record, 0, records::status_live);
    form_store(user_form, record);
    form_pad(user_form);
}

void user_form_define(int w)
{
    form_pad(user_form);
    form_fields_add(w, user_form, 0);
}

void user_form_show_values()
{
    form_show(user_form);
}

void user_list_line(char* line, std::size_t size)
{
    std::snprintf(line, size, "%-16s   %-30s     %-2s        %-8s", user_edit.id, user_edit.name, "  ",
                  user_edit.use_file);
}

const char user_list_header[] =
    "\xDA\xC4\xC4 LOGIN NAME \xC4\xC4\xBF \xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4  USER NAME  "
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF \xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF \xDA\xC4  USE FILE  \xC4\xBF";

const char user_files_header[] =
    "\xDA\xC4\xC4 FILE NAME \xC4\xC4\xBF \xDA\xC4\xC4\xC4\xC4\xC4\xC4  LAST EDIT DATE  "
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF \xDA\xC4  LAST EDIT TIME  \xC4\xBF";

}  // namespace resources
