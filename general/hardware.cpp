#include "general/hardware.h"

#include <cctype>
#include <cstdio>

#include "config/params.h"
#include "frame/screen_rows.h"
#include "frame/screen_runner.h"
#include "frame/startup.h"
#include "frame/work_window.h"
#include "general/card.h"
#include "general/edition.h"
#include "general/editor.h"
#include "general/nic.h"
#include "general/terminal_table.h"
#include "screen/output.h"
#include "screen/window.h"

namespace general {

using config::model;

namespace {

// Moves the card's values from column 40 to 52, where the NIC 1 heading is printed.
constexpr int nic1_offset = 12;

constexpr frame::screen_row rows[] = {
    {1, 27, "NetServer Hardware Set-up"},
    {16, 4, " [ INTERRUPT CHANNELS for PRINTER PORTS ] "},
    {17, 13, "LPT1:", 20, config::id_lpt1},
    {17, 23, "LPT2:", 30, config::id_lpt2},
    {17, 33, "LPT3:", 40, config::id_lpt3},
    {17, 43, "COM1:", 50, config::id_com1},
    {17, 53, "COM2:", 60, config::id_com2},
};

// The title, the cards and the printer ports: top and bottom row of each box.
constexpr int boxes[][2] = {{0, 2}, {3, 15}, {16, 18}};

int screen_window = 0;

bool bridge_server()
{
    return std::toupper(static_cast<unsigned char>(model.brdg[0])) == 'Y';
}

void window_close()
{
    if (screen_window && screen::window_is_open(screen_window))
        screen::window_close(screen_window);
    // Clearing the number makes the next draw open a new window.
    screen_window = 0;
}

// Another card is shown through the working record, which is the edited card's again after.
void card_show_other(const config::board_record& board, int offset)
{
    config::board_record edited = model.work;
    model.work = board;
    nic_show(offset, 0);
    // Without this, card_edit would later copy the other card's values into the edited board.
    model.work = edited;
}

// The whole screen with both cards; the card being edited is the working record.
void draw(bool nic1_edited)
{
    if (!screen_window || !screen::window_is_open(screen_window))
        screen_window = frame::work_window_open(18);
    config::config_set_defaults("YES");
    for (const auto& box : boxes)
        screen::draw_box(box[0], 0, box[1], 77, 0, -1);
    frame::rows_draw(rows);
    card_labels_draw();
    frame::rows_show(rows);
    bool bridge = bridge_server();
    if (bridge) {
        screen::print_at_attr(3, 40, " NIC 0 ", -1);
        screen::print_at_attr(3, 52, " NIC 1 ", -1);
    }
    if (nic1_edited) {
        card_show_other(model.board0, 0);
        nic_show(nic1_offset, 0);
    } else {
        nic_show(0, 0);
        if (bridge)
            card_show_other(model.board1, nic1_offset);
    }
}

// A K-SLAVE card's terminals, in ADAPTER0.DAT or ADAPTER1.DAT beside the network software.
void terminals_edit(int nic)
{
    if (!(config::board_kind(model.work.type) & config::board_kslave))
        return;
    window_close();
    // The longest addition, \ADAPTER1.DAT, takes 13 characters and a NUL, which the 16 extra bytes
    // hold as long as nic has one digit.
    char path[sizeof frame::startup.network_dir + 16];
    std::snprintf(path, sizeof path, "%s\\ADAPTER%d.DAT", frame::startup.network_dir, nic);
    terminal_table(path);
}

// One card: 0 go on, else back to the menu.
int card_edit(config::board_record& board, int nic)
{
    card_take(board);
    draw(nic == 1);
    card.offset = nic == 1 ? nic1_offset : 0;
    int r = nic_edit(0);
    // Copied back before r is tested, so the model keeps the working record even when the result
    // leads back to the menu.
    board = model.work;
    if (r != 0)
        return r;
    terminals_edit(nic);
    return 0;
}

// The cards, then the printer ports; an edit starts again from the first card.
int cards_edit(int)
{
    if (card_edit(model.board0, 0) != 0 || (bridge_server() && card_edit(model.board1, 1) != 0))
        return decision_back;
    card_take(model.board0);
    draw(false);
    frame::rows_add(screen_window, rows);
    return frame::screen_edit;
}

void after_edit(int)
{
    window_close();
}

// The window is opened by the cards' step, and again after the terminal table of a
// K-SLAVE card: the step adds the fields into the window it leaves.
constexpr frame::editor_screen hardware = {.fields = cards_edit, .ending = &editor_ending, .after_edit = after_edit};

}  // namespace

int hardware_screen()
{
    return frame::screen_run(hardware, -1) >= decision_menu ? 1 : 0;
}

}  // namespace general
