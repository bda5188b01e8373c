#include "mainmenu/machine_name.h"

#include <cstring>

#include "config/checks.h"
#include "config/params.h"
#include "frame/choice.h"
#include "frame/field_call.h"
#include "frame/help.h"
#include "frame/message.h"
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

const frame::text_entry labels[] = {
    {1, 18, "MACHINE NAME       : "},
    {3, 18, "CONFIGURATION TYPE : "},
    {frame::text_table_end, 0, nullptr},
};

constexpr const char choice_text[] =
    "          F8 \x10 Cancel        F9 \x10 Edit           F10 \x10 Menu";

enum decision : int { decision_edit, decision_cancel, decision_accept };

const frame::choice_key choice_keys[] = {
    {screen::key_esc, decision_cancel},
    {screen::key_f8, decision_cancel},
    {screen::key_f9, decision_edit},
    {screen::key_f10, decision_accept},
    {0, 0},
};

// The before-hook of both fields: the help of the buffer being edited.
void machine_name_help_hook(screen::form_record* form)
{
    if (!form || !form->current)
        return;
    if (form->current->value == model.machine_name)
        frame::help_show(machine_name_help, frame::help_window);
    else if (form->current->value == model.machine_type)
        frame::help_show(machine_type_help, frame::help_window);
}

const frame::choice_key form_end_keys[] = {
    {screen::key_ctrl_return, decision_accept},
    {screen::key_esc, decision_cancel},
    {0, 0},
};

// The name field's validator: a name that is not blank is refused with its reason.
int machine_name_field_check(char* value, screen::form_record*)
{
    if (machine_name_valid(value) == 0)
        return 0;
    if (const char* why = config::machine_name_refusal(value)) {
        screen::beep();
        frame::message_box(why);
    }
    return 1;
}

// What the key that ended the form decides.
decision form_decision(int key)
{
    return static_cast<decision>(
        frame::form_end_decision(key, form_end_keys, choice_text, choice_keys, decision_edit));
}

}  // namespace

int machine_type_valid(char* value)
{
    return config::config_check(*config::config_row(config::id_config), value);
}

int machine_name_valid(char* value)
{
    return config::config_check(*config::config_row(config::id_name), value);
}

int machine_name_form()
{
    constexpr int flags = screen::wf_border | screen::wf_shown | screen::wf_cursor | screen::wf_controls;
    int w = screen::window_open_ex(4, 0, 10, 79, "[ Network Machine Name Assignment ]", flags, 0, 0, 1, ' ');
    if (w == -1)
        screen::fatal_error("vc: Out Of Memory.");
    screen::screen_clear();
    frame::entry_colours_set();
    frame::text_table_draw(labels);
    frame::text_pad_blanks(model.machine_name, sizeof model.machine_name);
    frame::text_pad_blanks(model.machine_type, sizeof model.machine_type);
    decision d = decision_edit;
    while (d == decision_edit) {
        frame::field_call(w, 1, 40, model.machine_name, config::config_row(config::id_name)->picture,
                          machine_name_field_check, nullptr, machine_name_help_hook,
                          frame::help_hide_hook);
        frame::field_call(w, 3, 40, model.machine_type, config::config_row(config::id_config)->picture,
                          frame::validator<machine_type_valid>, nullptr, machine_name_help_hook,
                          frame::help_hide_hook);
        d = form_decision(screen::form_run());
        // Ctrl-Return checks only the field it was pressed in: a type never visited (a
        // new machine has none) would vanish from the editor's command line.
        bool complete = machine_name_valid(model.machine_name) == 0 && machine_type_valid(model.machine_type) == 0;
        if (d == decision_accept && !complete) {
            screen::beep();
            d = decision_edit;
        }
    }
    screen::window_close(w);
    return d == decision_accept ? 0 : 1;
}

int machine_name_assign()
{
    if (machine_name_form() != 0)
        return 0;
    editor_start("KXCFG1.OVL", "KXCFG1.OVL", model.machine_name, model.machine_type);
    return 0;
}

}  // namespace mainmenu
