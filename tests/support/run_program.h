// Runs a built program of the suite and collects its exit code and output.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_drive.h"

namespace kxtest {

struct run_result {
    int exit_code = -1;  // -1 when the program did not end normally
    std::string out;
    std::string err;
};

// Runs bin/<program> with args; env entries ("KEY=VALUE") are added to the environment.
inline run_result run_program(const std::string& program, const std::vector<std::string>& args,
                              const std::vector<std::string>& env = {})
{
    std::string dir = (std::filesystem::temp_directory_path() / "kxrun.XXXXXX").string();
    if (!mkdtemp(dir.data()))
        std::abort();
    std::string out_path = dir + "/out", err_path = dir + "/err";
    std::string path = std::string(KX_BIN_DIR) + "/" + program;

    pid_t child = fork();
    if (child == 0) {
        int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, 1);
        dup2(err, 2);
        for (const std::string& e : env)
            putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> argv{const_cast<char*>(path.c_str())};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(path.c_str(), argv.data());
        _exit(127);
    }
    run_result r;
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status))
        r.exit_code = WEXITSTATUS(status);
    r.out = read_file(out_path);
    r.err = read_file(err_path);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return r;
}

}  // namespace kxtest
