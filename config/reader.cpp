#include "config/reader.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

#include "config/params.h"
#include "frame/text.h"
#include "platform/dos_text.h"
#include "platform/path_list.h"

namespace config {

namespace {

constexpr std::size_t line_size = config_line_size;

// The rows with a directory derived from SYS that a line of the file has named.
bool named[config_table_count];

// Stores a value the way the reader does: cut to the buffer, not padded.
void store_row(const config_param& row, const char* text)
{
    frame::text_copy(row.value, row.width, text);
    if (row.sys_subdir)
        named[&row - config_table] = true;
}

void store_id(uint16_t identifier, const char* text)
{
    store_row(*config_row(identifier), text);
}

// Splits value at commas into pieces for the sub-value rows; the last piece takes the
// rest of the value, and pieces the value does not reach are left alone.
void store_list(const config_param& row, const char* value)
{
    const uint16_t* ids = row.subs;
    int count = config_sub_count(row);
    const char* p = value;
    for (int i = 0; i < count; ++i) {
        const char* comma = i + 1 < count ? std::strchr(p, ',') : nullptr;
        std::size_t n = comma ? static_cast<std::size_t>(comma - p) : std::strlen(p);
        char piece[line_size];
        frame::text_copy(piece, sizeof piece, p, n);
        store_id(ids[i], piece);
        if (!comma)
            return;
        p = comma + 1;
    }
}

// SYS without its trailing blanks, followed by the row's subdirectory, padded.
void store_sys_subdir(const config_param& row)
{
    char joined[sizeof model.sys + 16];
    frame::text_copy(joined, sizeof model.sys, model.sys);
    frame::text_trim_right(joined);
    std::strncat(joined, row.sys_subdir, sizeof joined - std::strlen(joined) - 1);
    frame::text_copy(row.value, row.width, joined);
    frame::text_pad_blanks(row.value, row.width);
}

// A line's value into its row, going by the row's form.
void apply(const config_param& row, const char* value)
{
    if (row.read) {
        row.read(row, value);
        return;
    }
    switch (row.form) {
    case line_form::none:
    case line_form::box:
        return;
    case line_form::value:
        store_row(row, value);
        return;
    // A flag line is active only when the flag differs from its default.
    case line_form::flag:
        store_row(row, std::strcmp(row.default_text, "YES") == 0 ? "NO" : "YES");
        return;
    case line_form::flag_value:
        store_id(row.subs[0], value);
        store_row(row, "YES");
        return;
    case line_form::list:
        store_list(row, value);
        return;
    }
}

}  // namespace

bool config_apply_option(const char* option)
{
    char keyword[line_size];
    const char* colon = std::strchr(option, ':');
    std::size_t n = colon ? static_cast<std::size_t>(colon - option) : std::strlen(option);
    if (n == 0 || n >= sizeof keyword)
        return false;
    frame::text_copy(keyword, sizeof keyword, option, n);
    const char* value = colon ? colon + 1 : "";
    // The keywords are unique, so one row at most.
    const config_param* row = config_row_for_keyword(keyword);
    if (!row)
        return false;
    apply(*row, value);
    return true;
}

namespace {

// One line of the file: only an option line ("/KEY:VALUE", blanks anywhere) counts, up to
// its comment. Whether it was a parameter's.
bool read_line(char* line)
{
    std::size_t n = std::strlen(line);
    if (n > 0 && line[n - 1] == '\n')
        line[--n] = '\0';
    const char* p = line;
    while (*p == ' ')
        ++p;
    if (*p != '/')
        return false;
    char option[line_size];
    std::size_t len = 0;
    for (++p; *p && *p != ';' && len + 1 < sizeof option; ++p)
        if (*p != ' ')
            option[len++] = *p;
    option[len] = '\0';
    return config_apply_option(option);
}

void read_begin()
{
    std::fill(std::begin(named), std::end(named), false);
}

// Where the file named no message or security directory, they follow SYS.
void read_end()
{
    for (const config_param& row : config_table)
        if (row.sys_subdir && !named[&row - config_table])
            store_sys_subdir(row);
}

}  // namespace

int16_t config_read(const char* path, int* option_lines)
{
    read_begin();
    platform::dos_error err = platform::dos_ok;
    platform::text_file* file = platform::text_open_read(path, &err);
    if (!file)
        return -1;
    char line[line_size];
    int options = 0;
    while (platform::text_read_line(file, line, sizeof line) > 0)
        options += read_line(line) ? 1 : 0;
    read_end();
    if (option_lines)
        *option_lines = options;
    platform::text_close(file);
    return 0;
}

void config_read_text(const std::string& text)
{
    read_begin();
    // An empty line holds no option, so the lines a list leaves out change nothing.
    for (std::string line : platform::list_elements(text, '\n')) {
        // As the file reader gives them: lines cut to its buffer.
        if (line.size() > line_size - 1)
            line.resize(line_size - 1);
        read_line(line.data());
    }
    read_end();
}

}  // namespace config
