// Clicks and the wheel in the kit: each does what keys do on the same screen, and a click
// where no key could act does nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/headless_console.h"
#include "platform/mouse.h"
#include "screen/form.h"
#include "screen/form_private.h"
#include "screen/keyboard.h"
#include "screen/kit_state.h"
#include "screen/menu.h"
#include "screen/picklist.h"
#include "screen/picklist_private.h"
#include "screen/window.h"
#include "screen/window_private.h"
#include "tests/screen/kit_fixture.h"

namespace {

using namespace screen;
using platform::mouse_action;
using platform::mouse_button;
using platform::mouse_event;

// A step of input: a key, or a mouse event at a screen cell.
struct input {
    // Zero marks the step as a mouse event, since push() tests this field alone. A key whose code
    // is 0 therefore can't be scripted.
    int key = 0;
    mouse_event mouse = {};
};

input k(int key) { return {key, {}}; }
input click(int row, int col) { return {0, {row, col, mouse_button::left, mouse_action::press}}; }
input release(int row, int col) { return {0, {row, col, mouse_button::left, mouse_action::release}}; }
input drag(int row, int col) { return {0, {row, col, mouse_button::left, mouse_action::drag}}; }
input right_click(int row, int col) { return {0, {row, col, mouse_button::right, mouse_action::press}}; }
// The cell is fixed at (0, 0), outside the pick list's box, so the pick list cases also show that
// the wheel works wherever the pointer is.
input wheel(bool up) { return {0, {0, 0, up ? mouse_button::wheel_up : mouse_button::wheel_down, mouse_action::wheel}}; }

// Queues the whole script before the code under test starts reading. A script for a menu, form or
// pick list must therefore end with a step that makes its loop return, such as Esc or a choice
// that leaves.
void push(const std::vector<input>& inputs)
{
    for (const input& i : inputs) {
        if (i.key)
            platform::headless_push_key(static_cast<uint16_t>(i.key));
        else
            platform::headless_push_mouse(i.mouse);
    }
}

// Global because the menu calls back through a plain function that receives just the menu record,
// leaving no place to pass a test's own vector.
std::vector<int> chosen;
int record_choice(menu_record* m)
{
    // Reads the index from the menu, not from the item, so a click has to make the clicked item
    // current before the callback runs for the two recordings to match.
    chosen.push_back(m->current_index);
    return 0;
}

// What one menu run leaves behind, copied out so that a mouse run can be compared with a key run
// after the globals have been reused.
struct menu_outcome {
    int result;
    std::vector<int> chosen;
    int current;
    int last_key;
    long bells;
};

class Mouse : public kxtest::Kit {
protected:
    void SetUp() override
    {
        Kit::SetUp();
        chosen.clear();
    }

    // Items One..Four and Quit (which leaves), the second of them disabled.
    menu_outcome run_menu(bool vertical, const std::vector<input>& inputs)
    {
        // Tests call this twice, once per script, so clearing in SetUp() alone would let the first
        // run's choices leak into the second.
        chosen.clear();
        menu_record* m = menu_new(6, 22, nullptr, "NO HELP", "DEFAULT");
        if (!vertical)
            m->flags = static_cast<uint16_t>((m->flags & ~mf_vertical) | mf_horizontal);
        const char* names[] = {"One", "Two", "Three", "Four"};
        // Index 1, "Two", is the disabled item. Starting on One, a single Down therefore lands on
        // Three, index 2, which is why the key scripts hold one step fewer than the row distance
        // suggests.
        for (int i = 0; i < 4; ++i)
            menu_item_add(m, names[i], record_choice, nullptr, nullptr, nullptr, i == 1 ? mi_disabled : 0);
        menu_item_add(m, "Quit", nullptr, nullptr, nullptr, nullptr, mi_leave);
        push(inputs);
        // The bell counter keeps running, so the result is the difference across menu_run() and
        // not the absolute count.
        long bells = platform::headless_bell_count();
        int result = menu_run(m);
        return {result, chosen, m->current_index, m->last_key, platform::headless_bell_count() - bells};
    }
};

// Runs each case twice, by mouse and by keys, and expects the same outcome. With the box at row 6,
// One is on row 7, so row 9 is Three and row 11 is Quit, which Up reaches from One by wrapping
// round. In the horizontal menu One fills columns 23 to 25, which makes column 26 a gap.
TEST_F(Mouse, AMenuClickIsTheArrowsAndReturn)
{
    // Vertical: the items on rows 7.. inside the box at column 22; horizontal: one row
    // with the items side by side from column 23.
    struct menu_case {
        const char* name;
        bool vertical;
        std::vector<input> by_mouse, by_keys;
    } cases[] = {
        {"vertical: a click on Three", true, {click(9, 25), k(key_esc)},
         {k(key_down), k(key_return), k(key_esc)}},
        {"vertical: anywhere along the row", true, {click(10, 23), k(key_esc)},
         {k(key_down), k(key_down), k(key_return), k(key_esc)}},
        {"vertical: Quit leaves", true, {click(11, 24)}, {k(key_up), k(key_return)}},
        {"vertical: the border, a release, the right button are nothing", true,
         {click(6, 24), release(9, 24), right_click(9, 24), click(12, 24), click(9, 29), k(key_esc)},
         {k(key_esc)}},
        {"horizontal: a click on Four", false, {click(7, 41), k(key_esc)},
         {k(key_right), k(key_right), k(key_return), k(key_esc)}},
        {"horizontal: the gap between items is nothing", false, {click(7, 26), k(key_esc)}, {k(key_esc)}},
    };
    for (const menu_case& c : cases) {
        start(0x20, 0);
        menu_outcome mouse = run_menu(c.vertical, c.by_mouse);
        start(0x20, 0);
        menu_outcome keys = run_menu(c.vertical, c.by_keys);
        EXPECT_EQ(mouse.result, keys.result) << c.name;
        EXPECT_EQ(mouse.chosen, keys.chosen) << c.name;
        EXPECT_EQ(mouse.current, keys.current) << c.name;
        EXPECT_EQ(mouse.last_key, keys.last_key) << c.name;
        // Checked against zero rather than against the key run: clicks that hit nothing must also
        // be silent, unlike a click on a disabled item.
        EXPECT_EQ(mouse.bells, 0) << c.name;
    }
}

TEST_F(Mouse, AClickOnADisabledItemRingsTheBell)
{
    for (bool vertical : {true, false}) {
        start(0x20, 0);
        menu_outcome out = run_menu(vertical, {vertical ? click(8, 24) : click(7, 28), k(key_esc)});
        EXPECT_EQ(out.bells, 1) << vertical;
        EXPECT_TRUE(out.chosen.empty()) << vertical;
        // The click still moves the highlight to Two, index 1, a place the arrow keys skip,
        // although nothing is chosen.
        EXPECT_EQ(out.current, 1) << vertical;
    }
}

// Log of field entries and exits in order, filled by the two hooks below. The number is the
// field's row in the window, 1 to 4, not its screen row.
std::vector<std::string> hooks;
void before_hook(form_record* f) { hooks.push_back("in " + std::to_string(f->current->row)); }
void after_hook(form_record* f) { hooks.push_back("out " + std::to_string(f->current->row)); }

struct form_outcome {
    std::vector<std::string> hooks;
    int last_key;
};

// Four fields on rows 1..4 of a window from (2, 2): screen rows 4..7 from column 5. The
// third may neither be edited nor shown, so the keys pass it.
form_outcome run_form(const std::vector<input>& inputs)
{
    hooks.clear();
    window_open(2, 2, 20, 70, "Form");
    // Static storage keeps the buffers alive after the function returns, and the loop resets them
    // so that edits in one run can't reach the next. Eight bytes hold the six letters and the
    // terminator.
    static char values[4][8];
    for (auto& v : values)
        std::strcpy(v, "abcdef");
    form_record* form = form_new("mouse");
    for (int i = 0; i < 4; ++i)
        field_add_ex(form, -1, i + 1, 2, values[i], nullptr, nullptr, nullptr, nullptr, -1, -1, -1,
                     i == 2 ? 0x880 | 11 : 0x880, nullptr, before_hook, after_hook);
    push(inputs);
    int key = form_run_ex(form);
    return {hooks, key};
}

// A field's screen row is its own row plus 3: window top 2, one for the border, and rows counted
// from 0. Row 5 is thus the second field, row 7 the fourth, and row 6 the third, which the keys
// pass over. Comparing the hook logs checks the route taken as well as the final field.
TEST_F(Mouse, AFormClickMovesToAFieldTheKeysReach)
{
    struct form_case {
        const char* name;
        std::vector<input> by_mouse, by_keys;
    } cases[] = {
        {"to the next", {click(5, 6), k(key_esc)}, {k(key_down), k(key_esc)}},
        {"past the one the keys pass", {k(key_down), click(7, 6), k(key_esc)},
         {k(key_down), k(key_down), k(key_esc)}},
        {"back up to the first", {k(key_down), click(4, 5), k(key_esc)},
         {k(key_down), k(key_up), k(key_esc)}},
        {"the field passed by the keys is nothing", {click(6, 6), k(key_esc)}, {k(key_esc)}},
        {"its own field, a label, a right click are nothing",
         {click(4, 6), click(4, 40), click(3, 5), right_click(5, 5), k(key_esc)}, {k(key_esc)}},
    };
    for (const form_case& c : cases) {
        start(0x20, 0);
        form_outcome mouse = run_form(c.by_mouse);
        start(0x20, 0);
        form_outcome keys = run_form(c.by_keys);
        EXPECT_EQ(mouse.hooks, keys.hooks) << c.name;
        EXPECT_EQ(mouse.last_key, keys.last_key) << c.name;
    }
    // Further: straight there, the hooks of the field left and the field entered.
    start(0x20, 0);
    // Not compared with keys, because two Downs from the first field would also log "in 2" and
    // "out 2". The click skips the field between, and the closing "out 4" comes from leaving with
    // Esc.
    EXPECT_EQ(run_form({click(7, 6), k(key_esc)}).hooks,
              (std::vector<std::string>{"in 1", "out 1", "in 4", "out 4"}));
}

struct pick_outcome {
    int result;
    std::string value;
};

// "Item1".."Item5" in a box from (8, 50): the items on rows 9..11, three shown.
pick_outcome run_pick(const std::vector<input>& inputs)
{
    // The first pair is the header with position, visible rows and title; the rest are item and
    // value pairs, and the null pointer ends the list.
    static const char* pairs[] = {"8 50 3 Options", "", "Item1", "V1", "Item2", "V2", "Item3", "V3",
                                  "Item4", "V4", "Item5", "V5", nullptr};
    picklist_node* list = picklist_from_pairs(pairs);
    push(inputs);
    picklist_node* item = nullptr;
    int result = picklist_run(list, &item, "V1", false);
    // An empty string stands for no item or an item without a value, so a cancelled run can be
    // compared like the others.
    return {result, item && item->value ? item->value : ""};
}

// In this list End steps one item forward, so it is the key twin of one wheel notch down. Three
// notches from Item1 reach Item4 and scroll the three visible rows to Item2 to Item4, so the click
// on row 11 must pick Item4, not Item3.
TEST_F(Mouse, APickListClickChoosesAndTheWheelMoves)
{
    struct pick_case {
        const char* name;
        std::vector<input> by_mouse, by_keys;
    } cases[] = {
        {"a click on the second", {click(10, 52)}, {k(key_end), k(key_return)}},
        {"the wheel down twice, then Return", {wheel(false), wheel(false), k(key_return)},
         {k(key_end), k(key_end), k(key_return)}},
        {"the wheel stops at the top", {wheel(true), wheel(false), k(key_return)},
         {k(key_end), k(key_return)}},
        {"after scrolling, a click on the shown third line", {wheel(false), wheel(false), wheel(false), click(11, 52)},
         {k(key_end), k(key_end), k(key_end), k(key_return)}},
        {"the border and outside are nothing", {click(8, 52), click(3, 3), k(key_esc)}, {k(key_esc)}},
    };
    for (const pick_case& c : cases) {
        start(0x20, 0);
        pick_outcome mouse = run_pick(c.by_mouse);
        start(0x20, 0);
        pick_outcome keys = run_pick(c.by_keys);
        EXPECT_EQ(mouse.result, keys.result) << c.name;
        EXPECT_EQ(mouse.value, keys.value) << c.name;
    }
}

TEST_F(Mouse, TheWheelIsTheKeysItIsSetTo)
{
    // The 'a' behind the wheel event proves that the event was dropped: key_get() has to pass over
    // it to return the letter.
    push({wheel(false), k('a')});
    EXPECT_EQ(key_get(), 'a');  // no wheel keys: nothing
    int previous[2];
    // The first argument is the key for wheel up, the second for wheel down. The old pair comes
    // back in previous, and its 0 means that no key was set.
    key_set_wheel_keys(key_pgup, key_pgdn, previous);
    EXPECT_EQ(previous[0], 0);
    push({wheel(false), wheel(true), click(3, 3), k('b')});
    EXPECT_EQ(key_get(), key_pgdn);
    EXPECT_EQ(key_get(), key_pgup);
    EXPECT_EQ(key_get(), 'b');  // a plain read passes a click over
    // Puts the old pair back, and the read after it confirms that the wheel is ignored again.
    key_set_wheel_keys(previous[0], previous[1]);
    push({wheel(true), k('c')});
    EXPECT_EQ(key_get(), 'c');
}

struct rect {
    int top, left, bottom, right;
    bool operator==(const rect&) const = default;
};

// Opens a window, plays the script and returns where the window ends up. Moving happens inside
// key_get(), so no window call is needed between the steps.
rect run_drag(const std::vector<input>& inputs, int flags)
{
    key_set_move_key(key_f2);
    int w = window_open_flags(5, 10, 10, 40, "Title", flags, 0, 0);
    push(inputs);
    // The 'z' is a sentinel queued last: once the loop reads it, the steps before it have been
    // consumed, including any keys that key_get() handed back unused.
    push({k('z')});
    while (key_get() != 'z') {
    }
    const window_record& r = windows[w];
    return {r.top, r.left, r.bottom, r.right};
}

// The window starts at (5, 10) and moves by the distance from the press: column 20 to 25 is five
// to the right. Dragging from (5, 12) to (0, 0) would put the left edge at -2, so it stops at 0;
// the key script likewise presses Up six times and Left twelve, more than the 5 and 10 available.
// An empty key script stands for a window left where it was opened.
TEST_F(Mouse, ATitleDragIsTheMoveKeysDrag)
{
    constexpr int movable = wf_border | wf_shown | wf_cursor;
    struct drag_case {
        const char* name;
        int flags;
        std::vector<input> by_mouse, by_keys;
    } cases[] = {
        {"down two, right five", movable, {click(5, 20), drag(6, 22), drag(7, 25), release(7, 25)},
         {k(key_f2), k(key_down), k(key_down), k(key_right), k(key_right), k(key_right), k(key_right),
          k(key_right), k(key_return)}},
        {"up and left to the edge and no further", movable, {click(5, 12), drag(0, 0), release(0, 0)},
         {k(key_f2), k(key_up), k(key_up), k(key_up), k(key_up), k(key_up), k(key_up),
          k(key_left), k(key_left), k(key_left), k(key_left), k(key_left), k(key_left), k(key_left),
          k(key_left), k(key_left), k(key_left), k(key_left), k(key_left), k(key_return)}},
        {"a press below the title is nothing", movable, {click(6, 20), drag(8, 20), release(8, 20)}, {}},
        {"a fixed window does not move", movable | wf_fixed, {click(5, 20), drag(8, 20), release(8, 20)}, {}},
    };
    for (const drag_case& c : cases) {
        start(0x20, 0);
        rect mouse = run_drag(c.by_mouse, c.flags);
        start(0x20, 0);
        rect keys = run_drag(c.by_keys, c.flags);
        EXPECT_EQ(mouse, keys) << c.name << ": mouse " << mouse.top << "," << mouse.left << " keys "
                               << keys.top << "," << keys.left;
    }
}

}  // namespace
