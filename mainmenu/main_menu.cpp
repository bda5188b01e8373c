/*
 * Runs the menu program from start-up to exit. kxcfg1_main builds the menu, has the password
 * checked and then gives control to the menu loop, which calls main_menu_dispatch for the chosen
 * item. Dispatch reads the configuration into config::model, opens and closes the record files so
 * that missing ones get made, and then runs the action from those fresh values. An action that
 * belongs to another program ends in editor_start, which tears down the screen and chains to it.
 * The menu must be built before main_menu_update, which works on the item pointers kept in
 * main_menu.
 */
#include "mainmenu/main_menu.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "config/params.h"
#include "config/reader.h"
#include "frame/chain.h"
#include "frame/directory.h"
#include "frame/ending.h"
#include "frame/help.h"
#include "frame/menu_styles.h"
#include "frame/message.h"
#include "frame/startup.h"
#include "frame/text.h"
#include "mainmenu/machine_name.h"
#include "mainmenu/password.h"
#include "mainmenu/record_files.h"
#include "screen/output.h"
#include "screen/window.h"

namespace mainmenu {

main_menu_state main_menu;

namespace {

using config::model;

// Hidden while the action runs and redrawn after it; Quit leaves the menu instead.
constexpr int item_flags = screen::mi_redraw_all | screen::mi_hide | screen::mi_inert_04;
constexpr int quit_flags = screen::mi_redraw_all | screen::mi_leave | screen::mi_inert_04;

// One menu line. The argument is the item's number as text, which item_number turns back into the
// value that main_menu_dispatch switches on.
struct item_row {
    const char* text;
    const char* argument;
    const char* help_line;
    int flags;
};

// The order counts: main_menu_build takes the items it later enables or disables from rows 1, 2
// and 3 of this table.
const item_row items[] = {
    {"Overall Network Configuration", "1", "    Set up General, Hardware, and Software Configuration Parameters",
     item_flags},
    {"Share Resources              ", "2", "    Set up Resource Sharing on this Server", item_flags},
    {"Use Resources                ", "3", "    Set up Usage of Resources on the Network", item_flags},
    {"Registration Configuration   ", "4", "    Set up User Names and Use Files for Security", item_flags},
    {"Change Configuration Password", "5", "    Change password for entry to this program", item_flags},
    {"TSR Program Configurations", "6", "    Configure Information for All Network TSR Programs", item_flags},
    {"Quit -- Exit to DOS          ", "0", "    Exit to Dos System", quit_flags},
};

// The most a KXCFG2 mode option may hold, its NUL not counted.
constexpr std::size_t mode_option_limit = 79;

// The number an item's argument starts with; 0 without digits.
int item_number(const screen::menu_item_record* item)
{
    // A missing item or argument gives 0, the same as Quit's "0", and so reaches the dispatch's
    // default branch, which does nothing.
    const char* text = item ? static_cast<const char*>(item->argument) : nullptr;
    int n = 0;
    for (; text && *text >= '0' && *text <= '9'; ++text)
        n = n * 10 + (*text - '0');
    return n;
}

// Starts KXCFG2 in a mode on a directory (a parameter value, padding blanks dropped). A
// directory that would be cut is not handed on.
void resource_editor_start(int mode, const char* directory)
{
    char dir[128];
    frame::text_copy(dir, sizeof dir, directory);
    frame::text_trim_right(dir);
    char option[mode_option_limit + 1];
    // snprintf returns the length the whole text needs, even when it had to cut it. So 79
    // characters still fit with their NUL in the 80 bytes, while a result of 80 or more means a
    // cut directory and is refused below. The prefix table starts at mode 1, hence mode - 1.
    int n = std::snprintf(option, sizeof option, "%s%s", frame::mode_prefixes[mode - 1], dir);
    if (n < 0 || static_cast<std::size_t>(n) > mode_option_limit) {
        frame::message_box("The directory is too long to be handed to KXCFG2.EXE");
        return;
    }
    editor_start("KXCFG2.EXE", "KXCFG2", option, frame::startup.bw_switch);
}

// KXCFG4 needs the name and the type: an empty one would vanish from its command line
// and shift the other into its place.
void tsr_editor_start()
{
    if (frame::text_is_blank(model.machine_name) || frame::text_is_blank(model.machine_type)) {
        frame::message_box("Name the machine and its type first: Overall Network Configuration");
        return;
    }
    editor_start("KXCFG4.EXE", "KXCFG4.EXE", model.machine_name, model.machine_type);
}

// The menu's own message window again, shown, and the start directory current.
void menu_resume()
{
    // main_menu_dispatch hid this window before the action ran, and an action may have changed the
    // current directory.
    screen::message_set_window(main_menu.message_window);
    screen::window_show(main_menu.message_window);
    frame::dir_enter(frame::startup.start_dir);
}

}  // namespace

void editor_start(const char* target, const char* argv0, const char* third, const char* fourth)
{
    // Looked up before a window is closed, so that a missing editor leaves the menu's screen whole
    // and the caller can simply go on.
    if (!frame::chain_target_found(target)) {
        char message[80];
        std::snprintf(message, sizeof message, "%s is not installed: it is not on the DOS PATH", target);
        frame::message_box(message);
        return;
    }
    screen::window_close(frame::help_window);
    screen::window_close(main_menu.message_window);
    screen::window_close_all(1);
    frame::chain_start(target, argv0, frame::startup.network_dir, frame::startup.config_path, third, fourth);
}

screen::menu_record* main_menu_build()
{
    main_menu.menu = screen::menu_new(6, 22, "[ Network Configuration ]", "NO HELP", "STDVERTICAL");
    screen::menu_item_record* added[7] = {};
    // The items share one action; the dispatch tells them apart by their argument alone.
    for (int i = 0; i < 7; ++i)
        added[i] = screen::menu_item_add(main_menu.menu, items[i].text, main_menu_dispatch, items[i].argument,
                                         items[i].help_line, "NO HELP", items[i].flags);
    // Indexes count from 0, so added[1] is item 2. If rows of the table are moved, these three
    // must move with them.
    main_menu.shares = added[1];
    main_menu.uses = added[2];
    main_menu.users = added[3];
    return main_menu.menu;
}

void main_menu_update()
{
    // The items follow the file: a type typed into a cancelled name form is no machine's.
    model.machine_name[0] = '\0';
    // The literal is three bytes with its NUL, so the field may not be larger than that. Blanks
    // match neither "WS" nor "NS" below: if the read brings no type, the three items stay
    // disabled.
    std::memcpy(model.machine_type, "  ", sizeof model.machine_type);
    // The display copy changes only when the file could be read and holds a name; otherwise it
    // keeps its earlier text.
    if (config::config_read(frame::startup.config_path) == 0 && model.machine_name[0]) {
        frame::text_copy(model.name_display, sizeof model.name_display, model.machine_name);
        frame::text_pad_blanks(model.name_display, sizeof model.name_display);
    }
    // All three go off first, so that a machine changed from NS to WS loses the items it had. NS
    // with SECURE "YES" then gets items 2, 3 and 4, NS without it 2 and 3, and WS only 3, whatever
    // its SECURE says.
    screen::menu_item_enable(main_menu.shares, 0);
    screen::menu_item_enable(main_menu.uses, 0);
    screen::menu_item_enable(main_menu.users, 0);
    if (std::strcmp(model.machine_type, "WS") == 0) {
        screen::menu_item_enable(main_menu.uses, 1);
    } else if (std::strcmp(model.machine_type, "NS") == 0) {
        screen::menu_item_enable(main_menu.shares, 1);
        screen::menu_item_enable(main_menu.uses, 1);
        if (frame::text_begins_folded(model.secure, "YE"))
            screen::menu_item_enable(main_menu.users, 1);
    }
}

int main_menu_dispatch(screen::menu_record* menu)
{
    screen::window_hide(main_menu.message_window);
    int n = item_number(menu ? menu->current_item : nullptr);
    // Comes before the switch because items 2, 4 and 6 hand on model.sys, model.ssv and the
    // machine's name and type, which must be the file's current ones.
    main_menu_update();
    // Opening makes the missing files. It is done before the action, as a started editor does not
    // come back here, and they are closed at once so that the editor can open them.
    record_files_open();
    record_files_close();
    switch (n) {
    case 1:
        machine_name_assign();
        break;
    case 2:
        resource_editor_start(frame::mode_resources, model.sys);
        break;
    case 3:
        resource_editor_start(frame::mode_uses, frame::startup.network_dir);
        break;
    case 4:
        resource_editor_start(frame::mode_users, model.ssv);
        break;
    case 5:
        password_change();
        break;
    case 6:
        tsr_editor_start();
        break;
    default:
        break;
    }
    // Reached only when the action came back, as after a password change or an editor that was not
    // found.
    record_files_open();
    record_files_close();
    main_menu_update();
    menu_resume();
    return 0;
}

void kxcfg1_main(int argc, const char* const* argv)
{
    frame::program_start_up(frame::program_id::kxcfg1, argc, argv);
    frame::help_window_open(16);
    frame::menu_styles_define();
    main_menu_build();
    // The flag is compared exactly, so "yes" still asks. With "YES" the check is not run at all,
    // and the record files are not opened here.
    if (std::strcmp(frame::startup.password_flag, "YES") != 0 && password_check() != 0)
        frame::fatal_exit("\nInvalid password entered");
    constexpr int message_flags = screen::wf_border | screen::wf_shown | screen::wf_explode;
    // Opened only after the password was accepted. It must exist before the menu runs, since the
    // dispatch hides it and menu_resume shows it again.
    main_menu.message_window = screen::window_open_flags(22, 0, 24, 79, "", message_flags, 0, 0);
    screen::message_set_window(main_menu.message_window);
    // Sets the items before the menu is run for the first time; later calls come from the
    // dispatch.
    main_menu_update();
    frame::dir_enter(frame::startup.start_dir);
    screen::menu_run(main_menu.menu);
    screen::window_close(frame::help_window);
    screen::window_close(main_menu.message_window);
    frame::program_exit(0);
}

void main_menu_reset()
{
    // Only forgets the pointers and the window number; nothing is freed or closed here.
    main_menu = main_menu_state{};
}

}  // namespace mainmenu
