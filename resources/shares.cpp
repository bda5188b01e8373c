// The shared-resource record (KXSHARES.SYS) as the form "Shared Resource Definition"
// edits it.
#include "resources/shares.h"

#include <cstdint>
#include <iterator>

#include <cstdio>
#include <cstring>

#include "frame/field_call.h"
#include "frame/text.h"
#include "records/password.h"
#include "records/record_checks.h"
#include "records/share_record.h"
#include "resources/form_values.h"
#include "screen/field.h"
#include "screen/form.h"
#include "screen/keyboard.h"
#include "screen/output.h"
#include "screen/picklist.h"
#include "screen/video.h"
#include "screen/window.h"

namespace resources {

// Edits the shared-resource record: its fields are unpacked into the text buffers of share_edit,
// shown and changed there by the form, and packed back into the file's buffer before it is
// written. shares_setup enters the functions below in kinds[1], through which the record and list
// screens call them, so it has to run before either. Help texts are tied to the buffers by
// address, and screen rows by the order of share_rows. The device flag decides whether the printer
// half of the form is offered.
share_buffers share_edit;
// 1 when the path names a device, 0 for a directory or a blank path. share_path_validate sets it
// during editing and shown sets it for a record just found; printer_options reads it and store
// writes it into the record.
int share_device_flag = 0;

namespace {

// The lists are null until shares_setup builds them, which must happen before form_define hands
// them to the fields.
screen::picklist_node* rights_list = nullptr;
screen::picklist_node* header_list = nullptr;
screen::picklist_node* trailer_list = nullptr;
screen::picklist_node* feeds_list = nullptr;
screen::picklist_node* setup_list = nullptr;
screen::picklist_node* direct_list = nullptr;

// Rows 1 to 10 are the form rows. The same numbers are used by the field calls in form_define and
// printer_form_define, and by the order of share_rows, so a moved label means changing all three.
const frame::text_entry share_labels[] = {
    {1, 1, "DOS PATH/DEVICE NAME : "},
    {2, 1, "NETWORK SHORT NAME   : "},
    {3, 1, "ACCESS RIGHTS        : "},
    {4, 1, "ACCESS PASSWORD      : "},
    {5, 1, "PRINT JOBS' HEADER   : "},
    {6, 1, "PRINT JOBS' TRAILER  : "},
    {7, 1, "PRINT FORM FEEDS     : "},
    {8, 1, "PRINT TAB EXPANSION  : "},
    {9, 1, "PRINT JOB SETUP      : "},
    {10, 1, "DIRECT PRINT         : "},
    {frame::text_table_end, 0, nullptr},
};
// The labels start in column 1 and are 23 characters long, so the first free column is 1 + 23 =
// 24.
constexpr int value_col = 24;

const char* const path_help[] = {
    "If the Dos Path/Device Name is a disk resource, then enter the complete",
    "path name to that subdirectory.",
    "Examples: C:\\     or      C:\\APP\\COMPILER     or      D:\\BIN",
    "If the Dos Path/Device Name is a printer, then enter the printer",
    "description. ",
    "Examples: LPT1     or      COM1     or     COM2",
    nullptr};
const char* const name_help[] = {
    "Assign a meaningful short name for the resource named above.",
    "The maximum length of this name is 15 characters.  This name will",
    "be used for the usage portion of the program.",
    "",
    "",
    "Examples: APPLICATIONS     or      BIN_DIR     or     C",
    nullptr};
const char* const rights_help[] = {
    "Select the Access Rights to be given to this resource",
    "It is wise to set the Access Rights to command directories to",
    "READ ONLY to avoid accidental erasure.",
    "",
    "Press [End] to scroll down & [Home] to scroll up. [Ret] to select",
    nullptr};
const char* const password_help[] = {
    "The use of a password for restricted access is recommended for",
    "restriction of access to critical/confidential data on your ",
    "system. You may enter a password for restricted access or leave",
    "this field blank.",
    nullptr};
const char* const header_help[] = {
    "This parameter sets the HEADER option for printing.  If NONE, then",
    "printing will begin at the top of the next form.  If FF, then ",
    "each print job is preceded by a blank page.  If BANNER, each print",
    "job is preceded by a banner page indicating the machine name of the",
    "workstation from which the print job was generated.",
    "Press [End] to scroll down & [Home] to scroll up. [Ret] to select",
    nullptr};
const char* const trailer_help[] = {
    "This parameter sets the TRAILER option for printing.  If FF, then",
    "each print job is followed by a blank page.  If NONE, then no trailer",
    "is printed.",
    "",
    "Press [End] to scroll down & [Home] to scroll up. [Ret] to select",
    nullptr};
const char* const feeds_help[] = {
    "This parameter checks for multiple blank pages.  If multiple blank ",
    "pages are being generated, you may suppress this by setting CFF to ",
    "SUPPRESS.  This will print only the first blank form and suppress ",
    "the rest.  ALLOW allows all blank pages to be printed.",
    "",
    "Press [End] to scroll down & [Home] to scroll up. [Ret] to select",
    nullptr};
const char* const tab_help[] = {
    "This parameter sets the number of columns to expand for each ASCII",
    "tab character the spooler receives.  The Normal value is 8.  This will ",
    "set tab stops to every eighth column.",
    nullptr};
const char* const setup_help[] = {
    "This parameter allows all users to change the Printer Setup functions ",
    "when set to PUBLIC.  If PRIVATE, the NETSERVER is only allowed to make",
    "changes.",
    "",
    "Press [End] to scroll down & [Home] to scroll up. [Ret] to select",
    nullptr};
const char* const direct_help[] = {
    "This parameter restricts access to direct print. ALL allows any user",
    "to get direct print access.",
    "",
    "Press [End] to scroll down & [Home] to scroll up. [Ret] to select",
    nullptr};

// The plain text fields, copied as they are in both directions. The password is left out because
// it is scrambled in the record and goes through functions of its own in load and store.
const buffer_field share_texts[] = {
    {{share_edit.path, sizeof share_edit.path}, records::share_path},
    {{share_edit.short_name, sizeof share_edit.short_name}, records::share_short_name},
    {{share_edit.rights, sizeof share_edit.rights}, records::share_rights},
    {{share_edit.print_header, sizeof share_edit.print_header}, records::share_print_header},
    {{share_edit.print_trailer, sizeof share_edit.print_trailer}, records::share_print_trailer},
    {{share_edit.form_feeds, sizeof share_edit.form_feeds}, records::share_form_feeds},
    {{share_edit.tab_expansion, sizeof share_edit.tab_expansion}, records::share_tab_expansion},
    {{share_edit.job_setup, sizeof share_edit.job_setup}, records::share_job_setup},
    {{share_edit.direct_print, sizeof share_edit.direct_print}, records::share_direct_print},
};
constexpr edit_buffer password_buffer{share_edit.password, sizeof share_edit.password};

// The buffers in form order, from row 1 on.
const edit_buffer share_rows[] = {
    {share_edit.path, sizeof share_edit.path},
    {share_edit.short_name, sizeof share_edit.short_name},
    {share_edit.rights, sizeof share_edit.rights},
    password_buffer,
    {share_edit.print_header, sizeof share_edit.print_header},
    {share_edit.print_trailer, sizeof share_edit.print_trailer},
    {share_edit.form_feeds, sizeof share_edit.form_feeds},
    {share_edit.tab_expansion, sizeof share_edit.tab_expansion},
    {share_edit.job_setup, sizeof share_edit.job_setup},
    {share_edit.direct_print, sizeof share_edit.direct_print},
};
// show_values masks the value of this row, so it must follow the password if the rows of
// share_rows change.
constexpr int password_row = 4;

records::record_file& file()
{
    return records::shares_file;
}

void printer_buffers_reset()
{
    // Skips path, short name, rights and password, then takes the remaining six of the ten
    // entries.
    edit_buffers_blank(share_rows + 4, 6);
}

void buffers_reset()
{
    frame::text_blank_fill(share_edit.path, sizeof share_edit.path);
    frame::text_blank_fill(share_edit.short_name, sizeof share_edit.short_name);
    // Rights start as full access, not blank, because their field takes no blank value. "RWC" is
    // the stored value of the first choice in rights_pairs.
    std::snprintf(share_edit.rights, sizeof share_edit.rights, "RWC");
    frame::text_blank_fill(share_edit.password, sizeof share_edit.password);
    printer_buffers_reset();
}


void load()
{
    // Works on the record already in the file's buffer and reads nothing from disk, so the caller
    // must have fetched it first. The device flag is not touched here; that is the work of shown.
    buffers_reset();
    const uint8_t* rec = file().buffer;
    buffers_load(share_texts, std::size(share_texts), rec);
    buffer_load_password(password_buffer, rec, records::share_password);
}

platform::dos_error store(int32_t at)
{
    // Builds the record in place in the file's buffer. `at` is the position to rewrite, or
    // records::no_record when add_screen adds one. Storing a text keeps the field's bytes after
    // its NUL, so a new record relies on add_loop having zeroed the buffer beforehand.
    uint8_t* rec = file().buffer;
    records::record_word_set(rec, 0, records::status_live);
    records::record_word_set(rec, records::share_device_flag_offset, static_cast<uint16_t>(share_device_flag));
    buffers_store(share_texts, std::size(share_texts), rec);
    buffer_store_password(password_buffer, rec, records::share_password);
    return records::record_put(file().handle, rec, file().length, at);
}

// A field offering a pick list, which takes no blank value.
void listed_field(int w, int row, char* value, const char* picture, screen::picklist_node* list)
{
    // field_not_blank takes the place of a validator of the form's own, and the help hooks find
    // the field's text by the address in value.
    frame::field_call(w, row, value_col, value, picture, frame::field_not_blank, list, field_help_before,
                      field_help_after);
}

void form_define(int w)
{
    edit_buffers_pad(share_rows, std::size(share_rows));
    auto before = field_help_before;
    auto after = field_help_after;
    frame::field_call(w, 1, value_col, share_edit.path, records::share_path_picture,
                      share_path_validate, nullptr, before, after);
    frame::field_call(w, 2, value_col, share_edit.short_name, records::share_name_picture, share_name_validate, nullptr,
                      before, after);
    listed_field(w, 3, share_edit.rights, records::share_rights_picture, rights_list);
    frame::field_call(w, 4, value_col, share_edit.password, records::share_password_picture, nullptr, nullptr, before, after,
                      screen::field_masked);
}

void printer_form_define(int w)
{
    listed_field(w, 5, share_edit.print_header, records::share_header_picture, header_list);
    listed_field(w, 6, share_edit.print_trailer, records::share_trailer_picture, trailer_list);
    listed_field(w, 7, share_edit.form_feeds, records::share_feeds_picture, feeds_list);
    frame::field_call(w, 8, value_col, share_edit.tab_expansion, records::share_tab_picture, nullptr, nullptr, field_help_before,
                      field_help_after);
    listed_field(w, 9, share_edit.job_setup, records::share_setup_picture, setup_list);
    listed_field(w, 10, share_edit.direct_print, records::share_direct_picture, direct_list);
}

// The printer options of a device; while adding, Esc there cancels the addition.
int printer_options(int w, bool adding)
{
    // A directory has no printer options, so the result is 0 and the caller carries on as if the
    // second form had been accepted.
    if (!share_device_flag)
        return 0;
    // A new device starts with "00" in the tab field; when an existing record is edited, its own
    // value stays.
    if (adding)
        std::snprintf(share_edit.tab_expansion, sizeof share_edit.tab_expansion, "00");
    printer_form_define(w);
    int key = screen::form_run();
    // Only an addition can be cancelled from here: 1 makes add_screen leave without storing. While
    // browsing the result is 0 even after Esc, and the record is written only when F10 is pressed.
    return adding && key == screen::key_esc ? 1 : 0;
}

void show_values()
{
    // Counts along with share_rows, whose order is that of the form rows, so each value lands
    // beside its label.
    int row = 1;
    for (const edit_buffer& b : share_rows) {
        if (row == password_row)
            value_show_masked(row, value_col, b.text);
        else
            value_show(row, value_col, b.text);
        ++row;
    }
    screen::cursor_set(1, value_col);
}

// The record just found: a device by its flag, or by the name its path begins with.
void shown()
{
    // The path is taken from the record and not from share_edit, because record_step calls this
    // before load, when the buffers still hold the previous record. Either sign is enough: a
    // record whose flag word is 0 still counts as a device if its path names one.
    const uint8_t* rec = file().buffer;
    char path[sizeof share_edit.path];
    records::record_text_get(rec, records::share_path, path, sizeof path);
    share_device_flag = records::record_word(rec, records::share_device_flag_offset) != 0 ||
                        records::share_path_is_device(path);
}

// A line of the list from the record loaded; the password goes from the buffer at once.
void list_line(char* line, std::size_t size)
{
    std::snprintf(line, size, "%s %-40s %s   %s", share_edit.short_name, share_edit.path, share_edit.rights,
                  records::password_text_present(share_edit.password) ? "YES" : "NO");
    frame::text_blank_fill(share_edit.password, sizeof share_edit.password);
}

}  // namespace

// field_help_before searches this table for the address of the current field's buffer, so a new
// field needs an entry with the very pointer its field call gets. The null buffer ends the search.
const field_help share_help_table[] = {
    {share_edit.path, path_help},
    {share_edit.short_name, name_help},
    {share_edit.rights, rights_help},
    {share_edit.password, password_help},
    {share_edit.print_header, header_help},
    {share_edit.print_trailer, trailer_help},
    {share_edit.form_feeds, feeds_help},
    {share_edit.tab_expansion, tab_help},
    {share_edit.job_setup, setup_help},
    {share_edit.direct_print, direct_help},
    {nullptr, nullptr},
};

int share_path_validate(char* text, screen::form_record*)
{
    records::check_result r = records::share_path_check(text);
    share_device_flag = r.accepted && records::share_path_is_device(text);
    // A directory has no printer options, even one refused.
    if (!share_device_flag && !frame::text_is_blank(text))
        printer_buffers_reset();
    return check_verdict(r);
}

int share_name_validate(char* text, screen::form_record*)
{
    return check_verdict(records::share_name_check(file().handle, text, file().current_pos));
}

void share_list_screen()
{
    // The headings follow the columns of list_line: 15 characters for the name, a blank, 47 for
    // the path, 5 for the rights and 7 for the password, together the 75 asserted below. A change
    // to the line's format needs the same change here.
    static const char header[] =
        "\xDA NETWORK NAME\xBF \xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4    DOS PATH/DEVICE NAME   "
        "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF\xDARTS\xBF\xDAPWORD\xBF";
    static_assert(sizeof header - 1 == 75);
    // Must come before list_screen, because kind_line_next takes its kind, position and line
    // builder from what is set here. The list uses the form's own edit buffers, which
    // record_screen resets before it edits a record.
    kind_list_start(1, list_line);
    list_layout layout{"[ Shared Resource List ]", header, 1, 1, kind_line_next,
                   "No Resources Shared -- Press any key to Exit",
                   "End of file reached -- Press any key to Exit", "VC: OUT of MEMORY"};
    list_screen(layout);
}

void shares_setup()
{
    rights_list = picklist_of("8 50 4 Options", records::share_rights_choices);
    header_list = picklist_of("8 50 3 Options", records::share_header_choices);
    trailer_list = picklist_of("8 50 2 Options", records::share_trailer_choices);
    feeds_list = picklist_of("8 50 2 Options", records::share_feeds_choices);
    setup_list = picklist_of("8 50 2 Options", records::share_setup_choices);
    direct_list = picklist_of("8 50 3 Options", records::share_direct_choices);
    kind_routines& k = kinds[1];
    k.file = &records::shares_file;
    k.top = 2;
    k.left = 3;
    k.bottom = 15;
    k.right = 76;
    k.title = "Shared Resource Definition";
    k.labels = share_labels;
    k.buffers_reset = buffers_reset;
    k.load = load;
    k.store = store;
    k.form_define = form_define;
    k.show_values = show_values;
    k.form_more = printer_options;
    k.shown = shown;
}

void shares_reset()
{
    // Clears the texts, the password among them, and the device flag. The pick lists and the entry
    // in kinds[1] stay as shares_setup left them.
    share_edit = share_buffers{};
    share_device_flag = 0;
}

}  // namespace resources
