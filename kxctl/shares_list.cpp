#include "kxctl/shares_list.h"

#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "kxctl/output.h"
#include "kxctl/record_list.h"
#include "platform/codepage.h"
#include "platform/json_text.h"
#include "records/share_record.h"

namespace kxctl {

namespace {

struct share_line {
    int32_t record;
    std::string name, path, rights;
    bool device, password;
    std::string options[6];  // header, trailer, form feeds, tab expansion, setup, direct print
};

const records::record_field option_fields[6] = {
    records::share_print_header, records::share_print_trailer, records::share_form_feeds,
    records::share_tab_expansion, records::share_job_setup,    records::share_direct_print,
};
const char* const option_names[6] = {"print_header", "print_trailer", "form_feeds",
                                     "tab_expansion", "job_setup", "direct_print"};

int shares_list(const command_args& args)
{
    bool json = args.flag("--json");
    std::vector<share_line> lines;
    int read = record_list_read(record_file_in(args.operands[0], "KXSHARES.SYS"), records::share_record_length,
                                [&](int32_t record, const uint8_t* r) {
        share_line l;
        l.record = record;
        l.name = record_text(r, records::share_short_name);
        l.path = record_text(r, records::share_path);
        l.rights = record_text(r, records::share_rights);
        l.device = records::record_word(r, records::share_device_flag_offset) != 0 ||
                   records::share_path_is_device(l.path.c_str());
        l.password = records::share_has_password(r);
        for (int i = 0; i < 6; ++i)
            l.options[i] = record_text(r, option_fields[i]);
        lines.push_back(std::move(l));
    });
    if (read != 0)
        return read;
    if (!json) {
        std::string out;
        for (const share_line& l : lines) {
            std::vector<std::string> fields{l.name, l.path, l.rights, l.password ? "YES" : "NO"};
            if (l.device)
                fields.insert(fields.end(), std::begin(l.options), std::end(l.options));
            out += record_line(fields);
        }
        return output_write(out);
    }
    std::vector<std::string> objects;
    for (const share_line& l : lines) {
        std::string o = "{\"record\": " + std::to_string(l.record) +
                        ", \"short_name\": " + platform::json_string(l.name) +
                        ", \"path\": " + platform::json_string(l.path) +
                        ", \"device\": " + (l.device ? "true" : "false") +
                        ", \"access_rights\": " + platform::json_string(l.rights) +
                        ", \"password\": " + (l.password ? "true" : "false");
        if (l.device)
            for (int k = 0; k < 6; ++k)
                o += std::string(", \"") + option_names[k] + "\": " + platform::json_string(l.options[k]);
        objects.push_back(o + "}");
    }
    return output_write(record_json_array(objects));
}

}  // namespace

const command_spec shares_list_command = {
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
