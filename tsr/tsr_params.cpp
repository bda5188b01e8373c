/*
 * Runs one form of settings for three resident programs and then hands over to KXCFG1. The
 * start-up steps load the configuration and build the pick lists before the form opens, since the
 * form works on what they prepared. A constant screen description ties together the box drawing,
 * the field rows, the ending keys and the save callback, and the shared screen runner drives them.
 * The runner's final state tells whether the edits were written or dropped.
 */
#include "tsr/tsr_params.h"

#include "config/choices.h"
#include "config/help_texts.h"
#include "config/params.h"
#include "frame/chain.h"
#include "frame/choice.h"
#include "frame/help.h"
#include "frame/screen_rows.h"
#include "frame/screen_runner.h"
#include "frame/startup.h"
#include "frame/work_window.h"
#include "screen/keyboard.h"
#include "screen/output.h"
#include "screen/window.h"

namespace tsr {

namespace {

// The fields in the order they are visited, each beside its label.
constexpr frame::screen_row rows[] = {
    {1, 20, " Terminate and Stay Resident Parameters"},
    {3, 2, "[ DADU - Network Intercom Parameters ]"},
    {4, 2, "Install Intercom Program on Bootup           : ", 51, config::id_mail},
    {5, 2, "Notification to Give When Message Received   : ", 51, config::id_note},
    {6, 2, "ALT KEY sequence for automatic access to DADU: ", 51, config::id_ickey},
    {8, 2, "[ DUZO - Network Printer Control Parameters ]"},
    {9, 2, "Install Printer Control Program on Bootup    : ", 51, config::id_duzo},
    {10, 2, "Number of Print Servers to Search for in DUZO: ", 51, config::id_pcnp},
    {11, 2, "ALT KEY sequence for automatic access to DUZO: ", 51, config::id_pckey},
    {13, 2, "[ DIDI - Network Printer Queue Control Parameters ]"},
    {14, 2, "Install Queue Control Program on Bootup      : ", 51, config::id_didi},
    {15, 2, "ALT KEY sequence for automatic access to DIDI: ", 51, config::id_qckey},
};

// Numbered from 1, so neither outcome equals the 0 in the entries that close the key tables.
enum state : int { leave = 1, save };

// These two keys decide without the choice line; F7, F8 and F10 appear only in the table for that
// line.
constexpr frame::choice_key at_once_keys[] = {
    {screen::key_ctrl_return, save},
    {screen::key_esc, leave},
    {0, 0},
};

// After Return past the last field.
constexpr frame::choice_key choice_keys[] = {
    {screen::key_esc, leave},
    {screen::key_f7, leave},
    {screen::key_f8, frame::screen_edit},
    {screen::key_f10, save},
    {0, 0},
};

constexpr frame::screen_ending ending = {
    .at_once = at_once_keys,
    .choice_text = "      F7 \x10 Cancel    F8 \x10 Edit    F10 \x10 Save Information and Exit",
    .choice_keys = choice_keys,
};

void boxes_draw()
{
    // The bottom row follows from the top: 0 gives 2, 3 gives 7, 8 gives 12. The last group has
    // two fields instead of three, so 13 ends at 16, not 17. Moving a row in the table means
    // changing these numbers too.
    for (int top : {0, 3, 8, 13})
        screen::draw_box(top, 0, top == 0 ? 2 : top == 13 ? 16 : top + 4, 79, 0, -1);
}

// A failed write keeps the edits: back to them, to write again or leave.
bool file_save(int s)
{
    // Leaving short-circuits to true without touching the file; saving gives true only when the
    // write reports 0.
    return s != save || frame::config_save_and_report(frame::startup.config_path) == 0;
}

constexpr frame::editor_screen tsr_editor = {
    .draw = boxes_draw,
    .rows = rows,
    .ending = &ending,
    .save = file_save,
};

}  // namespace

void tsr_lists_build()
{
    frame::picklist_for(config::note_list);
    frame::picklist_for(config::alt_key_list);
}

int tsr_screen()
{
    int w = frame::work_window_open(18);
    // Must stay ahead of the screen run, so that defaults are in place before editing starts.
    config::config_set_defaults("YES");
    int s = frame::screen_run(tsr_editor, w);
    screen::window_close(w);
    return s == save;
}

void tsr_main(int argc, const char* const* argv)
{
    config::config_table_use_help(config::help_edition::tsr);
    frame::program_start_up(frame::program_id::kxcfg4, argc, argv);
    frame::help_window_open(19);
    frame::config_read_link_notice(frame::startup.config_path);
    // Comes before the form, whose NOTE and ALT KEY fields need their lists.
    tsr_lists_build();
    tsr_screen();
    screen::window_close(frame::help_window);
    // Reached after saving and leaving alike, as the screen's result is ignored.
    frame::chain_start("KXCFG1.exe", "KXCFG1.exe", frame::startup.network_dir,
                       frame::startup.config_path, "YES");
}

}  // namespace tsr
