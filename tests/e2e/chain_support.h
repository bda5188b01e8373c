// What the tests of start-up and chaining share: real programs put on a temporary drive
// under DOS names, a runner with a full path and a chosen environment, and the record
// that the stand-in program leaves.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/temp_drive.h"

namespace kxtest {

// Copies a built program to a host path (directories made), executable.
inline void program_place(const std::string& built, const std::string& host_path)
{
    std::filesystem::create_directories(std::filesystem::path(host_path).parent_path());
    std::filesystem::copy_file(built, host_path, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::permissions(host_path, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                                std::filesystem::perms::group_exec |
                                                std::filesystem::perms::others_read |
                                                std::filesystem::perms::others_exec);
}

// What the stand-in recorded: its arguments (argv[0] first), its working directory and
// the two variables.
struct argv_record {
    bool found = false;
    std::vector<std::string> args;
    std::string cwd;
    std::string kx_path;
    std::string kx_drives;
};

inline argv_record argv_record_read(const std::string& host_path)
{
    argv_record r;
    if (!std::filesystem::exists(host_path))
        return r;
    r.found = true;
    std::istringstream in(read_file(host_path));
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("arg:", 0) == 0)
            r.args.push_back(line.substr(4));
        else if (line.rfind("cwd:", 0) == 0)
            r.cwd = line.substr(4);
        else if (line.rfind("KX_PATH:", 0) == 0)
            r.kx_path = line.substr(8);
        else if (line.rfind("KX_DRIVES:", 0) == 0)
            r.kx_drives = line.substr(10);
    }
    return r;
}

// The record file of a test: outside the drive, so that it is no DOS file of the test.
class record_file {
public:
    record_file()
    {
        std::string templ = (std::filesystem::temp_directory_path() / "kxargv.XXXXXX").string();
        if (!mkdtemp(templ.data()))
            std::abort();
        dir_ = templ;
    }
    ~record_file()
    {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    record_file(const record_file&) = delete;
    record_file& operator=(const record_file&) = delete;

    std::string path() const { return dir_ + "/argv.txt"; }
    std::string env() const { return "KX_ARGV_FILE=" + path(); }
    argv_record read() const { return argv_record_read(path()); }

private:
    std::string dir_;
};

// The host directory as the programs see it (symbolic links resolved).
inline std::string host_real(const std::string& path)
{
    std::error_code ec;
    std::filesystem::path p = std::filesystem::canonical(path, ec);
    return ec ? path : p.string();
}

// A program's refusal of its command line: the message, the banner, exit code 0.
inline void expect_command_line_refused(const run_result& r)
{
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_NE(r.out.find("You must run kxconfig.exe to access this program."), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("VELMORA v"), std::string::npos) << r.out;
}

// The stand-in KXCFG1 started as an editor hands back: network directory, configuration
// path and "YES", so that the password is not asked again.
inline void expect_back_to_kxcfg1(const argv_record& r)
{
    ASSERT_TRUE(r.found);
    ASSERT_EQ(r.args.size(), 4u);
    EXPECT_EQ(r.args[0], "KXCFG1.exe");
    EXPECT_EQ(r.args[1], "C:\\KX");
    EXPECT_EQ(r.args[2], "C:\\KX\\KXCONFIG.SYS");
    EXPECT_EQ(r.args[3], "YES");
}

}  // namespace kxtest
