#include "kxctl/output.h"

#include <cerrno>
#include <cstdio>

namespace kxctl {

int output_write(const std::string& text)
{
    errno = 0;
    std::size_t put = std::fwrite(text.data(), 1, text.size(), stdout);
    if (put == text.size() && std::fflush(stdout) == 0)
        return 0;
    int err = errno;
    std::fprintf(stderr, "kxctl: cannot write to standard output: %s\n",
                 err ? platform::path_errno_text(err).c_str() : "the reason is not known");
    return 1;
}

int file_error(const char* doing, const std::string& file, const std::string& dos_path,
               platform::path_use use, int host_errno, bool kept_old)
{
    std::string report = platform::path_report(dos_path.c_str(), use, host_errno);
    std::fprintf(stderr, "kxctl: cannot %s %s: %s%s\n", doing, file.c_str(), report.c_str(),
                 kept_old ? "; the file was left as it was" : "");
    return 1;
}

}  // namespace kxctl
