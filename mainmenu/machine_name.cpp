/*
 * Lets the user edit the machine's name and type in a two-field form, then starts the
 * configuration editor with both. The fields work on the buffers of config::model, which
 * machine_name_form pads before the form runs and machine_name_assign passes on after an accept.
 * The field checks and the test on leaving the form use the same two validators, which look up
 * their rule by row id, so a rule is changed in the config table and not here.
 */
#include "mainmenu/machine_name.h"

#include <cstring>

#include "config/checks.h"
#include "config/params.h"
#include "frame/choice.h"
#include "frame/field_call.h"
#include "frame/help.h"
#include "frame/message.h"
#include "frame/screen_rows.h"
#include "frame/screen_runner.h"
#include "frame/startup.h"
#include "frame/text.h"
#include "frame/work_window.h"
#include "mainmenu/main_menu.h"
#include "screen/form.h"
#include "screen/keyboard.h"
#include "screen/output.h"
#include "screen/video.h"
#include "screen/window.h"

namespace mainmenu {

const char machine_name_help[] =
    "Each machine is given a unique Network name, which the network uses to\n"
    "communicate with various nodes of the Network. Select a name of up to\n"
    "15 characters. This name will be used in the network start up file\n"
    "which is created by RIVEZURA.  Please NOTE that some third-party\n"
    "NETWORK SOFTWARE requires 2 unique digits at the end of the machine name.\n"
    "Check the network installation manual for further explanation.\n"
    "Examples:  HOST_MACHINE     or     DESK01    or    SYSTEMSERVER";

const char machine_type_help[] =
    "Enter <NS> for NetServer configuration. If configured as NS, resources\n"
    "  of the machine can be shared by this server and used by this and\n"
    "  other workstations.\n"
    "\n"
    "Enter <WS> for Workstation configuration. Workstation can access shared\n"
    "  resources on Netservers, but others cannot access the Workstation's\n"
    "  resources.";

namespace {

using config::model;

enum state : int { cancel = 1, accept };

// These keys end the form without the choice line, which is why accept_complete has to test both
// fields again.
constexpr frame::choice_key at_once_keys[] = {
    {screen::key_ctrl_return, accept},
    {screen::key_esc, cancel},
    {0, 0},
};

// Keep these keys in step with the choice text below; Esc works as well but is not shown there.
constexpr frame::choice_key choice_keys[] = {
    {screen::key_esc, cancel},
    {screen::key_f8, cancel},
    {screen::key_f9, frame::screen_edit},
    {screen::key_f10, accept},
    {0, 0},
};

// The code \x10 draws the right-pointing triangle of code page 437. The blank after it also ends
// the escape: without it the "Ca" of Cancel would be read as more hex digits.
constexpr frame::screen_ending ending = {
    .at_once = at_once_keys,
    .choice_text = "          F8 \x10 Cancel        F9 \x10 Edit           F10 \x10 Menu",
    .choice_keys = choice_keys,
};

// The before-hook of both fields: the help of the buffer being edited.
void machine_name_help_hook(screen::form_record* form)
{
    if (!form || !form->current)
        return;
    // Compares addresses, not text: the rows point at the model's own buffers, so the pointer
    // tells which field is current.
    if (form->current->value == model.machine_name)
        frame::help_show(machine_name_help, frame::help_window);
    else if (form->current->value == model.machine_type)
        frame::help_show(machine_type_help, frame::help_window);
}

// The name field's validator: a name that is not blank is refused with its reason.
int machine_name_field_check(char* value, screen::form_record*)
{
    if (machine_name_valid(value) == 0)
        return 0;
    // A refusal without a reason, as for a blank name, shows no message and beeps not at all, but
    // still returns 1.
    if (const char* why = config::machine_name_refusal(value)) {
        screen::beep();
        frame::message_box(why);
    }
    return 1;
}

// The machine's own name and type under the pictures of the NAME and CONFIG rows.
constexpr frame::screen_row rows[] = {
    {.row = 1, .label_col = 18, .label = "MACHINE NAME       : ", .field_col = 40, .id = config::id_name,
     .check = machine_name_field_check, .value = model.machine_name, .help = machine_name_help_hook},
    {.row = 3, .label_col = 18, .label = "CONFIGURATION TYPE : ", .field_col = 40, .id = config::id_config,
     .check = frame::validator<machine_type_valid>, .value = model.machine_type, .help = machine_name_help_hook},
};

// Ctrl-Return checks only the field it was pressed in: a type never visited (a new
// machine has none) would vanish from the editor's command line.
bool accept_complete(int s)
{
    // Any state but accept passes at once, so the user can cancel with invalid fields. With a good
    // name and a blank type, accept gets a beep and false.
    if (s != accept || (machine_name_valid(model.machine_name) == 0 && machine_type_valid(model.machine_type) == 0))
        return true;
    screen::beep();
    return false;
}

constexpr frame::editor_screen form = {.rows = rows, .ending = &ending, .save = accept_complete};

}  // namespace

// Returns 0 for a valid value, as machine_name_valid does. The row is dereferenced unchecked, so
// its id must stay in the config table.
int machine_type_valid(char* value)
{
    return config::config_check(*config::config_row(config::id_config), value);
}

int machine_name_valid(char* value)
{
    return config::config_check(*config::config_row(config::id_name), value);
}

// Returns 0 only for accept; any other ending gives 1.
int machine_name_form()
{
    constexpr int flags = screen::wf_border | screen::wf_shown | screen::wf_cursor | screen::wf_controls;
    int w = screen::window_open_ex(4, 0, 10, 79, "[ Network Machine Name Assignment ]", flags, 0, 0, 1, ' ');
    if (w == -1)
        screen::fatal_error("vc: Out Of Memory.");
    screen::screen_clear();
    frame::entry_colours_set();
    // The padding fills each buffer to its full size, and sizeof gives that size only while the
    // members are arrays.
    frame::text_pad_blanks(model.machine_name, sizeof model.machine_name);
    frame::text_pad_blanks(model.machine_type, sizeof model.machine_type);
    int s = frame::screen_run(form, w);
    screen::window_close(w);
    return s == accept ? 0 : 1;
}

// Returns 0 after a cancel too, so the caller cannot tell the two endings apart.
int machine_name_assign()
{
    if (machine_name_form() != 0)
        return 0;
    editor_start("KXCFG1.OVL", "KXCFG1.OVL", model.machine_name, model.machine_type);
    return 0;
}

}  // namespace mainmenu
