#include "kxctl/shares_list.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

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

}  // namespace

int shares_command(int argc, char** argv)
{
    bool json = false;
    if (int usage = record_list_args(argc, argv, "DIR", json); usage != 0)
        return usage;
    std::vector<share_line> lines;
    int read = record_list_read(record_file_in(argv[2], "KXSHARES.SYS"), records::share_record_length,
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
        for (const share_line& l : lines) {
            std::string out = l.name + '\t' + l.path + '\t' + l.rights + '\t' + (l.password ? "YES" : "NO");
            if (l.device)
                for (const std::string& o : l.options)
                    out += '\t' + o;
            std::printf("%s\n", platform::cp437_to_utf8(out.c_str()).c_str());
        }
        return 0;
    }
    std::printf("[");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const share_line& l = lines[i];
        std::printf("%s\n  {\"record\": %d, \"short_name\": %s, \"path\": %s, \"device\": %s, "
                    "\"access_rights\": %s, \"password\": %s",
                    i ? "," : "", static_cast<int>(l.record), platform::json_string(l.name).c_str(),
                    platform::json_string(l.path).c_str(), l.device ? "true" : "false",
                    platform::json_string(l.rights).c_str(), l.password ? "true" : "false");
        if (l.device)
            for (int k = 0; k < 6; ++k)
                std::printf(", \"%s\": %s", option_names[k], platform::json_string(l.options[k]).c_str());
        std::printf("}");
    }
    std::printf("%s]\n", lines.empty() ? "" : "\n");
    return 0;
}

}  // namespace kxctl
