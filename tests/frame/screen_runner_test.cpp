// The one loop of an editor screen and the table of rows it is made of, on the headless
// console with keys handed over as the kit waits for them.
#include "frame/screen_runner.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "config/params.h"
#include "frame/help.h"
#include "frame/screen_rows.h"
#include "frame/work_window.h"
#include "platform/headless_console.h"
#include "screen/form.h"
#include "screen/keyboard.h"
#include "screen/window.h"
#include "tests/screen/key_script.h"
#include "tests/screen/kit_fixture.h"

namespace {

using namespace screen;

enum state : int { saved = 10, left = 11, chosen = 12, from_fields = 13, from_return = 14 };

constexpr frame::choice_key at_once_keys[] = {{key_ctrl_return, saved}, {key_esc, left}, {0, 0}};
constexpr frame::choice_key choice_keys[] = {
    {key_f8, frame::screen_edit}, {key_f10, chosen}, {key_esc, left}, {0, 0}};

constexpr frame::screen_ending ending = {
    .at_once = at_once_keys, .choice_text = "F8 Edit  F10 Save", .choice_keys = choice_keys};

constexpr frame::screen_row rows[] = {
    {1, 2, "A title alone"},
    {4, 2, "MAIL : ", 51, config::id_mail},
    {5, 2, "PCNP : ", 51, config::id_pcnp},
};

// What the hooks saw, for the test to read.
struct seen {
    std::vector<int> after_edit;
    std::vector<int> saves;
    int refusals = 0;  // how many saves refuse before one takes
    int fields_state = frame::screen_edit;
    int return_state = frame::screen_edit;
    int line = 0;  // the screen's own key line while it was open
    bool line_open_at_save = false;
    int cover = 0;  // a window a refused save leaves above the screen's
    std::vector<int> round_windows;  // the current window as each round's fields came
};
seen hooks;

void after_edit(int s)
{
    hooks.after_edit.push_back(s);
}

bool save(int s)
{
    hooks.saves.push_back(s);
    hooks.line_open_at_save = hooks.line > 0 && window_is_open(hooks.line);
    return hooks.refusals-- <= 0;
}

// A refused save whose notice leaves another window on top, as a box closed over the
// key line may.
bool save_covering(int s)
{
    if (!save(s)) {
        hooks.cover = window_open(10, 10, 12, 20, nullptr);
        window_select(hooks.line);
        return false;
    }
    return true;
}

int fields(int)
{
    hooks.round_windows.push_back(window_current());
    return hooks.fields_state;
}

int after_return()
{
    return hooks.return_state;
}

int own_line_open(const char* text)
{
    hooks.line = window_open(20, 3, 22, 76, text);
    return hooks.line;
}

class ScreenRunner : public kxtest::Kit {
protected:
    void SetUp() override
    {
        Kit::SetUp();
        config::config_model_reset();
        config::config_set_defaults("NO");
        hooks = seen{};
        frame::help_window_open(19);  // the rows' help goes there
        window = frame::work_window_open(18);
    }

    int run(const frame::editor_screen& s, const std::vector<int>& keys)
    {
        kxtest::key_script::play(keys);
        return frame::screen_run(s, window);
    }

    int window = 0;
};

TEST_F(ScreenRunner, TheKeyThatEndsTheFormOrTheChoiceLineGivesTheEndState)
{
    struct end_case {
        const char* what;
        std::vector<int> keys;
        int state;
        std::vector<int> rounds;  // each round's state, as after_edit saw it
        long bells;
    } cases[] = {
        {"Ctrl-Return at once", {key_ctrl_return}, saved, {saved}, 0},
        {"Esc at once", {'Y', key_esc}, left, {left}, 0},
        {"Return past the last field, then the choice line", {key_return, key_return, key_f10}, chosen, {chosen}, 0},
        {"a key the line does not take rings", {key_return, key_return, 'x', key_f10}, chosen, {chosen}, 1},
        {"F8 edits again", {key_return, key_return, key_f8, key_ctrl_return}, saved, {0, saved}, 0},
        // PgDn with no field of another window after this one ends the form, with the bell.
        {"any other key edits again", {key_pgdn, key_esc}, left, {0, left}, 1},
    };
    const frame::editor_screen screen = {.rows = rows, .ending = &ending, .after_edit = after_edit};
    for (const end_case& c : cases) {
        SCOPED_TRACE(c.what);
        hooks = seen{};
        long bells = platform::headless_bell_count();
        int before = open_count;
        EXPECT_EQ(run(screen, c.keys), c.state);
        EXPECT_EQ(hooks.after_edit, c.rounds);
        EXPECT_EQ(platform::headless_bell_count() - bells, c.bells);
        EXPECT_EQ(open_count, before);  // the choice line is closed again
    }
}

TEST_F(ScreenRunner, TheRowsLabelsStandAndTheirFieldsAreAddedEveryRound)
{
    const frame::editor_screen screen = {.rows = rows, .ending = &ending};
    // Two Returns reach the choice line in the second round too: its form has the two
    // fields again, not four.
    EXPECT_EQ(run(screen, {'Y', key_return, '7', key_return, key_f8, key_return, key_return, key_f10}), chosen);
    ASSERT_FALSE(kxtest::key_script::shots().empty());
    const kxtest::screen_shot& last = kxtest::key_script::shots().back();  // on the choice line
    EXPECT_EQ(last.text(1, 2, 13), "A title alone");
    EXPECT_EQ(last.text(4, 2, 7), "MAIL : ");
    EXPECT_EQ(last.text(4, 51, 1), "Y");
    EXPECT_EQ(config::model.mail[0], 'Y');
    EXPECT_EQ(config::model.pcnp[0], '7');
}

TEST_F(ScreenRunner, ASaveThatRefusesEditsAgainUntilOneTakes)
{
    hooks.refusals = 1;
    const frame::editor_screen screen = {.rows = rows, .ending = &ending, .after_edit = after_edit, .save = save};
    EXPECT_EQ(run(screen, {key_ctrl_return, key_return, key_return, key_f10}), chosen);
    EXPECT_EQ(hooks.saves, (std::vector<int>{saved, chosen}));
    EXPECT_EQ(hooks.after_edit, (std::vector<int>{saved, chosen}));
}

TEST_F(ScreenRunner, NoSaveRunsForARoundThatEditsAgain)
{
    const frame::editor_screen screen = {.rows = rows, .ending = &ending, .save = save};
    EXPECT_EQ(run(screen, {key_pgdn, key_esc}), left);
    EXPECT_EQ(hooks.saves, std::vector<int>{left});
}

TEST_F(ScreenRunner, AFieldsStepCanEndTheRoundWithoutTheForm)
{
    hooks.fields_state = from_fields;
    const frame::editor_screen screen = {
        .rows = rows, .fields = fields, .ending = &ending, .after_edit = after_edit};
    EXPECT_EQ(run(screen, {}), from_fields);
    EXPECT_EQ(hooks.after_edit, std::vector<int>{from_fields});
    EXPECT_TRUE(kxtest::key_script::shots().empty());  // no key was asked for
    EXPECT_EQ(form_default() ? form_default()->fields.size() : 0u, 0u);
}

TEST_F(ScreenRunner, TheStepAfterReturnCanEndTheRoundBeforeTheChoiceLine)
{
    hooks.return_state = from_return;
    const frame::editor_screen screen = {.rows = rows, .ending = &ending, .after_return = after_return};
    EXPECT_EQ(run(screen, {key_return, key_return}), from_return);
    hooks.return_state = frame::screen_edit;
    EXPECT_EQ(run(screen, {key_return, key_return, key_f10}), chosen);
}

TEST_F(ScreenRunner, WithoutAChoiceLineReturnGivesTheOtherKeysState)
{
    constexpr frame::screen_ending page = {.at_once = at_once_keys, .otherwise = chosen};
    const frame::editor_screen screen = {.rows = rows, .ending = &page};
    EXPECT_EQ(run(screen, {key_return, key_return}), chosen);
    EXPECT_EQ(run(screen, {key_esc}), left);
}

TEST_F(ScreenRunner, AScreensOwnKeyLineStaysOpenThroughTheSave)
{
    constexpr frame::screen_ending own = {.at_once = at_once_keys,
                                          .choice_text = "F8 Edit  F10 Save",
                                          .choice_keys = choice_keys,
                                          .line_open = own_line_open};
    hooks.refusals = 1;
    const frame::editor_screen screen = {.rows = rows, .fields = fields, .ending = &own, .save = save_covering};
    int before = open_count;
    EXPECT_EQ(run(screen, {key_return, key_return, key_f10, key_return, key_return, key_f10}), chosen);
    EXPECT_TRUE(hooks.line_open_at_save);
    EXPECT_FALSE(window_is_open(hooks.line));
    // After the refused save the fields are edited in the screen's window again, not in
    // the window the line's closing would leave current.
    EXPECT_EQ(hooks.round_windows, (std::vector<int>{window, window}));
    ASSERT_NE(hooks.cover, 0);
    window_close(hooks.cover);
    EXPECT_EQ(open_count, before);
}

TEST_F(ScreenRunner, ARowSaysOnlyWhereItsScreenDiffersFromTheParameter)
{
    static char other[4] = "AB";
    constexpr auto refuse_all = [](char*, form_record*) { return 1; };
    constexpr auto no_help = [](form_record*) {};
    const frame::screen_row own[] = {
        {.row = 2, .field_col = 10, .id = config::id_mail, .picture = "A", .check = refuse_all,
         .extra_flags = field_masked, .value = other, .help = no_help},
        {3, 0, "label only", 10},
        {4, 0, "PCNP", 10, config::id_pcnp},
    };
    frame::rows_show(own);
    EXPECT_EQ(kxtest::screen_text(2, 10, 2), "AB");  // the row's own buffer, not MAIL's
    EXPECT_EQ(kxtest::screen_text(3, 10, 2), "  ");  // a label alone has no value
    frame::rows_draw(own);
    EXPECT_EQ(kxtest::screen_text(3, 0, 10), "label only");
    EXPECT_EQ(kxtest::screen_text(2, 0, 4), "    ");  // no label

    frame::rows_add(window, own);
    form_record* form = form_default();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->fields.size(), 2u);
    const field_record& f = form->fields.front();
    EXPECT_EQ(f.value, other);
    EXPECT_STREQ(f.picture, "A");
    EXPECT_EQ(f.validate, +refuse_all);
    EXPECT_EQ(f.before, +no_help);
    EXPECT_EQ(f.flags & field_masked, field_masked);
    EXPECT_EQ(form->fields.back().value, config::model.pcnp);
    form_free_fields(form);
}

TEST_F(ScreenRunner, JoinedTablesKeepTheOrderOfTheirRows)
{
    constexpr frame::screen_row first[] = {{1, 0, "a"}, {2, 0, "b", 5, config::id_mail}};
    constexpr frame::screen_row second[] = {{3, 0, "c", 5, config::id_pcnp}};
    constexpr auto all = frame::rows_join(first, second);
    static_assert(all.size() == 3);
    static_assert(all[1].id == config::id_mail && all[2].id == config::id_pcnp && all[2].row == 3);
}

}  // namespace
