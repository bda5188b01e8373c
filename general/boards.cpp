/*
 * Holds the defaults of the known board types and writes them into the working record model.work.
 * Taking a card up copies its record there and notes its type; after a type is chosen, the noted
 * one tells whether the fields must be refilled. Filling goes in two layers, the generic row first
 * and the type's own row over it.
 */
#include <cstring>

#include "frame/text.h"
#include "general/card.h"

namespace general {

using config::model;

// Row 0 must stay the generic one, since board_fill(0) lays it under the others. The flags combine
// board_flag bits: 0x6C for ADC is port 0x40, interrupt 0x20, segment 0x08 and stations 0x04.
const board_defaults board_defaults_table[board_defaults_count] = {
    {"GENERIC  ", 0x00, "0000", "00", "0000", "9"},
    {"ADC      ", 0x6C, "0230", "03", "C000", nullptr},
    {"ARCM     ", 0x28, nullptr, "02", "D000", nullptr},
    {"ARCNET   ", 0x68, "0390", "02", "D000", nullptr},
    {"BUSS     ", 0x70, "0310", "02", nullptr, "1"},
    {"D-LINK-TP", 0x70, "0360", "02", nullptr, "1"},
    {"3COM     ", 0x70, "0300", "03", nullptr, "1"},
    {"3COMPLUS ", 0x70, "0300", "03", nullptr, "1"},
    {"WD-8000  ", 0x40, "0280", nullptr, nullptr, nullptr},
    {"WD-8003  ", 0x68, "0280", "03", "C400", nullptr},
    {"PT-ARC   ", 0x03, "0000", "00", "0000", "9"},
    {"K-SLAVE  ", 0x64, "0220", "03", nullptr, nullptr},
    {"CUBIX    ", 0x54, "0250", nullptr, nullptr, "3"},
    {"G-ETHER  ", 0x70, "02A0", "03", nullptr, "0"},
    {"N-ETHER  ", 0x70, "0300", "03", nullptr, "1"},
    {"T-ETHER  ", 0x70, "0300", "3", nullptr, "1"},
    {"INTERLAN ", 0x68, "0360", "02", "C400", nullptr},
    {"EVEREX   ", 0x28, nullptr, "04", "C800", nullptr},
    {"D-LINK2  ", 0x68, "0300", "03", "D000", nullptr},
    {"SPIDER   ", 0x28, "0000", "04", "C000", "9"},
    {"EVER-16  ", 0x70, "0360", "04", "0000", "0"},
    {"BUSS-MC  ", 0x70, "1310", "04", "0000", "1"},
    {"DRAV-E1  ", 0x70, "0300", "03", "0000", "0"},
    {"DRAV-E2  ", 0x68, "0280", "03", "C400", nullptr},
};

card_state card;

namespace {

constexpr int kinds_with_stations = config::board_adc | config::board_kslave | config::board_cubix;

template <std::size_t N>
void set(char (&buf)[N], const char* text)
{
    frame::text_copy(buf, N, text);
}

template <std::size_t N>
void set_if(char (&buf)[N], const char* text)
{
    if (text)
        set(buf, text);
}

// The 9-character type without its trailing blanks.
template <std::size_t N>
void type_trimmed(char (&out)[N], const char* type)
{
    set(out, type);
    frame::text_trim_right(out);
}

}  // namespace

void card_reset()
{
    card = card_state{};
    set(card.station_picture, "A");
}

void card_take(const config::board_record& board)
{
    model.work = board;
    set(card.saved_type, model.work.type);
}

// Null texts are skipped, so the result depends on what was filled before: WD-8000 after row 0 has
// port 0280 from its own row, but interrupt 00, segment 0000 and DMA 9 from the generic one.
void board_fill(int entry)
{
    const board_defaults& d = board_defaults_table[entry];
    config::board_record& w = model.work;
    set_if(w.port, d.port);
    set_if(w.irq, d.irq);
    set_if(w.segment, d.segment);
    set_if(w.dma, d.dma);
    w.stations[0] = '\0';
    w.station_string[0] = '\0';
    w.flow_control[0] = '\0';
    w.buffer_count[0] = '\0';
}

void board_apply_defaults(int for_workstation)
{
    config::board_record& w = model.work;
    card.flags = 0;
    // A type that is not in the table keeps index 0 and flags 0, and so gets the generic values.
    int index = 0;
    for (int i = 0; i < board_defaults_count; ++i) {
        if (std::strncmp(w.type, board_defaults_table[i].type, 9) == 0) {
            card.flags = board_defaults_table[i].flags;
            index = i;
            break;
        }
    }
    int kind = config::board_kind(w.type);
    // On a workstation these kinds get generic values and no flags, even if the type did not
    // change.
    if ((kind & kinds_with_stations) && for_workstation) {
        card.flags = 0;
        board_fill(0);
    }

    char now[10], before[10];
    type_trimmed(now, w.type);
    type_trimmed(before, card.saved_type);
    // A difference in trailing blanks alone is no change of type and does not trigger this refill.
    if (std::strcmp(now, before) != 0) {
        board_fill(0);
        board_fill(index);
        if (kind == config::board_ptarc) {
            set(w.flow_control, "NO");
            set(w.buffer_count, "2 ");
        }
        if (kind & kinds_with_stations) {
            if (for_workstation) {
                // Puts the generic values back over the row that board_fill(index) has just
                // written.
                board_fill(0);
            } else {
                set(model.bsv, "YES");
                if (kind == config::board_adc) {
                    set(w.station_string, "AA");
                    set(w.stations, "02");
                } else if (kind == config::board_kslave) {
                    set(w.station_string, "");
                    set(w.stations, "01");
                } else {
                    set(w.station_string, "A");
                    set(w.stations, "01");
                }
            }
        }
    }
    frame::text_pad_blanks(w.station_string, sizeof w.station_string);
}

}  // namespace general
