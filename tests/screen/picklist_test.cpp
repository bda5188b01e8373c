/*
 * Drives pop-up pick lists end to end on a headless screen. A table of C strings becomes a linked
 * list with a header node first, a key script supplies the keystrokes, and the list runs until a
 * key ends it. The tests then compare the result code, the chosen node and the screens captured
 * along the way. The script has to be loaded before the list runs and its captures read
 * afterwards, which run() takes care of. Loops over cases call start() first, so that each case
 * begins on a fresh screen.
 */
#include "screen/picklist.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "screen/picklist_private.h"
#include "screen/video.h"
#include "tests/screen/key_script.h"
#include "tests/screen/kit_fixture.h"

namespace {

using namespace screen;
using kxtest::Kit;
using kxtest::screen_shot;

// Code page 437 bytes of the double-line box, compared with raw screen cells. The cross replaces
// one vertical of the left border to mark how far the list has scrolled.
constexpr uint8_t top_left = 0xC9, top_right = 0xBB, bottom_left = 0xC8, bottom_right = 0xBC,
                  cross = 0xCE, vertical = 0xBA;

// A pairs table: header, the unread entry, then " ITEMn " / "VALn" pairs.
struct pairs_table {
    // Owns the characters that pointers refers to. A copy of the struct would still point into the
    // texts of the original, so keep the table where it was built.
    std::vector<std::string> texts;
    std::vector<const char*> pointers;

    pairs_table(const char* header, int items, int width = 0)
    {
        texts.reserve(static_cast<std::size_t>(items) * 2);
        for (int i = 1; i <= items; ++i) {
            std::string display = " Item" + std::to_string(i) + " ";
            // A width pads or cuts the display text: 10 turns " Item1 " into " Item1 ---", and 7
            // cuts the eight characters of " Item10 " to " Item10". Width 0 leaves the text alone.
            if (width > 0)
                display.resize(static_cast<std::size_t>(width), '-');
            texts.push_back(display);
            texts.push_back("VAL" + std::to_string(i));
        }
        pointers.push_back(header);
        pointers.push_back(nullptr);
        // The addresses are taken only once texts is complete. A reallocation moves the strings,
        // and short ones keep their characters inside the object, so earlier pointers could
        // dangle.
        for (const std::string& t : texts)
            pointers.push_back(t.c_str());
        pointers.push_back(nullptr);
    }
    picklist_node* list() { return picklist_from_pairs(pointers.data()); }
};

// Runs a list under a key script; the result, the node chosen and the screens seen.
struct run_outcome {
    // Above 0 it is the position of the chosen item, counted from 1. 0 means Esc or nothing to
    // choose from, -1 left with Up, -2 left with Down, and -3 ended by a typed character.
    int result;
    const picklist_node* chosen;
    // One screen for each key asked for, taken before that key acts: shots[0] is the list as it
    // opened, and shots[3] shows the effect of the first three keys.
    std::vector<screen_shot> shots;
};

// The keys must include one that ends the list, such as Return or Esc. chosen starts as null, so a
// node in the outcome was put there by the run.
run_outcome run(picklist_node* list, const char* current, const std::vector<int>& keys)
{
    kxtest::key_script::play(keys);
    picklist_node* chosen = nullptr;
    int result = picklist_run(list, &chosen, current);
    return {result, chosen, kxtest::key_script::shots()};
}

TEST_F(Kit, ListsFromPairsAndStrings)
{
    pairs_table pairs("8 50 3 Options", 3);
    // A stale error is planted to show that building a list clears it.
    kit_error = 5;
    picklist_node* list = pairs.list();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(kit_error, 0);
    // Header and items carry the same mark. A list whose mark differs is refused when run, as the
    // damaged list further down shows.
    EXPECT_EQ(list->mark, 4692);
    EXPECT_STREQ(list->display, "8 50 3 Options");
    std::vector<std::string> seen;
    const picklist_node* last = list;
    for (const picklist_node* n = list->next; n; n = n->next) {
        EXPECT_EQ(n->mark, 4692);
        // The list is linked both ways, and the first item points back to the header.
        EXPECT_EQ(n->previous, last);
        seen.push_back(std::string(n->display) + "=" + n->value);
        last = n;
    }
    EXPECT_EQ(seen, (std::vector<std::string>{" Item1 =VAL1", " Item2 =VAL2", " Item3 =VAL3"}));

    // A strings table has no unread entry after the header, and each string serves as both display
    // text and value.
    const char* strings[] = {"2 10 4 Rates", "1200", "2400", "9600", nullptr};
    picklist_node* rates = picklist_from_strings(strings);
    ASSERT_NE(rates, nullptr);
    seen.clear();
    for (const picklist_node* n = rates->next; n; n = n->next)
        seen.push_back(std::string(n->display) + "=" + n->value);
    EXPECT_EQ(seen, (std::vector<std::string>{"1200=1200", "2400=2400", "9600=9600"}));
    EXPECT_EQ(picklist_from_pairs(nullptr), nullptr);
}

// The header holds row, column, number of lines and title. The expected numbers are the border's
// own corner cells, so the items lie one cell further in.
struct placement_case {
    const char* header;
    int items;
    int width;  // of each display text; 0 for " ItemN "
    int top, left, bottom, right;
};

TEST_F(Kit, ListWindowPlacement)
{
    // Bottom is top + lines + 1 and right is left + width + 1: 8 + 3 + 1 = 12 and 50 + 7 + 1 = 58.
    // At column 75 a width of 10 would end at 86, so left becomes 79 - 11 = 68. Asking for 20
    // lines with 2 items gives 2 lines, hence bottom 3 + 2 + 1 = 6.
    const placement_case cases[] = {
        {"8 50 3 Options", 3, 7, 8, 50, 12, 58},    // "Options" is as wide as the items
        {"8 50 3 Options", 10, 7, 8, 50, 12, 58},   // three lines shown, the rest scrolls
        {"0 75 2 X", 3, 10, 0, 68, 3, 79},          // moved left to end at column 79
        {"22 10 5 Title", 5, 0, 18, 10, 24, 18},    // moved up to end at row 24
        {"Options", 2, 0, 0, 0, 3, 8},              // no numbers: the corner, all lines
        {"3 4 20 Long list title", 2, 0, 3, 4, 6, 20},  // the title sets the width
    };
    for (const auto& c : cases) {
        start(0x20, 0);
        pairs_table pairs(c.header, c.items, c.width);
        run_outcome out = run(pairs.list(), "", {key_esc});
        ASSERT_EQ(out.shots.size(), 1u) << c.header;
        const screen_shot& s = out.shots[0];
        EXPECT_EQ(s.ch[c.top][c.left], top_left) << c.header << " " << c.items;
        EXPECT_EQ(s.ch[c.top][c.right], top_right) << c.header << " " << c.items;
        EXPECT_EQ(s.ch[c.bottom][c.left], bottom_left) << c.header << " " << c.items;
        EXPECT_EQ(s.ch[c.bottom][c.right], bottom_right) << c.header << " " << c.items;
        EXPECT_EQ(out.result, 0);
    }
}

TEST_F(Kit, TenItemsScrollInThreeLines)
{
    pairs_table pairs("8 50 3 Options", 10, 7);
    // Three Ends move the highlight from item 1 to item 4. The third leaves the three visible
    // lines, so the view scrolls by one and shows items 2 to 4.
    run_outcome out = run(pairs.list(), "", {key_end, key_end, key_end, key_return});
    ASSERT_EQ(out.shots.size(), 4u);
    const screen_shot& first = out.shots[0];
    EXPECT_EQ(first.text(9, 51, 7), " Item1 ");
    EXPECT_EQ(first.text(11, 51, 7), " Item3 ");
    EXPECT_TRUE(first.painted(9, 51, 7, 0x9E));  // the highlight, blinking yellow on blue
    EXPECT_TRUE(first.painted(10, 51, 7, 0x3E));
    EXPECT_EQ(first.ch[9][50], cross);           // the scroll mark at the top
    const screen_shot& last = out.shots[3];
    EXPECT_EQ(last.text(9, 51, 7), " Item2 ");
    EXPECT_EQ(last.text(11, 51, 7), " Item4 ");
    EXPECT_TRUE(last.painted(11, 51, 7, 0x9E));
    EXPECT_TRUE(last.painted(10, 51, 7, 0x3E));
    EXPECT_EQ(last.ch[9][50], vertical);
    EXPECT_EQ(last.ch[10][50], cross);           // the mark moved down
    EXPECT_EQ(out.result, 4);
    EXPECT_STREQ(out.chosen->value, "VAL4");
    EXPECT_EQ(platform::headless_char(9, 51), ' ');  // closed again
}

// The list moves left to column 68, so the items start at 69. The title is centred over the ten
// inner columns: 69 + (10 - 1) / 2 = 73.
TEST_F(Kit, RightEdgeListKeepsItsItems)
{
    pairs_table pairs("0 75 2 X", 3, 10);
    run_outcome out = run(pairs.list(), "", {key_return});
    EXPECT_EQ(out.shots[0].text(1, 69, 10), " Item1 ---");
    EXPECT_EQ(out.shots[0].text(0, 73, 1), "X");
    EXPECT_EQ(out.result, 1);
}

TEST_F(Kit, PaletteNineTurnsYellowOnCyanOnce)
{
    pairs_table pairs("5 5 3 T", 2);
    run(pairs.list(), "", {key_esc});
    // Read after the list has closed: running a list changes the shared palette itself, and the
    // change outlasts the list.
    const palette p = palettes[9];
    EXPECT_EQ(p.border, 0x3E);
    EXPECT_EQ(p.fill, 0x3E);
    EXPECT_EQ(p.text, 0x3E);
    EXPECT_EQ(p.inactive, 0x30);
    EXPECT_EQ(p.active, 0x9E);
    EXPECT_EQ(p.title, 0x3E);
}

TEST_F(Kit, MonochromePaletteIsLeftAlone)
{
    // Has to come before the run, because the list looks at the palettes in force when it opens.
    // The highlight then keeps the reverse video 0x70 instead of 0x9E.
    screen_use_mono_palettes();
    pairs_table pairs("5 5 3 T", 2);
    run_outcome out = run(pairs.list(), "", {key_esc});
    EXPECT_EQ(palettes[9].active, 0x70);
    EXPECT_TRUE(out.shots[0].painted(6, 6, 7, 0x70));
}

// The item whose value is the field's text, blanks after either not counted (a field's
// text is padded to its picture, and stored values are padded ("NONE  ") or not ("1")),
// before one whose value only begins with it.
TEST_F(Kit, PreselectionByTheCurrentValue)
{
    const char* padded[] = {"5 5 3 T", nullptr, " ALL ", "ALL   ", " NONE ", "NONE  ", " SOME ", "SOME  ", nullptr};
    const char* cards[] = {"5 5 3 T", nullptr, " Card 0 ", "0", " Card 1 ", "1", " Card 10 ", "10", nullptr};
    const char* keys[] = {"5 5 3 T", nullptr, " TEN  ", "10", " ONE  ", "1 ", " TWO  ", "2 ", nullptr};
    struct {
        const char* const* pairs;
        const char* current;
        // Return is the only key, so the result is the preselected item itself. Without a match
        // the highlight stays on item 1.
        int result;
    } cases[] = {
        {padded, "NONE", 2}, {padded, "NONE  ", 2}, {padded, "SOME    ", 3},
        {padded, "", 1}, {padded, "      ", 1}, {padded, nullptr, 1}, {padded, "XYZ", 1},
        {padded, "NONE   X", 1},
        {padded, "S", 3},          // no whole value: the first that begins with it
        {padded, " NONE", 1},      // a blank before it does
        {cards, "1 ", 2},          // the padded field of an unpadded value
        {cards, "1", 2}, {cards, "10", 3}, {cards, "0  ", 1},
        {keys, "1", 2},            // not "10", which only begins with it
        {keys, "1 ", 2}, {keys, "10", 1}, {keys, "2", 3},
    };
    for (const auto& c : cases) {
        start(0x20, 0);
        run_outcome out = run(picklist_from_pairs(c.pairs), c.current, {key_return});
        // The first display text tells the tables apart in a failure message. A null current needs
        // its own text, since a null pointer must not be made into a string.
        const std::string what = std::string(c.pairs[2]) + " / " + (c.current ? c.current : "(null)");
        EXPECT_EQ(out.result, c.result) << what;
        // The top border is on row 5, so item n is highlighted on row 5 + n.
        EXPECT_TRUE(out.shots[0].painted(5 + c.result, 6, 6, 0x9E)) << what;
    }
}

TEST_F(Kit, ListKeys)
{
    // Ten items in three lines make a page of three: Ctrl-End goes 1, 4, 7, 10. A move that is cut
    // short at either end is silent; a beep comes only when the highlight cannot move at all. With
    // one row, Home and End wrap round instead.
    struct {
        const char* what;
        const char* header;
        std::vector<int> keys;
        int result;
        long beeps;
    } cases[] = {
        {"End moves down", "8 50 3 L", {key_end, key_end, key_return}, 3, 0},
        {"Home moves up", "8 50 3 L", {key_end, key_end, key_home, key_return}, 2, 0},
        {"Home on the first beeps", "8 50 3 L", {key_home, key_return}, 1, 1},
        {"End on the last beeps", "8 50 3 L", {key_ctrl_end, key_ctrl_end, key_ctrl_end, key_end, key_return}, 10, 1},
        {"Ctrl-End a page down", "8 50 3 L", {key_ctrl_end, key_return}, 4, 0},
        {"Ctrl-End stops at the last", "8 50 3 L", {key_ctrl_end, key_ctrl_end, key_ctrl_end, key_return}, 10, 0},
        {"Ctrl-End on the last beeps", "8 50 3 L", {key_ctrl_end, key_ctrl_end, key_ctrl_end, key_ctrl_end, key_return}, 10, 1},
        {"Ctrl-Home a page up", "8 50 3 L", {key_ctrl_end, key_ctrl_end, key_ctrl_home, key_return}, 4, 0},
        {"Ctrl-Home stops at the first", "8 50 3 L", {key_end, key_ctrl_home, key_return}, 1, 0},
        {"Ctrl-Home on the first beeps", "8 50 3 L", {key_ctrl_home, key_return}, 1, 1},
        {"one row: Home wraps to the last", "8 50 1 L", {key_home, key_return}, 10, 0},
        {"one row: End wraps to the first", "8 50 1 L", {key_home, key_end, key_return}, 1, 0},
        {"other extended keys are ignored", "8 50 3 L", {key_f1, key_left, key_end, key_return}, 2, 0},
        {"Up leaves upwards", "8 50 3 L", {key_end, key_up}, -1, 0},
        {"Down leaves downwards", "8 50 3 L", {key_down}, -2, 0},
        {"Esc cancels", "8 50 3 L", {key_end, key_esc}, 0, 0},
    };
    for (const auto& c : cases) {
        start(0x20, 0);
        pairs_table pairs(c.header, 10);
        // Taken after start(), so the difference counts only the beeps of this case.
        long bells = platform::headless_bell_count();
        run_outcome out = run(pairs.list(), "", c.keys);
        EXPECT_EQ(out.result, c.result) << c.what;
        EXPECT_EQ(platform::headless_bell_count() - bells, c.beeps) << c.what;
        // Only a positive result names an item by its position, so chosen is followed only then.
        if (c.result > 0) {
            EXPECT_EQ(out.chosen->value, "VAL" + std::to_string(c.result)) << c.what;
        }
    }
}

TEST_F(Kit, OneRowListHasNoBorder)
{
    // With one line the text sits at the header's own row and column, 8 and 50, not one cell
    // further in as in a bordered list.
    pairs_table pairs("8 50 1 L", 3);
    run_outcome out = run(pairs.list(), "VAL2", {key_end, key_return});
    ASSERT_EQ(out.shots.size(), 2u);
    EXPECT_EQ(out.shots[0].text(8, 50, 7), " Item2 ");
    EXPECT_TRUE(out.shots[0].painted(8, 50, 7, 0x9E));
    EXPECT_EQ(out.shots[1].text(8, 50, 7), " Item3 ");
    EXPECT_EQ(out.shots[0].text(7, 50, 7), "       ");
    EXPECT_EQ(out.result, 3);
}

// An ordinary character ends the list on the highlighted item and stays available, so the caller's
// next key_get() receives it as if the list had not read it.
TEST_F(Kit, TypedCharacterIsPushedBack)
{
    pairs_table pairs("8 50 3 L", 3);
    run_outcome out = run(pairs.list(), "", {key_end, 'q'});
    EXPECT_EQ(out.result, -3);
    EXPECT_STREQ(out.chosen->value, "VAL2");
    EXPECT_EQ(key_get(), 'q');
    EXPECT_FALSE(key_extended);
}

TEST_F(Kit, EmptyOrDamagedListChoosesNothing)
{
    const char* header_only[] = {"8 50 3 L", nullptr, nullptr};
    picklist_node* empty = picklist_from_pairs(header_only);
    // Starts as a real node, so the null afterwards proves that the run cleared it.
    picklist_node* chosen = empty;
    EXPECT_EQ(picklist_run(empty, &chosen, ""), 0);
    EXPECT_EQ(chosen, nullptr);
    pairs_table pairs("8 50 3 L", 3);
    picklist_node* list = pairs.list();
    // Spoils the header's mark only. The run must stop with an error and leave no window open.
    list->mark = 0;
    EXPECT_EQ(picklist_run(list, &chosen, ""), 0);
    EXPECT_EQ(kit_error, 2);
    EXPECT_EQ(open_count, 0);
}

}  // namespace
