// The pieces every editor screen is made of: the decision line, fields from the parameter
// table, the shared menu styles.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "config/params.h"
#include "frame/bw_mode.h"
#include "frame/choice.h"
#include "frame/field_call.h"
#include "frame/screen_rows.h"
#include "frame/menu_styles.h"
#include "frame/message.h"
#include "platform/headless_console.h"
#include "platform/mouse.h"
#include "screen/menu.h"
#include "tests/screen/kit_fixture.h"

namespace {

using namespace screen;

// Checks the shared parts of the editor screens against the headless platform, with keys queued
// beforehand and results read from the kit's own records. The fixture starts the kit, then clears
// the one global config::model and fills in its defaults, so values set by an earlier test don't
// carry over. Parameter ids become form fields through editor_fields_add, which takes picture,
// validator and pick list from the parameter table unless a row brings its own.
class Editor : public kxtest::Kit {
protected:
    void SetUp() override
    {
        Kit::SetUp();
        config::config_model_reset();
        config::config_set_defaults("NO");
    }
};

TEST_F(Editor, ChoiceLineBeepsUntilAKeyOfTheTable)
{
    const frame::choice_key keys[] = {{key_f8, 8}, {key_esc, 27}, {key_f10, 10}, {0, 0}};
    // The keys are queued before the run because it reads until one matches. The first three are
    // not in the table and beep once each; F10 ends the run with the second number of its pair,
    // 10.
    for (int k : {int{'x'}, int{key_f9}, int{key_return}, int{key_f10}})
        platform::headless_push_key(static_cast<uint16_t>(k));
    // The bell count keeps running, so only the difference counts.
    long bells = platform::headless_bell_count();
    int before = open_count;
    EXPECT_EQ(frame::choice_line_run("F8 Edit", keys), 10);
    EXPECT_EQ(platform::headless_bell_count() - bells, 3);
    EXPECT_EQ(open_count, before);  // the line is closed again
}

// A click on a key's text of the choice line (opened at rows 22..24, the text from
// column 4) is that key; the gaps, other rows and other buttons are nothing.
TEST_F(Editor, AChoiceLineClickIsItsKey)
{
    const frame::choice_key keys[] = {{key_f8, 8}, {key_f9, 9}, {key_esc, 27}, {key_f10, 10}, {0, 0}};
    const char* text = "F8 \x10 Cancel  F9 \x10 Edit   F10 \x10 Menu";
    auto press = [](int row, int col, platform::mouse_button b = platform::mouse_button::left) {
        platform::headless_push_mouse({row, col, b, platform::mouse_action::press});
    };
    struct click_case {
        int col;
        int result;
    } cases[] = {{4, 8}, {14, 8}, {17, 9}, {25, 9}, {29, 10}, {38, 10}};
    for (const click_case& c : cases) {
        press(23, c.col);
        EXPECT_EQ(frame::choice_line_run(text, keys), c.result) << c.col;
    }
    long bells = platform::headless_bell_count();
    press(23, 15);   // the gap after Cancel
    press(23, 60);   // after the last key
    press(22, 5);    // the border
    press(23, 5, platform::mouse_button::right);
    platform::headless_push_mouse({23, 5, platform::mouse_button::left, platform::mouse_action::release});
    EXPECT_EQ(frame::choice_line_run(text, keys), 27);  // the fallback Esc
    EXPECT_EQ(platform::headless_bell_count(), bells);

    // The browse line's form, no blank before the triangle; a key not in the table rings
    // the bell as the key would.
    const frame::choice_key browse[] = {{key_f5, 5}, {key_f6, 6}, {key_esc, 27}, {0, 0}};
    press(23, 16);
    press(23, 5);
    EXPECT_EQ(frame::choice_line_run("F5\x10 Prev   F6\x10 Next  F7\x10 Delete", browse), 6);
    EXPECT_EQ(frame::choice_line_run("F5\x10 Prev   F6\x10 Next  F7\x10 Delete", browse), 5);
    press(23, 28);
    EXPECT_EQ(frame::choice_line_run("F5\x10 Prev   F6\x10 Next  F7\x10 Delete", browse), 27);
    EXPECT_EQ(platform::headless_bell_count(), bells + 1);
}

// A message box that waits for a key takes a click as the key, not a release or the wheel.
TEST_F(Editor, AMessageBoxTakesAClickAsTheKey)
{
    platform::headless_push_mouse({0, 0, platform::mouse_button::wheel_down, platform::mouse_action::wheel});
    platform::headless_push_mouse({5, 5, platform::mouse_button::left, platform::mouse_action::release});
    platform::headless_push_mouse({5, 5, platform::mouse_button::left, platform::mouse_action::press});
    platform::headless_push_key('x');
    frame::message_box("Saved");
    EXPECT_EQ(screen::key_get(), 'x');  // the click ended the box, the key is still there
}

TEST_F(Editor, FieldsTakeTheirFactsFromTheParameterTable)
{
    int w = window_open(0, 0, 18, 79, nullptr);
    const frame::screen_row rows[] = {
        {4, 2, "MAIL", 51, config::id_mail},
        {5, 2, "NOTE", 51, config::id_note},
        {8, 2, "a label alone"},
        {10, 2, "PCNP", 51, config::id_pcnp},
        {.row = 11, .label_col = 2, .label = "SYS", .field_col = 51, .id = config::id_sys,
         .picture = "XXXXXXXXXX", .extra_flags = field_masked},
        {12, 2, "NCD", 51, config::id_ncd},
    };
    frame::rows_add(w, rows);
    form_record* form = form_default();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->fields.size(), 5u);
    auto f = form->fields.begin();

    EXPECT_EQ(f->value, config::model.mail);
    EXPECT_STREQ(f->picture, "AAA");
    EXPECT_NE(f->validate, nullptr);
    EXPECT_EQ(f->list, nullptr);
    EXPECT_EQ(f->flags, frame::field_flags_typed);
    EXPECT_NE(f->before, nullptr);

    ++f;  // NOTE: its pick list, nothing typed
    EXPECT_EQ(f->validate, nullptr);
    ASSERT_NE(f->list, nullptr);
    EXPECT_EQ(f->list, frame::picklist_for(config::note_list));  // built once
    EXPECT_STREQ(f->list->display, "7 56 3 Options");
    EXPECT_STREQ(f->list->next->value, "BEEP ONLY          ");
    EXPECT_EQ(f->flags, frame::field_flags_list);

    ++f;  // PCNP: the range of its row through the generic validator
    EXPECT_STREQ(f->picture, "99");
    form->current = &*f;
    char text[8];
    std::strcpy(text, "31");
    EXPECT_EQ(f->validate(text, form), 0);
    std::strcpy(text, "32");
    EXPECT_EQ(f->validate(text, form), 1);

    ++f;  // a screen's own picture and extra flags
    EXPECT_STREQ(f->picture, "XXXXXXXXXX");
    EXPECT_EQ(f->flags, frame::field_flags_typed | field_masked);
    EXPECT_EQ(f->validate, nullptr);
    form_free_fields(form);
}

TEST_F(Editor, PickListsAreBuiltAgainAfterTheKitStartsAgain)
{
    picklist_node* first = frame::picklist_for(config::alt_key_list);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(frame::picklist_for(config::alt_key_list), first);
    // Starting the kit again ends the life of the earlier lists, so a remembered pointer must not
    // be handed out. The new one is tested for being live rather than for differing from first,
    // since memory can be reused at the same address.
    start(0x20, 0);
    picklist_node* again = frame::picklist_for(config::alt_key_list);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(picklist_is_live(again));
    EXPECT_STREQ(again->display, "2 56 13 ALT KEY");
}

TEST_F(Editor, MenuStylesInColourAndInBlackAndWhite)
{
    struct style_case {
        bool bw;
        int normal, selected, disabled, frame;
    } cases[] = {
        {false, 0x1B, 0x70, 0x13, 0x17},
        {true, 0x0F, 0x70, 0x07, 0x07},
    };
    for (const style_case& c : cases) {
        SCOPED_TRACE(c.bw ? "black and white" : "colour");
        start(0x20, 0);
        if (c.bw)
            frame::bw_mode_on();
        frame::menu_styles_define();
        for (const char* name : {"STDHORIZ", "STDVERTICAL"}) {
            const menu_style_record* s = menu_style_find(name);
            ASSERT_NE(s, nullptr) << name;
            EXPECT_EQ(s->normal_attr, c.normal) << name;
            EXPECT_EQ(s->selected_attr, c.selected) << name;
            EXPECT_EQ(s->disabled_attr, c.disabled) << name;
            EXPECT_EQ(s->frame_attr, c.frame) << name;
        }
        EXPECT_EQ(menu_style_find("STDHORIZ")->flags, mf_title | mf_redraw_all | mf_horizontal);
        EXPECT_EQ(menu_style_find("STDHORIZ")->width, 80);
        EXPECT_EQ(menu_style_find("STDVERTICAL")->flags, mf_title | mf_redraw_all | mf_vertical);
        EXPECT_EQ(menu_style_find("STDVERTICAL")->width, -1);
    }
}

}  // namespace
