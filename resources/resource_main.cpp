// KXCFG2's frame: start-up, the five menus and their actions, the modes, the end.
#include "resources/resource_main.h"

#include <cstdlib>

#include "frame/chain.h"
#include "frame/help.h"
#include "frame/menu_styles.h"
#include "frame/startup.h"
#include "records/record_file.h"
#include "resources/editor.h"
#include "resources/shares.h"
#include "resources/use_setup.h"
#include "screen/menu.h"
#include "screen/output.h"
#include "screen/window.h"

namespace resources {

// Runs the program from start-up to the hand-over to KXCFG1. resource_main sets up the record
// kinds, builds the menus for the mode found at start-up, runs that mode and chains on. A mode
// opens its file, runs its top menu and closes the file again; the menu callbacks turn the chosen
// item's key into a number and start a list, an add loop, a change loop or a deeper menu. Work on
// use records, users and data sets is reached through the hooks in `actions`, which may be null
// and are tested before each call.
mode_actions actions;

namespace {

constexpr int item_flags = screen::mi_redraw_all | screen::mi_hide | screen::mi_inert_04;
constexpr int select_flags = item_flags | screen::mi_inert_80;
// Enabled once a use file is selected.
constexpr int edit_flags = screen::mi_redraw_all | screen::mi_hide | screen::mi_disabled;

screen::menu_record* shares_menu = nullptr;
screen::menu_record* users_top_menu = nullptr;
screen::menu_record* users_menu = nullptr;
screen::menu_record* use_files_menu = nullptr;
screen::menu_record* dataset_menu = nullptr;
int message_window = 0;


// The item's argument is a decimal string, so "3" gives 3. With no current item or no argument the
// result is 0, which record_item_run ignores.
int chosen(screen::menu_record* menu)
{
    const char* key = menu->current_item ? static_cast<const char*>(menu->current_item->argument) : nullptr;
    return key ? std::atoi(key) : 0;
}

// The menu line's window is hidden while an action has the screen.
template <class Action>
int with_message_line_hidden(Action action)
{
    // The action runs to its end between the two calls, so the line comes back only after the
    // action's own screens are done. The result is 0 whatever the action did, so callers can
    // return it straight to the menu.
    screen::window_hide(message_window);
    action();
    screen::window_show(message_window);
    return 0;
}

// Display, Add and Change: the items each record menu begins with.
void record_item_run(int item, int kind, void (*list)())
{
    // The numbers are the keys given to the items in menus_build and must stay in step with them.
    // A null list makes Display do nothing.
    switch (item) {
    case 1:
        if (list)
            list();
        break;
    case 2: add_loop(kind); break;
    case 3: change_loop(kind); break;
    default: break;
    }
}

int shares_action(screen::menu_record* menu)
{
    int item = chosen(menu);
    return with_message_line_hidden([item] { record_item_run(item, 1, share_list_screen); });
}

int users_action(screen::menu_record* menu)
{
    int item = chosen(menu);
    if (actions.dataset_title_update)
        actions.dataset_title_update();
    with_message_line_hidden([item] { record_item_run(item, 3, actions.user_list); });
    if (actions.dataset_title_update)
        actions.dataset_title_update();
    return 0;
}

int dataset_action(screen::menu_record* menu)
{
    int item = chosen(menu);
    // Use records live in a data set, so without an open one the action ends here, before the
    // message line is hidden.
    if (!actions.dataset_open || !actions.dataset_open())
        return 0;
    return with_message_line_hidden([item] {
        // Keys 4 and 5 double as record kinds: "Select Drive" edits kind 4 and "Batch File
        // Definition" kind 5. record_screen takes kinds above 3 to the single-value screen without
        // looking at the purpose, so the 0 has no effect. Items 1 to 3 work on the use records,
        // kind 2.
        if (item == 4 || item == 5)
            record_screen(0, item);  // the kind of the item's single value
        else
            record_item_run(item, 2, actions.use_list);
    });
}

int use_files_action(screen::menu_record* menu)
{
    int item = chosen(menu);
    if (item == 3) {
        screen::menu_run(dataset_menu);
    } else {
        // Stays 0 when there is no dataset_select hook, which leaves Edit disabled below.
        int open = 0;
        with_message_line_hidden([item, &open] {
            if (item == 1 && actions.dataset_list)
                actions.dataset_list();
            if (item == 2 && actions.dataset_select)
                open = actions.dataset_select();
        });
        if (item == 2) {
            // Edit follows the outcome of the last Select, as its menu works on the open data set.
            // The item is found by its text, so this string must match the one in menus_build. The
            // redraw asked for below lets the menu show the new state.
            screen::menu_item_enable(screen::menu_item_find(menu, "Edit"), open ? 1 : 0);
            if (actions.dataset_title_update)
                actions.dataset_title_update();
            return screen::ma_redraw_all;
        }
    }
    if (actions.dataset_title_update)
        actions.dataset_title_update();
    return 0;
}

int users_top_action(screen::menu_record* menu)
{
    // Key 1 leads to the user menu; whatever else is chosen leads to the USE file menu.
    screen::menu_run(chosen(menu) == 1 ? users_menu : use_files_menu);
    return 0;
}

void item(screen::menu_record* menu, const char* text, screen::menu_action action, const char* key,
          const char* help, int flags = item_flags)
{
    screen::menu_item_add_or_die(menu, text, action, key, help, "NO HELP", flags);
}

// Opens the mode's file; a failure ends the program as the file wants it.
void file_open_or_end(records::file_id id)
{
    records::open_outcome o;
    if (!frame::startup.mode_dir_entered) {
        o = records::open_outcome_on(frame::startup.mode_dir, platform::dos_path_not_found);
    } else {
        switch (id) {
        case records::file_id::shares: o = records::shares_open(); break;
        case records::file_id::users: o = records::users_open(); break;
        case records::file_id::uses: o = records::uses_open(); break;
        }
    }
    if (o.failure == records::open_failure::none)
        return;
    bool print_first = id == records::file_id::users && o.failure == records::open_failure::lock_refused;
    if (!print_first)
        screen::window_close_all(1);
    int code = records::open_failure_report(id, o);
    if (print_first)
        screen::window_close_all(1);
    std::exit(code);
}

void message_line_open()
{
    // The handle is kept because with_message_line_hidden hides and shows this window around the
    // actions, so it has to be open before the menu runs.
    message_window = screen::window_open_flags(4, 0, 4, 79, nullptr, 0x0004, 0, 0);
    screen::message_set_window(message_window);
}

// The mode's file open while its menu runs; the resource mode edits no use records and
// has no start hook, and only the user mode has a data set to close.
void mode_menu_run(int mode, records::file_id id, screen::menu_record* menu, platform::dos_error (*close)())
{
    // Comes first, since mode_start expects the mode's file to be open and a failure here never
    // returns. At the end the users' data set is closed before the mode's own file.
    file_open_or_end(id);
    if (mode != frame::mode_resources && actions.mode_start)
        actions.mode_start(mode);
    message_line_open();
    screen::menu_run(menu);
    if (mode == frame::mode_users && actions.users_mode_end)
        actions.users_mode_end();
    close();
}

}  // namespace

void menus_build(int mode)
{
    frame::menu_styles_define();
    // The resource mode needs only its own menu and returns before the data set menu is built, so
    // dataset_menu stays null in it.
    if (mode == frame::mode_resources) {
        shares_menu = screen::menu_new_standard("[ NetServer Resource Sharing ]");
        item(shares_menu, "Display", shares_action, "1", "Display the shared resources on file for this NetServer");
        item(shares_menu, "Add", shares_action, "2", "Add a new network resource");
        item(shares_menu, "Change", shares_action, "3", "Change the definition of a network resource on file");
        screen::menu_item_add_quit(shares_menu);
        return;
    }
    // Three menus stacked by users_top_action: key 1 opens users_menu, key 2 use_files_menu. The
    // latter's Edit goes on to the data set menu built below.
    if (mode == frame::mode_users) {
        users_top_menu = screen::menu_new_standard("[ Network User Registration Setup ]");
        item(users_top_menu, "USER Setup", users_top_action, "1", "Set up Network User Id and password");
        item(users_top_menu, "USE Files", users_top_action, "2", "Create / maintain USE files");
        screen::menu_item_add_quit(users_top_menu);
        users_menu = screen::menu_new_standard("[ User Registration Setup ]");
        item(users_menu, "Display", users_action, "1",
             "Display login names, user names and use file information on file");
        item(users_menu, "Add", users_action, "2", "Add a new network user");
        item(users_menu, "Change", users_action, "3", "Change/delete network user registration data");
        screen::menu_item_add_quit(users_menu);
        use_files_menu = screen::menu_new_standard("[ USE File Setup ]");
        item(use_files_menu, "Display", use_files_action, "1", "Display list of USR files");
        item(use_files_menu, "Select", use_files_action, "2", use_select_help_line, select_flags);
        item(use_files_menu, "Edit", use_files_action, "3", use_edit_help_line, edit_flags);
        screen::menu_item_add_quit(use_files_menu);
    }
    // Reached in the modes other than the resource mode: the use mode runs this menu as its top
    // menu, the user mode reaches it through Edit.
    dataset_menu = screen::menu_new_standard("[ USE Data Set Maintenance ]");
    item(dataset_menu, "Display", dataset_action, "1", "Display resource usage defined in this data set");
    item(dataset_menu, "Add", dataset_action, "2", "Add a new USE record");
    item(dataset_menu, "Change", dataset_action, "3", "Change/delete an existing USE record");
    item(dataset_menu, "Select Drive", dataset_action, "4",
         "Specify Drive Specification to select after USES are executed");
    item(dataset_menu, "Batch File Definition", dataset_action, "5",
         "Specify batch file to run after USES are executed");
    screen::menu_item_add_quit(dataset_menu);
}

void mode_run(int mode)
{
    // menus_build must have run for the same mode, as the menu pointers are null until then. An
    // unknown mode does nothing.
    switch (mode) {
    case frame::mode_resources:
        mode_menu_run(mode, records::file_id::shares, shares_menu, records::shares_close);
        break;
    case frame::mode_uses:
        mode_menu_run(mode, records::file_id::uses, dataset_menu, records::uses_close);
        break;
    case frame::mode_users:
        mode_menu_run(mode, records::file_id::users, users_top_menu, records::users_close);
        break;
    default:
        break;
    }
}

void resource_main(int argc, const char* const* argv)
{
    // The setup calls fill the kinds table that the menu actions work through, so they come before
    // any menu runs. program_start_up must come before menus_build, which reads the mode from
    // frame::startup.
    records::record_files_reset();
    shares_setup();
    use_editors_setup();
    frame::program_start_up(frame::program_id::kxcfg2, argc, argv);
    menus_build(frame::startup.mode);
    frame::help_window_open(17, frame::help_title_resources);
    mode_run(frame::startup.mode);
    screen::window_close(frame::help_window);
    for (int w = 0; w <= 6; ++w)
        screen::window_close(w);
    // The function is declared noreturn, so control must not come back from this call.
    frame::chain_start("KXCFG1.exe", "KXCFG1.exe", frame::startup.network_dir, frame::startup.config_path, "YES");
}

void resource_main_reset()
{
    // Puts the file's state back to its starting values. The menus have to be built again before
    // mode_run, and the hooks set again. The kinds table is not cleared by either of the resets
    // called here.
    actions = mode_actions{};
    shares_menu = users_top_menu = users_menu = use_files_menu = dataset_menu = nullptr;
    message_window = 0;
    editor_reset();
    shares_reset();
}

}  // namespace resources
