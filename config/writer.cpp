#include "config/writer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "config/params.h"
#include "frame/text.h"
#include "platform/file_save.h"

namespace config {

namespace {

constexpr std::size_t line_size = config_line_size;

// A value as the file carries it: without its trailing blanks.
struct trimmed {
    char text[line_size];
    // Works on a copy because the trim changes its buffer in place; the blanks that pad the
    // model's own values stay as they are.
    explicit trimmed(const char* value)
    {
        frame::text_copy(text, sizeof text, value);
        frame::text_trim_right(text);
    }
};

bool is_value(const char* value, const char* text)
{
    // Only value is trimmed: "NO  " matches "NO", but a text that itself ends in blanks can never
    // match.
    return std::strcmp(trimmed(value).text, text) == 0;
}

const char* value_of(uint16_t identifier)
{
    // The row is used untested, so identifier has to be one that config_row finds.
    return config_row(identifier)->value;
}

// Collects the file's text; newlines become CR LF when it is saved in text mode. Each
// line is put together in a buffer and cut to it, without a formatted print per piece.
class writer {
public:
    writer() { text_.reserve(8192); }

    void box(const char* title)
    {
        static constexpr char rule[] = ";+--------------------------------------------------+\n";
        text_ += rule;
        line_of<line_size> out;
        out.put(";|");
        out.put(title);
        // The ";|" counts toward the 52, which leaves 50 characters for the title. A longer title
        // is not cut here but pushes the closing bar to the right.
        out.pad(52);
        out.put("|\n");
        text_.append(out.text, out.n);
        text_ += rule;
    }

    // The option text " /KEY:" and the values after it, separated by commas, padded to
    // the comment column.
    void option(const config_param& row, bool commented, bool flag, const char* const* values = nullptr,
                int count = 0)
    {
        line_of<line_size> opt;
        opt.put(commented ? ";/" : " /");
        opt.put(row.keyword);
        if (!flag)
            opt.put(":");
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                opt.put(",");
            opt.put(trimmed(values[i]).text);
        }
        line_of<2 * line_size> out;
        out.put(opt.text);
        out.pad(24);
        out.put(" ;");
        out.put(row.description);
        out.put("\n");
        text_.append(out.text, out.n);
    }

    void value_line(const config_param& row, bool commented, const char* value)
    {
        option(row, commented, false, &value, 1);
    }

    const std::string& all() const { return text_; }

private:
    // A text of at most size - 1 characters; what does not fit is cut.
    template <std::size_t size>
    struct line_of {
        char text[size];
        std::size_t n = 0;

        line_of() { text[0] = '\0'; }

        void put(const char* s)
        {
            // n never passes size - 1, so the subtraction cannot wrap. With size 128 and n at 120,
            // a text of ten characters gives only its first 7.
            std::size_t k = std::min(std::strlen(s), size - 1 - n);
            std::memcpy(text + n, s, k);
            n += k;
            text[n] = '\0';
        }

        // Blanks up to width characters.
        void pad(std::size_t width)
        {
            width = std::min(width, size - 1);
            if (n < width) {
                std::memset(text + n, ' ', width - n);
                n = width;
                text[n] = '\0';
            }
        }
    };

    std::string text_;
};

// The reader stores two blanks for a type other than WS or NS; both tests are then false, so the
// server rows are left out and the lines a workstation comments out stay active.
bool is_netserver() { return std::strcmp(model.machine_type, "NS") == 0; }
bool is_workstation() { return std::strcmp(model.machine_type, "WS") == 0; }

// Whether the row's line is written commented out.
bool commented(const config_param& row)
{
    switch (row.commented) {
    case commented_when::never: return false;
    // The default as stored, so a board type of nine blanks is never "at its default".
    case commented_when::at_default: return is_value(row.value, row.default_text);
    case commented_when::off: return is_value(row.depends_on ? value_of(row.depends_on) : row.value, "NO");
    case commented_when::workstation: return is_workstation();
    }
    return false;
}

// The line of a row, going by its form.
void config_write_row(writer& out, const config_param& row)
{
    const char* value = row.value;
    char made[config_line_size];
    if (row.line && !(value = row.line(row, made))) {
        out.value_line(row, true, "");  // the bare line: nothing to set
        return;
    }
    switch (row.form) {
    case line_form::none:
        return;
    case line_form::box:
        out.box(row.description);
        return;
    case line_form::value:
        out.value_line(row, commented(row), value);
        return;
    case line_form::flag:
        out.option(row, commented(row), true);
        return;
    case line_form::flag_value:
        out.value_line(row, commented(row), value_of(row.subs[0]));
        return;
    case line_form::list: {
        const char* values[config_max_subs];
        int count = config_sub_count(row);
        for (int i = 0; i < count; ++i)
            values[i] = value_of(row.subs[i]);
        out.option(row, commented(row), false, values, count);
        return;
    }
    }
}

}  // namespace

std::string config_lpt_devices()
{
    const config_param& row = *config_row(id_lpt);
    char made[config_line_size];
    return row.line(row, made);
}

std::string config_write_text()
{
    writer out;
    out.box(" Network System Start-up Configuration File");
    bool server = is_netserver();
    for (const config_param& row : config_table)
        if (server || !row.netserver_only)
            config_write_row(out, row);
    out.box(" End of Configuration file");
    return out.all();
}

int config_write(const char* path, platform::save_report* report)
{
    platform::file_save save;
    if (platform::save_begin(path, &save) == platform::dos_ok) {
        // The temporary string lives until this call returns, so the pointer is good only within
        // it.
        platform::save_write_text(&save, config_write_text().c_str());
        platform::save_commit(&save);
    }
    // Taken after the commit so that it covers a failure there too; nothing is tested between the
    // steps, and save.error alone decides the result.
    if (report)
        *report = platform::save_report_of(save);
    return save.error == platform::dos_ok ? 0 : 1;
}

}  // namespace config
