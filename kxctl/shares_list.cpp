#include "kxctl/shares_list.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "kxctl/host_file.h"
#include "platform/codepage.h"
#include "platform/dos_file.h"
#include "platform/json_text.h"
#include "records/record_io.h"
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

std::string text_of(const uint8_t* record, records::record_field field)
{
    char buf[64];
    records::record_text_get(record, field, buf, sizeof buf);
    return buf;
}

int usage_error(const char* message)
{
    std::fprintf(stderr, "kxctl: %s\nTry 'kxctl --help'.\n", message);
    return 2;
}

// KXSHARES.SYS in DIR: a DOS directory on the drive map, or a host directory.
std::string shares_path(const std::string& dir)
{
    bool dos = dir.size() >= 2 && dir[1] == ':' &&
               ((dir[0] >= 'A' && dir[0] <= 'Z') || (dir[0] >= 'a' && dir[0] <= 'z'));
    char sep = dos ? '\\' : '/';
    std::string path = dir;
    if (!path.empty() && path.back() != sep && !(dos && path.size() == 2))
        path += sep;
    return path + "KXSHARES.SYS";
}

}  // namespace

int shares_command(int argc, char** argv)
{
    if (argc < 2 || std::strcmp(argv[1], "list") != 0)
        return usage_error("shares takes: list DIR [--json]");
    if (argc < 3 || argc > 4)
        return usage_error("shares list takes: DIR [--json]");
    bool json = argc == 4;
    if (json && std::strcmp(argv[3], "--json") != 0)
        return usage_error("shares list takes: DIR [--json]");
    std::string path = shares_path(argv[2]);
    std::string dos_path, error;
    if (!host_file_to_dos(path, dos_path, error)) {
        std::fprintf(stderr, "kxctl: %s\n", error.c_str());
        return 1;
    }
    // Read-only and without the header lock: an editor at work is never kept out.
    int handle = -1;
    platform::dos_error_errno_reset();
    platform::dos_error err = platform::dos_open(dos_path.c_str(), platform::dos_read_only, &handle);
    std::vector<share_line> lines;
    if (err == platform::dos_ok) {
        err = records::record_scan(handle, records::share_record_length, [&](int32_t pos, const unsigned char* r) {
            if (records::record_status(r) != records::status_live)
                return true;
            share_line l;
            l.record = pos / records::share_record_length;
            l.name = text_of(r, records::share_short_name);
            l.path = text_of(r, records::share_path);
            l.rights = text_of(r, records::share_rights);
            l.device = records::record_word(r, records::share_device_flag_offset) != 0 ||
                       records::share_path_is_device(l.path.c_str());
            l.password = records::share_has_password(r);
            for (int i = 0; i < 6; ++i)
                l.options[i] = text_of(r, option_fields[i]);
            lines.push_back(std::move(l));
            return true;
        });
        platform::dos_close(handle);
    }
    if (err != platform::dos_ok) {
        std::fprintf(stderr, "kxctl: cannot read %s: %s\n", path.c_str(),
                     platform::dos_error_text(err, platform::dos_error_errno()));
        return 1;
    }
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
