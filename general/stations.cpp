#include <cstdlib>
#include <cstring>

#include "frame/text.h"
#include "general/card.h"
#include "general/nic.h"

namespace general {

using config::model;

namespace {

constexpr int most_stations = 30;
constexpr int most_terminals = 64;
constexpr std::size_t string_size = sizeof config::board_record::station_string;

int station_count()
{
    return std::atoi(model.work.stations);
}

// The first count letters of the station string, each blank or missing one an "A".
void letters_keep(int count)
{
    char* s = model.work.station_string;
    std::size_t have = std::strlen(s);
    for (int i = 0; i < count; ++i)
        if (static_cast<std::size_t>(i) >= have || s[i] == ' ')
            s[i] = 'A';
    s[count] = '\0';
}

}  // namespace

int check_station_count(char* text)
{
    if (frame::text_is_blank(text))
        return 1;
    int count = std::atoi(text);
    if (count < 0)
        return 1;
    char* s = model.work.station_string;
    switch (config::board_kind(model.work.type)) {
    case config::board_adc:
    case config::board_cubix:
        // No station means a string that no text can match.
        if (count > most_stations || count == 0)
            return 1;
        letters_keep(count);
        break;
    case config::board_kslave:
        if (count > most_terminals)
            return 1;
        std::memset(s, 'A', static_cast<std::size_t>(count));
        s[count] = '\0';
        break;
    default:
        if (count > most_terminals)
            return 1;
        break;
    }
    frame::text_copy(model.work.stations, sizeof model.work.stations, text);
    frame::text_pad_blanks(model.work.stations, sizeof model.work.stations);

    // One letter more may be typed than is accepted; the string buffer ends the run.
    std::size_t letters = static_cast<std::size_t>(count) + 1;
    std::memset(card.station_picture, 'A', letters);
    card.station_picture[letters] = '\0';
    if (letters < string_size)
        s[letters] = '\0';
    nic_show(card.offset, 0);
    return 0;
}

int check_station_string(char* text)
{
    if (frame::text_is_blank(text))
        return 1;
    std::size_t count = static_cast<std::size_t>(station_count());
    if (frame::text_trimmed_length(text) != count)
        return 1;
    text[count] = '\0';
    return 0;
}

}  // namespace general
