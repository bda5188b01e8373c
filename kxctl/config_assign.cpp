/*
 * Turns KEYWORD=VALUE pairs into changes of the global parameter model, holding a typed value to
 * the checks and pictures of the edit fields. A batch runs config_assign_begin, then config_assign
 * for each pair, then config_assign_finish. The last step exists because a station count, its
 * string and the board type may come in any order. config_assign finds the keyword's row and hands
 * lists, picks, device letters and station values to their own helpers; other rows go through
 * assign_row. A refusal fills error and returns false without undoing fields already stored.
 */
#include "kxctl/config_assign.h"

#include <strings.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "config/checks.h"
#include "config/choices.h"
#include "config/params.h"
#include "frame/text.h"
#include "kxctl/config_show.h"
#include "kxctl/value_text.h"
#include "screen/picture.h"

namespace kxctl {

using namespace config;

namespace {

// Which card's station values were given, so they can be checked together at the end.
bool stations_given[2] = {false, false};

// The file cannot carry blanks (the reader drops them), ";" (it starts the comment) or
// control characters (they break the line), so such a value would not come back.
bool file_can_carry(const std::string& value, std::string& error)
{
    for (char ch : value) {
        // Where char is signed, a code page 437 byte from 0x80 up would be negative without the
        // cast and be taken for a control character.
        auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F || c == ' ' || c == ';') {
            error = "blanks, ';' and control characters cannot be kept in the file";
            return false;
        }
    }
    return true;
}

bool fits(const std::string& value, std::size_t width, std::string& error)
{
    // width counts the closing NUL, so a field of width 9 takes at most 8 characters.
    if (value.size() + 1 > width) {
        error = "at most " + std::to_string(width - 1) + " characters";
        return false;
    }
    return true;
}

bool all_digits(const std::string& value)
{
    // An empty value has no digit to refuse, so the loop alone would let it through as a number.
    if (value.empty())
        return false;
    for (char c : value)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Whether a field under the row's picture could hold the typed value; else error says
// what the picture takes.
bool picture_holds(const config_param& row, const std::string& typed, std::string& error)
{
    if (screen::picture_could_hold(row.picture, typed.c_str()))
        return true;
    error = screen::picture_text(row.picture);
    return false;
}

// Whether the row's check and picture take the whole value, as its field stores it typed
// (copied into buf); else error says what they take.
bool row_accepts(const config_param& row, const std::string& value, char* buf, std::size_t size,
                 std::string& error)
{
    std::string typed = screen::picture_stored(row.picture, value);
    // A value too long for buf is refused, not cut: with size 8, seven characters go on to the
    // check and eight fall through to the check's text. The picture is matched against typed,
    // because the check may have rewritten buf.
    if (typed.size() < size) {
        std::snprintf(buf, size, "%s", typed.c_str());
        if (config_check(row, buf) == 0)
            return picture_holds(row, typed, error);
    }
    error = config_check_text(row.check);
    return false;
}

// A value for one buffer: typed into the row's field, the row's check as the editors
// attach it, then padded.
bool assign_row(const config_param& row, const std::string& value, std::string& error)
{
    check_kind kind = row.check.kind;
    std::string typed = screen::picture_stored(row.picture, value);
    char buf[128];
    // The length is tested before the copy, so snprintf has nothing to cut and the check sees the
    // whole value.
    if (!file_can_carry(typed, error) || !fits(typed, sizeof buf, error))
        return false;
    // The check first: it says best what is accepted, and a flag's check rewrites it.
    std::snprintf(buf, sizeof buf, "%s", typed.c_str());
    // A range value must be digits from end to end before its check runs, so "1x", "-1" and an
    // empty value are all refused here with the check's text.
    if ((kind == check_kind::range && !all_digits(typed)) || config_check(row, buf) != 0) {
        error = config_check_text(row.check);
        return false;
    }
    // The picture judges what was typed, but the width is tested on buf, since the check may have
    // changed it and buf is what gets stored.
    if (!picture_holds(row, typed, error) || !fits(buf, row.width, error))
        return false;
    std::snprintf(row.value, row.width, "%s", buf);
    frame::text_pad_blanks(row.value, row.width);
    return true;
}

bool assign_id(uint16_t id, const std::string& value, std::string& error)
{
    // The id must be one that has a row, because the result is dereferenced untested. The callers
    // pass fixed ids from config/params.h.
    return assign_row(*config_row(id), value, error);
}

bool assign_list(const std::string& value, const std::vector<uint16_t>& ids, std::string& error)
{
    std::vector<std::string> items;
    std::size_t start = 0;
    for (;;) {
        std::size_t comma = value.find(',', start);
        // "10,5,40" gives "10", "5" and then "40": at the last item comma is npos, and npos -
        // start still exceeds what is left, so substr takes the rest. An empty value gives one
        // empty item, and a trailing comma adds one.
        items.push_back(value.substr(start, comma - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    // The count is compared before anything is stored, so a list of the wrong length leaves the
    // model as it was.
    if (items.size() != ids.size()) {
        error = std::to_string(ids.size()) + " numbers separated by commas";
        return false;
    }
    // Items are stored one by one, so when the third is refused the first two are already in the
    // model. The message counts items from 1.
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (!assign_id(ids[i], items[i], error)) {
            error = "item " + std::to_string(i + 1) + ": " + error;
            return false;
        }
    }
    return true;
}

bool assign_choice(const config_param& row, const std::string& value, const choice* choices,
                   int count, const char* what, std::string& error)
{
    std::string want = upper(value);
    for (int i = 0; i < count; ++i) {
        std::string display = choices[i].display;
        std::size_t first = display.find_first_not_of(' ');
        // A display that is empty or all blanks gives npos, and substr would throw on a start past
        // the end, so 0 takes its place.
        display = display.substr(first == std::string::npos ? 0 : first);
        display = trimmed(display.c_str());
        // Either spelling matches, the name shown in the list or the stored code, but the stored
        // code is what goes into the field. The first match wins.
        if (want == display || want == trimmed(choices[i].stored)) {
            std::snprintf(row.value, row.width, "%s", choices[i].stored);
            frame::text_pad_blanks(row.value, row.width);
            return true;
        }
    }
    error = what;
    return false;
}

bool assign_note(const config_param& row, const std::string& value, std::string& error)
{
    // The short code is compared first and replaced by the text that the field stores. A value
    // that is no such code goes on to assign_choice, which matches the texts.
    for (const choice& c : note_choices) {
        if (value == note_code(c.stored)) {
            std::snprintf(row.value, row.width, "%s", c.stored);
            return true;
        }
    }
    return assign_choice(row, value, note_choices, note_choice_count,
                         "0, 1, 2, BEEP ONLY, SHOW ONE LINE or SHOW ENTIRE MESSAGE", error);
}

bool assign_board_type(const config_param& row, const std::string& value, std::string& error)
{
    if (value.empty()) {  // no board: the type's default
        frame::text_blank_fill(row.value, row.width);
        return true;
    }
    return assign_choice(row, value, board_type_choices, board_type_choice_count,
                         "a board type of the list (ADC, ARCMASTER, ARCNET, ... 3COM, WD-8003), "
                         "or nothing for none",
                         error);
}

bool assign_lpt(const std::string& value, std::string& error)
{
    // The order here is the order of the characters in the value: "NPN1N" sets LPT1 to N, LPT2 to
    // P, LPT3 to N, COM1 to 1 and COM2 to N.
    static constexpr uint16_t devices[] = {id_lpt1, id_lpt2, id_lpt3, id_com1, id_com2};
    // The exact length also keeps the substr calls below within the value.
    if (value.size() != 5) {
        error = "five characters, one each for LPT1, LPT2, LPT3, COM1 and COM2, "
                "each N, P or 1 to 7";
        return false;
    }
    for (int i = 0; i < 5; ++i)
        if (!assign_id(devices[i], value.substr(static_cast<std::size_t>(i), 1), error))
            return false;
    return true;
}

// The most stations a card of this kind serves.
unsigned station_limit(int kind)
{
    // Kind 2 gives 64, kinds 1 and 4 give 30, and any other kind gives 99, the top of the range
    // that assign_station_count names in its message.
    return kind == 2 ? 64 : kind == 1 || kind == 4 ? 30 : 99;
}

bool assign_station_count(const config_param& row, const std::string& value, std::string& error)
{
    // The board's own limit is not tested here, since a later assignment may still change the
    // board type; config_assign_finish does that.
    if (!all_digits(value) || !screen::picture_could_hold(row.picture, value.c_str())) {
        error = "a number of stations from 0 to 99";
        return false;
    }
    std::snprintf(row.value, row.width, "%s", value.c_str());
    frame::text_pad_blanks(row.value, row.width);
    // Index 0 is the card whose keywords have no prefix, index 1 the one with prefix "1".
    // config_assign_finish uses the same order.
    stations_given[row.identifier == id_lq ? 0 : 1] = true;
    return true;
}

bool assign_station_string(const config_param& row, const std::string& value, std::string& error)
{
    // The row's check and picture are not used here. The string's length is compared with the
    // station count in config_assign_finish, when both are known.
    if (!file_can_carry(value, error) || !fits(value, row.width, error))
        return false;
    std::snprintf(row.value, row.width, "%s", value.c_str());
    frame::text_pad_blanks(row.value, row.width);
    stations_given[row.identifier == id_ls ? 0 : 1] = true;
    return true;
}

// Sub-values that belong to a flag, named after it.
struct sub_value { const char* name; uint16_t id; };
// The names must be in upper case, because config_assign compares them with the upper-cased
// keyword.
constexpr sub_value sub_values[] = {
    {"APN.STRING", id_apn_string},
    {"BSV.CARD", id_bsv_card},
    {"MSV.DIRECTORY", id_msv_dir},
    {"XMEM.STRING", id_xmem_string},
};

}  // namespace

void config_assign_begin()
{
    // The flags outlast a batch, so without this a card named in an earlier batch would be checked
    // again in the next one.
    stations_given[0] = stations_given[1] = false;
}

bool config_assign(const std::string& keyword, const std::string& value, std::string& error)
{
    std::string key = upper(keyword);
    for (const sub_value& s : sub_values)
        if (key == s.name)
            return assign_id(s.id, value, error);

    // An empty keyword, or one that starts with ";" as a comment in the file does, is not looked
    // up and gets the same refusal as an unknown name.
    const config_param* row = key.empty() || key[0] == ';' ? nullptr : config_row_for_keyword(key.c_str());
    if (!row) {
        error = "no such parameter (kxctl config show lists them)";
        return false;
    }
    switch (row->identifier) {
    case id_config: {
        char type[8];
        if (!row_accepts(*row, value, type, sizeof type, error))
            return false;
        // What is stored is the buffer as the check left it, not the value as typed.
        std::memcpy(model.machine_type, type, sizeof model.machine_type);
        return true;
    }
    case id_name: {
        char name[sizeof model.machine_name + 8];
        if (!row_accepts(*row, value, name, sizeof name, error))
            return false;
        frame::text_trim_right(name);  // the padding a typed name has
        // The name is kept twice, without padding in machine_name and padded with blanks in
        // name_display. Both must change together.
        frame::text_copy(model.machine_name, sizeof model.machine_name, name);
        frame::text_copy(model.name_display, sizeof model.name_display, name);
        frame::text_pad_blanks(model.name_display, sizeof model.name_display);
        return true;
    }
    // The order of the ids gives each number its meaning: TSA=10,5,40 sets the interval to 10, the
    // server value to 5 and the key poll to 40.
    case id_tsa: return assign_list(value, {id_tsa_interval, id_tsa_server, id_tsa_key_poll}, error);
    case id_fcb: return assign_list(value, {id_fcb_files, id_fcb_dirs}, error);
    case id_obr: return assign_list(value, {id_obr_1, id_obr_2, id_obr_3, id_obr_4, id_obr_5}, error);
    case id_otu: return assign_list(value, {id_otu_1, id_otu_2, id_otu_3, id_otu_4, id_otu_5}, error);
    case id_lpt: return assign_lpt(value, error);
    case id_note: return assign_note(*row, value, error);
    case id_brd: case id_1brd: return assign_board_type(*row, value, error);
    case id_ickey: case id_pckey: case id_qckey:
        return assign_choice(*row, value, alt_key_choices, alt_key_choice_count,
                             "a scan code or key name of the ALT KEY list (A 30 ... Z 44, F1 59, "
                             "ESC 1, TAB 15, BSP 14, ...)",
                             error);
    case id_lq: case id_1lq: return assign_station_count(*row, value, error);
    case id_ls: case id_1ls: return assign_station_string(*row, value, error);
    default:
        return assign_row(*row, value, error);
    }
}

bool config_assign_finish(std::string& error)
{
    const board_record* boards[2] = {&model.board0, &model.board1};
    const char* prefixes[2] = {"", "1"};
    for (int b = 0; b < 2; ++b) {
        // A card with neither its count nor its string given is skipped, so what the file already
        // held for it does not stop an unrelated assignment.
        if (!stations_given[b])
            continue;
        const board_record& card = *boards[b];
        int kind = board_kind(card.type);
        // atoi stops at the padding, so "12" followed by blanks gives 12, and a blank field gives
        // 0.
        unsigned count = static_cast<unsigned>(std::atoi(card.stations));
        std::string p = prefixes[b];
        if (count > station_limit(kind)) {
            error = p + "LQ=" + trimmed(card.stations) + ": at most " +
                    std::to_string(station_limit(kind)) + " stations on this board type";
            return false;
        }
        // Only the cards whose stations are described carry a string of that length.
        if ((kind == 1 || kind == 4) && trimmed(card.station_string).size() != count) {
            error = p + "LS=" + trimmed(card.station_string) + ": exactly " + std::to_string(count) +
                    " characters, one per station (" + p + "LQ)";
            return false;
        }
    }
    return true;
}

namespace {

// The names of a pick list that are one word each, as an assignment takes them.
std::string list_words(const choice* choices, int count)
{
    std::string out;
    for (int i = 0; i < count; ++i) {
        std::string display = choices[i].display;
        std::size_t first = display.find_first_not_of(' ');
        display = trimmed(display.substr(first == std::string::npos ? 0 : first).c_str());
        // The result is split at blanks, so a name that holds one would come out as two false
        // words and is left out.
        if (display.empty() || display.find(' ') != std::string::npos)
            continue;
        out += (out.empty() ? "" : " ") + display;
    }
    return out;
}

}  // namespace

std::vector<keyword_words> config_assign_words()
{
    std::vector<keyword_words> out;
    for (const auto& [name, value] : config_show_entries()) {
        const config_param* row = config_row_for_keyword(name.c_str());
        std::string words;
        // The first test that fits decides. NOTE offers just its short codes, since its texts hold
        // blanks. A name without a row, or one whose value is free text, keeps an empty word list
        // but is still returned.
        if (row && row->check.kind == check_kind::yes_no)
            words = "YES NO";
        else if (row && row->check.kind == check_kind::machine_type)
            words = "NS WS";
        else if (row && row->identifier == id_note)
            words = "0 1 2";
        else if (row && row->list == &board_type_list)
            words = list_words(board_type_choices, board_type_choice_count);
        else if (row && row->list == &alt_key_list)
            words = list_words(alt_key_choices, alt_key_choice_count);
        else if (row && row->list == &nic_list)
            words = "0 1";
        out.push_back({name, words});
    }
    return out;
}

}  // namespace kxctl
