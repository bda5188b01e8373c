/*
 * Runs forms on queued keys and checks which fields are visited, what is copied back to the
 * variables, and which key or error ends the run. A field takes its text when it is added, edits
 * that copy, and gives it to the variable when the run ends with a key other than Esc. Callbacks
 * record visits and calls in variables shared by the tests, so these are reset before a form whose
 * record is checked. The fixture opens a window at (2, 2); row r, column c in it is screen cell (r
 * + 3, c + 3).
 */
#include "screen/form.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "screen/form_private.h"
#include "screen/keyboard_private.h"
#include "screen/picklist.h"
#include "tests/screen/key_script.h"
#include "tests/screen/kit_fixture.h"

namespace {

using namespace screen;
using kxtest::Kit;
using kxtest::screen_text;

constexpr int RET = key_return, BS = key_backspace;

void push_keys(std::initializer_list<int> keys)
{
    for (int k : keys)
        platform::headless_push_key(static_cast<uint16_t>(k));
}

// The rows of the fields in the order the form visited them.
std::vector<int> visits;
// Passed as the callback that runs before a field is edited. A field that stays current after Down
// or Up is entered again and so adds its row a second time.
void record_visit(form_record* form) { visits.push_back(form->current->row); }

// A form of string fields in window w, one per value, on rows 1, 2, ...
form_record* form_of(int w, std::vector<char*> values, int flags = 0x880)
{
    // The pointers are kept for the copy back, so the values must live until the form has run.
    // With the default flags 0x880 the first typed character blanks a field: 'x' on "aaa" gives "x
    // ".
    form_record* form = form_new("test");
    int row = 1;
    for (char* v : values)
        EXPECT_EQ(field_add_ex(form, w, row++, 2, v, nullptr, nullptr, nullptr, nullptr, -1, -1, -1, flags,
                               nullptr, record_visit, nullptr), 0);
    return form;
}

// Gives each test an open window for its fields and an empty visit record.
class Forms : public Kit {
protected:
    void SetUp() override
    {
        // The kit has to be set up before a window can be opened on it.
        Kit::SetUp();
        visits.clear();
        w = window_open(2, 2, 20, 70, "Form");
    }
    int w = 0;
};

// Two fields are finished with Return before Esc comes in the third. Their edit texts are "x  "
// and "y  " by then, but the copy back waits for the end of the form, so the variables never see
// them. A run ended by Esc still counts as a run.
TEST_F(Forms, EscCopiesNothingBackEvenForFieldsPassed)
{
    char a[] = "aaa", b[] = "bbb", c[] = "ccc";
    form_record* form = form_of(w, {a, b, c});
    push_keys({'x', RET, 'y', RET, 'z', key_esc});
    EXPECT_EQ(form_run_ex(form), key_esc);
    EXPECT_STREQ(a, "aaa");
    EXPECT_STREQ(b, "bbb");
    EXPECT_STREQ(c, "ccc");
    EXPECT_EQ(form->last_key, key_esc);
    EXPECT_EQ(form->run_count, 1);
}

// Ctrl-Return ends the form from the second field, and fields 3 to 5 are never entered.
// Overwriting their variables with "###" makes the copy back visible: they return to "ccc", "ddd"
// and "eee", the texts taken when the fields were added.
TEST_F(Forms, CtrlReturnInTheSecondOfFiveCopiesAllFive)
{
    char v[5][4] = {"aaa", "bbb", "ccc", "ddd", "eee"};
    form_record* form = form_of(w, {v[0], v[1], v[2], v[3], v[4]});
    // The variables change under the form: the copy back must put every edit text back.
    for (int i = 2; i < 5; ++i)
        std::strcpy(v[i], "###");
    push_keys({'x', RET, 'y', key_ctrl_return});
    EXPECT_EQ(form_run_ex(form), key_ctrl_return);
    EXPECT_STREQ(v[0], "x  ");
    EXPECT_STREQ(v[1], "y  ");
    EXPECT_STREQ(v[2], "ccc");
    EXPECT_STREQ(v[3], "ddd");
    EXPECT_STREQ(v[4], "eee");
}

// Return on the last field ends the form, while Down there and Up on the first field enter the
// same field again. PgDn and PgUp look for fields in another window; here there is none, so the
// form beeps and returns the key.
TEST_F(Forms, NavigationKeys)
{
    struct {
        const char* what;
        std::vector<int> keys;
        int result;
        std::vector<int> visited;
    } cases[] = {
        {"Return walks to the end", {RET, RET, RET}, RET, {1, 2, 3}},
        {"Down on the last field stays", {RET, RET, key_down, RET}, RET, {1, 2, 3, 3}},
        {"Up on the first field stays", {key_up, RET, RET, RET}, RET, {1, 1, 2, 3}},
        {"Up goes back", {RET, key_up, key_down, RET, RET}, RET, {1, 2, 1, 2, 3}},
        {"PgDn in one window beeps and ends", {key_pgdn}, key_pgdn, {1}},
        {"PgUp in one window beeps and ends", {RET, key_pgup}, key_pgup, {1, 2}},
        {"Esc ends at once", {RET, key_esc}, key_esc, {1, 2}},
    };
    for (const auto& c : cases) {
        // SetUp clears the record once for the test, but each row runs a form of its own.
        visits.clear();
        char a[] = "aaa", b[] = "bbb", d[] = "ddd";
        form_record* form = form_of(w, {a, b, d});
        for (int k : c.keys)
            platform::headless_push_key(static_cast<uint16_t>(k));
        long bells = platform::headless_bell_count();
        EXPECT_EQ(form_run_ex(form), c.result) << c.what;
        EXPECT_EQ(visits, c.visited) << c.what;
        bool paged = c.result == key_pgdn || c.result == key_pgup;
        EXPECT_EQ(platform::headless_bell_count() - bells, paged ? 1 : 0) << c.what;
    }
}

// Running out of windows is a normal end, unlike Esc: the typed 'x' reaches the variable, and so
// does the unchanged text of the second field.
TEST_F(Forms, PgDnWithOneWindowCopiesBack)
{
    char a[] = "aaa", b[] = "bbb";
    form_record* form = form_of(w, {a, b});
    push_keys({'x', key_pgdn});
    EXPECT_EQ(form_run_ex(form), key_pgdn);
    EXPECT_STREQ(a, "x  ");
    EXPECT_STREQ(b, "bbb");
    EXPECT_EQ(platform::headless_bell_count(), 1);
}

// A group is a run of neighbouring fields in the same window, not all fields of that window. The
// fifth field lies in w again but after two fields of w2, so it is a third group, and PgUp from it
// goes to field 3, the first of the group before.
TEST_F(Forms, PgDnAndPgUpMoveBetweenWindowGroups)
{
    int w2 = window_open(2, 72, 20, 79, "Two");
    char v[5][3] = {"aa", "bb", "cc", "dd", "ee"};
    form_record* form = form_new("groups");
    int rows[5] = {1, 2, 3, 4, 5};
    int wins[5] = {w, w, w2, w2, w};
    for (int i = 0; i < 5; ++i)
        field_add_ex(form, wins[i], rows[i], 1, v[i], nullptr, nullptr, nullptr, nullptr, -1, -1, -1, 0x880,
                     nullptr, record_visit, nullptr);
    push_keys({key_down, key_pgdn, key_pgdn, key_pgup, key_pgup, key_esc});
    EXPECT_EQ(form_run_ex(form), key_esc);
    // 2 -> PgDn -> 3 (other window) -> PgDn -> 5 -> PgUp -> 3 -> PgUp -> 1 (first of its group)
    EXPECT_EQ(visits, (std::vector<int>{1, 2, 3, 5, 3, 1}));
    // w2 was opened last and so was current before the run, which ended in field 1 of the other
    // window.
    EXPECT_EQ(current_window, w2);  // the window current at the start is current again
}

// The windows start at columns 2 and 72, so the two fields begin at screen columns 4 and 74. The
// first two shots belong to the first field and the last two to the second, which is why shot 2
// has the attributes changed over.
TEST_F(Forms, FieldsSelectTheirWindow)
{
    int w2 = window_open(2, 72, 20, 79, "Two");
    char a[] = "aa", b[] = "bb";
    form_record* form = form_new("windows");
    field_add_ex(form, w, 1, 1, a, nullptr, nullptr, nullptr, nullptr, -1, -1, -1, 0x880, nullptr, nullptr, nullptr);
    field_add_ex(form, w2, 1, 1, b, nullptr, nullptr, nullptr, nullptr, -1, -1, -1, 0x880, nullptr, nullptr, nullptr);
    kxtest::key_script::play({'x', RET, 'y', RET});
    EXPECT_EQ(form_run_ex(form), RET);
    const auto& shots = kxtest::key_script::shots();
    ASSERT_EQ(shots.size(), 4u);
    // The field being edited is in its window's active attribute, the others inactive.
    EXPECT_TRUE(shots[0].painted(4, 4, 2, windows[w].active_attr));
    EXPECT_TRUE(shots[0].painted(4, 74, 2, windows[w2].inactive_attr));
    EXPECT_TRUE(shots[2].painted(4, 4, 2, windows[w].inactive_attr));
    EXPECT_TRUE(shots[2].painted(4, 74, 2, windows[w2].active_attr));
    EXPECT_EQ(shots[2].text(4, 4, 2), "x ");
    EXPECT_STREQ(a, "x ");
    EXPECT_STREQ(b, "y ");
}

// With 10 added to the flags the cursor still enters each field. 'x' in the first and Backspace,
// 'y' and Del in the second make the four beeps, and 0x0080 does not let the refused 'x' blank
// anything.
TEST_F(Forms, ReadOnlyFieldsAreVisitedAndRefuseTyping)
{
    char a[] = "aaa", b[] = "bbb";
    form_record* form = form_of(w, {a, b}, 0x880 | 10);
    EXPECT_EQ(screen_text(5, 5, 3), "bbb");  // shown
    push_keys({'x', RET, BS, 'y', key_del, RET});
    EXPECT_EQ(form_run_ex(form), RET);
    EXPECT_EQ(visits, (std::vector<int>{1, 2}));
    EXPECT_EQ(platform::headless_bell_count(), 4);
    EXPECT_STREQ(a, "aaa");
    EXPECT_STREQ(b, "bbb");
}

// 11 in place of 10 also keeps a field off the screen and out of the walk. Its variable comes
// through the copy back unchanged.
TEST_F(Forms, FieldsNeitherEditableNorShownAreSkipped)
{
    char hidden[] = "hid", a[] = "aaa";
    form_record* form = form_new("skip");
    field_add_ex(form, w, 1, 2, hidden, nullptr, nullptr, nullptr, nullptr, -1, -1, -1, 0x880 | 11, nullptr,
                 record_visit, nullptr);
    field_add_ex(form, w, 2, 2, a, nullptr, nullptr, nullptr, nullptr, -1, -1, -1, 0x880, nullptr, record_visit,
                 nullptr);
    EXPECT_EQ(screen_text(4, 5, 3), "   ");  // never displayed
    // Up from the second field meets the skipped first one going backwards: the walk turns
    // forward again instead of skipping it for ever.
    push_keys({key_up, 'x', RET});
    EXPECT_EQ(form_run_ex(form), RET);
    EXPECT_EQ(visits, (std::vector<int>{2, 2}));
    EXPECT_STREQ(a, "x  ");
    EXPECT_STREQ(hidden, "hid");
}

// Shared by refuse_once and the tests that use it; a test zeroes the call count and sets the
// answer before it runs its form.
int validate_calls = 0;
int validate_result = 0;
std::string validated;
// Refuses the first text with validate_result, then accepts.
int refuse_once(char* text, form_record*)
{
    // Overwritten at each call, so after a run it holds the text that was accepted last.
    validated = text;
    // The count is tested before it goes up, so the first call gives validate_result and later
    // ones give 0, which accepts.
    return validate_calls++ == 0 ? validate_result : 0;
}

// A validator's answer other than 0 is a position counted from 1 where editing resumes. For 3 the
// cursor goes to index 2, so 'Z' turns "abcde" into "abZde". In "(xyz)" position 1 is the bracket
// and in "abcde" 9 is beyond the end, so both go to the first editable place. The flags leave out
// 0x0080, as 'Z' would otherwise blank the field.
TEST_F(Forms, ValidatorReEditsAtItsPosition)
{
    struct {
        const char* picture;
        const char* value;
        int result;  // the validator's first answer
        const char* edited;
    } cases[] = {
        {"xxxxx", "abcde", 3, "abZde"},  // position 3: index 2
        {"xxxxx", "abcde", 5, "abcdZ"},
        {"(xxx)", "(xyz)", 1, "(Zyz)"},  // index 0 is a literal: the first editable one
        {"xxxxx", "abcde", 9, "Zbcde"},  // beyond the field: the first editable one
    };
    for (const auto& c : cases) {
        char value[8];
        std::strcpy(value, c.value);
        validate_calls = 0;
        validate_result = c.result;
        form_record* form = form_new("v");
        field_add_ex(form, w, 1, 2, value, c.picture, refuse_once, nullptr, nullptr, -1, -1, -1, 0x800, nullptr,
                     nullptr, nullptr);
        // The first Return is refused, 'Z' is typed at the new position, and the second Return is
        // accepted: two calls in all.
        push_keys({RET, 'Z', RET});
        EXPECT_EQ(form_run_ex(form), RET) << c.edited;
        EXPECT_STREQ(value, c.edited);
        EXPECT_EQ(validate_calls, 2) << c.edited;
        EXPECT_EQ(validated, c.edited);
    }
}

// validate_result would refuse the text, so asking after Esc would hold the user in the field. The
// call count proves that the text was never offered.
TEST_F(Forms, ValidatorIsNotAskedAfterEsc)
{
    char value[] = "abc";
    validate_calls = 0;
    validate_result = 1;
    form_record* form = form_new("v");
    field_add_ex(form, w, 1, 2, value, nullptr, refuse_once, nullptr, nullptr, -1, -1, -1, 0x800, nullptr, nullptr,
                 nullptr);
    push_keys({'q', key_esc});
    EXPECT_EQ(form_run_ex(form), key_esc);
    EXPECT_EQ(validate_calls, 0);
}

// A numeric field is edited again while its validator refuses the number.
int at_most_50(char* text, form_record*) { return std::atoi(text) > 50 ? 1 : 0; }

// The validator gets the number as text. 99 is over 50 and refused; the field keeps its digits, so
// two Backspaces are needed before '7' makes an acceptable 7.
TEST_F(Forms, NumericValidatorReEdits)
{
    int16_t n = 0;
    form_record* form = form_new("n");
    field_add_ex(form, w, 1, 2, &n, "###", at_most_50, nullptr, nullptr, -1, -1, -1, 0x1000, nullptr, nullptr,
                 nullptr);
    push_keys({'9', '9', RET, BS, BS, '7', RET});
    EXPECT_EQ(form_run_ex(form), RET);
    EXPECT_EQ(n, 7);
}

int before_calls = 0, after_calls = 0;
const void* help_seen = nullptr;
void count_before(form_record*) { ++before_calls; help_seen = key_help_context; }
void count_after(form_record*) { ++after_calls; }

// The first field has a message and a help context, the second has neither. The second shot
// therefore shows that both are taken away on leaving a field, and the check after the run that no
// context stays behind.
TEST_F(Forms, MessageLineAndHelpContextPerField)
{
    int line = window_open_flags(23, 0, 23, 79, nullptr, 0x0004, 0, 0);
    message_set_window(line);
    // Opening the message window made it the current one, so the form's window is selected again.
    window_select(w);
    // A help context is compared by address, so the value 1 has no meaning here.
    static const int help_a = 1;
    char a[] = "aaa", b[] = "bbb";
    form_record* form = form_new("m");
    field_add_ex(form, w, 1, 2, a, nullptr, nullptr, "Type the name", &help_a, -1, -1, -1, 0x880, nullptr,
                 count_before, count_after);
    field_add_ex(form, w, 2, 2, b, nullptr, nullptr, nullptr, nullptr, -1, -1, -1, 0x880, nullptr, count_before,
                 count_after);
    before_calls = after_calls = 0;
    kxtest::key_script::play({RET, RET});
    EXPECT_EQ(form_run_ex(form), RET);
    const auto& shots = kxtest::key_script::shots();
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0].text(23, 0, 13), "Type the name");
    EXPECT_EQ(shots[0].help_context, &help_a);
    EXPECT_EQ(shots[1].text(23, 0, 13), "             ");  // blanked after the field
    EXPECT_EQ(shots[1].help_context, nullptr);
    EXPECT_EQ(key_help_context, nullptr);
    EXPECT_EQ(before_calls, 2);
    EXPECT_EQ(after_calls, 2);
}

// Attributes of -1 are replaced when the field is added by those of the window the field lies in;
// the second field keeps the 0x4F and 0x1A it was given. Both are painted inactive at once, before
// the form runs.
TEST_F(Forms, AttributesDefaultToTheFieldWindow)
{
    char a[] = "aa", b[] = "bb";
    form_record* form = form_new("a");
    field_add_ex(form, w, 1, 2, a, nullptr, nullptr, nullptr, nullptr, -1, -1, -1, 0x880, nullptr, nullptr, nullptr);
    field_add_ex(form, w, 2, 2, b, nullptr, nullptr, nullptr, nullptr, 0x4F, 0x1A, -1, 0x880, nullptr, nullptr,
                 nullptr);
    EXPECT_EQ(form->first->active_attr, windows[w].active_attr);
    EXPECT_EQ(form->first->inactive_attr, windows[w].inactive_attr);
    EXPECT_EQ(form->last->active_attr, 0x4F);
    EXPECT_EQ(platform::headless_attr(4, 5), windows[w].inactive_attr);
    EXPECT_EQ(platform::headless_attr(5, 5), 0x1A);
}

// field_add collects fields in a default form, placed in the current window with flag 0x0800.
// Before the first field there is no such form, error 3. A run takes its fields away but keeps the
// form, so running it again gives error 8, the error of an empty form.
TEST_F(Forms, DefaultFormRunsOnceAndIsEmptied)
{
    EXPECT_EQ(form_run(), -1);
    EXPECT_EQ(kit_error, 3);
    char a[] = "aaa", b[] = "bbb";
    ASSERT_EQ(field_add(1, 2, a, nullptr), 0);
    ASSERT_EQ(field_add(2, 2, b, "XXX"), 0);
    ASSERT_NE(form_default(), nullptr);
    EXPECT_EQ(form_default()->first->flags, 0x0800);
    EXPECT_EQ(form_default()->first->window, w);
    push_keys({'q', RET, 'r', RET});
    EXPECT_EQ(form_run(), RET);
    EXPECT_STREQ(a, "qaa");  // 0x0800: no clearing
    EXPECT_STREQ(b, "Rbb");
    EXPECT_EQ(form_default()->first, nullptr);
    EXPECT_EQ(form_run(), -1);
    EXPECT_EQ(kit_error, 8);
}

// The edit text survives Esc, and the variable is not read again. The second run therefore starts
// with "x  " and not "zzz", and its Return writes that over the variable.
TEST_F(Forms, AFormRunAgainStartsFromItsEditTexts)
{
    char a[] = "aaa";
    form_record* form = form_of(w, {a});
    push_keys({'x', key_esc});
    EXPECT_EQ(form_run_ex(form), key_esc);
    std::strcpy(a, "zzz");
    push_keys({RET});
    EXPECT_EQ(form_run_ex(form), RET);
    EXPECT_STREQ(a, "x  ");
    EXPECT_EQ(form->run_count, 2);
}

// Error 2 stands for a form that is null or not the kit's own, 8 for a form without fields and 7
// for a damaged field. A failed add leaves the form as empty as before.
TEST_F(Forms, ErrorsOfFormsAndFields)
{
    EXPECT_EQ(form_run_ex(nullptr), -1);
    EXPECT_EQ(kit_error, 2);
    form_record outsider;  // not a record the kit handed out
    char a[] = "aa", b[] = "bb";
    EXPECT_EQ(field_add_ex(&outsider, -1, 0, 0, a, nullptr, nullptr, nullptr, nullptr, -1, -1, -1, 0x800, nullptr,
                           nullptr, nullptr), -1);
    EXPECT_EQ(kit_error, 2);
    form_record* empty = form_new("empty");
    EXPECT_EQ(form_run_ex(empty), -1);
    EXPECT_EQ(kit_error, 8);
    EXPECT_EQ(form_free_fields(empty), -1);
    EXPECT_EQ(kit_error, 8);
    EXPECT_EQ(field_add_ex(empty, -1, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, -1, -1, -1, 0x800,
                           nullptr, nullptr, nullptr), -1);
    EXPECT_EQ(empty->first, nullptr);  // a field that cannot be set up is not kept

    form_record* form = form_of(w, {a, b});
    // The damage is in the second field, so the first is still intact when the run starts. The run
    // must fail without copying back, and freeing the fields must still work.
    form->first->next->mark = 0;
    push_keys({RET});
    EXPECT_EQ(form_run_ex(form), -1);
    EXPECT_EQ(kit_error, 7);
    EXPECT_STREQ(a, "aa");
    EXPECT_EQ(form_free_fields(form), 0);
    EXPECT_EQ(form->first, nullptr);
    EXPECT_EQ(form->last, nullptr);
}

// A name keeps 31 characters, and a null name becomes an empty one.
TEST_F(Forms, FormNameIsCut)
{
    form_record* form = form_new("A name that is longer than thirty-one characters");
    EXPECT_EQ(std::strlen(form->name), 31u);
    EXPECT_EQ(form->mark, 902);
    EXPECT_STREQ(form_new(nullptr)->name, "");
}

// --- fields with pick lists ---

const char* access_pairs[] = {"8 50 3 Rights", nullptr, " Read ", "R  ", " Write ", "W  ", " Create ", "C  ",
                              nullptr};

// The list holds pairs of a shown text and the value stored for it, so choosing " Write " stores
// "W  ". The blank field opens it on " Read "; 'q' is thrown away with a beep because 0x0200
// allows nothing but the list, and End moves one item on.
TEST_F(Forms, ListOnlyFieldDiscardsTypedLetters)
{
    picklist_node* list = picklist_from_pairs(access_pairs);
    char rights[] = "   ";
    form_record* form = form_new("l");
    field_add_ex(form, w, 1, 2, rights, nullptr, nullptr, nullptr, nullptr, -1, -1, -1, 0xA00, list, nullptr,
                 nullptr);
    kxtest::key_script::play({'q', key_end, RET});
    EXPECT_EQ(form_run_ex(form), RET);
    EXPECT_STREQ(rights, "W  ");
    EXPECT_EQ(key_ready(), 0);  // the letter is gone, with a beep
    EXPECT_EQ(platform::headless_bell_count(), 1);
    const auto& shots = kxtest::key_script::shots();
    ASSERT_EQ(shots.size(), 3u);
    // The first item is expected at (9, 51), one cell in from the 8 and 50 that begin the list's
    // heading.
    EXPECT_EQ(shots[1].text(9, 51, 6), " Read ");  // the list stays
    EXPECT_TRUE(shots[1].painted(9, 51, 8, palettes[9].active));
}

// Without 0x0200 a letter closes the list and is passed on to the string editor. It is not lost:
// as the editor's first key it clears "RWC", and 'z' follows it.
TEST_F(Forms, LetterWithoutListOnlyStartsTheEditor)
{
    picklist_node* list = picklist_from_pairs(access_pairs);
    char rights[] = "RWC";
    form_record* form = form_new("l");
    field_add_ex(form, w, 1, 2, rights, nullptr, nullptr, nullptr, nullptr, -1, -1, -1, 0x880, list, nullptr,
                 nullptr);
    push_keys({'q', 'z', RET});
    EXPECT_EQ(form_run_ex(form), RET);
    EXPECT_STREQ(rights, "qz ");  // the letter was the editor's first key: 0x0080 cleared
}

// The list opens on the item whose value equals the field's text, so Return at once keeps "W  ".
// From there End moves to " Create ", and a second End stays on it as the last item. Up leaves the
// list without a choice, and the first field can be edited again before the list returns.
TEST_F(Forms, ListChoicesAndLeavingTheList)
{
    picklist_node* list = picklist_from_pairs(access_pairs);
    struct {
        const char* what;
        std::vector<int> keys;
        int result;
        const char* first;
        const char* rights;
    } cases[] = {
        {"a choice goes on", {'q', RET, key_end, key_end, RET}, RET, "q  ", "C  "},
        {"the current value is preselected", {RET, RET}, RET, "aaa", "W  "},
        {"Down from the list stays on it", {RET, key_down, key_end, RET}, RET, "aaa", "C  "},
        {"Up from the list goes back", {RET, key_up, 'v', RET, RET}, RET, "v  ", "W  "},
        {"Esc in the list ends the form", {'q', RET, key_esc}, key_esc, "aaa", "W  "},
    };
    for (const auto& c : cases) {
        // The variables are filled anew for each row, as the rows before have changed them; the
        // list itself is shared by all five forms.
        char first[] = "aaa", rights[] = "W  ";
        form_record* form = form_new("l");
        field_add_ex(form, w, 1, 2, first, nullptr, nullptr, nullptr, nullptr, -1, -1, -1, 0x880, nullptr,
                     nullptr, nullptr);
        field_add_ex(form, w, 2, 2, rights, nullptr, nullptr, nullptr, nullptr, -1, -1, -1, 0xA00, list, nullptr,
                     nullptr);
        for (int k : c.keys)
            platform::headless_push_key(static_cast<uint16_t>(k));
        EXPECT_EQ(form_run_ex(form), c.result) << c.what;
        EXPECT_STREQ(first, c.first) << c.what;
        EXPECT_STREQ(rights, c.rights) << c.what;
    }
}

// Return through list fields keeps every value, however its list pads it: the field's
// own padded text opens the list on its item, and choosing it writes the same text back.
TEST_F(Forms, ReturnThroughListFieldsKeepsTheirValues)
{
    // The pairs differ in padding. The field text "1 " has to find the card value "1", which has
    // no blank, while among the keys "1 " has to match its own item and not be taken for "10".
    const char* cards[] = {"4 50 3 Cards", nullptr, " Card 0 ", "0", " Card 1 ", "1", nullptr};
    const char* keys[] = {"4 50 3 Keys", nullptr, " ESC ", "1 ", " ( 9 ", "10", nullptr};
    const char* rates[] = {"4 50 1 ", nullptr, "19.2", "19.2", "600 ", "600 ", nullptr};
    struct {
        const char* const* pairs;
        const char* value;
    } cases[] = {{cards, "1 "}, {cards, "0 "}, {keys, "10"}, {keys, "1 "}, {rates, "600 "}, {access_pairs, "C  "}};
    for (const auto& c : cases) {
        char value[8];
        std::snprintf(value, sizeof value, "%s", c.value);
        form_record* form = form_new("l");
        field_add_ex(form, w, 1, 2, value, nullptr, nullptr, nullptr, nullptr, -1, -1, -1, 0xA00,
                     picklist_from_pairs(c.pairs), nullptr, nullptr);
        push_keys({RET});
        EXPECT_EQ(form_run_ex(form), RET) << c.value;
        // If the value were not found, the list would open on its first item and Return would
        // store that: "1 " would become "0 " with the cards.
        EXPECT_STREQ(value, c.value);
    }
}

// Refuses a blank value, as the programs' pick-list fields do.
int not_blank(char* text, form_record*) { return std::strspn(text, " ") == std::strlen(text) ? 1 : 0; }

// Down leaves the list without a choice, so the validator gets a blank text and refuses it. The
// list then opens again on its first item, End moves to " Write ", and Return stores a value that
// passes.
TEST_F(Forms, ListFieldValidatorShowsTheListAgain)
{
    picklist_node* list = picklist_from_pairs(access_pairs);
    char rights[] = "   ";
    form_record* form = form_new("l");
    field_add_ex(form, w, 1, 2, rights, nullptr, not_blank, nullptr, nullptr, -1, -1, -1, 0xA00, list, nullptr,
                 nullptr);
    push_keys({key_down, key_end, RET});
    EXPECT_EQ(form_run_ex(form), RET);
    EXPECT_STREQ(rights, "W  ");
}

// With 10 in the flags the list does not open even though 0x0200 is set. The cells where its first
// item would stand are blank at the first key, and End goes to the string editor, which beeps.
TEST_F(Forms, ReadOnlyListFieldOffersNoList)
{
    picklist_node* list = picklist_from_pairs(access_pairs);
    char rights[] = "R  ";
    form_record* form = form_new("l");
    field_add_ex(form, w, 1, 2, rights, nullptr, nullptr, nullptr, nullptr, -1, -1, -1, 0xA00 | 10, list, nullptr,
                 nullptr);
    kxtest::key_script::play({key_end, RET});
    EXPECT_EQ(form_run_ex(form), RET);
    EXPECT_EQ(kxtest::key_script::shots()[0].text(9, 51, 6), "      ");
    EXPECT_STREQ(rights, "R  ");
    EXPECT_EQ(platform::headless_bell_count(), 1);  // End in the editor
}

// The password must stay hidden while another field is edited, while it is typed and after the
// form has ended. Neither the title "Form" nor the user "JOE" contains a capital S, P or W, so one
// found on the screen could come from the password alone.
TEST_F(Forms, MaskedFieldWithRecordScreenDisplay)
{
    char user[] = "JOE  ", password[] = "SECRET    ";
    form_record* form = form_new("u");
    field_add_ex(form, w, 1, 2, user, nullptr, nullptr, nullptr, nullptr, -1, -1, -1, 0x880, nullptr, nullptr, nullptr);
    field_add_ex(form, w, 2, 2, password, "XXXXXXXXXX", nullptr, nullptr, nullptr, -1, -1, -1, 0x880 | field_masked,
                 nullptr, nullptr, nullptr);
    kxtest::key_script::play({RET, 'p', 'w', RET});
    EXPECT_EQ(form_run_ex(form), RET);
    for (const auto& shot : kxtest::key_script::shots()) {
        EXPECT_TRUE(shot.nowhere('S'));
        EXPECT_TRUE(shot.nowhere('P'));
        EXPECT_TRUE(shot.nowhere('W'));
    }
    // 'p' blanks the old text through 0x0080, and the picture stores both letters in upper case.
    EXPECT_STREQ(password, "PW        ");
    EXPECT_EQ(screen_text(5, 5, 10), "**        ");
}

}  // namespace
