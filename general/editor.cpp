/*
 * Runs the general configuration editor as a menu whose items each start a chain of screens over
 * the shared parameter model. A key character ties an item to its row in the chains table;
 * editor_menu_action walks that row, and step_run sends each step to a screen, the hardware set-up
 * or the file write. The steps hand on only 0 or 1, while the values entered stay in config::model
 * until a write step saves them. editor_main must read the configuration before it picks a menu,
 * because the machine type comes from the model.
 */
#include "general/editor.h"

#include <cstring>

#include "config/params.h"
#include "config/writer.h"
#include "config/choices.h"
#include "frame/chain.h"
#include "frame/choice.h"
#include "frame/help.h"
#include "frame/menu_styles.h"
#include "frame/message.h"
#include "frame/screen_rows.h"
#include "frame/screen_runner.h"
#include "frame/startup.h"
#include "frame/text.h"
#include "frame/work_window.h"
#include "general/card.h"
#include "general/hardware.h"
#include "general/server_setup.h"
#include "general/software_options.h"
#include "general/terminal_table.h"
#include "screen/keyboard.h"
#include "screen/menu.h"
#include "screen/output.h"
#include "screen/window.h"

namespace general {

namespace {

// F9 gives 129 and F7 or Esc 130, and editor_screen takes anything from 128 up as a return to the
// menu; F10 gives 1, which lets the chain go on. The {0, 0} entry ends the table.
constexpr frame::choice_key decision_keys[] = {
    {screen::key_esc, decision_cancel}, {screen::key_f7, decision_cancel}, {screen::key_f8, action_edit},
    {screen::key_f9, decision_back},    {screen::key_f10, action_done},    {0, 0},
};
// The keys that end a screen's form without the decision line.
constexpr frame::choice_key form_end_keys[] = {
    {screen::key_ctrl_return, decision_back}, {screen::key_esc, decision_back}, {0, 0}};

// Hidden while the action runs, all redrawn after; Quit ends the menu.
constexpr int item_flags = screen::mi_redraw_all | screen::mi_hide | screen::mi_inert_04;
constexpr int quit_flags = screen::mi_leave | screen::mi_inert_04;

constexpr const char quit_help[] = "Return to main menu -- No Changes saved unless Write Option selected";
constexpr const char write_help[] = "Write start-up information to KXCONFIG.SYS file";
constexpr const char software_help[] = "Specify software options and server parameters";

struct item_def {
    const char* text;
    const char* key;
    const char* help;
};

// Keys run on across both menus, 1 to 5 here and 7 to 9 for the workstation, with 6 for Quit, so
// one chains table can serve both without a clash.
constexpr item_def netserver_items[] = {
    {"General", "1", "Assign NetServer Name and select general server options"},
    {"Hardware", "2", "Specify hardware options such as Interrupt/DMA channel etc. .."},
    {"Software", "3", software_help},
    {"More Software", "4", software_help},
    {"Write File", "5", write_help},
};

constexpr item_def workstation_items[] = {
    {"Options", "7", "Select workstation options"},
    {"More Options", "8", "Select more workstation options"},
    {"Write File", "9", write_help},
};

// The steps of an item's chain; each runs only when the one before returned 0.
enum step : int { end = 0, screen1 = 1, screen3 = 3, screen4 = 4, screen5 = 5, hardware, write };

// Six steps is the room needed by the longest chain, five steps and its end. A longer chain needs
// a larger array, since the walk stops only at end or at a step that fails.
struct chain_def {
    char key;
    step steps[6];
};

// Each item starts its chain part-way along and runs on to the write. With key 3, F10 on screen 3
// and again on screen 4 reaches write; F9 on screen 4 returns 1, so the file is not written.
constexpr chain_def chains[] = {
    {'1', {screen1, hardware, screen3, screen4, write, end}},
    {'2', {hardware, screen3, screen4, write, end}},
    {'3', {screen3, screen4, write, end}},
    {'4', {screen4, write, end}},
    {'5', {write, end}},
    {'7', {screen5, screen4, write, end}},
    {'8', {screen4, write, end}},
    {'9', {write, end}},
};

constexpr const char not_built_text[] = "This screen is not built yet";

int message_window = 0;
screen::menu_record* netserver_menu = nullptr;
screen::menu_record* workstation_menu = nullptr;

// The screen steps carry their screen numbers as enum values, so the default case can pass s
// straight on. A write counts as 0 whatever its outcome.
int step_run(step s)
{
    switch (s) {
    case hardware: return hardware_screen();
    case write: editor_write(); return 0;
    case end: return 1;
    default: return editor_screen(s);
    }
}

template <std::size_t N>
screen::menu_record* menu_build(const char* title, const item_def (&items)[N])
{
    screen::menu_record* menu = screen::menu_new_standard(title);
    for (const item_def& it : items)
        screen::menu_item_add_or_die(menu, it.text, editor_menu_action, it.key, it.help, "NO HELP", item_flags);
    // No chain has the key 6, so the shared action would find no step to run for Quit.
    screen::menu_item_add_or_die(menu, "Quit", editor_menu_action, "6", quit_help, "NO HELP", quit_flags);
    return menu;
}

}  // namespace

const frame::screen_ending editor_ending = {
    .at_once = form_end_keys,
    .choice_text = "    F7 \x10 Cancel  F8 \x10 Edit  F9 \x10 Menu  F10 \x10 Next Menu Selection",
    .choice_keys = decision_keys,
    .otherwise = action_edit,
};

const editor_screen_def* editor_screen_find(int number)
{
    switch (number) {
    case 1: return &server_setup_screen;
    case 3: return &software_screen;
    case 4: return &special_screen;
    case 5: return &workstation_screen;
    default: return nullptr;
    }
}

int editor_menu_action(screen::menu_record* menu)
{
    screen::window_hide(message_window);
    const char* key = static_cast<const char*>(menu->current_item->argument);
    for (const chain_def& c : chains) {
        if (c.key != key[0])
            continue;
        // A non-zero step leaves only this inner loop; the message window is still shown again
        // below.
        for (const step* s = c.steps; *s != end; ++s)
            if (step_run(*s) != 0)
                break;
        break;
    }
    screen::window_show(message_window);
    return 0;
}

int editor_screen(int number)
{
    const editor_screen_def* def = editor_screen_find(number);
    // An unknown number shows a notice and returns 0, so a chain would carry on with its next
    // step.
    if (!def) {
        frame::message_box(not_built_text);
        return 0;
    }
    int w = frame::work_window_open(18);
    // The enter hook runs before the defaults call, so values it puts into the model are re-padded
    // too.
    if (def->enter)
        def->enter();
    config::config_set_defaults("YES");
    int d = frame::screen_run(def->screen, w);
    screen::window_close(w);
    return d >= decision_menu ? 1 : 0;
}

void editor_write()
{
    frame::config_save_and_report(frame::startup.config_path);
}

screen::menu_record* editor_menu_for(const char* machine_type)
{
    if (std::strcmp(machine_type, "WS") == 0) {
        if (!workstation_menu)
            workstation_menu = menu_build("[ WorkStation Configuration ]", workstation_items);
        return workstation_menu;
    }
    if (!netserver_menu)
        netserver_menu = menu_build("[ NetServer Configuration ]", netserver_items);
    return netserver_menu;
}

void lists_build()
{
    frame::picklist_for(config::board_type_list);
    frame::picklist_for(config::nic_list);
    terminal_lists_build();
}

// Only forgets the handles and pointers; it closes no window and frees no menu itself.
void editor_reset()
{
    message_window = 0;
    netserver_menu = nullptr;
    workstation_menu = nullptr;
    card_reset();
    terminal_table_reset();
}

void editor_main(int argc, const char* const* argv)
{
    editor_reset();
    frame::program_start_up(frame::program_id::kxcfg1_ovl, argc, argv);
    frame::help_window_open(19);
    frame::config_read_link_notice(frame::startup.config_path);
    lists_build();
    frame::menu_styles_define();
    editor_menu_for("NS");
    editor_menu_for("WS");
    message_window = screen::window_open_flags(4, 0, 4, 79, "", screen::wf_shown, 0, 0);
    screen::message_set_window(message_window);
    // Comes after the configuration is read, so the start-up machine name replaces a display name
    // from the file. The copy ends in a NUL, and the padding then fills the field to its full
    // width.
    frame::text_copy(config::model.name_display, sizeof config::model.name_display, frame::startup.machine_name);
    frame::text_pad_blanks(config::model.name_display, sizeof config::model.name_display);
    screen::menu_run(editor_menu_for(config::model.machine_type));
    screen::window_close(message_window);
    screen::window_close(frame::help_window);
    frame::chain_start("KXCFG1.exe", "KXCFG1.exe", frame::startup.network_dir, frame::startup.config_path,
                       "YES");
}

}  // namespace general
