#include "general/nic.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "config/checks.h"
#include "config/help_texts.h"
#include "config/params.h"
#include "frame/editor_fields.h"
#include "frame/field_call.h"
#include "frame/help.h"
#include "frame/text.h"
#include "frame/work_window.h"
#include "general/card.h"
#include "general/edition.h"
#include "general/hardware.h"
#include "screen/form.h"
#include "screen/keyboard.h"
#include "screen/output.h"

namespace general {

using config::model;

namespace {

constexpr int card_right = 77;  // the box around the cards: values stay left of it
constexpr int label_col = 5;
constexpr int label_width = 35;
constexpr int value_width = 11;
constexpr int station_width = 31;

constexpr int row_type = 4, row_port = 5, row_irq = 6, row_segment = 7, row_dma = 8, row_sessions = 9,
              row_buffer_count = 10, row_flow_control = 11, row_stations = 12, row_station_string = 13;

// text at (row, col), blank-padded to width and never onto the card box.
void show_at(int row, int col, const char* text, int width)
{
    width = std::min(width, card_right - col);
    if (width <= 0)
        return;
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
    char v[N];
    std::memcpy(v, value, N);
    v[N - 1] = '\0';
    frame::text_trim_right(v);
    show_at(row, card_column(), std::strcmp(v, empty) == 0 ? "" : v, static_cast<int>(N - 1));
}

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
    for (const frame::text_entry* e = miral_labels; e->row != frame::text_table_end; ++e)
        show_at(e->row, e->col, e->text, label_width);
    show_value(row_segment, model.work.segment, "");
    show_value(row_irq, model.work.irq, "");
    if (config::config_param* row = config::config_row(config::id_work_lb))
        row->help = config::help_node_number();
}

int form_end(int key)
{
    if (key == screen::key_esc)
        return 1;
    if (key == screen::key_ctrl_return)
        return 2;
    return 0;
}

// The fields of the card, where the table's picture and check are the card editor's.
void fields_add(const frame::editor_field* rows, std::size_t count)
{
    frame::editor_fields_add(frame::work_window, rows, count);
}

// A field of the card with a check of the card editor's own.
void field_checked(int row, config::param_id id, screen::field_validate_fn check)
{
    const config::config_param* p = config::config_row(id);
    frame::field_call(frame::work_window, row, card_column(), p->value, p->picture, check, nullptr,
                      frame::config_help_for_field, frame::help_hide_hook);
}

int miral_fields()
{
    config::board_record& w = model.work;
    std::strcpy(w.type, "EMI");
    frame::text_pad_blanks(w.type, sizeof w.type);
    if (std::strncmp(w.irq, "00", 2) == 0)
        std::strcpy(w.irq, "02");
    nic_show(card.offset, 0);
    field_checked(row_irq, config::id_work_li, frame::validator<config::check_range_2_3>);
    const frame::editor_field node = {row_segment, card_column(), config::id_work_lb, "XX"};
    fields_add(&node, 1);
    return form_end(screen::form_run());
}

int card_fields(int for_workstation)
{
    struct offered { uint16_t flag; int row; config::param_id id; };
    static constexpr offered by_flag[] = {
        {board_has_port, row_port, config::id_work_lp},
        {board_has_irq, row_irq, config::id_work_li},
        {board_has_segment, row_segment, config::id_work_lb},
        {board_has_dma, row_dma, config::id_work_ld},
        {0, row_sessions, config::id_work_ses},  // every card has sessions
        {board_has_buffer_count, row_buffer_count, config::id_work_lbc},
        {board_has_flow_control, row_flow_control, config::id_work_lfl},
    };
    frame::editor_field rows[std::size(by_flag)];
    std::size_t n = 0;
    for (const offered& o : by_flag)
        if (o.flag == 0 || (card.flags & o.flag))
            rows[n++] = {o.row, card_column(), o.id};
    fields_add(rows, n);
    if ((card.flags & board_has_stations) && !for_workstation)
        field_checked(row_stations, config::id_work_lq, frame::validator<check_station_count>);
    return form_end(screen::form_run());
}

// The station string: as wide as the picture, but never onto the card box; a longer
// text scrolls inside the field (a width the common field call does not take).
int station_string_field()
{
    int col = card_column();
    screen::field_add_ex(nullptr, frame::work_window, row_station_string, col, model.work.station_string,
                         card.station_picture, frame::validator<check_station_string>, nullptr, "NULL", -1,
                         -1, card_right - col, frame::field_flags_typed, nullptr,
                         frame::config_help_for_field, frame::help_hide_hook);
    return form_end(screen::form_run());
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
    if (for_workstation && (kind & (config::board_adc | config::board_cubix))) {
        board_fill(0);
        w.station_string[0] = '\0';
        std::strcpy(w.stations, "00");
    }
    for (int row = row_type; row <= row_dma; ++row)
        blank_at(row, col, value_width);
    if (!for_workstation) {
        blank_at(row_sessions, col, station_width);
        blank_at(row_station_string, col, station_width);
        show_value(row_stations, w.stations, "");
        station_labels(kind);
        if (kind == config::board_adc || kind == config::board_cubix)
            show_at(row_station_string, col, w.station_string, station_width);
        if (config::config_param* row = config::config_row(config::id_work_lq))
            row->help = config::help_station_count(kind);
    }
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
    const frame::editor_field type = {row_type, card_column(), config::id_work_brd};
    fields_add(&type, 1);
    if (int r = form_end(screen::form_run()))
        return r;
    board_apply_defaults(for_workstation);
    nic_show(card.offset, for_workstation);
    if (int r = card_fields(for_workstation))
        return r;
    int kind = config::board_kind(model.work.type);
    if ((card.flags & board_has_stations) && !for_workstation &&
        (kind & (config::board_adc | config::board_cubix)))
        return station_string_field();
    return 0;
}

}  // namespace general
