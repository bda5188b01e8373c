#include "general/terminal_table.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "config/checks.h"
#include "config/help_texts.h"
#include "config/params.h"
#include "frame/choice.h"
#include "frame/field_call.h"
#include "frame/help.h"
#include "frame/screen_runner.h"
#include "frame/work_window.h"
#include "records/terminal_file.h"
#include "records/terminal_record.h"
#include "screen/field.h"
#include "screen/keyboard.h"
#include "screen/output.h"
#include "screen/picklist.h"
#include "screen/window.h"

namespace general {

namespace {

using records::baud_text_size;
using records::check_port_text;
using records::port_text_size;
using records::terminal_baud_text;
using records::terminal_baud_value;
using records::terminal_count;
using records::terminal_port_text;
using records::terminal_port_value;
using records::terminal_record;
using records::terminal_table_data;
using records::terminal_table_read;
using records::terminal_table_save;
using records::terminal_type_text;
using records::terminal_type_value;
using records::type_text_size;

// The pick lists: their header (row, column, rows), then the items of the record's lists.
const char* baud_strings[2 + std::size(records::terminal_baud_items)] = {"18 53 1 "};
const char* type_strings[2 + std::size(records::terminal_type_items)] = {"18 73 1"};

void strings_fill(const char** strings, const char* const* items, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        strings[i + 1] = items[i];
    strings[count + 1] = nullptr;
}

constexpr const char grid_title[] =
    "# PORT BAUD TERM   # PORT BAUD TERM   # PORT BAUD TERM   # PORT BAUD TERM ";
// The title as it stands, misspelling and all: the screen is known by it.
constexpr const char entry_title[] = "[ MPS Terimal Information ]";
constexpr int window_flags =
    screen::wf_border | screen::wf_border_single | screen::wf_shown | screen::wf_cursor | screen::wf_controls;
constexpr int grid_columns[4] = {1, 20, 39, 58};
constexpr int entry_port_col = 36, entry_baud_col = 52, entry_type_col = 72;

screen::picklist_node* baud_list = nullptr;
screen::picklist_node* type_list = nullptr;

terminal_table_data table;
// The table whose save failed: its edits stay in memory for the next try.
std::string unsaved_path;
int terminals = 0;  // on this card
int grid_window = 0, entry_window = 0;

char number_text[3];
char port_text[port_text_size], baud_text[baud_text_size], type_text[type_text_size];
// What the entry line showed of the chosen terminal: a text left as shown is no edit.
char port_shown[port_text_size], baud_shown[baud_text_size], type_shown[type_text_size];

const frame::text_entry entry_labels[] = {
    {0, 1, "Enter Terminal #: "},
    {0, 22, "Port Address: "},
    {0, 40, "Baud Rate: "},
    {0, 57, "Terminal Type:    "},
    {frame::text_table_end, 0, nullptr},
};

int open_window(int top, int bottom, const char* title, int palette)
{
    int w = screen::window_open_ex(top, 0, bottom, 79, title, window_flags, 0, 0, palette, ' ');
    if (w < 0)
        screen::fatal_error("VC: OUT of MEMORY");
    return w;
}

// The shown texts of terminal n (1-based).
void texts_of(int n, char* port, char* baud, char* type)
{
    const terminal_record& r = table.records[n - 1];
    terminal_port_text(r.port, port);
    terminal_baud_text(r.baud, baud);
    terminal_type_text(r.type, type);
}

// The entry line spells a rate as its list item does ("600 " where the grid shows
// " 600"), so that the list opens on the terminal's rate and Return keeps it.
void entry_baud_text(int n, char* baud)
{
    for (const char* const* item = baud_strings + 1; *item; ++item)
        if (terminal_baud_value(*item) == table.records[n - 1].baud) {
            std::snprintf(baud, baud_text_size, "%s", *item);
            return;
        }
}

void grid_numbers_show()
{
    int previous = screen::window_select(grid_window);
    for (int n = 1; n <= terminals; ++n) {
        int16_t number = static_cast<int16_t>(n);
        screen::field_show_number((n - 1) / 4, grid_columns[(n - 1) % 4], &number, "##", screen::field_int, -1);
    }
    screen::window_select(previous);
}

void grid_values_show()
{
    for (int n = 1; n <= terminals; ++n) {
        char port[port_text_size], baud[baud_text_size], type[type_text_size];
        texts_of(n, port, baud, type);
        int row = (n - 1) / 4, col = grid_columns[(n - 1) % 4];
        screen::window_print_at(grid_window, row, col + 3, port, -1);
        screen::window_print_at(grid_window, row, col + 7, baud, -1);
        screen::window_print_at(grid_window, row, col + 12, type, -1);
    }
}

// Terminal n's values on the entry line, and as the texts its fields start from.
void entry_show(int n)
{
    texts_of(n, port_shown, baud_shown, type_shown);
    entry_baud_text(n, baud_shown);
    std::memcpy(port_text, port_shown, sizeof port_text);
    std::memcpy(baud_text, baud_shown, sizeof baud_text);
    std::memcpy(type_text, type_shown, sizeof type_text);
    screen::window_print_at(entry_window, 0, entry_port_col, port_text, -1);
    screen::window_print_at(entry_window, 0, entry_baud_col, baud_text, -1);
    screen::window_print_at(entry_window, 0, entry_type_col, type_text, -1);
}

// Terminal 0 would edit a record that is never written: refused like a number past the card's.
int number_check(char* text, screen::form_record*)
{
    return config::check_range(text, 1, static_cast<unsigned>(terminals));
}

int port_check(char* text, screen::form_record*)
{
    return std::strcmp(text, port_shown) == 0 ? 0 : check_port_text(text);
}

// Only what was changed on the entry line is stored, so that a value the line cannot
// show (a port above FFF, a rate above 9999) survives a pass over it.
void entry_store(int n)
{
    terminal_record& r = table.records[n - 1];
    if (std::strcmp(port_text, port_shown) != 0)
        r.port = terminal_port_value(port_text);
    if (std::strcmp(baud_text, baud_shown) != 0)
        r.baud = terminal_baud_value(baud_text);
    if (std::strcmp(type_text, type_shown) != 0)
        r.type = terminal_type_value(type_text);
}

// Each of the entry line's two forms ends the table with Esc or Ctrl-Return; any other
// key goes on.
enum entry_state : int { entry_leave = 1, entry_next };
constexpr frame::choice_key leave_keys[] = {
    {screen::key_esc, entry_leave}, {screen::key_ctrl_return, entry_leave}, {0, 0}};
constexpr frame::screen_ending entry_ending = {.at_once = leave_keys, .otherwise = entry_next};

int number_field(int w)
{
    frame::field_call(w, 0, 19, number_text, "99", number_check, nullptr, nullptr, nullptr);
    return frame::screen_edit;
}

int terminal_fields(int w)
{
    frame::field_call(w, 0, entry_port_col, port_text, "XXX", port_check, nullptr, nullptr, nullptr);
    frame::field_call(w, 0, entry_baud_col, baud_text, "XXXX", nullptr, baud_list, nullptr, nullptr);
    frame::field_call(w, 0, entry_type_col, type_text, "XXXXXX", nullptr, type_list, nullptr, nullptr);
    return frame::screen_edit;
}

constexpr frame::editor_screen number_entry = {.fields = number_field, .ending = &entry_ending};
constexpr frame::editor_screen terminal_entry = {.fields = terminal_fields, .ending = &entry_ending};

void edit_loop()
{
    for (;;) {
        std::snprintf(number_text, sizeof number_text, "01");
        entry_show(1);
        if (frame::screen_run(number_entry, entry_window) == entry_leave)
            return;

        int n = 0;
        std::sscanf(number_text, "%d", &n);
        if (n < 1 || n > terminals)
            continue;
        entry_show(n);
        if (frame::screen_run(terminal_entry, entry_window) == entry_leave)
            return;
        entry_store(n);
        grid_values_show();
    }
}

}  // namespace

void terminal_lists_build()
{
    strings_fill(baud_strings, records::terminal_baud_items, std::size(records::terminal_baud_items));
    strings_fill(type_strings, records::terminal_type_items, std::size(records::terminal_type_items));
    baud_list = screen::picklist_from_strings(baud_strings);
    type_list = screen::picklist_from_strings(type_strings);
}

int terminal_table(const char* path)
{
    if (!baud_list || !type_list)
        terminal_lists_build();
    int count = 0;
    std::sscanf(config::model.work.stations, "%d", &count);
    terminals = count < 0 ? 0 : count > terminal_count ? terminal_count : count;

    grid_window = open_window(0, 17, grid_title, 1);
    grid_numbers_show();
    // A missing file is a new table; one that a link keeps away is said so.
    bool unread = unsaved_path != path && terminal_table_read(path, &table) != 0;
    grid_values_show();

    entry_window = open_window(17, 19, entry_title, 9);
    int previous = screen::window_select(entry_window);
    frame::text_table_draw(entry_labels);
    screen::window_select(previous);
    if (unread)
        frame::help_link_notice(path, config::link_notice::table_not_read);
    frame::help_show(config::help_terminal_table(), frame::help_window);

    // The wheel over the table is the arrows of its entry line.
    int outer_wheel[2];
    screen::key_set_wheel_keys(screen::key_up, screen::key_down, outer_wheel);
    edit_loop();
    screen::key_set_wheel_keys(outer_wheel[0], outer_wheel[1]);

    frame::help_hide();
    unsaved_path.clear();
    if (terminal_table_save(path, table) != 0) {
        unsaved_path = path;
        if (!frame::help_link_notice(path, config::link_notice::table_not_saved)) {
            frame::help_show(config::help_notice_table_not_saved(), frame::help_window);
            screen::key_get_or_click();
            frame::help_hide();
        }
    }
    screen::window_close(entry_window);
    screen::window_close(grid_window);
    return 0;
}

void terminal_table_reset()
{
    baud_list = type_list = nullptr;
    terminals = 0;
    grid_window = entry_window = 0;
    unsaved_path.clear();
}

}  // namespace general
