#include "frame/help.h"

#include <string>

#include "config/help_texts.h"
#include "config/params.h"
#include "config/writer.h"
#include "platform/file_save.h"
#include "platform/path_report.h"
#include "platform/save_lock.h"
#include "screen/keyboard.h"
#include "screen/output.h"
#include "screen/video.h"
#include "screen/window.h"

namespace frame {

const char help_title_editors[] = "[ HELP WINDOW -- CTRL-RETURN to keep changes & quit, ESC to quit ]";
const char help_title_resources[] = "[ HELP WINDOW --  Press ESC to quit ]";

int help_window = 0;

namespace {

constexpr int help_window_flags = screen::wf_border | screen::wf_explode;  // not shown at once

// Writes one text byte by byte in the help colours, '[' and ']' switching them.
void put_help_char(unsigned char ch, int& attr)
{
    // The colour changes before '[' is written and after ']' is, so both brackets appear
    // highlighted.
    if (ch == '[') {
        attr = help_highlight_attr();
        screen::put_char(ch, attr);
    } else if (ch == ']') {
        screen::put_char(ch, attr);
        attr = help_normal_attr();
    } else {
        screen::put_char(ch, attr);
    }
}

// Clears and shows window w for a new text; returns the window that was current.
int help_begin(int w)
{
    int previous = screen::window_select(w);
    screen::screen_clear_attr(help_normal_attr());
    screen::window_show(w);
    return previous;
}

}  // namespace

int help_normal_attr()
{
    // The product places white in the background part of the attribute; the added colour is the
    // foreground.
    return screen::colours.white * screen::colours.background + screen::colours.blue;
}

int help_highlight_attr()
{
    return screen::colours.white * screen::colours.background + screen::colours.brown +
           screen::colours.bright;
}

int help_window_open(int top_row, const char* title)
{
    int w = screen::window_open_flags(top_row, 0, 24, 79, title, help_window_flags, 0, 0);
    screen::window_hide(w);
    help_window = w;
    return w;
}

void help_show(const char* text, int window)
{
    int previous = help_begin(window);
    int attr = help_normal_attr();
    int row = 0;
    screen::cursor_set(0, 1);
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        if (*p == '\n') {
            // Text starts at row 0, so the first newline moves to row 1, again in column 1.
            screen::cursor_set(++row, 1);
        } else if (const config::help_word* word = config::help_word_for(*p)) {
            // A byte that stands for a word is written out in the current colour; brackets inside
            // the word would not switch it.
            for (int i = 0; i < word->length; ++i)
                screen::put_char(static_cast<unsigned char>(word->text[i]), attr);
        } else {
            put_help_char(*p, attr);
        }
    }
    screen::window_select(previous);
}

void help_show_lines(const char* const* lines)
{
    int previous = help_begin(help_window);
    // Set once for the whole array, so a highlight left open in one line runs on into the next.
    int attr = help_normal_attr();
    for (int i = 0; lines[i]; ++i) {
        screen::cursor_set(i, 1);
        for (const unsigned char* p = reinterpret_cast<const unsigned char*>(lines[i]); *p; ++p)
            put_help_char(*p, attr);
    }
    screen::window_select(previous);
}

void help_hide()
{
    screen::window_hide(help_window);
}

void config_help_for_field(screen::form_record* form)
{
    if (!form || !form->current)
        return;
    const config::config_param* row =
        config::config_row_for_value(static_cast<const char*>(form->current->value));
    if (row && row->help)
        help_show(row->help, help_window);
}

void help_hide_hook(screen::form_record*)
{
    help_hide();
}

namespace {

// A notice in the help window until a key.
void help_notice(const char* text)
{
    help_show(text, help_window);
    screen::key_get_or_click();
    help_hide();
}

}  // namespace

void config_report_write(int result)
{
    help_notice(result == 0 ? config::help_notice_written : config::help_notice_not_written);
}

int config_save_and_report(const char* path)
{
    platform::save_report report;
    int result = config::config_write(path, &report);
    if (result != 0 && report.state == platform::save_entry_unsynced)
        result = 0;
    if (result != 0 && help_link_notice(path, config::link_notice::config_not_written))
        return result;  // the link, not the disk, is why
    if (result != 0 && !report.lock_blocker.empty()) {
        char text[400];
        std::string name = report.lock_blocker.substr(report.lock_blocker.find_last_of('/') + 1);
        config::help_notice_lock_blocked(text, sizeof text, name.c_str(),
                                         platform::save_lock_blocker_text(report.host_errno).c_str());
        help_notice(text);
    } else if (result != 0 && report.no_copy_place) {
        help_notice(config::help_notice_no_copy_place());
    } else {
        config_report_write(result);
    }
    return result;
}

bool help_link_notice(const char* path, config::link_notice which)
{
    std::string dos;
    std::string why = platform::path_link_refusal(path, platform::link_words::brief, &dos);
    if (why.empty())
        return false;
    char text[600];
    config::help_notice_link_refused(text, sizeof text, which, dos.c_str(), why.c_str());
    help_notice(text);
    return true;
}

void config_read_link_notice(const char* path)
{
    help_link_notice(path, config::link_notice::config_not_read);
}

void help_kit_reset()
{
    // Only forgets the handle; no window is closed here.
    help_window = 0;
}

}  // namespace frame
