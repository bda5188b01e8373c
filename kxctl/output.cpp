#include "kxctl/output.h"

#include <cerrno>
#include <cstdio>

#include "platform/json_text.h"

namespace kxctl {

int output_write(const std::string& text)
{
    // Cleared first, so that a failure which sets no errno is told as unknown instead of with an
    // older call's reason.
    errno = 0;
    std::size_t put = std::fwrite(text.data(), 1, text.size(), stdout);
    // Buffered text may fail to reach a full disk only at the flush, so both results count.
    if (put == text.size() && std::fflush(stdout) == 0)
        return 0;
    int err = errno;
    say(std::string("cannot write to standard output: ") +
        (err ? platform::path_errno_text(err) : "the reason is not known"));
    return 1;
}

void say(const std::string& message)
{
    std::fprintf(stderr, "kxctl: %s\n", platform::shell_escape(message).c_str());
}

int file_error(const char* doing, const std::string& file, const std::string& dos_path,
               platform::path_use use, int host_errno, bool kept_old)
{
    std::string report = platform::path_report(dos_path.c_str(), use, host_errno);
    return file_refused(doing, file, report + (kept_old ? "; the file was left as it was" : ""));
}

int file_refused(const char* doing, const std::string& file, const std::string& reason)
{
    say(std::string("cannot ") + doing + " " + file_named(file) + ": " + reason);
    return 1;
}

std::string file_named(const std::string& file)
{
    return !file.empty() && file.back() == ':' ? "\"" + file + "\"" : file;
}

}  // namespace kxctl
