// Any bytes as KXCONFIG.SYS: the reader never fails or overruns, and the file settles.
// The first save may still change on a second one (values that stood only on commented
// lines return to their defaults); from then on reading and writing gives the same bytes.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "config/params.h"
#include "config/reader.h"
#include "config/writer.h"
#include "fuzz_drive.h"

namespace {

std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string read_then_write()
{
    config::config_model_reset();
    config::config_set_defaults("NO");
    if (config::config_read("C:\\IN.SYS") != 0)
        std::abort();
    if (config::config_write("C:\\OUT.SYS") != 0)
        std::abort();
    return slurp(fuzz::fuzz_drive() + "/OUT.SYS");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& root = fuzz::fuzz_drive();
    std::ofstream(root + "/IN.SYS", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    std::string saved = read_then_write();
    for (int pass = 0; pass < 2; ++pass) {
        std::ofstream(root + "/IN.SYS", std::ios::binary | std::ios::trunc) << saved;
        std::string again = read_then_write();
        if (pass == 1 && again != saved)
            std::abort();
        saved = again;
    }
    return 0;
}
