#include "general/nic.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <span>
#include <string>

#include "config/checks.h"
#include "config/help_texts.h"
#include "config/params.h"
#include "frame/choice.h"
#include "frame/field_call.h"
#include "frame/help.h"
#include "frame/screen_rows.h"
#include "frame/screen_runner.h"
#include "frame/text.h"
#include "frame/work_window.h"
#include "general/card.h"
#include "general/edition.h"
#include "screen/keyboard.h"
#include "screen/output.h"

namespace general {

using config::model;

namespace {

constexpr int card_right = 77;  // the box around the cards: values stay left of it
constexpr int label_width = 35;
constexpr int value_width = 11;
constexpr int station_width = 31;

// At NIC 0's column; NIC 1's values stand card.offset further right. The type is a page
// of its own; the labels of the station rows follow the board's kind (station_labels).
constexpr frame::screen_row type_row = {4, 5, "Network Hardware Board Type      : ", 40, config::id_work_brd};
static_assert(type_row.field_col == card_nic0_column);

// A row of the card after the type, and the board flag that offers its field (0: every board).
struct card_row {
    frame::screen_row row;
    uint16_t offered_by;
};

constexpr card_row card_rows[] = {
    {{5, 5, "BASE Port Address [Hexadecimal]  : ", 40, config::id_work_lp}, board_has_port},
    {{6, 5, "NIC Interrupt Channel Level      : ", 40, config::id_work_li}, board_has_irq},
    {{7, 5, "I/O Buffer Segment Address [Hex] : ", 40, config::id_work_lb}, board_has_segment},
    {{8, 5, "D M A  Channel for NIC           : ", 40, config::id_work_ld}, board_has_dma},
    {{9, 5, "# of Sessions Avail. for NETBIOS : ", 40, config::id_work_ses}, 0},
    {{10, 5, "# of NETBIOS Buffers to Allocate : ", 40, config::id_work_lbc}, board_has_buffer_count},
    {{11, 5, "Make Lan Flow Control Active?    : ", 40, config::id_work_lfl}, board_has_flow_control},
    {{.row = 12, .label_col = 5, .field_col = 40, .id = config::id_work_lq,
      .check = frame::validator<check_station_count>},
     board_has_stations},
};

// The row of a field of the card, as the table places it.
constexpr int row_of(config::param_id id)
{
    for (const card_row& c : card_rows)
        if (c.row.id == id)
            return c.row.row;
    return type_row.row;
}

constexpr int label_col = type_row.label_col;
constexpr int row_type = type_row.row, row_port = row_of(config::id_work_lp), row_irq = row_of(config::id_work_li),
              row_segment = row_of(config::id_work_lb), row_dma = row_of(config::id_work_ld),
              row_sessions = row_of(config::id_work_ses), row_buffer_count = row_of(config::id_work_lbc),
              row_flow_control = row_of(config::id_work_lfl), row_stations = row_of(config::id_work_lq),
              row_station_string = row_stations + 1;

// The MIRAL edition's card: its interrupt and a node number kept in the segment.
constexpr frame::screen_row miral_rows[] = {
    {4, 5, " MIRAL Network Hardware "},
    {.row = 6, .label_col = 5, .label = "Interrupt Channel Level [2 or 3] : ", .field_col = 40,
     .id = config::id_work_li, .check = frame::validator<config::check_range_2_3>},
    {.row = 7, .label_col = 5, .label = "Node Number for this Board [1-99]: ", .field_col = 40,
     .id = config::id_work_lb, .picture = "XX"},
};

// A page of the card ends at once with Esc (1) or Ctrl-Return (2); any other key goes
// on to the next page.
enum page_state : int { page_escape = 1, page_ctrl_return = 2, page_next = 3 };

constexpr frame::choice_key page_keys[] = {
    {screen::key_esc, page_escape}, {screen::key_ctrl_return, page_ctrl_return}, {0, 0}};

constexpr frame::screen_ending page_ending = {.at_once = page_keys, .otherwise = page_next};

// The page of the given fields: 0 go on, 1 Esc, 2 Ctrl-Return.
int page_run(std::span<const frame::screen_row> rows, int (*fields)(int window) = nullptr)
{
    int s = frame::screen_run({.rows = rows, .fields = fields, .ending = &page_ending}, frame::work_window);
    return s == page_next ? 0 : s;
}

// A row's field at the card's column, without its label, which stands already.
frame::screen_row at_card_column(frame::screen_row r)
{
    r.label = nullptr;
    r.field_col += card.offset;
    return r;
}

// text at (row, col), blank-padded to width and never onto the card box.
void show_at(int row, int col, const char* text, int width)
{
    // At column 60 a width of 31 is cut to 17; at column 77 or beyond nothing is drawn.
    width = std::min(width, card_right - col);
    if (width <= 0)
        return;
    // A null text counts as empty. The resize both pads and cuts, so a shorter value wipes out the
    // longer one shown before it.
    std::string cell(text ? text : "");
    cell.resize(static_cast<std::size_t>(width), ' ');
    screen::print_at_attr(row, col, cell.c_str(), -1);
}

void blank_at(int row, int col, int width)
{
    show_at(row, col, "", width);
}

// A value as the card shows it: blanks where it holds its "empty" text.
template <std::size_t N>
void show_value(int row, const char (&value)[N], const char* empty)
{
    // Trimming changes the text in place, so it is done on a copy and the record keeps its blank
    // padding. The last byte is forced to a terminator before the string functions see it.
    char v[N];
    std::memcpy(v, value, N);
    v[N - 1] = '\0';
    frame::text_trim_right(v);
    show_at(row, card_column(), std::strcmp(v, empty) == 0 ? "" : v, static_cast<int>(N - 1));
}

// Kinds without station rows get two empty labels, which show_at pads to 35 blanks, so the labels
// of the type chosen before disappear.
void station_labels(int kind)
{
    const char* count_label = "";
    const char* string_label = "";
    if (kind == config::board_adc) {
        count_label = "# of Personal Network Stations   : ";
        string_label = "Personal Network Station String  : ";
    } else if (kind == config::board_kslave) {
        count_label = "# of MPS Users                   : ";
    } else if (kind == config::board_cubix) {
        count_label = "# of Diskless WorkStations       : ";
        string_label = "Diskless WS BIOS Type String     : ";
    }
    show_at(row_stations, label_col, count_label, label_width);
    show_at(row_station_string, label_col, string_label, label_width);
}

void miral_show()
{
    for (const frame::screen_row& r : miral_rows)
        show_at(r.row, r.label_col, r.label, label_width);
    show_value(row_segment, model.work.segment, "");
    show_value(row_irq, model.work.irq, "");
    if (config::config_param* row = config::config_row(config::id_work_lb))
        row->help = config::help_node_number();
}

int miral_fields()
{
    config::board_record& w = model.work;
    std::strcpy(w.type, "EMI");
    frame::text_pad_blanks(w.type, sizeof w.type);
    if (std::strncmp(w.irq, "00", 2) == 0)
        std::strcpy(w.irq, "02");
    nic_show(card.offset, 0);
    frame::screen_row fields[std::size(miral_rows)];
    for (std::size_t i = 0; i < std::size(miral_rows); ++i)
        fields[i] = at_card_column(miral_rows[i]);
    return page_run(fields);
}

// The fields the chosen board offers; a WorkStation's card has no stations here.
int card_fields(int for_workstation)
{
    uint16_t offered = card.flags;
    if (for_workstation)
        offered &= static_cast<uint16_t>(~board_has_stations);
    frame::screen_row fields[std::size(card_rows)];
    std::size_t n = 0;
    for (const card_row& c : card_rows)
        if (c.offered_by == 0 || (offered & c.offered_by))
            fields[n++] = at_card_column(c.row);
    return page_run({fields, n});
}

// The station string: as wide as the picture, but never onto the card box; a longer
// text scrolls inside the field (a width the common field call does not take).
int station_string_field(int window)
{
    int col = card_column();
    screen::field_add_ex(nullptr, window, row_station_string, col, model.work.station_string,
                         card.station_picture, frame::validator<check_station_string>, nullptr, "NULL", -1,
                         -1, card_right - col, frame::field_flags_typed, nullptr,
                         frame::config_help_for_field, frame::help_hide_hook);
    return frame::screen_edit;
}

void card_show(int for_workstation)
{
    config::board_record& w = model.work;
    int kind = config::board_kind(w.type);
    int col = card_column();
    if (miral_edition()) {
        miral_show();
        return;
    }
    // Showing such a card on the workstation screen also changes the record: its stations are
    // cleared. The kind was read before, so the steps below still go by the type the card had on
    // entry.
    if (for_workstation && (kind & (config::board_adc | config::board_cubix))) {
        board_fill(0);
        w.station_string[0] = '\0';
        std::strcpy(w.stations, "00");
    }
    // show_value pads only to the size of its own field, so the rows are first cleared to the full
    // value width.
    for (int row = row_type; row <= row_dma; ++row)
        blank_at(row, col, value_width);
    if (!for_workstation) {
        blank_at(row_sessions, col, station_width);
        blank_at(row_station_string, col, station_width);
        show_value(row_stations, w.stations, "");
        station_labels(kind);
        if (kind == config::board_adc || kind == config::board_cubix)
            show_at(row_station_string, col, w.station_string, station_width);
        // Set on every such show, so that the help follows the type when another card is chosen.
        if (config::config_param* row = config::config_row(config::id_work_lq))
            row->help = config::help_station_count(kind);
    }
    // Only this kind shows flow control and buffer count. For the others rows 9 to 11 are blanked,
    // and the sessions in row 9 are drawn again at the end.
    if (kind == config::board_ptarc) {
        show_value(row_flow_control, w.flow_control, "");
        show_value(row_buffer_count, w.buffer_count, "");
    } else {
        for (int row = row_sessions; row <= row_flow_control; ++row)
            blank_at(row, col, value_width);
    }
    show_value(row_type, w.type, "");
    show_value(row_port, w.port, "0000");
    show_value(row_irq, w.irq, "00");
    show_value(row_segment, w.segment, "0000");
    show_value(row_dma, w.dma, "9");
    show_value(row_sessions, w.sessions, "");
}

}  // namespace

// The column is taken from card.offset, so the offset is swapped for the time of the drawing and
// then put back. An edit in progress thus keeps its own column even when the values are shown at
// another one.
void nic_show(int offset, int for_workstation)
{
    int edited = card.offset;
    card.offset = offset;
    card_show(for_workstation);
    card.offset = edited;
}

int nic_edit(int for_workstation)
{
    if (miral_edition())
        return miral_fields();
    const frame::screen_row type[] = {at_card_column(type_row)};
    if (int r = page_run(type))
        return r;
    board_apply_defaults(for_workstation);
    nic_show(card.offset, for_workstation);
    if (int r = card_fields(for_workstation))
        return r;
    int kind = config::board_kind(model.work.type);
    if ((card.flags & board_has_stations) && !for_workstation &&
        (kind & (config::board_adc | config::board_cubix)))
        return page_run({}, station_string_field);
    return 0;
}

void card_labels_draw()
{
    if (miral_edition()) {
        frame::rows_draw(miral_rows);
        return;
    }
    frame::rows_draw({&type_row, 1});
    for (const card_row& c : card_rows)
        frame::rows_draw({&c.row, 1});
}

}  // namespace general
