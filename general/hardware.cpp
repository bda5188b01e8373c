/*
 * Edits the network cards and then the printer port interrupts, as one step of a menu chain. Each
 * card is copied into model.work, drawn, edited there and copied back; the second card takes part
 * only on a bridge server. The stages share one window, which draw opens when none is open and
 * which is closed on leaving and before a terminal table is edited.
 */
#include "general/hardware.h"

#include <cctype>
#include <cstdio>

#include "config/params.h"
#include "frame/editor_fields.h"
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

const frame::text_entry labels[] = {
    {1, 27, "NetServer Hardware Set-up"},
    {16, 4, " [ INTERRUPT CHANNELS for PRINTER PORTS ] "},
    {17, 13, "LPT1:"},
    {17, 23, "LPT2:"},
    {17, 33, "LPT3:"},
    {17, 43, "COM1:"},
    {17, 53, "COM2:"},
    {frame::text_table_end, 0, nullptr},
};

const frame::text_entry card_labels[] = {
    {4, 5, "Network Hardware Board Type      : "},
    {5, 5, "BASE Port Address [Hexadecimal]  : "},
    {6, 5, "NIC Interrupt Channel Level      : "},
    {7, 5, "I/O Buffer Segment Address [Hex] : "},
    {8, 5, "D M A  Channel for NIC           : "},
    {9, 5, "# of Sessions Avail. for NETBIOS : "},
    {10, 5, "# of NETBIOS Buffers to Allocate : "},
    {11, 5, "Make Lan Flow Control Active?    : "},
    {frame::text_table_end, 0, nullptr},
};

const frame::editor_field printer_rows[] = {
    {17, 20, config::id_lpt1}, {17, 30, config::id_lpt2}, {17, 40, config::id_lpt3},
    {17, 50, config::id_com1}, {17, 60, config::id_com2},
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
    frame::text_table_draw(labels);
    card_labels_draw();
    frame::editor_fields_show(printer_rows);
    bool bridge = bridge_server();
    if (bridge) {
        screen::print_at_attr(3, 40, " NIC 0 ", -1);
        screen::print_at_attr(3, 52, " NIC 1 ", -1);
    }
    if (nic1_edited) {
        // board0 already holds the first card's edits, since card_edit copies them back before the
        // second card starts.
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

}  // namespace

const frame::text_entry miral_labels[] = {
    {4, 5, " MIRAL Network Hardware "},
    {6, 5, "Interrupt Channel Level [2 or 3] : "},
    {7, 5, "Node Number for this Board [1-99]: "},
    {frame::text_table_end, 0, nullptr},
};

void card_labels_draw()
{
    frame::text_table_draw(miral_edition() ? miral_labels : card_labels);
}

int hardware_screen()
{
    for (;;) {
        // The bridge setting is read only after the first card has gone through; a non-zero result
        // from either card ends the chain.
        if (card_edit(model.board0, 0) != 0 || (bridge_server() && card_edit(model.board1, 1) != 0)) {
            window_close();
            return 1;
        }
        // After a bridge's second card the working record holds NIC 1; without this, draw(false)
        // would show it in the NIC 0 column.
        card_take(model.board0);
        draw(false);
        frame::editor_fields_add(screen_window, printer_rows);
        int d = editor_decision();
        window_close();
        // F8 gives 0 and starts again from the first card, not just from the printer ports; F10
        // gives 1, so 0 is returned and the next screen follows.
        if (d != action_edit)
            return d >= decision_menu ? 1 : 0;
    }
}

}  // namespace general
