/*
 * Connects the user registration form and two user lists to the shared editing and list routines.
 * Records pass through the buffer of records::users_file: loading takes it apart into the form's
 * buffers, storing fills it again and writes it. The lists go through list_screen, which gets its
 * lines from a producer function.
 */
#include "resources/user_editor.h"

#include <cstddef>
#include <cstdint>

#include "records/record_file.h"
#include "records/record_io.h"
#include "records/user_files.h"
#include "resources/user_form.h"

namespace resources {

namespace {

constexpr int user_kind = 3;

records::record_file& file()
{
    return records::users_file;
}

void user_load()
{
    user_record_load(file().buffer);
}

// The fill replaces only the bytes of the form's fields, so the buffer must already hold the rest
// of the record meant for position at.
platform::dos_error user_store(int32_t at)
{
    user_record_fill(file().buffer);
    return records::record_put(file().handle, file().buffer, file().length, at);
}

records::user_files_search files_search;
const char* files_dir = "";

bool user_file_line_next(char* line, int size)
{
    return records::user_files_line_next(files_search, files_dir, line, static_cast<std::size_t>(size)) == 0;
}

list_layout list_of(const char* title, const char* header, int line_col, list_producer next)
{
    list_layout layout{};
    layout.title = title;
    layout.header = header;
    layout.header_col = 0;
    layout.line_col = line_col;
    layout.next_line = next;
    layout.empty_text = "End of file reached";
    layout.end_text = "End of file reached";
    layout.fatal_text = "vc: Out Of Memory.";
    return layout;
}

}  // namespace

void user_kind_install()
{
    kind_routines& k = kinds[user_kind];
    // Clearing the entry first leaves every routine not set below at its default.
    k = kind_routines{};
    k.file = &records::users_file;
    k.top = 3, k.left = 6, k.bottom = 16, k.right = 75;
    k.title = "User Registration Set-up";
    k.labels = user_labels;
    k.buffers_reset = user_buffers_reset;
    k.load = user_load;
    k.store = user_store;
    k.form_define = user_form_define;
    k.show_values = user_form_show_values;
}

void user_list_show()
{
    kind_list_start(user_kind, user_list_line);
    list_screen(list_of("[ Netserver Security Server USER List ]", user_list_header, 1, kind_line_next));
}

void user_files_show(const char* dir)
{
    // A fresh search state makes each call start over. Only the pointer dir is kept, so its string
    // must outlive the list screen.
    files_search = records::user_files_search{};
    files_dir = dir;
    list_screen(list_of("[ Netserver Security Server USER Files List ]", user_files_header, 1, user_file_line_next));
}

}  // namespace resources
