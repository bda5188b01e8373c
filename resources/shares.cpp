// The shared-resource record (KXSHARES.SYS) as the form "Shared Resource Definition"
// edits it.
#include "resources/shares.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iterator>

#include "frame/choice.h"
#include "frame/screen_runner.h"
#include "frame/text.h"
#include "records/password.h"
#include "records/record_field.h"
#include "records/record_file.h"
#include "records/record_io.h"
#include "records/share_record.h"
#include "resources/record_form.h"
#include "screen/form.h"
#include "screen/keyboard.h"

namespace resources {

share_buffers share_edit;
int share_device_flag = 0;

namespace {

constexpr const char* path_help[] = {
    "If the Dos Path/Device Name is a disk resource, then enter the complete",
    "path name to that subdirectory.",
    "Examples: C:\\     or      C:\\APP\\COMPILER     or      D:\\BIN",
    "If the Dos Path/Device Name is a printer, then enter the printer",
    "description. ",
    "Examples: LPT1     or      COM1     or     COM2",
    nullptr};
constexpr const char* name_help[] = {
    "Assign a meaningful short name for the resource named above.",
    "The maximum length of this name is 15 characters.  This name will",
    "be used for the usage portion of the program.",
    "",
    "",
    "Examples: APPLICATIONS     or      BIN_DIR     or     C",
    nullptr};
constexpr const char* rights_help[] = {
    "Select the Access Rights to be given to this resource",
    "It is wise to set the Access Rights to command directories to",
    "READ ONLY to avoid accidental erasure.",
    "",
    "Press [End] to scroll down & [Home] to scroll up. [Ret] to select",
    nullptr};
constexpr const char* password_help[] = {
    "The use of a password for restricted access is recommended for",
    "restriction of access to critical/confidential data on your ",
    "system. You may enter a password for restricted access or leave",
    "this field blank.",
    nullptr};
constexpr const char* header_help[] = {
    "This parameter sets the HEADER option for printing.  If NONE, then",
    "printing will begin at the top of the next form.  If FF, then ",
    "each print job is preceded by a blank page.  If BANNER, each print",
    "job is preceded by a banner page indicating the machine name of the",
    "workstation from which the print job was generated.",
    "Press [End] to scroll down & [Home] to scroll up. [Ret] to select",
    nullptr};
constexpr const char* trailer_help[] = {
    "This parameter sets the TRAILER option for printing.  If FF, then",
    "each print job is followed by a blank page.  If NONE, then no trailer",
    "is printed.",
    "",
    "Press [End] to scroll down & [Home] to scroll up. [Ret] to select",
    nullptr};
constexpr const char* feeds_help[] = {
    "This parameter checks for multiple blank pages.  If multiple blank ",
    "pages are being generated, you may suppress this by setting CFF to ",
    "SUPPRESS.  This will print only the first blank form and suppress ",
    "the rest.  ALLOW allows all blank pages to be printed.",
    "",
    "Press [End] to scroll down & [Home] to scroll up. [Ret] to select",
    nullptr};
constexpr const char* tab_help[] = {
    "This parameter sets the number of columns to expand for each ASCII",
    "tab character the spooler receives.  The Normal value is 8.  This will ",
    "set tab stops to every eighth column.",
    nullptr};
constexpr const char* setup_help[] = {
    "This parameter allows all users to change the Printer Setup functions ",
    "when set to PUBLIC.  If PRIVATE, the NETSERVER is only allowed to make",
    "changes.",
    "",
    "Press [End] to scroll down & [Home] to scroll up. [Ret] to select",
    nullptr};
constexpr const char* direct_help[] = {
    "This parameter restricts access to direct print. ALL allows any user",
    "to get direct print access.",
    "",
    "Press [End] to scroll down & [Home] to scroll up. [Ret] to select",
    nullptr};

void path_checked(const char* text, bool accepted);

namespace col = records::share_column;
constexpr share_buffers& b = share_edit;

// The fields in form order; the printer options are a device's second form.
constexpr form_row share_rows[] = {
    {1, "DOS PATH/DEVICE NAME : ", edit(b.path), &col::path, path_help, nullptr, 0, nullptr, path_checked},
    {2, "NETWORK SHORT NAME   : ", edit(b.short_name), &col::short_name, name_help},
    {3, "ACCESS RIGHTS        : ", edit(b.rights), &col::access_rights, rights_help, "8 50 4 Options", 0, "RWC"},
    {4, "ACCESS PASSWORD      : ", edit(b.password), &col::password, password_help},
    {5, "PRINT JOBS' HEADER   : ", edit(b.print_header), &col::print_header, header_help, "8 50 3 Options", row_second},
    {6, "PRINT JOBS' TRAILER  : ", edit(b.print_trailer), &col::print_trailer, trailer_help, "8 50 2 Options", row_second},
    {7, "PRINT FORM FEEDS     : ", edit(b.form_feeds), &col::form_feeds, feeds_help, "8 50 2 Options", row_second},
    {8, "PRINT TAB EXPANSION  : ", edit(b.tab_expansion), &col::tab_expansion, tab_help, nullptr, row_second},
    {9, "PRINT JOB SETUP      : ", edit(b.job_setup), &col::job_setup, setup_help, "8 50 2 Options", row_second},
    {10, "DIRECT PRINT         : ", edit(b.direct_print), &col::direct_print, direct_help, "8 50 3 Options", row_second},
};
static_assert(rows_fit(share_rows));

}  // namespace

constexpr record_form share_form{share_rows, std::size(share_rows), 1, 24, &records::shares_file, true};

namespace {

constexpr auto share_labels = form_labels(share_rows, share_form.label_col);

records::record_file& file()
{
    return records::shares_file;
}

// A directory has no printer options, even one refused.
void path_checked(const char* text, bool accepted)
{
    share_device_flag = accepted && records::share_path_is_device(text);
    if (!share_device_flag && !frame::text_is_blank(text))
        form_rows_blank(share_form, row_second);
}

void buffers_reset()
{
    form_reset(share_form);
}

void load()
{
    form_load(share_form, file().buffer);
}

platform::dos_error store(int32_t at)
{
    uint8_t* rec = file().buffer;
    records::record_word_set(rec, 0, records::status_live);
    records::record_word_set(rec, records::share_device_flag_offset, static_cast<uint16_t>(share_device_flag));
    form_store(share_form, rec);
    return records::record_put(file().handle, rec, file().length, at);
}

void form_define(int w)
{
    form_pad(share_form);
    form_fields_add(w, share_form, 0);
}

// The printer options: one round, which Esc or any other ending key ends.
enum printer_state : int { printer_left = 1, printer_done };

int printer_fields(int w)
{
    form_fields_add(w, share_form, row_second);
    return frame::screen_edit;
}

constexpr frame::choice_key printer_at_once[] = {
    {screen::key_esc, printer_left},
    {0, 0},
};

constexpr frame::screen_ending printer_ending = {.at_once = printer_at_once, .otherwise = printer_done};

constexpr frame::editor_screen printer_screen = {.fields = printer_fields, .ending = &printer_ending};

// The printer options of a device; while adding, Esc there cancels the addition.
int printer_options(int w, bool adding)
{
    if (!share_device_flag)
        return 0;
    if (adding)
        std::snprintf(share_edit.tab_expansion, sizeof share_edit.tab_expansion, "00");
    int state = frame::screen_run(printer_screen, w);
    return adding && state == printer_left ? 1 : 0;
}

void show_values()
{
    form_show(share_form);
}

// The record just found: a device by its flag, or by the name its path begins with.
void shown()
{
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

void share_list_screen()
{
    static const char header[] =
        "\xDA NETWORK NAME\xBF \xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4    DOS PATH/DEVICE NAME   "
        "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF\xDARTS\xBF\xDAPWORD\xBF";
    static_assert(sizeof header - 1 == 75);
    kind_list_start(1, list_line);
    list_layout layout{"[ Shared Resource List ]", header, 1, 1, kind_line_next,
                   "No Resources Shared -- Press any key to Exit",
                   "End of file reached -- Press any key to Exit", "VC: OUT of MEMORY"};
    list_screen(layout);
}

void shares_setup()
{
    form_lists_build(share_form);
    kind_routines& k = kinds[1];
    k.file = &records::shares_file;
    k.top = 2;
    k.left = 3;
    k.bottom = 15;
    k.right = 76;
    k.title = "Shared Resource Definition";
    k.labels = share_labels.data();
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
    share_edit = share_buffers{};
    share_device_flag = 0;
}

}  // namespace resources
