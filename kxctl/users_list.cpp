#include "kxctl/users_list.h"

#include <cstdio>
#include <string>
#include <vector>

#include "kxctl/output.h"
#include "kxctl/record_list.h"
#include "platform/codepage.h"
#include "platform/json_text.h"
#include "records/password.h"
#include "records/use_record.h"
#include "records/user_record.h"

namespace kxctl {

namespace {

struct user_line {
    int32_t record;
    std::string id, name, use_file, security_level;
    bool password;
};

struct use_line {
    int32_t record;
    uint16_t kind;
    std::string device, netserver, short_name, batch_file;
    bool password;
};

const char* kind_name(uint16_t kind)
{
    switch (kind) {
    case records::use_kind_resource: return "use";
    case records::use_kind_drive: return "drive";
    case records::use_kind_batch: return "batch";
    default: return "other";
    }
}

std::string json(const std::string& cp437)
{
    return platform::json_string(cp437);
}


int users_list(const command_args& args)
{
    bool as_json = args.flag("--json");
    std::vector<user_line> lines;
    int read = record_list_read(record_file_in(args.operands[0], "KXUSERS.SYS"), records::user_record_length,
                                [&](int32_t record, const uint8_t* r) {
        lines.push_back({record, record_text(r, records::user_id), record_text(r, records::user_name),
                         record_text(r, records::user_use_file), record_text(r, records::user_security_level),
                         records::password_field_present(r + records::user_password.offset) != 0});
    });
    if (read != 0)
        return read;
    if (!as_json) {
        std::string out;
        for (const user_line& l : lines)
            out += record_line({l.id, l.name, l.use_file, l.security_level, l.password ? "YES" : "NO"});
        return output_write(out);
    }
    std::vector<std::string> objects;
    for (const user_line& l : lines)
        objects.push_back("{\"record\": " + std::to_string(l.record) + ", \"user_id\": " + json(l.id) +
                          ", \"user_name\": " + json(l.name) + ", \"use_file\": " + json(l.use_file) +
                          ", \"security_level\": " + json(l.security_level) +
                          ", \"password\": " + (l.password ? "true" : "false") + "}");
    return output_write(record_json_array(objects));
}

int uses_list(const command_args& args)
{
    bool as_json = args.flag("--json");
    std::vector<use_line> lines;
    int read = record_list_read(args.operands[0], records::use_record_length, [&](int32_t record, const uint8_t* r) {
        use_line l{record, records::record_word(r, records::use_kind_offset), {}, {}, {}, {}, false};
        if (l.kind == records::use_kind_resource) {
            l.device = record_text(r, records::use_device);
            l.netserver = record_text(r, records::use_netserver);
            l.short_name = record_text(r, records::use_short_name);
            l.password = records::password_field_present(r + records::use_password.offset) != 0;
        } else if (l.kind == records::use_kind_drive) {
            l.device = record_text(r, records::use_device);
        } else if (l.kind == records::use_kind_batch) {
            l.batch_file = record_text(r, records::use_batch_file);
        }
        lines.push_back(std::move(l));
    });
    if (read != 0)
        return read;
    if (!as_json) {
        std::string out;
        for (const use_line& l : lines) {
            std::vector<std::string> fields{kind_name(l.kind)};
            if (l.kind == records::use_kind_resource)
                fields.insert(fields.end(), {l.device, l.netserver, l.short_name, l.password ? "YES" : "NO"});
            else if (l.kind == records::use_kind_drive)
                fields.push_back(l.device);
            else if (l.kind == records::use_kind_batch)
                fields.push_back(l.batch_file);
            out += record_line(fields);
        }
        return output_write(out);
    }
    std::vector<std::string> objects;
    for (const use_line& l : lines) {
        std::string o = "{\"record\": " + std::to_string(l.record) + ", \"kind\": \"" + kind_name(l.kind) + "\"";
        if (l.kind == records::use_kind_resource)
            o += ", \"device\": " + json(l.device) + ", \"netserver\": " + json(l.netserver) +
                 ", \"short_name\": " + json(l.short_name) + ", \"password\": " + (l.password ? "true" : "false");
        else if (l.kind == records::use_kind_drive)
            o += ", \"drive\": " + json(l.device);
        else if (l.kind == records::use_kind_batch)
            o += ", \"batch_file\": " + json(l.batch_file);
        objects.push_back(o + "}");
    }
    return output_write(record_json_array(objects));
}

}  // namespace

const command_spec users_list_command = {
    "users list", "DIR", 1, 1, record_list_options,
    "      Print the users of KXUSERS.SYS in DIR, read without a lock: one line per\n"
    "      live record, fields separated by tabs: user id, user name, use file,\n"
    "      security level, and YES or NO for a password (never the password itself).\n"
    "      --json prints an array of objects with record, user_id, user_name,\n"
    "      use_file, security_level and password (true or false).\n",
    users_list,
};

const command_spec uses_list_command = {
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
