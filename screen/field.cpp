/*
 * Prepares entry fields for editing, draws them and returns their values. field_setup must run
 * first: it makes the text copy and chooses the picture that the display and the editors index
 * together. The editors then change that copy and redraw through field_display, and
 * field_copy_back converts it into the program's variables. Two further routines show a value
 * directly, without a field record.
 */
#include "screen/field.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "screen/field_private.h"
#include "screen/form.h"
#include "screen/output.h"
#include "screen/kit_state.h"
#include "screen/output_private.h"
#include "screen/picture.h"
#include "screen/window.h"

namespace screen {

namespace {

// Room for the longest 16-bit value, "-32768".
constexpr std::size_t int_text_length = 6;
constexpr std::size_t double_text_length = 20;
// The numeric branch of field_display ignores this width. It counts only for a number whose
// picture has no '#', where the field's length caps it.
constexpr uint16_t numeric_display_width = 99;

enum class value_kind { text, integer, real };

// What the value pointer points to, by the flags.
value_kind kind_of(int flags)
{
    // The tests run in order, so with several type flags set string wins over integer and integer
    // over double.
    if (flags & field_string)
        return value_kind::text;
    if (flags & field_int)
        return value_kind::integer;
    if (flags & field_double)
        return value_kind::real;
    return value_kind::text;  // the default flags are a string's
}

// Writes text at (row, col) of the field's window, or of the current window (or the
// screen) for window 0.
void field_print(const field_record& f, int row, int col, const std::string& text, int attr)
{
    if (f.window > 0) {
        if (window_is_open(f.window))
            window_print_at(f.window, row, col, text.c_str(), attr);
    } else {
        print_at_attr(row, col, text.c_str(), attr);
    }
}

// A validator may have cut the edit text short; what lies behind its NUL shows blank.
void blank_nuls(std::string& s)
{
    // Printing goes through c_str(), which would stop at the first NUL and leave old characters on
    // screen behind it.
    std::replace(s.begin(), s.end(), '\0', ' ');
}

// Every non-blank character of a formatted number as '*'.
void mask_number(std::string& s)
{
    // Signs and the point are masked as well: " -12.50" becomes a blank and six stars.
    for (char& c : s)
        if (c != ' ')
            c = '*';
}

}  // namespace

// The access level holds two digits: the tens limit editing, the units limit showing. With a field
// level of 21 and a current level of 13, editing is refused (2 > 1) but showing is allowed (1 <=
// 3).
bool field_may_edit(const field_record& f)
{
    int level = f.flags & field_level;
    return level / 10 <= field_current_level / 10;
}

bool field_editor_may_run(const field_record* f)
{
    if (!f || f->mark != field_mark) {
        kit_error = kit_damaged_field;
        return false;
    }
    // Either right is enough to enter the editor; in a field that may only be shown, the editors
    // refuse the keys that would change it.
    if (!field_may_edit(*f) && !field_may_show(*f)) {
        kit_error = kit_no_access;
        return false;
    }
    return true;
}

bool field_may_show(const field_record& f)
{
    int level = f.flags & field_level;
    return level % 10 <= field_current_level % 10;
}

int field_length(const field_record& f)
{
    std::size_t picture = f.picture_in_use ? std::strlen(f.picture_in_use) : 0;
    // The shorter of the two bounds every index into picture and text: a picture of 10 over a text
    // of 4 gives 4 positions. Before field_setup has chosen a picture the length is 0.
    return static_cast<int>(std::min(picture, f.edit.size()));
}

// Returns -1 for a null value or when memory runs out; only the latter sets kit_error.
int field_setup(field_record& f)
{
    if (!f.value)
        return -1;
    try {
        value_kind kind = kind_of(f.flags);
        if (kind == value_kind::text) {
            // The copy ends at the value's NUL, so the string's present length, not its buffer's
            // size, limits the field.
            f.edit = static_cast<const char*>(f.value);
            if (!f.picture)
                f.generated_picture.assign(f.edit.size(), 'x');
            // This may point into the record's own generated_picture, so the record must not be
            // copied or moved while the pointer is in use.
            f.picture_in_use = f.picture ? f.picture : f.generated_picture.c_str();
            std::size_t width = std::min(std::strlen(f.picture_in_use), f.edit.size());
            if (f.width >= 0)
                width = std::min(width, static_cast<std::size_t>(f.width));
            f.display_width = static_cast<uint16_t>(width);
        } else {
            bool is_int = kind == value_kind::integer;
            if (!f.picture)
                f.generated_picture.assign(is_int ? int_text_length : double_text_length, '#');
            f.picture_in_use = f.picture ? f.picture : f.generated_picture.c_str();
            int integer = is_int ? *static_cast<const int16_t*>(f.value) : 0;
            double real = is_int ? 0.0 : *static_cast<const double*>(f.value);
            // The number is set right-aligned in the picture's length: 42 without a picture
            // becomes four blanks and "42". One that does not fit becomes all stars.
            f.edit = number_to_text(is_int, integer, real, f.picture_in_use,
                                    std::strlen(f.picture_in_use));
            f.display_width = numeric_display_width;
        }
    } catch (const std::bad_alloc&) {
        kit_error = kit_out_of_memory;
        return -1;
    }
    // The picture decides, not the type: a string under a picture with '#' is also displayed as a
    // number.
    f.numeric = std::strchr(f.picture_in_use, '#') ? 1 : 0;
    return 0;
}

void field_place_cursor(const field_record& f, int offset)
{
    int row = f.row, col = f.col + offset;
    // For a window other than the current one the position is recorded in that window's state and
    // then synchronised; a closed window is left alone.
    if (f.window > 0 && f.window != current_window) {
        if (!window_is_open(f.window))
            return;
        windows[f.window].cursor_row = static_cast<int16_t>(row);
        windows[f.window].cursor_col = static_cast<int16_t>(col);
        cursor_sync(f.window);
    } else {
        cursor_set(row, col);
    }
}

std::string field_masked_text(const std::string& text, const char* picture, int length)
{
    std::string out = text.substr(0, static_cast<std::size_t>(std::max(length, 0)));
    auto editable = [&](int i) { return !picture || picture_editable(picture[i]); };
    // The last typed character must be known before anything is masked. Under "xx-xx" the text "a
    // -c " gives "**-* ": the blank inside is hidden, the literal and the trailing blank stay.
    int last = -1;
    for (int i = 0; i < static_cast<int>(out.size()); ++i) {
        char c = out[static_cast<std::size_t>(i)];
        if (editable(i) && c != ' ' && c != '\0')
            last = i;
    }
    // Blanks between typed characters are hidden too: only the length shows.
    for (int i = 0; i <= last; ++i)
        if (editable(i))
            out[static_cast<std::size_t>(i)] = '*';
    return out;
}

void field_display(field_record& f, int attr, int scroll)
{
    if (!field_may_edit(f) && !field_may_show(f))
        return;
    f.current_attr = static_cast<uint16_t>(attr);
    int length = field_length(f);
    const char* picture = f.picture_in_use;
    std::string shown;
    if (f.numeric) {
        // This changes the edit text itself. A blank text under "###.##" becomes "  0.00", which
        // field_copy_back later reads as zero.
        number_prepare(f.edit.data(), picture, length);
        // number_format writes a NUL at out[length], hence the extra character, which the resize
        // removes again.
        std::string out(static_cast<std::size_t>(length) + 1, ' ');
        number_format(f.edit.c_str(), picture, out.data(), length);
        out.resize(static_cast<std::size_t>(length));
        if (f.flags & field_masked)
            mask_number(out);
        shown = out;
    } else {
        // Literals are put back into the edit text, so they also become part of the value copied
        // back.
        for (int i = 0; i < length; ++i)
            if (!picture_editable(picture[i]))
                f.edit[static_cast<std::size_t>(i)] = picture[i];
        // Masking comes before the cut to the view: a blank at the view's edge must show as '*'
        // when typed characters follow beyond it.
        std::string all = (f.flags & field_masked) ? field_masked_text(f.edit, picture, length)
                                                   : f.edit.substr(0, static_cast<std::size_t>(length));
        int start = std::clamp(scroll, 0, length);
        // Near the end less than the full width is left: length 12, width 5 and scroll 9 show 3
        // characters.
        int count = std::min<int>(f.display_width, length - start);
        shown = all.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(count));
    }
    blank_nuls(shown);
    field_print(f, f.row, f.col, shown, attr);
    // The cursor goes to the field's first position; an editor that redraws has to place its own
    // cursor afterwards.
    field_place_cursor(f, 0);
}

void field_copy_back(form_record* form)
{
    for (field_record* f = form->first; f; f = f->next) {
        switch (kind_of(f->flags)) {
        case value_kind::text:
            // c_str() ends at a NUL set by a validator, so a shortened text arrives shortened. The
            // buffer needs room for the edit text, which begins as long as the string it held.
            std::strcpy(static_cast<char*>(f->value), f->edit.c_str());
            break;
        case value_kind::integer: {
            int v;
            // A text that does not parse, such as blanks or the stars of a number that did not
            // fit, leaves the variable as it was.
            if (std::sscanf(f->edit.c_str(), "%d", &v) == 1)
                *static_cast<int16_t*>(f->value) = static_cast<int16_t>(v);
            break;
        }
        case value_kind::real: {
            double v;
            // The text holds only the picture's decimals, cut and not rounded, so 1.239 under
            // "#.##" comes back as 1.23.
            if (std::sscanf(f->edit.c_str(), "%lf", &v) == 1)
                *static_cast<double*>(f->value) = v;
            break;
        }
        }
    }
}

int field_show_number(int row, int col, const void* value, const char* picture, int flags, int attr)
{
    bool is_int = (flags & field_int) != 0;
    bool is_real = !is_int && (flags & field_double);
    // Without a type flag the value is read as text, and no picture can be generated for it.
    if ((!is_int && !is_real && !picture) || !value)
        return -1;
    std::string generated;
    if (!picture) {
        generated.assign(is_int ? int_text_length : double_text_length, '#');
        picture = generated.c_str();
    }
    std::size_t length = std::strlen(picture);
    std::string text;
    if (is_int || is_real) {
        text = number_to_text(is_int, is_int ? *static_cast<const int16_t*>(value) : 0,
                              is_real ? *static_cast<const double*>(value) : 0.0, picture, length);
    } else {
        text = static_cast<const char*>(value);
        // A text shorter than its picture limits the output, as field_length does for a field.
        length = std::min(length, text.size());
    }
    int n = static_cast<int>(length);
    number_prepare(text.data(), picture, n);
    std::string out(length + 1, ' ');
    // Literals are placed between digits from the right: 1234 under "##,###" is first "  1234" and
    // then " 1,234".
    number_format(text.c_str(), picture, out.data(), n);
    out.resize(length);
    if (flags & field_masked)
        mask_number(out);
    print_at_attr(row, col, out.c_str(), attr);
    return 0;
}

int field_show_text(int row, int col, const char* text, int flags, int attr)
{
    if (!text)
        return -1;
    std::string shown = text;
    // With no picture every position counts as editable, so "AB  " shows as "**  ".
    if (flags & field_masked)
        shown = field_masked_text(shown, nullptr, static_cast<int>(shown.size()));
    print_at_attr(row, col, shown.c_str(), attr);
    return 0;
}

}  // namespace screen
