/*
 * Checks how single fields take keys and show values, by feeding key codes to the console and
 * reading cells, cursor, bell count and stored values. String cases mostly go through
 * Fields::edit, which adds one field and calls the string editor directly; numeric cases run a
 * form or call the display function alone. Tests that look at the screen between keys use a key
 * script, which keeps one shot for each key read. Insert mode is a global that outlives a field,
 * so edit sets it every time. Each table row begins with start, for a blank screen.
 */
#include "screen/field.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "screen/field_private.h"
#include "screen/form.h"
#include "screen/form_private.h"
#include "tests/screen/key_script.h"
#include "tests/screen/kit_fixture.h"

namespace {

using namespace screen;
using kxtest::Kit;
using kxtest::screen_text;

// Screen coordinates: fields placed here are added with window -1 while no window is open, so no
// frame shifts them and cell (5, 10) holds the first character.
constexpr int field_row = 5, field_col = 10;

// Keys for the console queue; the fallback Esc follows them.
void push_keys(std::initializer_list<int> keys)
{
    for (int k : keys)
        platform::headless_push_key(static_cast<uint16_t>(k));
}

// The state left by one editing run. text is the whole edit text and shown the visible cells, so
// the two differ once a field is narrower than its value: with three cells, text "ABCDEF" can go
// with shown "DEF".
struct edit_outcome {
    std::string text;   // the edit text
    int cursor;         // screen column of the cursor, from the field's first column
    int key;            // the key that ended editing
    long beeps;
    std::string shown;  // the field's cells on the screen
};

// Edits a string field without running its form: edit builds a form with one field and passes that
// field to field_edit_string. What a form does between fields and at its end therefore stays out
// of these results.
class Fields : public Kit {
protected:
    // One string field on the screen at (5, 10), edited from the first editable position
    // with keys from the console queue (then the fallback Esc).
    edit_outcome edit(const char* picture, const char* value, int flags, int width, bool insert,
                      const std::vector<int>& keys)
    {
        start(0x20, 0);
        // A value may have at most 63 characters, which with the terminator fill buffer.
        std::strcpy(buffer, value);
        form_record* form = form_new("edit");
        // Window -1 puts the field on the bare screen. A width of -1 lets the picture or the value
        // decide how many cells show; the width cases pass 3 to get a view smaller than the text.
        EXPECT_EQ(field_add_ex(form, -1, field_row, field_col, buffer, picture, nullptr, nullptr, nullptr,
                               -1, -1, width, flags, nullptr, nullptr, nullptr), 0);
        // An earlier row may have switched the mode with Ins, so it is set for each run; left on,
        // typing 'x' over "ABC" would give "xAB" where the overwrite row expects "xBC".
        field_insert_mode = insert;
        for (int k : keys)
            platform::headless_push_key(static_cast<uint16_t>(k));
        // The bell counter is read before and after the editor, so a row counts its own beeps
        // alone.
        long bells = platform::headless_bell_count();
        int key = field_edit_string(form, form->first, -1);
        int row, col;
        platform::bios_cursor_get(&row, &col);
        // Without a width the length of the value is read, which covers the full text of the
        // field.
        int shown = width > 0 ? width : static_cast<int>(std::strlen(value));
        return {form->first->edit, col - field_col, key, platform::headless_bell_count() - bells,
                screen_text(field_row, field_col, shown)};
    }

    // The variable the field is bound to, kept in the fixture so that it outlives the call that
    // added the field.
    char buffer[64] = {};
};

constexpr int L = key_left, R = key_right, BS = key_backspace, DEL = key_del, RET = key_return;

// One row of StringEditorKeys. cursor is a screen column counted from the field's first cell, so
// in a scrolled field it is not the index into text; key is the key the editor returns, which need
// not be among the keys typed.
struct string_case {
    const char* what;
    const char* picture;
    const char* value;
    int flags;
    int width;
    bool insert;
    std::vector<int> keys;
    const char* text;
    int cursor;
    int key;
    long beeps;
};

// The rows pin down where a key acts. Inserting 'x' into "AB-CD" gives "xA-CD": B falls out at the
// literal and CD does not move. Del on the same text gives "B -CD" for the same reason. Flag
// 0x0080 is used up by the first key of whatever kind, so Left and then 'z' turns "ABC" into "zBC"
// and not into "z  ".
TEST_F(Fields, StringEditorKeys)
{
    // Backspace has two effects. On B of "ABC" it removes A and pulls the rest left, giving "BC ".
    // On the last position, or on the last visible cell, it blanks in place: with three cells
    // showing, "ABCDEF" becomes "AB DEF" and the cursor stays in column 2. In the 0x0100 row no
    // Return is typed, yet RET comes back, because the field ends itself after its third
    // character.
    const string_case cases[] = {
        {"A upper-cases a letter", "AAA", "   ", 0x800, -1, false, {'b', RET}, "B  ", 1, RET, 0},
        {"A refuses a digit", "AAA", "   ", 0x800, -1, false, {'1', RET}, "   ", 0, RET, 1},
        {"a keeps the case", "aaa", "   ", 0x800, -1, false, {'b', 'C', RET}, "bC ", 2, RET, 0},
        {"9 takes digits only", "999", "   ", 0x800, -1, false, {'x', '4', RET}, "4  ", 1, RET, 1},
        {"leading literals: start on the third, Left beeps", "  A", "   ", 0x800, -1, false, {L, 'q', RET}, "  Q", 2, RET, 1},
        {"a literal is copied into the text", "XX-XX", "     ", 0x800, -1, false, {'a', 'b', 'c', 'd', RET}, "AB-CD", 4, RET, 0},
        {"Right jumps over a literal", "XX-XX", "AB-CD", 0x800, -1, false, {R, R, RET}, "AB-CD", 3, RET, 0},
        {"Left jumps back over it", "99/99", "12/34", 0x800, -1, false, {R, R, L, RET}, "12/34", 1, RET, 0},
        {"Right beeps at the last", "xx", "ab", 0x800, -1, false, {R, R, RET}, "ab", 1, RET, 1},
        {"0x0080: a first character blanks the field", "xxx", "ABC", 0x880, -1, false, {'z', RET}, "z  ", 1, RET, 0},
        {"0x0080: not after a first Left", "xxx", "ABC", 0x880, -1, false, {L, 'z', RET}, "zBC", 1, RET, 1},
        {"0x0080: a blank field stays as it is", "x-x", "   ", 0x880, -1, false, {'z', RET}, "z- ", 2, RET, 0},
        {"0x0100 ends after the last position", "xxx", "   ", 0x900, -1, false, {'a', 'b', 'c'}, "abc", 2, RET, 0},
        {"the last position takes one character", "xxx", "   ", 0x800, -1, false, {'1', '2', '3', '4', RET}, "123", 2, RET, 1},
        {"overwrite", "xxx", "ABC", 0x800, -1, false, {'x', RET}, "xBC", 1, RET, 0},
        {"insert shifts the run, its last is lost", "xxx", "ABC", 0x800, -1, true, {'x', RET}, "xAB", 1, RET, 0},
        {"insert stays inside its run", "xx-xx", "AB-CD", 0x800, -1, true, {'x', RET}, "xA-CD", 1, RET, 0},
        {"Ins switches to insert", "xxx", "ABC", 0x800, -1, false, {key_ins, 'x', RET}, "xAB", 1, RET, 0},
        {"Backspace on the last position blanks it", "xxx", "ABC", 0x800, -1, false, {R, R, BS, RET}, "AB ", 2, RET, 0},
        {"Backspace elsewhere deletes to the left", "xxx", "ABC", 0x800, -1, false, {R, BS, RET}, "BC ", 0, RET, 0},
        {"Backspace at the first position beeps", "xxx", "ABC", 0x800, -1, false, {BS, RET}, "ABC", 0, RET, 1},
        {"Backspace on the last visible cell of an unscrolled field", "xxxxxx", "ABCDEF", 0x800, 3, false, {R, R, BS, RET}, "AB DEF", 2, RET, 0},
        {"Backspace beyond the visible width of a scrolled field", "xxxxxx", "ABCDEF", 0x800, 3, false, {R, R, R, R, BS, RET}, "ABCD F", 1, RET, 0},
        {"Del pulls the run left", "xxx", "ABC", 0x800, -1, false, {DEL, RET}, "BC ", 0, RET, 0},
        {"Del stops at a literal", "XX-XX", "AB-CD", 0x800, -1, false, {DEL, RET}, "B -CD", 0, RET, 0},
        {"read-only: editing keys beep, moving does not", "xxx", "ABC", 0x800 | 10, -1, false, {DEL, 'q', BS, R, RET}, "ABC", 1, RET, 3},
        {"codes above 168 are refused", "xxx", "   ", 0x800, -1, false, {0xA9, 0xA8, RET}, "\xA8  ", 1, RET, 1},
        {"X upper-cases a national character", "X", " ", 0x800, -1, false, {0x84, RET}, "\x8E", 0, RET, 0},
        {"x keeps it", "x", " ", 0x800, -1, false, {0x84, RET}, "\x84", 0, RET, 0},
        {"A refuses it", "A", " ", 0x800, -1, false, {0x84, RET}, " ", 0, RET, 1},
        {"no picture: any character as typed", nullptr, "  ", 0x800, -1, false, {'q', 'R', RET}, "qR", 1, RET, 0},
        {"Tab and function keys beep", "xx", "  ", 0x800, -1, false, {key_tab, key_f1, key_home, RET}, "  ", 0, RET, 3},
    };
    for (const auto& c : cases) {
        edit_outcome out = edit(c.picture, c.value, c.flags, c.width, c.insert, c.keys);
        EXPECT_EQ(out.text, c.text) << c.what;
        EXPECT_EQ(out.cursor, c.cursor) << c.what;
        EXPECT_EQ(out.key, c.key) << c.what;
        EXPECT_EQ(out.beeps, c.beeps) << c.what;
    }
}

// The 'q' replaces A, then the ending key must stop the editor before it reads 'z', or the text
// would be "qzC". Esc also leaves "qBC" in the edit text: dropping the changes is the form's work,
// not the editor's. The unread 'z' must not reach the next pass, where it would give "zqC".
TEST_F(Fields, EndingKeysAreReturned)
{
    for (int key : {key_up, key_down, key_pgup, key_pgdn, key_esc, key_ctrl_return, key_return}) {
        edit_outcome out = edit("xxx", "ABC", 0x800, -1, false, {'q', key, 'z'});
        EXPECT_EQ(out.key, key);
        EXPECT_EQ(out.text, "qBC") << key;
    }
}

// Three cells look onto six characters, and the view moves just far enough to keep the cursor
// inside. Five Rights reach F with DEF in view; of three Lefts, two move the cursor to column 0
// and the third scrolls the view to CDE. Typing 'q' on the fourth character replaces it and steps
// on, so the view becomes "Cqe".
TEST_F(Fields, WideFieldScrollsItsView)
{
    struct {
        const char* value;
        std::vector<int> keys;
        const char* shown;
        int cursor;
    } cases[] = {
        {"ABCDEF", {RET}, "ABC", 0},
        {"ABCDEF", {R, R, RET}, "ABC", 2},
        {"ABCDEF", {R, R, R, RET}, "BCD", 2},
        {"ABCDEF", {R, R, R, R, R, RET}, "DEF", 2},
        {"ABCDEF", {R, R, R, R, R, L, L, L, RET}, "CDE", 0},
        {"ABCDEF", {R, R, R, R, R, BS, RET}, "DE ", 2},  // the last position: blanked, cursor stays
        {"ABCdef", {R, R, R, 'q', RET}, "Cqe", 2},
    };
    for (const auto& c : cases) {
        edit_outcome out = edit("xxxxxx", c.value, 0x800, 3, false, c.keys);
        // The number of keys names the failing row, which works because the rows have different
        // key counts; a new row needs a count of its own.
        EXPECT_EQ(out.shown, c.shown) << c.keys.size();
        EXPECT_EQ(out.cursor, c.cursor) << c.keys.size();
    }
}

// Both fields show the same variable and neither is run. The first has a four-place picture and no
// width, so four cells show while the edit text keeps all eight characters. The second has no
// picture, so one of eight x's is made for it, and its width of 3 limits the display.
TEST_F(Fields, StringFieldSetUp)
{
    char value[] = "ABCDEFGH";
    form_record* form = form_new(nullptr);
    ASSERT_EQ(field_add_ex(form, -1, 0, 0, value, "XXXX", nullptr, nullptr, nullptr, -1, -1, -1, 0x800,
                           nullptr, nullptr, nullptr), 0);
    ASSERT_EQ(field_add_ex(form, -1, 1, 0, value, nullptr, nullptr, nullptr, nullptr, -1, -1, 3, 0x800,
                           nullptr, nullptr, nullptr), 0);
    field_record* f = form->first;
    EXPECT_EQ(f->display_width, 4);
    EXPECT_EQ(f->edit, "ABCDEFGH");
    // The mark tells a valid field record; a form run that meets another value in it gives up with
    // error 7, as the form tests check.
    EXPECT_EQ(f->mark, 105);
    EXPECT_EQ(f->numeric, 0);
    EXPECT_EQ(f->next->display_width, 3);
    EXPECT_STREQ(f->next->picture_in_use, "xxxxxxxx");
    // One cell more than the display width is read, to prove that the hidden rest of the value
    // does not spill over.
    EXPECT_EQ(screen_text(0, 0, 5), "ABCD ");
    EXPECT_EQ(screen_text(1, 0, 4), "ABC ");
    EXPECT_EQ(platform::headless_attr(0, 0), 0x07);  // the kit-wide inactive attribute
}

// One row of NumberFormatting. flags 0x1000 uses integer and 0x2000 uses real; the other member is
// ignored and left 0.
struct number_case {
    const char* picture;
    int flags;
    int integer;
    double real;
    const char* shown;
};

// Digits fill the picture from the right. In "#,###" the value 123 gives "  123", as a comma with
// no digit before it is blanked, and -123 puts its sign there: " -123". With "$###" the sign
// floats next to the first digit, so 5 gives "  $5".
TEST_F(Fields, NumberFormatting)
{
    // Overflow shows in two ways. 123 under "##" leaves blanks because the number is longer than
    // the edit text, while 1234 under "$###" fits the four characters but not the three digit
    // places and gives "$***".
    const number_case cases[] = {
        {"#,###", 0x1000, 1234, 0, "1,234"},
        {"#,###", 0x1000, 123, 0, "  123"},
        {"$###", 0x1000, 5, 0, "  $5"},
        {"$###", 0x1000, 123, 0, "$123"},
        {"$$##", 0x1000, 5, 0, "$$$5"},
        {"**###", 0x1000, 5, 0, "****5"},
        {"*###", 0x1000, 5, 0, "  *5"},
        {"##", 0x1000, 123, 0, "  "},        // too long for its edit text
        {"##", 0x1000, 7, 0, " 7"},
        {"###", 0x1000, 0, 0, "  0"},
        {"###.##", 0x2000, 0, 2.5, "  2.50"},
        {"###", 0x2000, 0, 2.5, "  2"},
        {"##.#", 0x2000, 0, 2.55, " 2.5"},      // cut, not rounded
        {"#,###.##", 0x2000, 0, 1234.5, "1,234.50"},
        {"###.##", 0x2000, 0, 0.0, "  0.00"},
        {"###.##", 0x1000, 5, 0, "  5.00"},     // an integer under decimals
        {"##/##", 0x1000, 1231, 0, "12/31"},    // a literal between digits
        // overflow: the digits do not fit the picture's positions
        {"$###", 0x1000, 1234, 0, "$***"},
        {"#,###", 0x1000, 12345, 0, "*****"},
        {"**###", 0x1000, 12345, 0, "*****"},
        {"###.##", 0x2000, 0, 12345.5, "   .00"},  // '*' are no digits: only the point shows
        // signs
        {"-##", 0x1000, -5, 0, " -5"},
        {"###", 0x1000, -12, 0, "-12"},
        {"#,###", 0x1000, -123, 0, " -123"},    // the sign takes the literal's place
        {"#,###", 0x1000, -1234, 0, "*****"},   // a sign left over does not fit either
        {"$###", 0x1000, -5, 0, " $-5"},
        {"###.##", 0x2000, 0, -2.5, " -2.50"},
        // no picture: 6 places for an integer, 20 for a double
        {nullptr, 0x1000, 42, 0, "    42"},
        {nullptr, 0x2000, 0, 2.5, "                   2"},
    };
    for (const auto& c : cases) {
        start(0x20, 0);
        int16_t integer = static_cast<int16_t>(c.integer);
        double real = c.real;
        // The pointer carries no type, so it must match the flags: a 16-bit integer for 0x1000, a
        // double for 0x2000. The rows carry no other flag bits, which is why a plain comparison
        // will do here.
        const void* value = c.flags == 0x1000 ? static_cast<const void*>(&integer) : &real;
        EXPECT_EQ(field_show_number(3, 4, value, c.picture, c.flags, -1), 0) << c.shown;
        int length = static_cast<int>(std::strlen(c.shown));
        EXPECT_EQ(screen_text(3, 4, length), c.shown) << (c.picture ? c.picture : "(none)") << " " << c.integer << " " << c.real;
        // The cell after the number must be blank, so the display may not write beyond its
        // picture. A longer number from the row before would spoil this check, hence the start at
        // the top of the loop.
        EXPECT_EQ(screen_text(3, 4 + length, 1), " ");
    }
}

// With neither a type flag nor a picture the call fails with -1. With a picture and flags 0 the
// value is taken as text and put out as it is: aligned to the five places of "#,###" it would read
// "   1" in the four cells checked.
TEST_F(Fields, ShowNumberNeedsATypeOrAPicture)
{
    int16_t v = 5;
    EXPECT_EQ(field_show_number(0, 0, &v, nullptr, 0, -1), -1);
    EXPECT_EQ(field_show_number(0, 0, "  12", "#,###", 0, 0x1E), 0);  // a text of digits
    EXPECT_EQ(screen_text(0, 0, 4), "  12");
    EXPECT_EQ(platform::headless_attr(0, 2), 0x1E);
}

// Positions count from inside the frame, so (1, 1) in a window at (2, 2) is screen cell (4, 4).
// The attribute is read at (4, 5), the cell of the '$', and -1 must have become the window's text
// attribute.
TEST_F(Fields, NumberInAWindowUsesItsTextAttribute)
{
    int w = window_open(2, 2, 6, 30, "N");
    int16_t v = 42;
    field_show_number(1, 1, &v, "$###", 0x1000, -1);
    EXPECT_EQ(screen_text(4, 4, 4), " $42");
    EXPECT_EQ(platform::headless_attr(4, 5), windows[w].text_attr);
}

// One row of NumericEditor. start and value are doubles for both kinds of field; for an integer
// field start is narrowed to 16 bits first.
struct number_edit_case {
    const char* what;
    const char* picture;
    int flags;
    double start;
    std::vector<int> keys;
    const char* shown;
    double value;
    long beeps;
};

// Digits push in from the right: '4' and '2' give " 42". After '.' the typing place is behind the
// last non-zero decimal, so 2.50 takes '7' as 2.57, and a second '.' returns to the integer part,
// where '3' turns 2.50 into 23.50. With 0x0080 a first '.' clears the decimals alone: 7.75, '.',
// '5' gives 7.50.
TEST_F(Fields, NumericEditor)
{
    const number_edit_case cases[] = {
        {"digits enter from the right", "###", 0x1000, 0, {'4', '2', RET}, " 42", 42, 0},
        {"a leading 0 is refused", "###", 0x1000, 0, {'0', RET}, "  0", 0, 1},
        {"0 after a digit", "###", 0x1000, 0, {'5', '0', RET}, " 50", 50, 0},
        {"full refuses more", "##", 0x1000, 0, {'1', '2', '3', RET}, "12", 12, 1},
        {"literals between digits", "#,###", 0x1000, 0, {'1', '2', '3', '4', '5', RET}, "1,234", 1234, 1},
        {"floating sign", "$###", 0x1000, 0, {'9', RET}, "  $9", 9, 0},
        {"Backspace drops the last digit", "###", 0x1000, 42, {BS, RET}, "  4", 4, 0},
        {"Backspace to nothing leaves 0", "###", 0x1000, 4, {BS, RET}, "  0", 0, 0},
        {"a sign with '-' in the picture", "-##", 0x1000, 0, {'-', '5', RET}, " -5", -5, 0},
        {"no sign without it", "###", 0x1000, 0, {'-', '5', RET}, "  5", 5, 1},
        {"no sign after digits", "-##", 0x1000, 5, {'-', RET}, "  5", 5, 1},
        {"0x0080 blanks on the first digit", "###", 0x1080, 123, {'7', RET}, "  7", 7, 0},
        {"0x0080 not on a first Backspace", "###", 0x1080, 123, {BS, '7', RET}, "127", 127, 0},
        {"other keys beep", "###", 0x1000, 0, {'a', key_left, key_ins, RET}, "  0", 0, 3},
        {"decimals: after the last non-zero one", "###.##", 0x2000, 2.5, {'.', '7', RET}, "  2.57", 2.57, 0},
        {"decimals: Del switches too", "###.##", 0x2000, 2.0, {DEL, '1', '2', RET}, "  2.12", 2.12, 0},
        {"decimals: the last one is taken once", "###.##", 0x2000, 2.0, {'.', '1', '2', '3', RET}, "  2.12", 2.12, 1},
        {"decimals: Backspace", "###.##", 0x2000, 2.25, {'.', BS, RET}, "  2.20", 2.2, 0},
        {"decimals: back to the integer part", "###.##", 0x2000, 2.5, {'.', '.', '3', RET}, " 23.50", 23.5, 0},
        {"0x0080: a blank amount", "###.##", 0x2080, 7.75, {'3', '.', '2', '5', RET}, "  3.25", 3.25, 0},
        {"0x0080: a first '.' zeroes the decimals", "###.##", 0x2080, 7.75, {'.', '5', RET}, "  7.50", 7.5, 0},
        {"no decimals to switch to", "###", 0x1000, 1, {'.', RET}, "  1", 1, 1},
        {"an integer under a picture with decimals", "###.##", 0x1000, 5, {'.', RET}, "  5.00", 5, 0},
        {"read-only: digits beep", "###", 0x1000 | 10, 5, {'7', BS, RET}, "  5", 5, 2},
    };
    for (const auto& c : cases) {
        start(0x20, 0);
        int16_t integer = static_cast<int16_t>(c.start);
        double real = c.start;
        // The type bit is masked out here because these rows add 0x0080 or the read-only value 10
        // to it.
        void* value = (c.flags & 0x1000) ? static_cast<void*>(&integer) : &real;
        form_record* form = form_new("n");
        ASSERT_EQ(field_add_ex(form, -1, field_row, field_col, value, c.picture, nullptr, nullptr, nullptr, -1,
                               -1, -1, c.flags, nullptr, nullptr, nullptr), 0);
        for (int k : c.keys)
            platform::headless_push_key(static_cast<uint16_t>(k));
        long bells = platform::headless_bell_count();
        // The form is run, not the editor alone, so that the number copied back into the variable
        // is tested as well as the cells.
        EXPECT_EQ(form_run_ex(form), RET) << c.what;
        int length = static_cast<int>(std::strlen(c.shown));
        EXPECT_EQ(screen_text(field_row, field_col, length), c.shown) << c.what;
        double got = (c.flags & 0x1000) ? integer : real;
        // Some decimals, such as 2.57, have no exact binary form, so the comparison allows the
        // last few bits to differ.
        EXPECT_DOUBLE_EQ(got, c.value) << c.what;
        EXPECT_EQ(platform::headless_bell_count() - bells, c.beeps) << c.what;
    }
}

// In "#,###.##" the last integer digit is in column 4 and the decimals are in 6 and 7. Integer
// typing keeps the cursor on 4 because digits enter there; '.' moves it to 6, as neither decimal
// is non-zero yet, and '5' moves it on to 7.
TEST_F(Fields, NumericCursorStaysOnTheLastIntegerDigit)
{
    int16_t v = 0;
    form_record* form = form_new("n");
    field_add_ex(form, -1, field_row, field_col, &v, "#,###.##", nullptr, nullptr, nullptr, -1, -1, -1, 0x1000,
                 nullptr, nullptr, nullptr);
    kxtest::key_script::play({'4', '.', '5'});
    EXPECT_EQ(form_run_ex(form), key_esc);
    const auto& shots = kxtest::key_script::shots();
    // Three scripted keys and the fallback Esc make four shots. Each shows the screen before its
    // key acts, so the effect of '4' is seen in the second.
    ASSERT_EQ(shots.size(), 4u);
    struct { const char* shown; int cursor; } expected[] = {
        {"    0.00", 4},  // on the last integer digit
        {"    4.00", 4},
        {"    4.00", 6},  // in the decimals: after the last non-zero one
        {"    4.50", 7},
    };
    for (std::size_t i = 0; i < shots.size(); ++i) {
        EXPECT_EQ(shots[i].text(field_row, field_col, 8), expected[i].shown) << i;
        EXPECT_EQ(shots[i].cursor_col - field_col, expected[i].cursor) << i;
    }
}

// 0x1100 joins the integer type with leaving when full. The first field starts full at 12 and must
// still wait: Backspace leaves 1, '3' makes 13 and the field ends. Then '4' and '5' fill the
// second field, and the form returns RET although no Return was typed.
TEST_F(Fields, NumericAutoLeaveOnlyAfterTyping)
{
    int16_t full = 12, empty = 0;
    form_record* form = form_new("n");
    field_add_ex(form, -1, 1, 0, &full, "##", nullptr, nullptr, nullptr, -1, -1, -1, 0x1100, nullptr, nullptr, nullptr);
    field_add_ex(form, -1, 2, 0, &empty, "##", nullptr, nullptr, nullptr, -1, -1, -1, 0x1100, nullptr, nullptr, nullptr);
    // The full first field still takes keys; each leaves by itself once filled again.
    push_keys({BS, '3', '4', '5'});
    EXPECT_EQ(form_run_ex(form), RET);
    EXPECT_EQ(full, 13);
    EXPECT_EQ(empty, 45);
}

// Ins is pressed in the first field alone. The second still inserts, so 'y' gives "yDE" and not
// "yEF", and the mode stays on after the form has ended.
TEST_F(Fields, InsertModeIsKeptFromFieldToField)
{
    char a[] = "ABC", b[] = "DEF";
    form_record* form = form_new("i");
    field_add_ex(form, -1, 1, 0, a, nullptr, nullptr, nullptr, nullptr, -1, -1, -1, 0x800, nullptr, nullptr, nullptr);
    field_add_ex(form, -1, 2, 0, b, nullptr, nullptr, nullptr, nullptr, -1, -1, -1, 0x800, nullptr, nullptr, nullptr);
    push_keys({key_ins, 'x', RET, 'y', RET});
    EXPECT_EQ(form_run_ex(form), RET);
    EXPECT_STREQ(a, "xAB");
    EXPECT_STREQ(b, "yDE");
    EXPECT_TRUE(field_insert_mode);
}

// The stars reach to the last non-blank character. After "AB" a typed blank adds none, but once
// 'c' follows it the four characters "AB C" show four stars. The first 'a' blanks the old value
// because of 0x0080, so the second shot has a single star.
TEST_F(Fields, MaskedFieldShowsOnlyStars)
{
    int w = window_open(2, 2, 8, 40, "PW");
    char password[] = "secret  ";
    form_record* form = form_new("p");
    ASSERT_EQ(field_add_ex(form, w, 1, 1, password, "XXXXXXXX", nullptr, nullptr, nullptr, -1, -1, -1,
                           0x880 | field_masked, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(screen_text(4, 4, 8), "******  ");  // shown once when added

    kxtest::key_script::play({'a', 'b', ' ', 'c', RET});
    EXPECT_EQ(form_run_ex(form), RET);
    const auto& shots = kxtest::key_script::shots();
    ASSERT_EQ(shots.size(), 5u);
    const char* expected[] = {"******  ", "*       ", "**      ", "**      ", "****    "};
    for (std::size_t i = 0; i < shots.size(); ++i) {
        EXPECT_EQ(shots[i].text(4, 4, 8), expected[i]) << i;
        // The letters cover the old password in lower case and the new one in upper case, and the
        // whole screen is searched. A window title with one of them would make this fail, so "PW"
        // must stay clear of the list.
        for (char ch : {'s', 'e', 'c', 'r', 't', 'A', 'B', 'C'})
            EXPECT_TRUE(shots[i].nowhere(static_cast<uint8_t>(ch))) << i << " " << ch;
    }
    EXPECT_STREQ(password, "AB C    ");  // stored as typed, upper-cased by X
    EXPECT_EQ(screen_text(4, 4, 8), "****    ");
}

// Record screens show text without a form, by the same rule: "PASS WD" becomes seven stars with
// its inner blank counted and its trailing blanks left out. Text shown without the flag is
// unchanged.
TEST_F(Fields, MaskedTextForRecordScreens)
{
    window_open(2, 2, 8, 40, "R");
    EXPECT_EQ(field_show_text(1, 1, "PASS WD   ", field_masked, -1), 0);
    EXPECT_EQ(screen_text(4, 4, 10), "*******   ");
    EXPECT_EQ(field_show_text(2, 1, "PLAIN", 0, -1), 0);
    EXPECT_EQ(screen_text(5, 4, 5), "PLAIN");
    EXPECT_EQ(field_show_text(3, 1, "          ", field_masked, -1), 0);
    EXPECT_EQ(screen_text(6, 4, 10), "          ");  // no password: nothing to hide
}

}  // namespace
