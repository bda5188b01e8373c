// The DOS program start on the host: execve of the resolved file, no shell in between.
#include "program_start.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "console.h"
#include "host_io.h"

extern char** environ;

namespace platform {

namespace {

// The separators of a command tail.
bool tail_blank(char ch)
{
    return ch == ' ' || ch == '\t';
}

}  // namespace

// argv[0], then the words of the tail that argv[1]... make.
std::vector<std::string> dos_command_tail_split(const char* const* argv)
{
    std::vector<std::string> out;
    if (!argv || !argv[0])
        return out;
    out.emplace_back(argv[0]);
    std::string tail;
    for (const char* const* a = argv + 1; *a; ++a) {
        tail += ' ';
        tail += *a;
    }
    std::size_t at = 0;
    while (at < tail.size()) {
        while (at < tail.size() && tail_blank(tail[at]))
            ++at;
        std::size_t end = at;
        while (end < tail.size() && !tail_blank(tail[end]))
            ++end;
        if (end > at)
            out.push_back(tail.substr(at, end - at));
        at = end;
    }
    return out;
}

// Only files inside the mapped drives can be named, as dos_path_resolve never leaves one.
dos_error dos_program_resolve(const char* dos_name, std::string& host_path)
{
    host_file f;
    if (dos_error err = dos_path_resolve(dos_name, f); err != dos_ok)
        return err;
    // DOS looks for a program among files only: a directory of that name is no program.
    if (!f.exists || S_ISDIR(f.st.st_mode))
        return dos_file_not_found;
    host_path = f.path;
    return dos_ok;
}

// execve with the split tail; the caller's stdio buffers go out first, as exec drops them.
dos_error dos_program_start(const char* dos_name, const char* const* argv)
{
    std::string host_path;
    if (dos_error err = dos_program_resolve(dos_name, host_path); err != dos_ok)
        return err;
    std::vector<std::string> args = dos_command_tail_split(argv);
    if (args.empty())
        args.emplace_back(dos_name);
    std::vector<char*> vec;
    for (std::string& a : args)
        vec.push_back(a.data());
    vec.push_back(nullptr);
    console_suspend();
    std::fflush(nullptr);
    ::execve(host_path.c_str(), vec.data(), environ);
    int err = errno;
    // The file was there a moment ago: ENOENT now means a missing interpreter or loader,
    // which is no reason to look further along the PATH.
    return err == ENOENT ? dos_other : dos_error_from_errno(err);
}

}  // namespace platform
