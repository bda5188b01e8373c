// The machine as one JSON document: what kxctl export prints and kxctl apply reads.
//
//   format           {"name": "velmora-machine", "version": 1}
//   config           KEYWORD -> value text, as config show prints them
//   config_password  record 0's password: true or false, or {"scrambled": HEX}
//   shares, users    arrays of objects with the keys of shares list --json and users
//                    list --json (no record numbers)
//   uses             data set name -> array of use records ("KXUSES" for KXUSES.SYS)
//   terminal_tables  "ADAPTER0" / "ADAPTER1" -> the 64 terminals {port, baud, type}
//
// A password is true or false (present or not), a text in clear (to set it), or the
// scrambled field as the files hold it, {"scrambled": 32 hexadecimal digits}.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "kxctl/command_line.h"
#include "kxctl/machine_state.h"
#include "kxctl/record_list.h"
#include "records/password.h"
#include "records/terminal_record.h"

namespace kxctl {

using document = nlohmann::ordered_json;

inline constexpr char document_format_name[] = "velmora-machine";
inline constexpr int document_format_version = 1;

extern const command_row export_command;

// The document of the machine; with_secrets gives every password field scrambled.
document machine_document(const machine_copy& machine, bool with_secrets);

// A record's values (share_values, ...) as a JSON object, passwords as present or not.
document record_object(const std::vector<record_value>& values);

// A terminal as the document holds it: {"port": "221", "baud": 19200, "type": "KT-70"}.
document terminal_entry(const records::terminal_record& r);

// "0a1b..." and back; false for anything but exactly size pairs of hexadecimal digits.
std::string hex_of(const uint8_t* bytes, std::size_t size);
bool bytes_of_hex(const std::string& hex, uint8_t* bytes, std::size_t size);

// The document name of a terminal table (ADAPTER0) and its file (ADAPTER0.DAT).
std::string terminal_table_name(int nic);

}  // namespace kxctl
