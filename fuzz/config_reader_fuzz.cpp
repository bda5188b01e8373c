// Any bytes as KXCONFIG.SYS: the reader never fails or overruns, and the file settles.
// The first save may still change on a second one (values that stood only on commented
// lines return to their defaults); from then on reading and writing gives the same bytes.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "config/params.h"
#include "config/reader.h"
#include "config/writer.h"
#include "fuzz/fuzz_drive.h"

namespace {

std::string slurp(const std::string& path)
{
    std::string bytes;
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0)
        fuzz::fuzz_fail();
    bytes.resize(static_cast<std::size_t>(st.st_size));
    if (read(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        fuzz::fuzz_fail();
    close(fd);
    return bytes;
}

void spill(const std::string& path, const uint8_t* data, size_t size)
{
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || write(fd, data, size) != static_cast<ssize_t>(size))
        fuzz::fuzz_fail();
    close(fd);
}

// The model as read from a file of drive C:, from defaults.
void read_from(const char* name)
{
    config::config_model_reset();
    config::config_set_defaults("NO");
    if (config::config_read((std::string("C:\\") + name).c_str()) != 0)
        fuzz::fuzz_fail();
}

// Saves the model as a file of drive C: and gives the bytes saved.
std::string save_as(const char* name)
{
    if (config::config_write((std::string("C:\\") + name).c_str()) != 0)
        fuzz::fuzz_fail();
    return slurp(fuzz::fuzz_drive() + "/" + name);
}

// Whether a save of the model would give exactly these bytes (newlines as CR LF).
bool saves_as(const std::string& bytes)
{
    const std::string text = config::config_write_text();
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t at = 0; at < text.size();) {
        std::size_t nl = text.find('\n', at);
        if (nl == std::string::npos) {
            out.append(text, at);
            break;
        }
        out.append(text, at, nl - at).append("\r\n");
        at = nl + 1;
    }
    return out == bytes;
}

}  // namespace

// Reading and writing are functions of the bytes, and the writer one of the model: a file
// whose reading gives the model it was saved from, or that a save gives back unchanged,
// has settled. The first save may still change once (see above); the file of a second
// save must then come back unchanged.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    spill(fuzz::fuzz_drive() + "/IN.SYS", data, size);
    read_from("IN.SYS");
    const config::config_model saved_from = config::model;
    const std::string first = save_as("A.SYS");
    read_from("A.SYS");
    if (std::memcmp(&config::model, &saved_from, sizeof saved_from) == 0 || saves_as(first))
        return 0;
    const std::string second = save_as("B.SYS");
    read_from("B.SYS");
    if (!saves_as(second))
        fuzz::fuzz_fail();
    return 0;
}
