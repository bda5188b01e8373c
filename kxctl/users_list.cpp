/*
 * Prints the live records of a user file or a use data set. Each command gives record_list_write a
 * path, the record length, the --json choice and a callback that turns the raw bytes of one record
 * into its values in print order. The reading and the output format are left to record_list_write,
 * so a column is added or moved in the callback alone. use_list_values also supplies the text that
 * the uses edit commands print for a dry run.
 */
#include "kxctl/users_list.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "kxctl/record_list.h"
#include "records/record_column.h"
#include "records/use_record.h"
#include "records/user_record.h"

namespace kxctl {

// An unknown number gives "other", so the result is never null and can go straight into a value.
const char* use_kind_name(uint16_t kind)
{
    switch (kind) {
    case records::use_kind_resource: return "use";
    case records::use_kind_drive: return "drive";
    case records::use_kind_batch: return "batch";
    default: return "other";
    }
}

// The order here is the field order that the help of users list promises; change both together.
std::vector<record_value> user_list_values(const uint8_t* r)
{
    namespace col = records::user_column;
    return std::vector<record_value>{
        column_value(r, col::user_id),        column_value(r, col::user_name),
        column_value(r, col::use_file),       column_value(r, col::security_level),
        column_value(r, col::password),
    };
}

// The kind comes first and decides which columns follow. A record of another kind gives its kind
// alone, since none of the column sets is known to fit its bytes.
std::vector<record_value> use_list_values(const uint8_t* r)
{
    uint16_t kind = records::record_word(r, records::use_kind_offset);
    std::vector<record_value> values{value_text("kind", use_kind_name(kind))};
    namespace col = records::use_column;
    if (kind == records::use_kind_resource) {
        for (const records::record_column* c : {&col::device, &col::netserver, &col::short_name, &col::password})
            values.push_back(column_value(r, *c));
    } else if (kind == records::use_kind_drive) {
        values.push_back(column_value(r, col::drive));
    } else if (kind == records::use_kind_batch) {
        values.push_back(column_value(r, col::batch_file));
    }
    return values;
}

namespace {

int users_list(const command_args& args)
{
    // The operand is a directory here and KXUSERS.SYS is looked for in it, while uses list takes
    // the data set's own path.
    return record_list_write(record_file_in(args.operands[0], "KXUSERS.SYS"), records::user_record_length,
                             args.flag("--json"), user_list_values);
}

int uses_list(const command_args& args)
{
    return record_list_write(args.operands[0], records::use_record_length, args.flag("--json"), use_list_values);
}

}  // namespace

const command_row users_list_command = {
    "users list", "DIR", 1, 1, record_list_options,
    "      Print the users of KXUSERS.SYS in DIR, read without a lock: one line per\n"
    "      live record, fields separated by tabs: user id, user name, use file,\n"
    "      security level, and YES or NO for a password (never the password itself).\n"
    "      --json prints an array of objects with record, user_id, user_name,\n"
    "      use_file, security_level and password (true or false).\n",
    users_list,
};

const command_row uses_list_command = {
    "uses list", "FILE", 1, 1, record_list_options,
    "      Print the records of a use data set (KXUSES.SYS or a .USR file), read\n"
    "      without a lock, record 0 left out: one line per live record, its kind\n"
    "      first: \"use\" with device, NetServer, short name and YES or NO for an\n"
    "      access password; \"drive\" with the default drive; \"batch\" with the\n"
    "      batch file; \"other\" for a kind the suite does not write. --json prints\n"
    "      an array of objects with record, kind and, by kind, device, netserver,\n"
    "      short_name and password (true or false); drive; batch_file.\n",
    uses_list,
};

}  // namespace kxctl
