#include "kxctl/users_list.h"

#include <cstdio>
#include <string>
#include <vector>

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

void print_text(const std::string& cp437)
{
    std::printf("%s\n", platform::cp437_to_utf8(cp437.c_str()).c_str());
}

std::string json(const std::string& cp437)
{
    return platform::json_string(cp437);
}

// "[", then each object on its own line, then "]".
void print_json_array(const std::vector<std::string>& objects)
{
    std::printf("[");
    for (std::size_t i = 0; i < objects.size(); ++i)
        std::printf("%s\n  %s", i ? "," : "", objects[i].c_str());
    std::printf("%s]\n", objects.empty() ? "" : "\n");
}

}  // namespace

int users_command(int argc, char** argv)
{
    bool as_json = false;
    if (int usage = record_list_args(argc, argv, "DIR", as_json); usage != 0)
        return usage;
    std::vector<user_line> lines;
    int read = record_list_read(record_file_in(argv[2], "KXUSERS.SYS"), records::user_record_length,
                                [&](int32_t record, const uint8_t* r) {
        lines.push_back({record, record_text(r, records::user_id), record_text(r, records::user_name),
                         record_text(r, records::user_use_file), record_text(r, records::user_security_level),
                         records::password_field_present(r + records::user_password.offset) != 0});
    });
    if (read != 0)
        return read;
    if (!as_json) {
        for (const user_line& l : lines)
            print_text(l.id + '\t' + l.name + '\t' + l.use_file + '\t' + l.security_level + '\t' +
                       (l.password ? "YES" : "NO"));
        return 0;
    }
    std::vector<std::string> objects;
    for (const user_line& l : lines)
        objects.push_back("{\"record\": " + std::to_string(l.record) + ", \"user_id\": " + json(l.id) +
                          ", \"user_name\": " + json(l.name) + ", \"use_file\": " + json(l.use_file) +
                          ", \"security_level\": " + json(l.security_level) +
                          ", \"password\": " + (l.password ? "true" : "false") + "}");
    print_json_array(objects);
    return 0;
}

int uses_command(int argc, char** argv)
{
    bool as_json = false;
    if (int usage = record_list_args(argc, argv, "FILE", as_json); usage != 0)
        return usage;
    std::vector<use_line> lines;
    int read = record_list_read(argv[2], records::use_record_length, [&](int32_t record, const uint8_t* r) {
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
        for (const use_line& l : lines) {
            std::string out = kind_name(l.kind);
            if (l.kind == records::use_kind_resource)
                out += '\t' + l.device + '\t' + l.netserver + '\t' + l.short_name + '\t' + (l.password ? "YES" : "NO");
            else if (l.kind == records::use_kind_drive)
                out += '\t' + l.device;
            else if (l.kind == records::use_kind_batch)
                out += '\t' + l.batch_file;
            print_text(out);
        }
        return 0;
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
    print_json_array(objects);
    return 0;
}

}  // namespace kxctl
