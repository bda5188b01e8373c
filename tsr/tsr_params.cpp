#include "tsr/tsr_params.h"

#include "config/choices.h"
#include "config/help_texts.h"
#include "config/params.h"
#include "config/writer.h"
#include "frame/chain.h"
#include "frame/choice.h"
#include "frame/editor_fields.h"
#include "frame/help.h"
#include "frame/startup.h"
#include "frame/work_window.h"
#include "screen/form.h"
#include "screen/keyboard.h"
#include "screen/output.h"
#include "screen/video.h"
#include "screen/window.h"

namespace tsr {

namespace {

const frame::text_entry labels[] = {
    {1, 20, " Terminate and Stay Resident Parameters"},
    {3, 2, "[ DADU - Network Intercom Parameters ]"},
    {4, 2, "Install Intercom Program on Bootup           : "},
    {5, 2, "Notification to Give When Message Received   : "},
    {6, 2, "ALT KEY sequence for automatic access to DADU: "},
    {8, 2, "[ DUZO - Network Printer Control Parameters ]"},
    {9, 2, "Install Printer Control Program on Bootup    : "},
    {10, 2, "Number of Print Servers to Search for in DUZO: "},
    {11, 2, "ALT KEY sequence for automatic access to DUZO: "},
    {13, 2, "[ DIDI - Network Printer Queue Control Parameters ]"},
    {14, 2, "Install Queue Control Program on Bootup      : "},
    {15, 2, "ALT KEY sequence for automatic access to DIDI: "},
    {frame::text_table_end, 0, nullptr},
};

// The eight fields in the order they are visited.
const frame::editor_field fields[] = {
    {4, 51, config::id_mail},  {5, 51, config::id_note},  {6, 51, config::id_ickey},
    {9, 51, config::id_duzo},  {10, 51, config::id_pcnp}, {11, 51, config::id_pckey},
    {14, 51, config::id_didi}, {15, 51, config::id_qckey},
};

enum class decision { edit, leave, save };

constexpr const char choice_text[] =
    "      F7 \x10 Cancel    F8 \x10 Edit    F10 \x10 Save Information and Exit";

// After Return past the last field.
constexpr frame::choice_key choice_keys[] = {
    {screen::key_esc, static_cast<int>(decision::leave)},
    {screen::key_f7, static_cast<int>(decision::leave)},
    {screen::key_f8, static_cast<int>(decision::edit)},
    {screen::key_f10, static_cast<int>(decision::save)},
    {0, 0},
};

void screen_draw()
{
    for (int top : {0, 3, 8, 13})
        screen::draw_box(top, 0, top == 0 ? 2 : top == 13 ? 16 : top + 4, 79, 0, -1);
    frame::text_table_draw(labels);
}

constexpr frame::choice_key form_end_keys[] = {
    {screen::key_ctrl_return, static_cast<int>(decision::save)},
    {screen::key_esc, static_cast<int>(decision::leave)},
    {0, 0},
};

decision decide(int key)
{
    return static_cast<decision>(frame::form_end_decision(key, form_end_keys, choice_text, choice_keys,
                                                          static_cast<int>(decision::edit)));
}

}  // namespace

void tsr_lists_build()
{
    frame::picklist_for(config::note_list);
    frame::picklist_for(config::alt_key_list);
}

int tsr_screen()
{
    int w = frame::work_window_open(18);
    config::config_set_defaults("YES");
    screen_draw();
    int written = 0;
    for (;;) {
        frame::editor_fields_add(w, fields);
        decision d = decide(screen::form_run());
        if (d == decision::edit)
            continue;
        if (d == decision::save) {
            written = frame::config_save_and_report(frame::startup.config_path) == 0;
            // A failed write keeps the edits: back to them, to write again or leave.
            if (!written)
                continue;
        }
        break;
    }
    screen::window_close(w);
    return written;
}

void tsr_main(int argc, const char* const* argv)
{
    config::config_table_use_help(config::help_edition::tsr);
    frame::program_start_up(frame::program_id::kxcfg4, argc, argv);
    frame::help_window_open(19);
    frame::config_read_link_notice(frame::startup.config_path);
    tsr_lists_build();
    tsr_screen();
    screen::window_close(frame::help_window);
    frame::chain_start("KXCFG1.exe", "KXCFG1.exe", frame::startup.network_dir,
                       frame::startup.config_path, "YES");
}

}  // namespace tsr
