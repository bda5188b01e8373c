// The list screens: a title window with the column header, then the lines a window at
// a time.
#include <cstddef>
#include <cstdint>

#include "frame/message.h"
#include "records/record_io.h"
#include "resources/editor.h"
#include "screen/keyboard.h"
#include "screen/output.h"
#include "screen/video.h"
#include "screen/window.h"

namespace resources {

namespace {

// Shows the records of one kind as text lines under a column header, a windowful at a time. The
// caller fixes the kind and its line builder with kind_list_start, then hands list_screen a layout
// whose next_line supplies the lines. kind_line_next is such a source: it moves the shared cursor
// in `listed` through the kind's file. The two help functions are form hooks, run around the
// editing of a field.
constexpr int title_flags =
    screen::wf_border | screen::wf_border_single | screen::wf_shown | screen::wf_controls;
constexpr int list_flags = title_flags | screen::wf_scroll;

struct kind_list {
    int kind = 0;
    int32_t pos = 0;
    void (*line_of)(char* line, std::size_t size) = nullptr;
};
kind_list listed;

}  // namespace

void kind_list_start(int kind, void (*line_of)(char* line, std::size_t size))
{
    listed = kind_list{kind, 0, line_of};
}

bool kind_line_next(char* line, int size)
{
    const kind_routines& k = kinds[listed.kind];
    records::record_file& f = *k.file;
    // Records refused by record_counts are skipped; with no such test, each record found counts.
    // k.load then refills the edit buffers from the file's buffer, and line_of builds its line
    // from those.
    do {
        listed.pos = records::record_next(f.handle, f.buffer, f.length, listed.pos);
        if (listed.pos == records::no_record)
            return false;
    } while (k.record_counts && !k.record_counts(f.buffer));
    k.load();
    listed.line_of(line, static_cast<std::size_t>(size));
    return true;
}

void list_screen(const list_layout& layout)
{
    int title = screen::window_open_ex(0, 0, 2, 79, layout.title, title_flags, 0, 0, 3, ' ');
    if (title < 0)
        screen::fatal_error(layout.fatal_text);
    const screen::colour_variables& c = screen::colours;
    screen::attr_set_default(3, c.green + c.bright);
    screen::attr_set_default(1, c.brown + c.bright);
    screen::attr_set_default(2, c.cyan + c.bright);
    screen::print_at_attr(0, layout.header_col, layout.header, -1);
    // The wheel down pages on as PgDn, any key, does.
    int outer_wheel[2];
    screen::key_set_wheel_keys(0, screen::key_pgdn, outer_wheel);
    int list = screen::window_open_ex(3, 0, 21, 79, nullptr, list_flags, 0, 0, 3, ' ');
    if (list < 0)
        screen::fatal_error(layout.fatal_text);
    screen::window_clear(list, -1);
    int n = 0;
    bool any = false;
    char line[160];
    while (layout.next_line(line, sizeof line)) {
        any = true;
        if (n >= screen::window_inner_rows(list)) {
            frame::message_box("Press any key to view more");
            n = 0;
            screen::window_clear(list, -1);
        }
        screen::window_print_at(list, n, layout.line_col, line, -1);
        ++n;
    }
    frame::message_box(any ? layout.end_text : layout.empty_text);
    screen::window_close(list);
    screen::window_close(title);
    screen::key_set_wheel_keys(outer_wheel[0], outer_wheel[1]);
}

}  // namespace resources
