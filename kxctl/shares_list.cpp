/*
 * Turns the bytes of a share record into keyed values and lists KXSHARES.SYS with them.
 * shares_list builds the file's path and passes share_list_values to record_list_write, which
 * calls it for each live record. The edit commands put the same function in their keyed_kind, so a
 * change to the keys or their order here reaches them as well.
 */
#include "kxctl/shares_list.h"

#include <cstdint>
#include <string>
#include <vector>

#include "kxctl/record_list.h"
#include "records/record_values.h"
#include "records/share_record.h"

namespace kxctl {

// A device's print options follow, in the order of the form's rows.
std::vector<record_value> share_list_values(const uint8_t* r)
{
    std::string path = record_text(r, records::share_path);
    // Either sign is enough: a nonzero flag word in the record, or a path that is itself a device
    // name. A record whose flag is 0 but whose path is LPT1 is still listed as a device.
    bool device = records::record_word(r, records::share_device_flag_offset) != 0 ||
                  records::share_path_is_device(path.c_str());
    // The order here is the order of the fields on the line. The device flag is kept off the line
    // and shows only in JSON, and of the password only its presence is told.
    std::vector<record_value> values{
        value_text("short_name", record_text(r, records::share_short_name)),
        value_text("path", path),
        value_flag("device", device, false),
        value_text("access_rights", record_text(r, records::share_rights)),
        value_flag("password", records::share_has_password(r)),
    };
    const records::record_values& rows = records::share_values;
    // With device in the condition, a directory ends the loop before the first row. For a device,
    // the rows marked value_printer are added in table order under the table's own keys, so a new
    // printer row shows up in the listing without a change here.
    for (int i = 0; device && i < rows.count; ++i)
        if (rows.rows[i].flags & records::value_printer)
            values.push_back(value_text(rows.rows[i].key, record_text(r, rows.rows[i].field)));
    return values;
}

namespace {

int shares_list(const command_args& args)
{
    return record_list_write(record_file_in(args.operands[0], "KXSHARES.SYS"), records::share_record_length,
                             args.flag("--json"), share_list_values);
}

}  // namespace

// Exactly one operand, DIR; the file name is fixed.
const command_row shares_list_command = {
    "shares list", "DIR", 1, 1, record_list_options,
    "      Print the shared resources of KXSHARES.SYS in DIR, read without a lock,\n"
    "      so an editor at work is not disturbed: one line per live record, fields\n"
    "      separated by tabs: short name, DOS path or device, access rights, and\n"
    "      YES or NO for an access password (never the password itself); a device\n"
    "      adds print header, trailer, form feeds, tab expansion, job setup and\n"
    "      direct print. --json prints an array of objects with record (its number\n"
    "      in the file), short_name, path, device (true or false), access_rights,\n"
    "      password (true or false) and, for a device, print_header, print_trailer,\n"
    "      form_feeds, tab_expansion, job_setup and direct_print.\n",
    shares_list,
};

}  // namespace kxctl
