#include "resources/use_data_set.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "frame/text.h"
#include "platform/dos_file.h"
#include "platform/file_save.h"
#include "platform/path_report.h"
#include "records/record_checks.h"
#include "records/record_field.h"
#include "records/use_record.h"
#include "screen/form.h"
#include "screen/keyboard.h"
#include "screen/output.h"
#include "screen/video.h"
#include "screen/window.h"

namespace resources {

data_set_state data_set;
records::record_file usr_file;

namespace {

constexpr char not_found_text[] = " not found in current directory. Create ? ";
// The longest file name, 8 characters and .USR, fills columns 1 to 12, so the question starts at
// 13.
constexpr int not_found_col = 13;

void file_forget(records::record_file& f)
{
    f = records::record_file{};
    f.length = records::use_record_length;
}

// An error line at the window's top row (and more below it), then a wait for a key.
void select_error(int w, const char* text, const char* more = "")
{
    screen::window_clear(w, -1);
    screen::print_at(0, 1, text);
    screen::print_at(1, 1, more);
    screen::print_at(2, 1, "Press a key to continue");
    screen::key_get_or_click();
}

void select_error(int w, const char* what, const char* file_name, platform::dos_error err)
{
    char line[96];
    std::snprintf(line, sizeof line, "%s %s: %s", file_name, what,
                  platform::dos_error_text(err, platform::dos_error_errno()));
    select_error(w, line);
}

// A data set that a link on its way keeps out of reach: the reason, which names the link,
// where it leads and how to allow it, in a window of the select window's width grown to
// its lines. false when no link stops the name.
bool select_link_refused(const char* file_name)
{
    std::string why = platform::path_link_refusal(file_name, platform::link_words::brief);
    if (why.empty())
        return false;
    constexpr int top = 10, left = 5, right = 75, most_lines = 8;
    std::vector<std::string> lines =
        platform::report_lines(std::string(file_name) + " cannot be opened: " + why + ".", right - left - 2);
    if (lines.size() > most_lines)
        lines.resize(most_lines);
    int rows = static_cast<int>(lines.size()) + 1;
    int w = screen::window_open(top, left, top + rows + 1, right, " USE File name Select ");
    for (int i = 0; i + 1 < rows; ++i)
        screen::print_at(i, 1, lines[static_cast<std::size_t>(i)].c_str());
    screen::print_at(rows - 1, 1, "Press a key to continue");
    screen::key_get_or_click();
    screen::window_close(w);
    return true;
}

// The question after a file that is not there; true for an answer beginning with Y.
bool create_wanted(int w, const char* file_name)
{
    screen::window_clear(w, -1);
    screen::print_at(1, 1, file_name);
    screen::print_at(1, not_found_col, not_found_text);
    // Return at once accepts, because the answer starts as YES; Esc declines whatever the field
    // holds.
    char answer[4] = "YES";
    screen::field_add(1, not_found_col + static_cast<int>(std::strlen(not_found_text)), answer, "AAA");
    int k = screen::form_run();
    if (k == screen::key_esc)
        return false;
    return answer[0] == 'Y';
}

int select_in(int w)
{
    char entry[records::data_set_name_size];
    frame::text_blank_fill(entry, sizeof entry);
    screen::print_at(1, 1, "Enter USE Data Set File name : ");
    screen::field_add(1, 32, entry, records::data_set_name_picture);
    int k = screen::form_run();
    if (k == screen::key_esc)
        return select_cancelled;
    char name[records::data_set_name_size];
    int taken = records::data_set_name_blank;
    records::check_result r = records::data_set_name_check(entry, name, &taken);
    if (taken == records::data_set_name_blank && k == screen::key_return)
        return select_blank;
    if (!r.accepted) {
        screen::beep();
        select_error(w, r.reason, r.more);
        return select_refused;
    }
    std::memcpy(data_set.name, name, sizeof name);
    char file_name[records::data_set_file_name_size];
    std::snprintf(file_name, sizeof file_name, "%s.USR", name);

    file_forget(usr_file);
    std::memcpy(usr_file.name, file_name, sizeof file_name);
    platform::dos_error_errno_reset();
    platform::dos_error err = platform::dos_open(file_name, platform::dos_read_write, &usr_file.handle);
    if (err == platform::dos_file_not_found) {
        if (!create_wanted(w, file_name))
            return select_declined;
        platform::dos_error_errno_reset();
        err = records::data_set_create(file_name, &usr_file.handle);
        if (err != platform::dos_ok) {
            select_error(w, "cannot be created", file_name, err);
            file_forget(usr_file);
            return select_failed;
        }
    } else if (err != platform::dos_ok) {
        if (!select_link_refused(file_name))
            select_error(w, "cannot be opened", file_name, err);
        file_forget(usr_file);
        return select_failed;
    } else if (!platform::dos_file_addressable(usr_file.handle)) {
        char line[40];
        std::snprintf(line, sizeof line, "%s cannot be opened: it is", file_name);
        select_error(w, line, platform::dos_file_too_large_text);
        platform::dos_close(usr_file.handle);
        file_forget(usr_file);
        return select_failed;
    }
    platform::save_leftovers_remove(usr_file.name);  // of a killed compaction
    data_set.file = &usr_file;
    data_set.open = true;
    return select_opened;
}

}  // namespace

void data_set_reset()
{
    data_set = data_set_state{};
    file_forget(usr_file);
}

void data_set_machine_use(records::record_file& uses)
{
    data_set = data_set_state{};
    data_set.file = &uses;
    data_set.open = true;
    // The 15 characters and the ending null fill title exactly; a longer text would be cut.
    std::snprintf(data_set.title, sizeof data_set.title, "%s", "General Machine");
}

int data_set_select()
{
    // usr_file serves each selection in turn, so the old handle has to be closed before select_in
    // overwrites it.
    data_set_close();
    int w = screen::window_open(10, 5, 14, 75, " USE File name Select ");
    int result = select_in(w);
    screen::window_close(w);
    return result;
}

void data_set_close()
{
    // KXUSES.SYS belongs to machine use mode, which closes it at its end.
    if (data_set.file != &usr_file)
        return;
    records::record_file_close(usr_file);
    data_set.file = nullptr;
    data_set.open = false;
}

int32_t kind_record_locate(uint16_t kind)
{
    records::record_file& f = *data_set.file;
    int32_t p = 0;
    int32_t q;
    for (;;) {
        q = records::record_next(f.handle, f.buffer, f.length, p);
        if (q == records::no_record) {
            // The buffer may still hold the last record read, whose fields would otherwise go into
            // the new one.
            std::memset(f.buffer, 0, sizeof f.buffer);
            records::record_word_set(f.buffer, records::use_kind_offset, kind);
            records::record_put(f.handle, f.buffer, f.length, records::no_record);
            // p is still the last record found, or 0 if there was none, so reading on from it
            // reaches the appended record, loads it and gives its position.
            q = records::record_next(f.handle, f.buffer, f.length, p);
            break;
        }
        if (records::record_word(f.buffer, records::use_kind_offset) == kind)
            break;
        p = q;
    }
    f.current_pos = q;
    return q;
}

}  // namespace resources
