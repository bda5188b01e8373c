// The record files whose records a key names (a shared resource's short name, a user's
// id): their set and delete commands are one loop, and add ends in the same steps; a
// kind says what differs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kxctl/command_line.h"
#include "kxctl/record_change.h"
#include "kxctl/record_list.h"
#include "records/record_assign.h"
#include "records/record_field.h"
#include "records/record_values.h"

namespace kxctl {

struct keyed_kind {
    const char* file_name;  // in DIR, the first operand
    int record_length;
    const records::record_values& values;
    records::record_field key_field;
    const char* key_picture;  // the key's form field stores it so
    const char* noun;         // "shared resource"
    const char* key_noun;     // "short name"
    // Relative paths in the values are taken from the file's directory, as the form does.
    bool directory_entered;
    records::assign_outcome (*assign)(uint8_t* record, bool adding, const std::vector<records::value_given>& given,
                                      int file, int32_t at);
    std::vector<record_value> (*listed)(const uint8_t* record);
};

// The kind's file in DIR opened under the editors' locks (--wait honoured). 0, or the exit code.
int keyed_open(const keyed_kind& k, record_target& t, const command_args& args);

// The live record of the key; 0, or 2 after saying why there is not exactly one.
int keyed_find(const keyed_kind& k, const record_target& t, const std::string& key, int32_t& at);

// The password for the command, when one is asked for (needed: always), as a value.
int keyed_password(const keyed_kind& k, const command_args& args, bool needed, const std::string& what,
                   std::vector<records::value_given>& given);

// A new record of the values given, appended (or printed with --dry-run).
int keyed_add(const keyed_kind& k, const command_args& args, std::vector<records::value_given>& given);

// The record of the second operand changed by the FIELD=VALUE operands after it.
int keyed_set(const keyed_kind& k, const command_row& command, const command_args& args);

// The records of the operands after DIR deleted, the file rewritten without them.
int keyed_delete(const keyed_kind& k, const command_args& args);

}  // namespace kxctl
