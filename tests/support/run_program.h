// Runs a built program of the suite and collects its exit code and output.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "tests/support/other_user.h"
#include "tests/support/temp_drive.h"

namespace kxtest {

struct run_result {
    int exit_code = -1;  // -1 when the program did not end normally
    std::string out;
    std::string err;
};

// Where the output goes and who runs it, beyond the usual.
struct run_options {
    std::string out_path;       // standard output to this file (/dev/full...); "" collects it
    bool unprivileged = false;  // as root, run a copy as nobody (for what root may always do)
    const char* input = nullptr;  // standard input: these bytes; null: /dev/null
};

// Runs the program at path with args; env entries "NAME=VALUE" are set, "NAME" alone is
// removed from the environment.
inline run_result run_at(const std::string& path, const std::vector<std::string>& args,
                         const std::vector<std::string>& env = {}, const run_options& how = {})
{
    bool as_nobody = how.unprivileged && geteuid() == 0;
    std::optional<reachable_copies> reach;
    std::string program = path;
    if (as_nobody) {
        program = reach.emplace().copy(path);
        if (program.empty())
            return {};
    }
    std::string dir = (std::filesystem::temp_directory_path() / "kxrun.XXXXXX").string();
    if (!mkdtemp(dir.data()))
        std::abort();
    std::string out_path = how.out_path.empty() ? dir + "/out" : how.out_path, err_path = dir + "/err";
    std::string in_path = "/dev/null";
    if (how.input) {
        in_path = dir + "/in";
        write_file(in_path, how.input);
    }
    pid_t child = fork();
    if (child == 0) {
        int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int in = open(in_path.c_str(), O_RDONLY);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        if (as_nobody && !become_nobody())
            _exit(126);
        for (const std::string& e : env) {
            std::size_t eq = e.find('=');
            if (eq == std::string::npos)
                unsetenv(e.c_str());
            else
                setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
        }
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    run_result r;
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status))
        r.exit_code = WEXITSTATUS(status);
    if (how.out_path.empty())
        r.out = read_file(out_path);
    r.err = read_file(err_path);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return r;
}

// Runs bin/<program> of the build the same way.
inline run_result run_program(const std::string& program, const std::vector<std::string>& args,
                              const std::vector<std::string>& env = {}, const run_options& how = {})
{
    return run_at(std::string(KX_BIN_DIR) + "/" + program, args, env, how);
}

}  // namespace kxtest
