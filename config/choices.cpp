/*
 * Holds the pick lists of the editors and translates a NOTE between its stored text and the digit
 * written to the file. Each list joins a layout header to an array of choices and its count.
 * note_code and note_text step through note_choices and note_codes with one index, so both arrays
 * must keep the same order.
 */
#include "config/choices.h"

#include <cstring>

namespace config {

// The stored text equals the shown one except for ARCMASTER, which is stored as ARCM. Shorter
// names are filled up with blanks to 9 characters.
const choice board_type_choices[board_type_choice_count] = {
    {"ADC      ", "ADC      "}, {"ARCMASTER", "ARCM     "}, {"ARCNET   ", "ARCNET   "},
    {"BUSS     ", "BUSS     "}, {"BUSS-MC  ", "BUSS-MC  "}, {"DRAV-E1  ", "DRAV-E1  "},
    {"DRAV-E2  ", "DRAV-E2  "}, {"CUBIX    ", "CUBIX    "}, {"D-LINK-TP", "D-LINK-TP"},
    {"D-LINK2  ", "D-LINK2  "}, {"EVEREX   ", "EVEREX   "}, {"EVER-16  ", "EVER-16  "},
    {"GENERIC  ", "GENERIC  "}, {"G-ETHER  ", "G-ETHER  "}, {"K-SLAVE  ", "K-SLAVE  "},
    {"LANTASTIC", "LANTASTIC"}, {"INTERLAN ", "INTERLAN "}, {"N-ETHER  ", "N-ETHER  "},
    {"PT-ARC   ", "PT-ARC   "}, {"SPIDER   ", "SPIDER   "}, {"SYTEK    ", "SYTEK    "},
    {"T-ETHER  ", "T-ETHER  "}, {"3COM     ", "3COM     "}, {"3COMPLUS ", "3COMPLUS "},
    {"TOKEN    ", "TOKEN    "}, {"UBASS    ", "UBASS    "}, {"WD-8000  ", "WD-8000  "},
    {"WD-8003  ", "WD-8003  "},
};

// Codes of one digit carry a trailing blank so that every stored code takes two characters.
const choice alt_key_choices[alt_key_choice_count] = {
    {"  A", "30"},   {"  B", "48"},   {"  BSP", "14"}, {"  C", "46"},   {"  D", "32"},
    {"  E", "18"},   {"  ESC", "1 "}, {"  F", "33"},   {"  F1", "59"},  {"  F2", "60"},
    {"  F3", "61"},  {"  F4", "62"},  {"  F5", "63"},  {"  F6", "64"},  {"  F7", "65"},
    {"  F8", "66"},  {"  F9", "67"},  {"  F10", "68"}, {"  G", "34"},   {"  H", "35"},
    {"  I", "23"},   {"  J", "36"},   {"  K", "37"},   {"  L", "38"},   {"  M", "50"},
    {"  N", "49"},   {"  O", "24"},   {"  P", "25"},   {"  Q", "16"},   {"  R", "19"},
    {"  S", "31"},   {"  T", "20"},   {"  TAB", "15"}, {"  U", "22"},   {"  V", "47"},
    {"  W", "17"},   {"  X", "45"},   {"  Y", "21"},   {"  Z", "44"},   {"  < ,", "51"},
    {"  > .", "52"}, {"  ? /", "53"}, {"  ! 1", "2 "}, {"  @ 2", "3 "}, {"  # 3", "4 "},
    {"  $ 4", "5 "}, {"  % 5", "6 "}, {"  ^ 6", "7 "}, {"  & 7", "8 "}, {"  * 8", "9 "},
    {"  ( 9", "10"}, {"  ) 0", "11"}, {"  _ -", "12"}, {"  + =", "13"}, {"  [ {", "26"},
    {"  ] }", "27"}, {"  : ;", "39"}, {"  \" '", "40"}, {"  ~ `", "41"}, {"  | \\", "43"},
};

// The shown texts have a blank at each end; the stored ones are the header's constants, filled up
// to 19 characters.
const choice note_choices[note_choice_count] = {
    {" BEEP ONLY ", note_beep_only},
    {" SHOW ONE LINE ", note_one_line},
    {" SHOW ENTIRE MESSAGE ", note_entire_message},
};

const choice nic_choices[nic_choice_count] = {
    {" Network Interface Card 0 ", "0"},
    {" Network Interface Card 1 ", "1"},
};

// The header asks for row 2, column 64 and 12 lines, fewer than the 28 choices.
const choice_list board_type_list = {"2 64 12 Options", board_type_choices, board_type_choice_count};
const choice_list alt_key_list = {"2 56 13 ALT KEY", alt_key_choices, alt_key_choice_count};
const choice_list note_list = {"7 56 3 Options", note_choices, note_choice_count};
const choice_list nic_list = {"4 56 3 Options", nic_choices, nic_choice_count};

namespace {
// The file writes a NOTE as the number of its choice.
constexpr const char* note_codes[note_choice_count] = {"0", "1", "2"};
}  // namespace

// The comparison includes the padding: "BEEP ONLY" without its trailing blanks gives nullptr.
const char* note_code(const char* stored)
{
    for (int i = 0; i < note_choice_count; ++i)
        if (std::strcmp(stored, note_choices[i].stored) == 0)
            return note_codes[i];
    return nullptr;
}

const char* note_text(const char* code)
{
    for (int i = 0; i < note_choice_count; ++i)
        if (std::strcmp(code, note_codes[i]) == 0)
            return note_choices[i].stored;
    // An unknown code such as "7" ends here, so the result is never null.
    return note_choices[0].stored;
}

}  // namespace config
