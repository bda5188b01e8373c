// Any bytes as KXCONFIG.SYS: the reader never fails or overruns, and once a file has
// been written from it, reading and writing again gives the same bytes.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "config/params.h"
#include "config/reader.h"
#include "config/writer.h"
#include "platform/dos_drive.h"

namespace {

std::string root;

std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string read_then_write(const char* machine_type)
{
    config::config_model_reset();
    config::config_set_defaults("NO");
    if (config::config_read("C:\\IN.SYS") != 0)
        std::abort();
    if (machine_type)
        std::snprintf(config::model.machine_type, sizeof config::model.machine_type, "%s", machine_type);
    if (config::config_write("C:\\OUT.SYS") != 0)
        std::abort();
    return slurp(root + "/OUT.SYS");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (root.empty()) {
        char templ[] = "/tmp/kxfuzz.XXXXXX";
        root = mkdtemp(templ);
        platform::drive_map_set('C', root.c_str());
        platform::dos_drive_select(2);
    }
    std::ofstream(root + "/IN.SYS", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    std::string first = read_then_write(nullptr);
    std::ofstream(root + "/IN.SYS", std::ios::binary | std::ios::trunc) << first;
    if (read_then_write(nullptr) != first)
        std::abort();
    return 0;
}
