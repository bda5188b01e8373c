// Value checks of the editors' fields: 0 accepted, 1 rejected.
#pragma once

#include <cstdint>
#include <string>

namespace config {

// Rejected when blank; else the decimal value (leading blanks and tabs skipped, an
// optional sign, up to the first non-digit, taken as an unsigned 16-bit number) must
// lie in [min, max]. A number written above max is refused before it is cut to 16 bits.
int check_range(char* text, unsigned min, unsigned max);

// Fixed ranges for a field validated apart from its row of the parameter table
// (frame::validator); the table's rows carry their own.
int check_range_2_3(char* text);
int check_range_4_255(char* text);
int check_range_5_40(char* text);

// A first character "Y" makes the text "YES", "N" makes it "NO"; others are rejected.
// text must hold at least 4 bytes.
int check_yes_no(char* text);

// Not blank, and nothing but the digits 1 to 6 before the trailing blanks.
int check_node_digits(char* text);

// Not blank, and a first character "N", "P" or "1" to "7".
int check_printer_interrupt(char* text);

// A machine name (trailing blanks aside): 1 to 15 characters, none a blank, ';' or a
// control character, the first not '?'. The programs pass the name on a command tail,
// where a blank splits it, and the file cuts it at ';' and reads "?..." as no name.
int check_machine_name(char* text);

// Why check_machine_name refuses a name that is not blank, as a line for the user;
// nullptr when it does not. A blank name is refused without a word, as a blank field is.
const char* machine_name_refusal(const char* text);

// Exactly "NS" or "WS".
int check_machine_type(char* text);

}  // namespace config

namespace config {

struct config_param;
struct param_check;

// A row's check from the parameter table applied to text: 0 accepted, 1 rejected. A row
// without a check accepts everything.
int config_check(const config_param& row, char* text);

// What a check accepts, in words ("a number from 4 to 255", "YES or NO"), or "" for none.
std::string config_check_text(const param_check& check);

}  // namespace config
