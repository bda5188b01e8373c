// A built program of the suite started in the background, for tests that act while it
// runs: its standard input a pipe the test writes, its output in files the test reads.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "tests/support/temp_drive.h"

namespace kxtest {

class spawned {
public:
    // bin/<program> of the build with args; env entries "NAME=VALUE" are set.
    spawned(const std::string& program, const std::vector<std::string>& args, const std::vector<std::string>& env)
    {
        dir_ = (std::filesystem::temp_directory_path() / "kxspawn.XXXXXX").string();
        if (!mkdtemp(dir_.data()))
            std::abort();
        int in[2];
        if (pipe(in) != 0)
            std::abort();
        std::string path = std::string(KX_BIN_DIR) + "/" + program;
        pid_ = fork();
        if (pid_ == 0) {
            int out = open((dir_ + "/out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            int err = open((dir_ + "/err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(in[0], 0);
            dup2(out, 1);
            dup2(err, 2);
            // Nothing else of the test's: a pipe end held here would keep its reader waiting.
            for (int fd = 3; fd < 1024; ++fd)
                close(fd);
            for (const std::string& e : env) {
                std::size_t eq = e.find('=');
                setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
            }
            std::vector<char*> argv{const_cast<char*>(path.c_str())};
            for (const std::string& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(path.c_str(), argv.data());
            _exit(127);
        }
        close(in[0]);
        input_ = in[1];
    }
    ~spawned()
    {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            wait();
        }
        input_end();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    spawned(const spawned&) = delete;
    spawned& operator=(const spawned&) = delete;

    pid_t pid() const { return pid_; }
    void input(const std::string& bytes)
    {
        if (input_ >= 0 && write(input_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            std::abort();
    }
    void input_end()
    {
        if (input_ >= 0)
            close(input_);
        input_ = -1;
    }
    std::string out() const { return read_file(dir_ + "/out"); }
    std::string err() const { return read_file(dir_ + "/err"); }

    // Whether the standard error came to hold text while the program ran; false when it
    // ended first, or a minute went by (a broken program must not hang the tests).
    bool wait_for_error(const std::string& text)
    {
        for (int i = 0; i < 6000; ++i) {
            if (err().find(text) != std::string::npos)
                return true;
            if (pid_ <= 0 || reaped())
                return err().find(text) != std::string::npos;
            timespec ts{0, 10 * 1000 * 1000};
            nanosleep(&ts, nullptr);
        }
        return false;
    }
    // Its exit code, -1 when a signal ended it.
    int wait()
    {
        if (pid_ <= 0)
            return code_;
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
        code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return code_;
    }

private:
    // Whether the program has ended (its code is then kept).
    bool reaped()
    {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) != pid_)
            return false;
        pid_ = -1;
        code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return true;
    }

    std::string dir_;
    pid_t pid_ = -1;
    int input_ = -1;
    int code_ = -1;
};

}  // namespace kxtest
