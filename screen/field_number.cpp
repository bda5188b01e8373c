// Numbers under numeric pictures: the edit text of a number, the formatter with its
// fill and floating sign, and the calculator-style numeric editor.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "screen/field.h"
#include "screen/field_private.h"
#include "screen/keyboard.h"
#include "screen/video.h"
#include "screen/kit_state.h"
#include "screen/window.h"

namespace screen {

namespace {

constexpr std::size_t scratch_size = 64;

// The characters of a number in an edit text: digits and signs.
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_sign(char c) { return c == '-' || c == '+'; }
bool is_number_char(char c) { return is_digit(c) || is_sign(c); }

// Index of the first '.' among the first length characters, or length.
int point_index(const char* s, int length)
{
    for (int i = 0; i < length; ++i)
        if (s[i] == '.')
            return i;
    return length;
}

// Keys that end editing and go back to the form.
bool ends_editing(int key)
{
    return key == key_up || key == key_down || key == key_pgup || key == key_pgdn || key == key_mouse ||
           key == key_esc || key == key_ctrl_return || key == key_return;
}

}  // namespace

std::string number_to_text(bool is_int, int integer, double real, const char* picture,
                           std::size_t length)
{
    char scratch[scratch_size];
    int written = is_int ? std::snprintf(scratch, sizeof scratch, "%d", integer)
                         : std::snprintf(scratch, sizeof scratch, "%.9f", real);
    // A number too long for the scratch text cannot fit any edit text either.
    if (written < 0 || static_cast<std::size_t>(written) >= sizeof scratch)
        return std::string(length, '*');
    std::string s = scratch;
    const char* dot = picture ? std::strchr(picture, '.') : nullptr;
    std::size_t decimals = dot ? std::strlen(dot + 1) : 0;
    std::size_t point = s.find('.');
    if (point != std::string::npos) {
        if (decimals == 0)
            s.erase(point);
        else if (s.size() > point + 1 + decimals)
            s.erase(point + 1 + decimals);
    }
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    if (s.size() > length)
        return std::string(length, '*');
    return std::string(length - s.size(), ' ') + s;
}

void number_prepare(char* text, const char* picture, int length)
{
    int p = point_index(picture, length);
    if (p == length)
        return;
    int t = point_index(text, length);
    if (t == length) {
        bool blank = std::all_of(text, text + length, [](char c) { return c == ' '; });
        if (!blank)
            return;
        text[p] = '.';
        t = p;
    }
    bool all_zero = true;
    for (int k = length - 1; k > t; --k) {
        if (text[k] == ' ') {
            text[k] = '0';
        } else if (text[k] != '0') {
            all_zero = false;
            break;
        }
    }
    if (all_zero && t > 0 && text[t - 1] == ' ')
        text[t - 1] = '0';
}

bool number_format(const char* text, const char* picture, char* out, int length)
{
    std::fill(out, out + length, ' ');
    out[length] = '\0';
    if (length <= 0)
        return true;
    int t = point_index(text, length);
    int p = point_index(picture, length);
    char first = picture[0];
    bool reserved = p > 0 && first != '#' && first != '-';
    char fill = (first == '$' || first == '*') ? first : ' ';
    bool repeated = fill != ' ' && p > 1 && picture[1] == first;
    int lowest = reserved ? 1 : 0;

    int i = t - 1, j = p - 1;
    bool sign_ended = false;
    while (i >= 0 && is_number_char(text[i]) && j >= lowest) {
        char pc = picture[j];
        if (pc == '#' || pc == '-' || pc == '$' || pc == '*') {
            out[j--] = text[i--];
        } else if (is_sign(text[i])) {
            bool leftmost = i == 0 || !is_number_char(text[i - 1]);
            out[j--] = text[i--];
            if (!leftmost) {
                sign_ended = true;
                break;
            }
        } else {
            out[j--] = pc;  // a literal between digits; the digit waits
        }
    }
    bool full = j < lowest;
    // A sign left over counts as not fitting: dropping it would show another number.
    bool overflow = !sign_ended && full && i >= 0 && is_number_char(text[i]);
    if (overflow) {
        std::fill(out, out + p, '*');
        if (reserved)
            out[0] = fill;
    } else if (repeated) {
        std::fill(out, out + j + 1, fill);
    } else if (fill != ' ' && j >= 0) {
        out[j] = fill;  // a floating sign, just left of the number
    }

    if (p < length) {
        out[p] = '.';
        for (int k = 1; p + k < length; ++k) {
            int from = t + k;
            out[p + k] = (t < length && from < length) ? text[from] : '0';
        }
    }
    return full;
}

namespace {

// The numeric editor over one field: the integer part takes digits from the right, the
// decimals are typed left to right.
class number_editor {
public:
    explicit number_editor(field_record& f)
        : f_(f), picture_(f.picture_in_use), n_(field_length(f)),
          p_(point_index(picture_, n_)), decimals_(p_ < n_ ? n_ - p_ - 1 : 0),
          may_edit_(field_may_edit(f))
    {
    }

    // Edits until an ending key; returns it.
    int run()
    {
        if (p_ == 0 && decimals_ > 0)
            enter_decimals(false);
        else
            place();
        for (;;) {
            // Only a number filled in this editing leaves by itself: a field that is
            // full already would otherwise never take a key.
            if (changed_ && decimals_ == 0 && (f_.flags & field_auto_leave) && full())
                return key_return;
            int key = field_key_get();
            bool first_key = first_key_;
            first_key_ = false;
            if (ends_editing(key))
                return key;
            if (in_decimals_) {
                if (decimal_key(key))
                    return key_return;
            } else {
                integer_key(key, first_key);
            }
        }
    }

private:
    char* text() { return f_.edit.data(); }
    // Where the integer part of the edit text ends: its point, or its end.
    int integer_end() { return point_index(text(), n_); }

    // Whether every digit position of the picture is taken.
    bool full()
    {
        std::string out(static_cast<std::size_t>(n_) + 1, ' ');
        return number_format(text(), picture_, out.data(), n_);
    }

    // The cursor on the last integer digit, or on the decimal being typed.
    void place() { field_place_cursor(f_, in_decimals_ ? cursor_ : std::max(p_ - 1, 0)); }

    // Reformats and shows the field, cursor back in place.
    void redraw()
    {
        field_display(f_, f_.current_attr, 0);
        place();
    }

    // Whether the integer part holds a digit 1-9 or a sign.
    bool significant_char(int end)
    {
        return std::any_of(text(), text() + end, [](char c) { return (c >= '1' && c <= '9') || is_sign(c); });
    }

    // Whether the integer part holds a digit 1-9.
    bool significant_digit(int end)
    {
        return std::any_of(text(), text() + end, [](char c) { return c >= '1' && c <= '9'; });
    }

    // The integer characters one place left, ch at the right end.
    void shift_in(int end, char ch)
    {
        std::memmove(text(), text() + 1, static_cast<std::size_t>(end - 1));
        text()[end - 1] = ch;
    }

    // One key in the integer part.
    void integer_key(int key, bool first_key)
    {
        if (key == '.' || key == key_del) {
            if (decimals_ == 0)
                beep();
            else
                enter_decimals(first_key);
            return;
        }
        bool digit = key >= '0' && key <= '9';
        bool sign = key == '+' || key == '-';
        if (!(digit || sign || key == key_backspace) || !may_edit_) {
            beep();
            return;
        }
        if (first_key && (digit || sign) && (f_.flags & field_clear_first)) {
            for (char& c : f_.edit)
                if (c != '.')
                    c = ' ';
            redraw();
        }
        int end = integer_end();
        if (end == 0) {
            beep();
            return;
        }
        char* t = text();
        auto ch = static_cast<char>(key);
        if (key == key_backspace) {
            std::memmove(t + 1, t, static_cast<std::size_t>(end - 1));
            t[0] = ' ';
            if (t[end - 1] == ' ')
                t[end - 1] = '0';
        } else if (sign) {
            bool only_zeros = std::all_of(t, t + end, [](char c) { return c == ' ' || c == '0'; });
            if (!std::strchr(picture_, '-') || !only_zeros) {
                beep();
                return;
            }
            std::fill(t, t + end, ' ');
            t[end - 1] = ch;
        } else if (key == '0') {
            if (!significant_digit(end) || t[0] != ' ' || full()) {
                beep();
                return;
            }
            shift_in(end, ch);
        } else {
            if (full()) {
                beep();
                return;
            }
            if (!significant_char(end) && t[end - 1] == '0') {
                t[end - 1] = ch;
            } else if (t[0] != ' ') {
                beep();  // nothing may be pushed out at the left
                return;
            } else {
                shift_in(end, ch);
            }
        }
        changed_ = true;
        redraw();
    }

    // An edit text without its point where the picture has one (an integer under a
    // picture with decimals) is laid out like the picture first.
    bool align_point()
    {
        char* t = text();
        int end = integer_end();
        if (end == p_)
            return true;
        std::string integer(t, t + end);
        integer.erase(std::remove(integer.begin(), integer.end(), ' '), integer.end());
        if (static_cast<int>(integer.size()) > p_)
            return false;
        std::string decimals = end < n_ ? std::string(t + end + 1, t + n_) : std::string();
        decimals.resize(static_cast<std::size_t>(decimals_), '0');
        std::string laid = std::string(static_cast<std::size_t>(p_) - integer.size(), ' ') + integer + "." + decimals;
        std::memcpy(t, laid.data(), static_cast<std::size_t>(n_));
        return true;
    }

    // Switches to the decimals, which are typed left to right.
    void enter_decimals(bool first_key)
    {
        if (!align_point()) {
            beep();
            return;
        }
        char* t = text();
        if (first_key && may_edit_ && (f_.flags & field_clear_first))
            std::fill(t + p_ + 1, t + n_, '0');
        std::replace(t + p_ + 1, t + n_, ' ', '0');
        cursor_ = p_ + 1;
        for (int k = n_ - 1; k > p_; --k)
            if (t[k] != '0') {
                cursor_ = std::min(k + 1, n_ - 1);
                break;
            }
        in_decimals_ = true;
        redraw();
    }

    // One key in the decimals; true when editing ends with Return.
    bool decimal_key(int key)
    {
        char* t = text();
        int last = n_ - 1;
        if (key == '.' || key == key_del) {
            if (p_ == 0) {
                beep();
                return false;
            }
            in_decimals_ = false;
            place();
            return false;
        }
        if (key >= '0' && key <= '9' && may_edit_) {
            if (cursor_ == last) {
                if (t[last] != '0') {
                    beep();
                    return false;
                }
                t[last] = static_cast<char>(key);
                changed_ = true;
                redraw();
                return (f_.flags & field_auto_leave) != 0;
            }
            t[cursor_++] = static_cast<char>(key);
            changed_ = true;
            redraw();
            return false;
        }
        if (key == key_backspace && may_edit_) {
            if (cursor_ == last && t[last] != '0') {
                t[last] = '0';
            } else if (cursor_ > p_ + 1) {
                t[--cursor_] = '0';
            } else {
                beep();
                return false;
            }
            changed_ = true;
            redraw();
            return false;
        }
        beep();
        return false;
    }

    field_record& f_;
    const char* picture_;
    int n_, p_, decimals_;
    bool may_edit_;
    bool first_key_ = true;
    bool changed_ = false;
    bool in_decimals_ = false;
    int cursor_ = 0;
};

}  // namespace

int field_edit_number(form_record* form, field_record* f)
{
    (void)form;
    if (!field_editor_may_run(f))
        return 0;
    return number_editor(*f).run();
}

}  // namespace screen
