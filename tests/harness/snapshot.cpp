/*
 * Turns screen cells into text that can be stored, read back and compared. snapshot_attr_of folds
 * a terminal style into a PC attribute byte, and snapshot_make lays cells out as text rows and hex
 * attribute rows. snapshot_format and snapshot_parse are the two directions of the golden-file
 * form, so a change to one needs the same change to the other. snapshot_check_golden drives both:
 * it formats the actual screen, then either writes it out or parses the stored file and compares
 * area, text and attributes in that order. Nothing is kept between calls.
 */
#include "tests/harness/snapshot.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include "platform/codepage.h"

namespace kxharness {

namespace {

// Appends cp encoded as UTF-8.
void utf8_append(std::string& out, char32_t cp)
{
    // The branches choose the sequence length: one byte below 0x80, then two, three or four.
    // U+2592 takes the three-byte branch and becomes E2 96 92.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// s without its trailing blanks.
std::string rtrim(std::string s)
{
    // Only the space character counts as blank; a row of nothing but spaces becomes empty.
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

// The first line of a golden file: the rectangle it covers.
std::string header_of(const rect& r)
{
    char line[80];
    // The same wording is the sscanf pattern in snapshot_parse. A default rect gives "screen 25
    // rows 80 cols at 0,0".
    std::snprintf(line, sizeof line, "screen %d rows %d cols at %d,%d", r.rows, r.cols, r.top,
                  r.left);
    return line;
}

// A whole file, empty when it cannot be read.
std::string read_whole(const std::string& path)
{
    std::string out;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return out;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        out.append(buf, n);
    std::fclose(f);
    return out;
}

// Whether the run asked for the golden files to be written.
bool update_requested()
{
    const char* v = std::getenv("KX_GOLDEN_UPDATE");
    // Only the exact value "1" asks for an update; unset, empty or any other value leaves the run
    // comparing.
    return v && std::strcmp(v, "1") == 0;
}

// The rows that differ, each as expected and actual.
void describe_rows(std::ostringstream& out, const char* what, const std::vector<std::string>& want,
                   const std::vector<std::string>& got, int top)
{
    // Runs to the end of the longer list, so a row present on one side only is still reported,
    // against "<missing>".
    for (std::size_t i = 0; i < want.size() || i < got.size(); ++i) {
        const std::string w = i < want.size() ? want[i] : "<missing>";
        const std::string g = i < got.size() ? got[i] : "<missing>";
        if (w == g)
            continue;
        // top turns the index into a screen row: index 2 of an area starting at row 5 is reported
        // as row 7.
        out << what << " row " << top + static_cast<int>(i) << ":\n  expected |" << w
            << "|\n  actual   |" << g << "|\n";
    }
}

}  // namespace

int snapshot_pc_colour(int curses_colour)
{
    // Bits 1 and 3 (green and bright) stay put while bits 0 and 2 trade places. Curses 3 (binary
    // 0011) keeps 2 and moves 1 to 4, giving 6; curses 12 (1100) keeps 8 and moves 4 to 1, giving
    // 9.
    return (curses_colour & 0x0A) | ((curses_colour & 1) << 2) | ((curses_colour & 4) >> 2);
}

uint8_t snapshot_attr_of(const cell_style& s, colour_mode mode)
{
    int attr;
    // Colours are ignored here. Reverse wins over underline when both are set, and bold is added
    // to whichever base was picked.
    if (mode == colour_mode::mono) {
        // A monochrome adapter: light background, bright, foreground 1 underlined.
        attr = s.reverse ? 0x70 : s.underline ? 0x01 : 0x07;
        if (s.bold)
            attr |= 0x08;
    } else {
        // A default colour (-1) becomes light grey on black before the swap below, so that reverse
        // on default colours gives 0x70.
        int fg = s.fg < 0 ? 7 : s.fg;
        int bg = s.bg < 0 ? 0 : s.bg;
        // The swap comes before the bold step, so bold brightens whatever ends up as the
        // foreground.
        if (s.reverse)
            std::swap(fg, bg);
        if (fg > 15 || bg > 15)  // a colour beyond the sixteen: nothing the PC could show
            fg = bg = 0x0F;
        fg = snapshot_pc_colour(fg);
        bg = snapshot_pc_colour(bg);
        // With sixteen colours the brightness is already in the index, so bold counts only in the
        // eight-colour mode.
        if (mode == colour_mode::eight && s.bold)
            fg |= 0x08;
        // In eight-colour mode, bold curses 3 on 4 becomes 6 with the bright bit, 14, on 1, which
        // gives 0x1E.
        attr = fg | bg << 4;  // a bright background lands on the blink bit, as on a PC
    }
    if (s.blink)
        attr |= 0x80;
    return static_cast<uint8_t>(attr);
}

std::string snapshot_glyph(uint8_t ch)
{
    std::string out;
    utf8_append(out, ch == 0 ? U' ' : platform::cp437_to_unicode(ch));
    return out;
}

snapshot snapshot_make(const rect& area, const std::vector<cell>& cells)
{
    snapshot s;
    s.area = area;
    static const char hex[] = "0123456789ABCDEF";
    for (int r = 0; r < area.rows; ++r) {
        std::string text, attrs;
        for (int c = 0; c < area.cols; ++c) {
            // Cells are taken row by row: in an 80-column area, row 2 column 5 is cell 165. The
            // index is not checked, so cells must hold rows * cols entries.
            const cell& x = cells[static_cast<std::size_t>(r * area.cols + c)];
            text += snapshot_glyph(x.ch);
            attrs += hex[x.attr >> 4];
            attrs += hex[x.attr & 15];
        }
        // Text rows lose their trailing blanks, while attribute rows keep two digits for each
        // column, so a coloured blank at the end of a row still shows up in a comparison.
        s.text.push_back(rtrim(text));
        s.attrs.push_back(attrs);
    }
    return s;
}

std::string snapshot_format(const snapshot& s)
{
    std::string out = header_of(s.area) + "\n";
    // A blank row is written as an empty line; snapshot_parse counts lines and needs each row to
    // have one.
    for (const std::string& row : s.text)
        out += row + "\n";
    out += "attributes\n";
    for (const std::string& row : s.attrs)
        out += row + "\n";
    return out;
}

bool snapshot_parse(const std::string& file, snapshot& out)
{
    std::istringstream in(file);
    std::string line;
    if (!std::getline(in, line))
        return false;
    rect r;
    // All four numbers must be read and the size must be positive. Until this has passed, out is
    // left as the caller gave it; a failure further on leaves it partly filled.
    if (std::sscanf(line.c_str(), "screen %d rows %d cols at %d,%d", &r.rows, &r.cols, &r.top,
                    &r.left) != 4 ||
        r.rows <= 0 || r.cols <= 0)
        return false;
    out = snapshot{};
    out.area = r;
    for (int i = 0; i < r.rows; ++i) {
        if (!std::getline(in, line))
            return false;
        // Trimmed as in snapshot_make, so trailing blanks added to a golden by hand make no
        // difference.
        out.text.push_back(rtrim(line));
    }
    if (!std::getline(in, line) || line != "attributes")
        return false;
    for (int i = 0; i < r.rows; ++i) {
        if (!std::getline(in, line))
            return false;
        // Attribute rows are kept exactly as read; their length and digits are tested only by the
        // later comparison.
        out.attrs.push_back(line);
    }
    return true;
}

golden_result snapshot_check_golden(const snapshot& actual, const std::string& path)
{
    golden_result result;
    std::string formatted = snapshot_format(actual);
    if (update_requested()) {
        // Through a file of our own and a rename: tests running at once may share a golden.
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
        // The temporary file lies beside the golden, which keeps the rename within one directory,
        // and the process id keeps the names of parallel runs apart.
        std::string temp = path + ".tmp." + std::to_string(getpid());
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out << formatted;
            result.ok = static_cast<bool>(out);
        }
        // rename replaces an existing golden in one step, and sets or clears ec itself, so an
        // earlier error from making the directories does not linger.
        if (result.ok)
            std::filesystem::rename(temp, path, ec);
        result.ok = result.ok && !ec;
        result.message = (result.ok ? "golden written: " : "cannot write golden: ") + path;
        std::fprintf(stderr, "kxharness: %s\n", result.message.c_str());
        return result;
    }
    std::ostringstream msg;
    // A missing golden is a failure, with the whole screen in the message so that it can be judged
    // before it is recorded.
    if (!std::filesystem::exists(path)) {
        msg << "no golden file " << path
            << " (run with KX_GOLDEN_UPDATE=1 to create it); the screen was:\n"
            << formatted;
        result.message = msg.str();
        return result;
    }
    snapshot want;
    if (!snapshot_parse(read_whole(path), want)) {
        result.message = "golden file " + path + " is not a snapshot";
        return result;
    }
    // Areas are compared first: rows taken from different rectangles would give a list of
    // differences that means nothing.
    if (want.area.top != actual.area.top || want.area.left != actual.area.left ||
        want.area.rows != actual.area.rows || want.area.cols != actual.area.cols) {
        result.message = "golden " + path + " covers " + header_of(want.area) + ", the check " +
                         header_of(actual.area);
        return result;
    }
    if (want.text == actual.text && want.attrs == actual.attrs) {
        result.ok = true;
        return result;
    }
    // Text and attributes are described separately, so a change of colour alone lists only
    // attribute rows.
    msg << "screen differs from " << path << "\n";
    describe_rows(msg, "text", want.text, actual.text, actual.area.top);
    describe_rows(msg, "attributes", want.attrs, actual.attrs, actual.area.top);
    msg << "the screen was:\n" << formatted;
    result.message = msg.str();
    return result;
}

}  // namespace kxharness
