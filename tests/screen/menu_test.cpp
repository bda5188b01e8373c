/*
 * Runs the kit's menus on the headless console and checks where boxes lie, which item is
 * highlighted, which actions are called and what menu_run returns. A test builds a menu, queues
 * keys and then calls menu_run, which reads them until an item or Esc ends the run. The box is
 * gone by then, so an F1 among the keys makes the help hook store a copy of the screen in shots
 * for the checks that follow. Actions are plain functions and share file-level variables with the
 * tests, which set them before the run.
 */
#include "screen/menu.h"
#include "screen/keyboard_private.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/screen/key_script.h"
#include "tests/screen/kit_fixture.h"
#include "tests/support/child.h"

namespace {

using namespace screen;
using kxtest::Kit;
using kxtest::screen_text;

// The same four attributes as in the built-in DEFAULT style, so a test can use one set of
// constants for DEFAULT and for the styles it defines itself.
constexpr int normal = 0x1B, selected = 0x71, disabled = 0x13, frame_attr = 0x09;
// The flags the programs pass: their items, their Quit items, their two styles.
constexpr int program_item = mi_redraw_all | mi_hide | mi_inert_04;
constexpr int quit_item = mi_leave | mi_inert_04;
constexpr int std_horiz = mf_title | mf_redraw_all | mf_horizontal;
constexpr int std_vertical = mf_title | mf_redraw_all | mf_vertical;
// The single-line box characters of code page 437, as they stand in the screen cells.
constexpr uint8_t top_left = 0xDA, top_right = 0xBF, bottom_left = 0xC0, bottom_right = 0xD9,
                  horizontal = 0xC4;

// The screen as a probe saw it in the middle of a run.
using screen_copy = kxtest::screen_shot;

// Grows by one for each probe. Tests that loop over cases clear it at the start of a case, because
// they check the number of shots and then index them from 0.
std::vector<screen_copy> shots;

// Copies the screen; the help hook (F1 while a menu runs) and the actions call it.
void shoot()
{
    shots.push_back(kxtest::screen_shot_take());
}

// An action that only looks at the screen.
int shoot_action(menu_record*)
{
    shoot();
    return 0;
}

// Queues keys on the headless console; Esc follows when they run out.
void push_keys(std::initializer_list<int> keys)
{
    for (int k : keys)
        platform::headless_push_key(static_cast<uint16_t>(k));
}

class Menu : public Kit {
protected:
    void SetUp() override
    {
        Kit::SetUp();
        shots.clear();
        texts.clear();
        // Set after Kit::SetUp, so that the kit's reset cannot undo it. F1 reaches the hook only
        // while a help context is set; a running menu provides one, if only its own "NO HELP"
        // topic.
        key_help_hook = shoot;
    }

    // A text that lives as long as the test.
    const char* keep(std::string s)
    {
        texts.push_back(std::move(s));
        return texts.back().c_str();
    }

    // A menu of count items "Item 1" ... in the style, none with an action.
    menu_record* numbered(int row, int col, int count, const char* style = "DEFAULT",
                          const char* title = nullptr)
    {
        menu_record* m = menu_new(row, col, title, "NO HELP", style);
        for (int i = 1; i <= count; ++i)
            menu_item_add(m, keep("Item " + std::to_string(i)), nullptr, nullptr, nullptr, nullptr, 0);
        return m;
    }

    // A deque, because push_back leaves its existing elements where they are. With a vector,
    // growth would move the strings, and the pointers that keep has already handed out would
    // dangle.
    std::deque<std::string> texts;
};

// A vertical box with count items ends on row + count + 1, and row 24 is the last one allowed.
// From row 1, 22 items end on 24 and fit; 23 would end on 25, so menu_run returns 0 with error 20
// and draws nothing.
TEST_F(Menu, VerticalMenuRowsAndTheMenuThatDoesNotFit)
{
    struct { int row, col, count; bool fits; int bottom; } cases[] = {
        {6, 22, 7, true, 14},
        {1, 0, 22, true, 24},
        {1, 0, 23, false, 0},   // rows 1 to 25
        {1, 0, 24, false, 0},   // rows 1 to 26
        {3, 10, 21, false, 0},  // rows 3 to 25
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " items at row " << c.row);
        shots.clear();
        kit_error = 0;
        menu_record* m = numbered(c.row, c.col, c.count);
        // A refused run returns without showing anything, so an F1 queued for it could be left in
        // the console and disturb the next case.
        if (c.fits)
            push_keys({key_f1});
        int result = menu_run(m);
        EXPECT_EQ(open_count, 0);
        if (!c.fits) {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(kit_error, 20);
            EXPECT_TRUE(shots.empty());
            EXPECT_EQ(screen_text(c.row, 0, 80), std::string(80, ' '));
            continue;
        }
        EXPECT_EQ(result, 0x80);  // the Esc that follows the probe
        ASSERT_EQ(shots.size(), 1u);
        const screen_copy& s = shots[0];
        // The inner width is the longest text plus 1, and the right border stands that far from
        // the left one. "Item 10" has 7 characters and gives 8; up to nine items the longest text
        // has 6 and gives 7.
        int right = c.col + 8;  // "Item 10" and longer: inner width 8
        if (c.count < 10)
            right = c.col + 7;
        EXPECT_EQ(s.ch[c.row][c.col], top_left);
        EXPECT_EQ(s.ch[c.row][right], top_right);
        EXPECT_EQ(s.ch[c.bottom][c.col], bottom_left);
        EXPECT_EQ(s.ch[c.bottom][right], bottom_right);
        EXPECT_EQ(s.at[c.bottom][c.col], frame_attr);
        // Row 24 is the last row of the copy, so a box that ends there has no row below it to look
        // at.
        if (c.bottom < 24) {
            EXPECT_EQ(s.ch[c.bottom + 1][c.col], ' ');
        }
        if (c.row > 0) {
            EXPECT_EQ(s.ch[c.row - 1][c.col], ' ');
        }
        EXPECT_EQ(s.text(c.row + 1, c.col + 1, 6), "Item 1");
        EXPECT_EQ(s.text(c.bottom - 1, c.col + 1, 5), "Item ");
        EXPECT_EQ(screen_text(c.row, c.col, 10), std::string(10, ' '));  // gone after the run
    }
}

TEST_F(Menu, BoxWidthAndTitle)
{
    // The kit starts with DEFAULT as its only style, so a test has to define any other style
    // before menu_new can find it.
    ASSERT_EQ(menu_style_define("STDVERTICAL", std_vertical, -1, normal, selected, disabled, frame_attr), 0);
    const std::string title40(40, 'T');
    // A title starts at left + (width - length - 2) / 2 + 1, where width counts both borders and
    // the division drops the remainder. In the box from 22 to 52, width 31, a title of 25 gives 4
    // / 2 + 1 = 3 and so column 25; a title of 10 gives 19 / 2 + 1 = 10 and so column 32.
    struct { const char* style; int col; int item_length; const char* title;
             int left, right, title_col; std::string shown; } cases[] = {
        // The main menu box: columns 22 to 52, title from column 3 of the box.
        {"STDVERTICAL", 22, 29, "[ Network Configuration ]", 22, 52, 25, "[ Network Configuration ]"},
        {"STDVERTICAL", 22, 29, "ABCDEFGHIJ", 22, 52, 32, "ABCDEFGHIJ"},
        // The title widens the box to its length and is then cut to width - 2.
        {"STDVERTICAL", 10, 10, title40.c_str(), 10, 50, 11, std::string(39, 'T')},
        // Past column 79 the box moves to column + inner width - 80.
        {"STDVERTICAL", 70, 29, "AB", 20, 50, 34, "AB"},
        // Without the title flag the top border stays whole.
        {"DEFAULT", 22, 29, "[ Network Configuration ]", 22, 52, 23, std::string(29, '\xC4')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.style << " " << c.title);
        shots.clear();
        menu_record* m = menu_new(6, c.col, c.title, "NO HELP", c.style);
        menu_item_add(m, keep(std::string(static_cast<std::size_t>(c.item_length), 'x')), nullptr, nullptr,
                      nullptr, nullptr, 0);
        // The second item puts the bottom border on row 6 + 2 + 1 = 9. Its text is shorter than
        // the first item's in all the cases, so it has no say in the width.
        menu_item_add(m, "Quit", nullptr, nullptr, nullptr, nullptr, quit_item);
        push_keys({key_f1});
        menu_run(m);
        ASSERT_EQ(shots.size(), 1u);
        const screen_copy& s = shots[0];
        EXPECT_EQ(s.ch[6][c.left], top_left);
        EXPECT_EQ(s.ch[6][c.right], top_right);
        EXPECT_EQ(s.ch[9][c.right], bottom_right);
        EXPECT_EQ(s.text(6, c.title_col, static_cast<int>(c.shown.size())), c.shown);
        EXPECT_EQ(s.at[6][c.title_col], frame_attr);
        // Text that starts right after the corner has the corner itself to its left, not a piece
        // of the border line.
        if (c.title_col > c.left + 1) {
            EXPECT_EQ(s.ch[6][c.title_col - 1], horizontal);
        }
    }
}

TEST_F(Menu, HorizontalItemsWrapBeforeTheRightEdge)
{
    // menu_new_standard looks up the style by the name STDHORIZ and returns null without it, so
    // this definition has to come first.
    ASSERT_EQ(menu_style_define("STDHORIZ", std_horiz, 80, normal, selected, disabled, frame_attr), 0);
    // The first item ends so that the second would start at column 70; the line limit is 79.
    struct { int length; int row, col, bottom; } cases[] = {
        {7, 1, 70, 3},  // 70 + 7 = 77: stays
        {8, 2, 1, 4},   // 70 + 8 = 78 > 77: next row
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        shots.clear();
        menu_record* m = menu_new_standard("[ Menu ]");
        // The first item fills columns 1 to 67, and two blanks separate neighbours, so the second
        // would start at 1 + 67 + 2 = 70.
        menu_item_record* first = menu_item_add(m, keep(std::string(67, 'A')), nullptr, nullptr, nullptr,
                                                nullptr, 0);
        menu_item_record* second = menu_item_add(m, keep(std::string(static_cast<std::size_t>(c.length), 'B')),
                                                 nullptr, nullptr, nullptr, nullptr, 0);
        push_keys({key_right, key_f1});
        menu_run(m);
        // The position holds the row in the high byte and the column in the low byte, both counted
        // from the corner of the box. Column 70 in the first line is 1 * 256 + 70 = 326. The
        // standard menu begins on screen row 1, which is why the checks below add 1 to the row.
        EXPECT_EQ(first->position, 1 * 256 + 1);
        EXPECT_EQ(second->position, c.row * 256 + c.col);
        ASSERT_EQ(shots.size(), 1u);
        const screen_copy& s = shots[0];
        EXPECT_EQ(s.text(1 + c.row, c.col, c.length), std::string(static_cast<std::size_t>(c.length), 'B'));
        EXPECT_TRUE(s.painted(1 + c.row, c.col, c.length, selected));  // Right moved onto it
        // In a horizontal menu the highlight ends with the text; in a vertical one it fills the
        // row up to the border.
        EXPECT_EQ(s.at[1 + c.row][c.col + c.length], normal);
        EXPECT_EQ(s.ch[1][0], top_left);
        EXPECT_EQ(s.ch[1][79], top_right);
        EXPECT_EQ(s.ch[c.bottom][0], bottom_left);
        EXPECT_EQ(s.ch[c.bottom][79], bottom_right);
        EXPECT_EQ(s.text(1, 36, 8), "[ Menu ]");  // (80 - 8 - 2) / 2 + 1
    }
}

TEST_F(Menu, HorizontalWidthFollowsTheItems)
{
    ASSERT_EQ(menu_style_define("BAR", mf_horizontal, -1, normal, selected, disabled, frame_attr), 0);
    menu_record* m = menu_new(3, 5, nullptr, "NO HELP", "BAR");
    menu_item_add(m, "General", nullptr, nullptr, nullptr, nullptr, 0);
    menu_item_add(m, "Hardware", nullptr, nullptr, nullptr, nullptr, 0);
    // An F1 before the first move and after both others gives one shot for each place of the
    // highlight.
    push_keys({key_f1, key_left, key_f1, key_left, key_f1});
    menu_run(m);
    ASSERT_EQ(shots.size(), 3u);
    const screen_copy& s = shots[0];
    // "General" starts in box column 1, so "Hardware" starts in 1 + 7 + 2 = 10, which is screen
    // column 15, and ends just before box column 18.
    EXPECT_EQ(s.text(4, 6, 17), "General  Hardware");
    EXPECT_EQ(s.ch[3][5 + 20], top_right);  // inner width: widest column 18 + 2
    EXPECT_EQ(s.ch[5][5 + 20], bottom_right);
    EXPECT_TRUE(s.painted(4, 6, 7, selected));
    EXPECT_EQ(s.at[4][13], normal);
    EXPECT_TRUE(shots[1].painted(4, 15, 8, selected));  // Left from the first wraps to the last
    EXPECT_TRUE(shots[1].painted(4, 6, 7, normal));
    EXPECT_TRUE(shots[2].painted(4, 6, 7, selected));
}

TEST_F(Menu, HighlightSkipsDisabledItems)
{
    const char* names[] = {"One", "Two", "Three", "Four", "Quit"};
    // Bit 0 of the mask disables item 1, bit 1 item 2 and so on. Mask 0x06 disables 2 and 3, so
    // three Downs go from 1 to 4, to 5 and round to 1. With 0x0F only item 5 is left: starting on
    // it sets no error, but a move that finds no other enabled item sets 14 and leaves the
    // highlight in place.
    struct { unsigned disabled_mask; std::vector<int> keys; int current; int error; } cases[] = {
        {0x00, {}, 1, 0},
        {0x00, {key_down}, 2, 0},
        {0x00, {key_up}, 5, 0},
        {0x01, {}, 2, 0},
        {0x06, {key_down}, 4, 0},
        {0x06, {key_down, key_down, key_down}, 1, 0},
        {0x06, {key_up, key_up}, 4, 0},
        {0x0F, {}, 5, 0},
        {0x0F, {key_down}, 5, 14},
        {0x0F, {key_up, key_up}, 5, 14},
        {0x1F, {key_down}, 1, 14},  // none enabled: the first stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mask " << c.disabled_mask << ", " << c.keys.size() << " keys");
        shots.clear();
        kit_error = 0;
        menu_record* m = menu_new(6, 22, nullptr, "NO HELP", "DEFAULT");
        for (int i = 0; i < 5; ++i)
            menu_item_add(m, names[i], nullptr, nullptr, nullptr, nullptr,
                          (c.disabled_mask >> i) & 1 ? mi_disabled : 0);
        for (int k : c.keys)
            push_keys({k});
        push_keys({key_f1});
        EXPECT_EQ(menu_run(m), 0x80);
        EXPECT_EQ(m->current_index, c.current);
        EXPECT_EQ(kit_error, c.error);
        ASSERT_EQ(shots.size(), 1u);
        const screen_copy& s = shots[0];
        for (int i = 1; i <= 5; ++i) {
            bool off = (c.disabled_mask >> (i - 1)) & 1;
            // The current item is tested first because its colour wins over the disabled one: with
            // mask 0x1F item 1 is disabled and still shown as selected.
            if (i == c.current)
                EXPECT_TRUE(s.painted(6 + i, 23, 5, selected)) << i;  // the whole row inside the border
            else
                EXPECT_EQ(s.at[6 + i][23], off ? disabled : normal) << i;
        }
    }
}

// What counting_action records and what it returns. Nothing resets these between tests, so a test
// that relies on them sets them before its run.
int calls = 0;
int next_result = 0;
const menu_item_record* seen_item = nullptr;
std::string seen_argument;

// Counts its calls, notes the item it was called for, returns next_result.
int counting_action(menu_record* m)
{
    ++calls;
    // The action is given only the menu and finds the chosen item through current_item. The
    // argument is an untyped pointer, read here as a string, so an item with this action must have
    // a text as its argument; null would break the assignment to seen_argument.
    seen_item = m->current_item;
    seen_argument = static_cast<const char*>(m->current_item->argument);
    return next_result;
}

TEST_F(Menu, LetterSelectsTheNextEnabledItemWithWrap)
{
    // The items are numbered from 1, so the disabled "Cut" is 5 and "Quit" is 6. Down after 'q'
    // shows that the letter did move the highlight: from 6 it wraps to 1, whereas from the
    // starting item it would have gone to 2.
    struct { std::vector<int> keys; int current; } cases[] = {
        {{'c'}, 2},
        {{'C'}, 2},
        {{'c', 'c'}, 4},            // "copy" in lower case
        {{'c', 'c', 'c'}, 2},       // past the disabled "Cut", round to "Change"
        {{'d', 'c'}, 4},            // the search starts after the current item
        {{'x'}, 1},                 // no item begins with X
        {{'a'}, 1},                 // the current item is the only one with A
        {{'q', key_down}, 1},
        {{key_pgdn}, 1},            // an extended key is no letter, though 0x151 ends in 'Q'
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.keys.size() << " keys, first " << c.keys[0]);
        calls = 0;
        menu_record* m = menu_new(2, 2, nullptr, "NO HELP", "DEFAULT");
        for (const char* t : {"Add", "Change", "Delete", "copy"})
            menu_item_add(m, t, counting_action, "1", nullptr, nullptr, 0);
        menu_item_add(m, "Cut", counting_action, "1", nullptr, nullptr, mi_disabled);
        menu_item_add(m, "Quit", counting_action, "1", nullptr, nullptr, quit_item);
        for (int k : c.keys)
            push_keys({k});
        EXPECT_EQ(menu_run(m), 0x80);
        EXPECT_EQ(m->current_index, c.current);
        EXPECT_EQ(calls, 0);  // a letter only moves the highlight
    }
}

TEST_F(Menu, LeavingAndStaying)
{
    // An item with mi_leave ends the run with 0xFFFF, with or without an action, unless the action
    // returns ma_stay. An item without that flag ends it only when the action returns ma_leave,
    // which counts even beside ma_stay. In the other cases the menu goes on until the Esc, which
    // gives 0x80.
    struct { int flags; bool action; int action_result; int returns; int result; int calls; } cases[] = {
        {quit_item, true, 0, 1, 0xFFFF, 1},
        {quit_item, true, ma_stay, 2, 0x80, 2},  // stays twice, then the Esc
        {mi_redraw_all | quit_item, true, 0, 1, 0xFFFF, 1},
        {mi_inert_04, true, ma_leave, 1, 0xFFFF, 1},
        {mi_inert_04, true, ma_stay | ma_leave, 1, 0xFFFF, 1},
        {mi_inert_04, true, 0, 1, 0x80, 1},
        {program_item, true, ma_redraw_all, 1, 0x80, 1},
        {quit_item, false, 0, 1, 0xFFFF, 0},
        {mi_inert_04, false, 0, 1, 0x80, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << c.flags << " result " << c.action_result);
        calls = 0;
        next_result = c.action_result;
        seen_item = nullptr;
        menu_record* m = menu_new(6, 22, nullptr, "NO HELP", "DEFAULT");
        // Has the same action but another argument, so that a call made for the wrong item would
        // show up as "1" instead of "7".
        menu_item_add(m, "Other", counting_action, "1", nullptr, nullptr, 0);
        menu_item_record* it = menu_item_add(m, "Chosen", c.action ? counting_action : nullptr, "7",
                                             nullptr, nullptr, c.flags);
        push_keys({key_down});
        for (int i = 0; i < c.returns; ++i)
            push_keys({key_return});
        EXPECT_EQ(menu_run(m), c.result);
        EXPECT_EQ(m->result, c.result);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(open_count, 0);
        EXPECT_EQ(m->last_key, c.result == 0x80 ? key_esc : key_return);
        if (c.action) {
            EXPECT_EQ(seen_item, it);
            EXPECT_EQ(seen_argument, "7");
            // The action's result is kept as it was returned, with the bits that menu_run has
            // already acted on.
            EXPECT_EQ(m->last_action_result, c.action_result);
        }
    }
}

// Both are set by the test before the run, since an action receives nothing but the menu.
menu_item_record* to_disable = nullptr;
int hide_result = 0;

// Disables the other item and looks at the screen while the action runs.
int disabling_action(menu_record*)
{
    // This changes the item's flag but not its colour on the screen. The old colour stays until
    // the item is drawn again, and that is how the test can tell a redraw of the whole menu from
    // one of the current item.
    menu_item_enable(to_disable, 0);
    shoot();
    return hide_result;
}

TEST_F(Menu, HidingAndRedrawingAroundAnAction)
{
    ASSERT_EQ(menu_style_define("REDRAW", mf_redraw_all | mf_vertical, -1, normal, selected, disabled, frame_attr), 0);
    // The whole menu is redrawn when the style, the item or the action's result asks for it; one
    // of the three is enough. Hiding does not imply it: with mi_hide alone the box comes back with
    // its old colours, and the item disabled meanwhile still looks normal.
    struct { const char* style; int flags; int action_result; bool hidden; int other_attr; } cases[] = {
        {"DEFAULT", 0, 0, false, normal},  // only the current item is redrawn
        {"DEFAULT", 0, ma_redraw_all, false, disabled},
        {"DEFAULT", mi_redraw_all, 0, false, disabled},
        {"REDRAW", 0, 0, false, disabled},
        {"DEFAULT", mi_hide, 0, true, normal},
        {"DEFAULT", program_item, 0, true, disabled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.style << " flags " << c.flags << " result " << c.action_result);
        shots.clear();
        hide_result = c.action_result;
        menu_record* m = menu_new(6, 22, nullptr, "NO HELP", c.style);
        menu_item_add(m, "First", disabling_action, "1", nullptr, nullptr, c.flags);
        to_disable = menu_item_add(m, "Second", nullptr, nullptr, nullptr, nullptr, 0);
        // Return starts the action, which takes the first shot; F1 takes the second one when the
        // menu is waiting again.
        push_keys({key_return, key_f1, key_down});
        EXPECT_EQ(menu_run(m), 0x80);
        EXPECT_EQ(m->current_index, 1);  // Down finds no other enabled item
        ASSERT_EQ(shots.size(), 2u);
        const screen_copy& during = shots[0];
        const screen_copy& after = shots[1];
        EXPECT_EQ(during.ch[6][22], c.hidden ? ' ' : top_left);
        EXPECT_EQ(during.text(7, 23, 5), c.hidden ? "     " : "First");
        EXPECT_EQ(after.ch[6][22], top_left);
        // "First" has five letters; the sixth cell belongs to the row because "Second" sets the
        // width of the box.
        EXPECT_TRUE(after.painted(7, 23, 6, selected));
        EXPECT_EQ(after.at[8][23], c.other_attr);
    }
}

menu_record* inner_menu = nullptr;
// Minus 1 stands for an inner run that has not happened. It cannot be mistaken for a result of
// 0xFFFF, which is 65535 in an int.
int inner_result = -1;

// Runs another menu from inside an action.
int run_inner(menu_record*)
{
    inner_result = menu_run(inner_menu);
    // The inner result must not be passed on: the outer menu would read it as a set of ma_ flags,
    // and 0xFFFF has all of the low 16 bits set.
    return 0;
}

TEST_F(Menu, AnActionRunsAnotherMenu)
{
    menu_record* outer = menu_new(6, 22, nullptr, "NO HELP", "DEFAULT");
    menu_item_add(outer, "Open inner", run_inner, "1", nullptr, nullptr, program_item);
    menu_item_add(outer, "Quit", nullptr, "0", nullptr, nullptr, mi_redraw_all | quit_item);
    inner_menu = menu_new(2, 50, nullptr, "NO HELP", "DEFAULT");
    menu_item_add(inner_menu, "Alpha", shoot_action, "1", nullptr, nullptr, 0);
    menu_item_add_quit(inner_menu);
    inner_result = -1;
    // Both runs read from the same queue, so the keys stand in the order in which the nested runs
    // use them up. One key too many or too few would send the rest to the wrong menu.
    push_keys({key_return,              // outer: runs the inner menu
               key_return,              // inner: Alpha looks at the screen
               key_down, key_return,    // inner: Quit
               key_f1,                  // outer again
               key_down, key_return});  // outer: Quit
    EXPECT_EQ(menu_run(outer), 0xFFFF);
    EXPECT_EQ(inner_result, 0xFFFF);
    EXPECT_EQ(open_count, 0);
    ASSERT_EQ(shots.size(), 2u);
    const screen_copy& inside = shots[0];
    EXPECT_EQ(inside.text(3, 51, 5), "Alpha");
    EXPECT_EQ(inside.ch[6][22], ' ');  // the outer menu is hidden while its action runs
    const screen_copy& back = shots[1];
    EXPECT_EQ(back.ch[2][50], ' ');
    EXPECT_EQ(back.text(7, 23, 10), "Open inner");
    EXPECT_TRUE(back.painted(7, 23, 10, selected));
}

menu_record* same_menu = nullptr;
int depth = 0;

// Runs the calling menu once more from inside its own action.
int run_same_again(menu_record* m)
{
    // Only the first call starts another run. The increment comes before menu_run, so if the inner
    // run chose this item too, it would see 1 and return at once.
    if (depth++ == 0)
        inner_result = menu_run(m);
    return 0;
}

// Both runs work on one record, and the inner one moves its highlight to item 2. The outer run
// must still go on from item 1, where its action was started, so that its Down ends on 2. Had it
// taken over the inner run's place, Down would have wrapped to 1.
TEST_F(Menu, AnActionRunsItsOwnMenuAgain)
{
    depth = 0;
    inner_result = -1;
    same_menu = menu_new(6, 22, nullptr, "NO HELP", "DEFAULT");
    menu_item_add(same_menu, "Again", run_same_again, "1", nullptr, nullptr, 0);
    menu_item_add(same_menu, "Two", nullptr, "2", nullptr, nullptr, 0);
    push_keys({key_return,           // the outer run's action runs the menu again
               key_down, key_esc,    // inner run: to "Two", then out
               key_f1,               // outer run: still on "Again"
               key_down, key_f1});   // and it goes on
    EXPECT_EQ(menu_run(same_menu), 0x80);
    EXPECT_EQ(inner_result, 0x80);
    EXPECT_EQ(open_count, 0);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_TRUE(shots[0].painted(7, 23, 5, selected));
    EXPECT_EQ(shots[0].at[8][23], normal);
    EXPECT_TRUE(shots[1].painted(8, 23, 5, selected));
    EXPECT_EQ(same_menu->current_index, 2);
}

TEST_F(Menu, StylesAreFoundByTheirExactName)
{
    menu_style_record* d = menu_style_find("DEFAULT");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->mark, 209);
    EXPECT_EQ(d->flags, mf_vertical);
    EXPECT_EQ(d->width, -1);
    EXPECT_EQ(d->normal_attr, 0x1B);
    EXPECT_EQ(d->selected_attr, 0x71);
    EXPECT_EQ(d->disabled_attr, 0x13);
    EXPECT_EQ(d->frame_attr, 0x09);

    ASSERT_EQ(menu_style_define("STDHORIZ", std_horiz, 80, 0x1B, 0x70, 0x13, 0x17), 0);
    ASSERT_EQ(menu_style_define("STDVERTICAL", std_vertical, -1, 0x1B, 0x70, 0x13, 0x17), 0);
    // A name that is already taken is refused with error 19, the built-in one included. A longer
    // name or one in another case counts as new.
    struct { const char* name; int define_result; int error; } again[] = {
        {"STDHORIZ", -1, 19}, {"DEFAULT", -1, 19}, {"STDHORIZ2", 0, 0}, {"stdhoriz", 0, 0},
    };
    for (const auto& a : again) {
        kit_error = 0;
        EXPECT_EQ(menu_style_define(a.name, mf_horizontal, 40, 1, 2, 3, 4), a.define_result) << a.name;
        EXPECT_EQ(kit_error, a.error) << a.name;
    }
    // The refused definitions above tried to set width 40 and other attributes. The first values
    // found here show that they changed nothing, while "stdhoriz" has its own record with the new
    // ones.
    struct { const char* name; int flags; int width; int selected_attr; } found[] = {
        {"STDHORIZ", std_horiz, 80, 0x70}, {"STDVERTICAL", std_vertical, -1, 0x70},
        {"stdhoriz", mf_horizontal, 40, 2}, {"DEFAULT", mf_vertical, -1, 0x71},
    };
    for (const auto& f : found) {
        menu_style_record* s = menu_style_find(f.name);
        ASSERT_NE(s, nullptr) << f.name;
        EXPECT_EQ(s->name, f.name);
        EXPECT_EQ(s->flags, f.flags) << f.name;
        EXPECT_EQ(s->width, f.width) << f.name;
        EXPECT_EQ(s->selected_attr, f.selected_attr) << f.name;
    }
    // Part of a name, another case or a blank at the end is no match; the search then returns null
    // and sets error 13.
    for (const char* missing : {"STDHORI", "Default", "", "STDVERTICAL "}) {
        kit_error = 0;
        EXPECT_EQ(menu_style_find(missing), nullptr) << missing;
        EXPECT_EQ(kit_error, 13) << missing;
    }

    // A menu takes its style's values; no style, no menu.
    menu_record* m = menu_new_standard("[ T ]");
    ASSERT_NE(m, nullptr);
    // The caller gives menu_new_standard only a title; the place, the help topic and the style are
    // filled in by the function.
    EXPECT_EQ(m->row, 1);
    EXPECT_EQ(m->column, 0);
    EXPECT_STREQ(m->help_topic, "NO HELP");
    EXPECT_EQ(m->flags, std_horiz);
    EXPECT_EQ(m->width, 80);
    EXPECT_EQ(m->frame_attr, 0x17);
    EXPECT_EQ(m->item_count, 0);
    kit_error = 0;
    EXPECT_EQ(menu_new(1, 1, "x", "NO HELP", "NOSUCH"), nullptr);
    EXPECT_EQ(kit_error, 13);

    // The kit's reset leaves the built-in style only.
    screen_kit_reset();
    EXPECT_EQ(menu_style_find("STDHORIZ"), nullptr);
    // The standard menu depends on a style that the reset has just removed, so STDHORIZ has to be
    // defined again after a reset before this call can succeed.
    EXPECT_EQ(menu_new_standard("[ T ]"), nullptr);
    EXPECT_NE(menu_style_find("DEFAULT"), nullptr);
}

TEST_F(Menu, HelpLineOnTheMessageLineAndHelpContext)
{
    int msg = window_open_flags(22, 0, 24, 79, nullptr, 0x2006, 0, 0);
    ASSERT_GT(msg, 0);
    // From here on help lines go to this window. Its border takes row 22 and column 0, so the text
    // appears on row 23 from column 1.
    message_set_window(msg);
    menu_record* m = menu_new(6, 22, nullptr, "MENU TOPIC", "DEFAULT");
    menu_item_add(m, "One", nullptr, "1", "    Set up the first thing", "TOPIC ONE", 0);
    menu_item_add(m, "Two", nullptr, "2", "Short", nullptr, 0);
    menu_item_add(m, "Three", nullptr, "3", nullptr, "TOPIC THREE", 0);
    // Only the address matters here: it lets the test recognise its own context after the menu has
    // put others in its place.
    static const int before = 0;
    key_help_context = &before;
    push_keys({key_f1, key_down, key_f1, key_down, key_f1});
    EXPECT_EQ(menu_run(m), 0x80);
    EXPECT_EQ(key_help_context, &before);  // put back after the run
    ASSERT_EQ(shots.size(), 3u);
    // The first help line is 26 characters long. A shorter line, or none, must blank the remains
    // of the one before, hence 5 + 21 and then 26 blanks. An item without a topic of its own falls
    // back on the menu's.
    struct { std::string line; std::string topic; } expected[] = {
        {"    Set up the first thing", "TOPIC ONE"},
        {"Short" + std::string(21, ' '), "MENU TOPIC"},
        {std::string(26, ' '), "TOPIC THREE"},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(shots[i].text(23, 1, 26), expected[i].line) << i;
        EXPECT_EQ(static_cast<const char*>(shots[i].help_context), expected[i].topic) << i;
    }
}

TEST_F(Menu, InvalidRecords)
{
    kit_error = 0;
    EXPECT_EQ(menu_run(nullptr), 0x800);
    EXPECT_EQ(kit_error, 9);
    EXPECT_EQ(menu_item_add(nullptr, "x", nullptr, nullptr, nullptr, nullptr, 0), nullptr);
    EXPECT_EQ(kit_error, 9);

    menu_record* m = numbered(6, 22, 3);
    // A menu record is valid only while its mark is 619. Any other value makes menu_run return
    // 0x800 with error 9, the same answer as for a null menu.
    m->mark = 0;
    kit_error = 0;
    EXPECT_EQ(menu_run(m), 0x800);
    EXPECT_EQ(kit_error, 9);
    // Put back so that the next failure can come only from the item.
    m->mark = 619;

    // The damaged record is the second one, so looking at the first item alone would not find it.
    // Items have their own error, 10.
    m->first_item->next->mark = 0;
    kit_error = 0;
    // Had the menu got as far as waiting for a key, this F1 would have left a shot.
    push_keys({key_f1});
    EXPECT_EQ(menu_run(m), 0x800);
    EXPECT_EQ(kit_error, 10);
    EXPECT_TRUE(shots.empty());
    EXPECT_EQ(open_count, 0);
    EXPECT_EQ(screen_text(6, 22, 10), std::string(10, ' '));
}

TEST_F(Menu, ItemsAreNumberedFoundAndEnabled)
{
    menu_record* m = menu_new(6, 22, nullptr, "NO HELP", "DEFAULT");
    menu_item_record* a = menu_item_add(m, "Edit", nullptr, "3", nullptr, nullptr,
                                        mi_redraw_all | mi_hide | mi_disabled);
    menu_item_record* b = menu_item_add(m, "Select drive", nullptr, "4", nullptr, nullptr, program_item);
    menu_item_record* c = menu_item_add(m, "Edit", nullptr, "5", nullptr, nullptr, program_item);
    EXPECT_EQ(a->number, 1);
    EXPECT_EQ(b->number, 2);
    EXPECT_EQ(c->number, 3);
    EXPECT_EQ(m->item_count, 3);
    // The length of "Select drive", 6 + 1 + 5; the shorter item added after it does not lower the
    // value.
    EXPECT_EQ(m->widest_text, 12);
    EXPECT_EQ(m->first_item, a);
    EXPECT_EQ(m->last_item, c);
    EXPECT_EQ(b->previous, a);
    EXPECT_EQ(b->next, c);
    EXPECT_EQ(a->mark, 6809);
    EXPECT_EQ(m->mark, 619);

    // Two items share the text "Edit" and the search returns the first, even though it is
    // disabled. The later one can be reached only through the pointer from menu_item_add or by
    // following the links.
    EXPECT_EQ(menu_item_find(m, "Edit"), a);
    EXPECT_EQ(menu_item_find(m, "Select drive"), b);
    kit_error = 0;
    EXPECT_EQ(menu_item_find(m, "Select"), nullptr);
    EXPECT_EQ(kit_error, 4);

    constexpr int on = program_item, off = program_item | mi_disabled;
    // State 0 disables, 1 enables and 2 switches to the opposite; other values, such as 3 or -1,
    // change nothing. The comparison covers the whole flags word, so the item's remaining flags
    // must survive as well.
    struct { int flags; int state; int expected; } enable[] = {
        {on, 0, off}, {off, 0, off}, {off, 1, on}, {on, 1, on},
        {on, 2, off}, {off, 2, on}, {on, 3, on}, {off, -1, off},
    };
    for (const auto& e : enable) {
        b->flags = static_cast<uint16_t>(e.flags);
        menu_item_enable(b, e.state);
        EXPECT_EQ(b->flags, e.expected) << e.flags << " state " << e.state;
    }
}

TEST_F(Menu, QuitItemAndTheFatalAdd)
{
    ASSERT_EQ(menu_style_define("STDHORIZ", std_horiz, 80, normal, selected, disabled, frame_attr), 0);
    menu_record* m = menu_new_standard("[ USE File Setup ]");
    menu_item_add_or_die(m, "Display", counting_action, "1", "Display list of USR files", "NO HELP", program_item);
    menu_item_record* q = menu_item_add_quit(m);
    ASSERT_NE(q, nullptr);
    EXPECT_STREQ(q->text, "Quit");
    EXPECT_STREQ(static_cast<const char*>(q->argument), "0");
    EXPECT_STREQ(q->help_line, "Exit back to previous menu");
    EXPECT_STREQ(q->help_topic, "NO HELP");
    EXPECT_EQ(q->flags, quit_item);
    EXPECT_EQ(q->number, 2);
    push_keys({key_right, key_return});
    EXPECT_EQ(menu_run(m), 0xFFFF);

    // An array and not a pointer to a literal, because mkstemp writes the name it has chosen over
    // the six X characters.
    char path[] = "/tmp/menu_fatal_XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    // Text still waiting in the buffer could be inherited by the child and end up in the file in
    // front of the message.
    std::fflush(stdout);
    // The fatal add ends its process, so it runs in a child. Standard output is redirected there
    // and not here, which leaves the output of the test program itself alone.
    int code = kxtest::run_in_child([&] {
        dup2(fd, 1);
        menu_item_add_or_die(nullptr, "x", nullptr, nullptr, nullptr, nullptr, 0);
        // Reached only if the call comes back, and 0 differs from the exit code 1 expected below.
        return 0;
    });
    close(fd);
    std::ifstream in(path);
    std::stringstream out;
    out << in.rdbuf();
    std::remove(path);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(out.str(), "\nTERMINAL ERROR: Unable to ADD item to MENU\n");
}

}  // namespace
