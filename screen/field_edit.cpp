// The string editor: typing under a picture of X x A a 9 and literals, with insert and
// overwrite, Backspace and Del inside picture runs, and a view that scrolls.
#include <algorithm>
#include <cstddef>

#include "frame/text.h"
#include "screen/field.h"
#include "screen/field_private.h"
#include "screen/keyboard.h"
#include "screen/video.h"
#include "screen/kit_state.h"
#include "screen/picture.h"
#include "screen/window.h"

namespace screen {

namespace {

// One editing of a string field, from its start position to the key that ends it.
class string_editor {
public:
    explicit string_editor(field_record& f)
        : f_(f), picture_(f.picture_in_use), length_(field_length(f)), may_edit_(field_may_edit(f))
    {
        for (int i = 0; i < length_; ++i)
            if (editable(i)) {
                if (first_ < 0)
                    first_ = i;
                last_ = i;
            }
        width_ = std::clamp<int>(f.display_width, 1, std::max(length_, 1));
    }

    // Edits until an ending key; returns it.
    int run(int start)
    {
        cursor_ = first_ < 0 ? 0 : first_;
        int wanted = start - 1;
        if (start != -1 && editable(wanted) && wanted >= first_ && wanted <= last_)
            cursor_ = wanted;
        if (cursor_ >= width_) {
            scroll_ = cursor_ - width_ + 1;
            redraw();
        } else {
            place();
        }
        for (;;) {
            if ((f_.flags & field_auto_leave) && cursor_ == last_ && last_filled_)
                return key_return;
            int key = field_key_get();
            bool first_key = first_key_;
            first_key_ = false;
            switch (key) {
            case key_up:
            case key_down:
            case key_pgup:
            case key_pgdn:
            case key_esc:
            case key_ctrl_return:
            case key_return:
            case key_mouse:
                return key;
            case key_left:
                step(previous_editable(cursor_));
                break;
            case key_right:
                step(next_editable(cursor_));
                break;
            case key_backspace:
                backspace();
                break;
            case key_del:
                del();
                break;
            case key_ins:
                field_insert_mode = !field_insert_mode;
                break;
            default:
                type(key, first_key);
                break;
            }
        }
    }

private:
    // Whether position i of the field takes input.
    bool editable(int i) const { return i >= 0 && i < length_ && picture_editable(picture_[i]); }

    // The neighbouring editable positions, or -1 at either end.
    int next_editable(int i) const
    {
        for (int k = i + 1; k <= last_; ++k)
            if (editable(k))
                return k;
        return -1;
    }

    int previous_editable(int i) const
    {
        for (int k = i - 1; k >= first_ && k >= 0; --k)
            if (editable(k))
                return k;
        return -1;
    }

    // Last position of the run of equal picture characters that holds i.
    int run_end(int i) const
    {
        int e = i;
        while (e + 1 < length_ && picture_[e + 1] == picture_[i])
            ++e;
        return e;
    }

    // The edit text at position i.
    char& at(int i) { return f_.edit[static_cast<std::size_t>(i)]; }

    // The cursor at its screen position in the view.
    void place() { field_place_cursor(f_, cursor_ - scroll_); }

    // Shows the field from the view's start, cursor back in place.
    void redraw()
    {
        field_display(f_, f_.current_attr, scroll_);
        place();
    }

    // Keeps the cursor inside the view; true when the view moved.
    bool follow()
    {
        int before = scroll_;
        if (cursor_ < scroll_)
            scroll_ = cursor_;
        else if (cursor_ >= scroll_ + width_)
            scroll_ = cursor_ - width_ + 1;
        return scroll_ != before;
    }

    // Left or Right to an editable position; a beep when there is none.
    void step(int to)
    {
        if (to < 0) {
            beep();
            return;
        }
        cursor_ = to;
        if (follow())
            redraw();
        else
            place();
    }

    // The rest of the cursor's run one place left; a blank enters at its end.
    void delete_at(int i)
    {
        int e = run_end(i);
        for (int k = i; k < e; ++k)
            at(k) = at(k + 1);
        if (editable(e))
            at(e) = ' ';
    }

    // Backspace: blanks at the end of the field, else deletes to the left.
    void backspace()
    {
        if (!may_edit_ || first_ < 0 || cursor_ == first_) {
            beep();
            return;
        }
        last_filled_ = false;
        bool last_visible = scroll_ == 0 && cursor_ == width_ - 1;
        if ((cursor_ == last_ || last_visible) && at(cursor_) != ' ') {
            at(cursor_) = ' ';
        } else if (scroll_ > 0 && cursor_ >= width_) {
            at(cursor_) = ' ';
            cursor_ = previous_editable(cursor_);
        } else {
            cursor_ = previous_editable(cursor_);
            delete_at(cursor_);
        }
        follow();
        redraw();
    }

    // Del: deletes under the cursor.
    void del()
    {
        if (!may_edit_ || first_ < 0) {
            beep();
            return;
        }
        last_filled_ = false;
        delete_at(cursor_);
        redraw();
    }

    // Whether an editable position holds something other than a blank.
    bool holds_typed_character() const
    {
        for (int i = 0; i < length_; ++i)
            if (editable(i) && f_.edit[static_cast<std::size_t>(i)] != ' ')
                return true;
        return false;
    }

    // A character key: checked against the picture, then stored.
    void type(int key, bool first_key)
    {
        if (key < ' ' || key > picture_highest_typed || !may_edit_) {
            beep();
            return;
        }
        if (first_key && (f_.flags & field_clear_first) && holds_typed_character()) {
            std::fill(f_.edit.begin(), f_.edit.end(), ' ');
            cursor_ = first_ < 0 ? 0 : first_;
            scroll_ = 0;
            redraw();
        }
        if (first_ < 0 || !picture_accepts(picture_[cursor_], key)) {
            beep();
            return;
        }
        if (cursor_ == last_ && last_filled_) {
            beep();
            return;
        }
        auto ch = static_cast<unsigned char>(key);
        if (picture_upper_cases(picture_[cursor_]))
            ch = frame::char_upper(ch);
        if (field_insert_mode) {
            int e = run_end(cursor_);
            for (int k = e; k > cursor_; --k)
                at(k) = at(k - 1);
        }
        at(cursor_) = static_cast<char>(ch);
        last_filled_ = cursor_ == last_;
        int next = next_editable(cursor_);
        if (next >= 0)
            cursor_ = next;
        follow();
        redraw();
    }

    field_record& f_;
    const char* picture_;
    int length_;
    bool may_edit_;
    int first_ = -1, last_ = -1;
    int width_ = 1;
    int cursor_ = 0, scroll_ = 0;
    bool first_key_ = true;
    bool last_filled_ = false;
};

}  // namespace

int field_edit_string(form_record* form, field_record* f, int start)
{
    (void)form;
    if (!field_editor_may_run(f))
        return 0;
    return string_editor(*f).run(start);
}

}  // namespace screen
