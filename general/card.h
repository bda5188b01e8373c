// The card editor of the hardware and workstation screens: the board type list, the
// defaults of each board type and the checks of the attached stations. It always edits
// the working board record of the parameter model; callers copy a card in and out.
#pragma once

#include <cstdint>

#include "config/params.h"

namespace general {

// What a board type has to be set: which fields the card editor offers.
enum board_flag : uint16_t {
    board_has_buffer_count = 0x01,
    board_has_flow_control = 0x02,
    board_has_stations = 0x04,
    board_has_segment = 0x08,
    board_has_dma = 0x10,
    board_has_irq = 0x20,
    board_has_port = 0x40,
};

// One row of the defaults table; a null text leaves the generic value.
struct board_defaults {
    const char* type;  // 9 characters, as the record stores it
    uint16_t flags;
    const char* port;
    const char* irq;
    const char* segment;
    const char* dma;
};

inline constexpr int board_defaults_count = 24;
extern const board_defaults board_defaults_table[board_defaults_count];

// The state of the card being edited.
struct card_state {
    char saved_type[10];        // the working type when the card was taken up
    uint16_t flags;             // board_flag bits of the chosen type, 0 before one is known
    int offset;                 // 0 for NIC 0, 12 for NIC 1: the card's values are at 40 + offset
    char station_picture[66];   // one "A" more than the station count
};

extern card_state card;

// No card taken up: empty saved type, no flags, offset 0, a one-letter picture.
void card_reset();

// Copies board into the working record and remembers its type as the saved type.
void card_take(const config::board_record& board);

// Port, interrupt, segment and DMA from entry k where it gives them; then the station
// count and string, flow control and buffer count empty.
void board_fill(int entry);

// After a board type was chosen: its flags, and its defaults when the type changed.
void board_apply_defaults(int for_workstation);

// Field checks of the station count and the station string (0 accepted, 1 rejected).
int check_station_count(char* text);
int check_station_string(char* text);

// The column of NIC 0's values, and of the card's being edited.
inline constexpr int card_nic0_column = 40;
inline int card_column()
{
    return card_nic0_column + card.offset;
}

}  // namespace general
