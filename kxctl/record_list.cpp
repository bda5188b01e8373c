#include "kxctl/record_list.h"

#include <cstdio>
#include <cstring>

#include "kxctl/host_file.h"
#include "platform/dos_file.h"
#include "records/record_io.h"

namespace kxctl {

int record_list_args(int argc, char** argv, const char* arg_name, bool& json)
{
    std::string takes = std::string("list ") + arg_name + " [--json]";
    bool ok = argc >= 3 && argc <= 4 && std::strcmp(argv[1], "list") == 0 &&
              (argc == 3 || std::strcmp(argv[3], "--json") == 0);
    if (!ok) {
        std::fprintf(stderr, "kxctl: %s takes: %s\nTry 'kxctl --help'.\n", argv[0], takes.c_str());
        return 2;
    }
    json = argc == 4;
    return 0;
}

std::string record_file_in(const std::string& dir, const char* name)
{
    bool dos = dir.size() >= 2 && dir[1] == ':' &&
               ((dir[0] >= 'A' && dir[0] <= 'Z') || (dir[0] >= 'a' && dir[0] <= 'z'));
    char sep = dos ? '\\' : '/';
    std::string path = dir;
    if (!path.empty() && path.back() != sep && !(dos && path.size() == 2))
        path += sep;
    return path + name;
}

int record_list_read(const std::string& path, int length,
                     const std::function<void(int32_t record, const uint8_t* bytes)>& visit)
{
    std::string dos_path, error;
    if (!host_file_to_dos(path, dos_path, error)) {
        std::fprintf(stderr, "kxctl: %s\n", error.c_str());
        return 1;
    }
    // Read-only and without the header lock.
    int handle = -1;
    platform::dos_error_errno_reset();
    platform::dos_error err = platform::dos_open(dos_path.c_str(), platform::dos_read_only, &handle);
    if (err == platform::dos_ok) {
        err = records::record_scan(handle, length, [&](int32_t pos, const unsigned char* r) {
            if (records::record_status(r) == records::status_live)
                visit(pos / length, r);
            return true;
        });
        platform::dos_close(handle);
    }
    if (err != platform::dos_ok) {
        std::fprintf(stderr, "kxctl: cannot read %s: %s\n", path.c_str(),
                     platform::dos_error_text(err, platform::dos_error_errno()));
        return 1;
    }
    return 0;
}

std::string record_text(const uint8_t* record, records::record_field field)
{
    char buf[64];
    records::record_text_get(record, field, buf, sizeof buf);
    return buf;
}

}  // namespace kxctl
