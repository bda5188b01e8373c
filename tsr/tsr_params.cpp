#include "tsr/tsr_params.h"

#include "config/checks.h"
#include "config/choices.h"
#include "config/help_texts.h"
#include "config/params.h"
#include "config/writer.h"
#include "frame/chain.h"
#include "frame/field_call.h"
#include "frame/help.h"
#include "frame/message.h"
#include "frame/startup.h"
#include "frame/work_window.h"
#include "screen/form.h"
#include "screen/keyboard.h"
#include "screen/output.h"
#include "screen/picklist.h"
#include "screen/video.h"
#include "screen/window.h"

namespace tsr {

namespace {

using config::model;

screen::picklist_node* note_list = nullptr;
screen::picklist_node* alt_key_list = nullptr;

// Header, an entry the list does not read, then display / value pairs, then null.
const char* note_pairs[2 + 2 * config::note_choice_count + 1];
const char* alt_key_pairs[2 + 2 * config::alt_key_choice_count + 1];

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

constexpr const char choice_text[] =
    "      F7 \x10 Cancel    F8 \x10 Edit    F10 \x10 Save Information and Exit";
constexpr int key_f7 = 0x141, key_f8 = 0x142;

template <std::size_t N>
void pairs_fill(const char* (&pairs)[N], const char* header, const config::choice* choices, int count)
{
    pairs[0] = header;
    pairs[1] = "";
    for (int i = 0; i < count; ++i) {
        pairs[2 + 2 * i] = choices[i].display;
        pairs[3 + 2 * i] = choices[i].stored;
    }
    pairs[2 + 2 * count] = nullptr;
}

void screen_draw()
{
    for (int top : {0, 3, 8, 13})
        screen::draw_box(top, 0, top == 0 ? 2 : top == 13 ? 16 : top + 4, 79, 0, -1);
    frame::text_table_draw(labels);
}

// The eight fields in the order they are visited.
void fields_add(int w)
{
    using frame::validator;
    auto help = frame::config_help_for_field;
    auto hide = frame::help_hide_hook;
    frame::field_call(w, 4, 51, model.mail, "AAA", validator<config::check_yes_no>, nullptr, help, hide);
    frame::field_call(w, 5, 51, model.note, "XXXXXXXXXXXXXXXXXXX", nullptr, note_list, help, hide);
    frame::field_call(w, 6, 51, model.ickey, "XX", nullptr, alt_key_list, help, hide);
    frame::field_call(w, 9, 51, model.duzo, "AAA", validator<config::check_yes_no>, nullptr, help, hide);
    frame::field_call(w, 10, 51, model.pcnp, "99", validator<config::check_range_1_31>, nullptr, help, hide);
    frame::field_call(w, 11, 51, model.pckey, "XX", nullptr, alt_key_list, help, hide);
    frame::field_call(w, 14, 51, model.didi, "AAA", validator<config::check_yes_no>, nullptr, help, hide);
    frame::field_call(w, 15, 51, model.qckey, "XX", nullptr, alt_key_list, help, hide);
}

enum class decision { edit, leave, save };

// After Return past the last field: the choice line until a key decides.
decision choose()
{
    int w = frame::choice_line_open(choice_text);
    decision d = decision::edit;
    for (;;) {
        int key = screen::key_get();
        if (key == screen::key_esc || key == key_f7) {
            d = decision::leave;
            break;
        }
        if (key == key_f8)
            break;
        if (key == screen::key_f10) {
            d = decision::save;
            break;
        }
        screen::beep();
    }
    screen::window_close(w);
    return d;
}

decision decide(int key)
{
    if (key == screen::key_ctrl_return)
        return decision::save;
    if (key == screen::key_esc)
        return decision::leave;
    if (key == screen::key_return)
        return choose();
    return decision::edit;
}

}  // namespace

void tsr_lists_build()
{
    pairs_fill(note_pairs, "7 56 3 Options", config::note_choices, config::note_choice_count);
    pairs_fill(alt_key_pairs, "2 56 13 ALT KEY", config::alt_key_choices, config::alt_key_choice_count);
    note_list = screen::picklist_from_pairs(note_pairs);
    alt_key_list = screen::picklist_from_pairs(alt_key_pairs);
}

int tsr_screen()
{
    int w = frame::work_window_open(18);
    config::config_set_defaults("YES");
    screen_draw();
    int written = 0;
    for (;;) {
        fields_add(w);
        decision d = decide(screen::form_run());
        if (d == decision::edit)
            continue;
        if (d == decision::save) {
            int result = config::config_write(frame::startup.config_path);
            frame::config_report_write(result);
            written = result == 0;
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
    tsr_lists_build();
    tsr_screen();
    screen::window_close(frame::help_window);
    frame::chain_start("KXCFG1.exe", "KXCFG1.exe", frame::startup.network_dir,
                       frame::startup.config_path, "YES");
}

}  // namespace tsr
