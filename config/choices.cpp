#include "config/choices.h"

namespace config {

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

const choice note_choices[note_choice_count] = {
    {" BEEP ONLY ", "BEEP ONLY          "},
    {" SHOW ONE LINE ", "SHOW ONE LINE      "},
    {" SHOW ENTIRE MESSAGE ", "SHOW ENTIRE MESSAGE"},
};

}  // namespace config
