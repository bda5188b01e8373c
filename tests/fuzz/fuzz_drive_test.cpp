// The fuzz targets' drive: named after its process, so that a run ended by a signal,
// which runs no exit handler, leaves a drive the next run can tell is nobody's.
#include "fuzz/fuzz_drive.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/temp_drive.h"

namespace {

namespace fs = std::filesystem;

// The pid of a process that has ended and been reaped.
pid_t gone_pid()
{
    pid_t child = fork();
    if (child == 0)
        _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return child;
}

TEST(FuzzDrive, TheNameTellsTheProcess)
{
    const struct {
        const char* name;
        pid_t pid;
    } cases[] = {
        {"kxfuzz.1234.aB9xYz", 1234}, {"kxfuzz.7.", 7},         {"kxfuzz.aB9xYz", 0},
        {"kxfuzz..aB9xYz", 0},        {"kxfuzz.12x.aB9xYz", 0},  {"kxfuzz.1234", 0},
        {"xkfuzz.1234.aB9xYz", 0},    {"kxfuzz.99999999999.a", 0}, {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fuzz::fuzz_drive_pid(c.name), c.pid) << c.name;
}

TEST(FuzzDrive, OnlyDrivesOfEndedProcessesAreRemoved)
{
    std::string templ = (fs::temp_directory_path() / "kxshm.XXXXXX").string();
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    const fs::path parent = templ;
    const std::string gone = std::to_string(gone_pid()), alive = std::to_string(getpid());
    auto dir_with_file = [&](const std::string& name) {
        fs::create_directories(parent / name / "KX");
        kxtest::write_file((parent / name / "KX" / "KXCONFIG.SYS").string(), "x");
    };
    dir_with_file("kxfuzz." + gone + ".abc123");  // a run stopped by a signal
    dir_with_file("kxfuzz." + alive + ".abc123");  // a run at work
    dir_with_file("kxfuzz.1.abc123");              // init's pid: a process that exists
    dir_with_file("kxfuzz.abc123");                // a name that tells no process
    dir_with_file("other." + gone + ".abc123");
    kxtest::write_file((parent / ("kxfuzz." + gone + ".file")).string(), "x");  // not a directory
    dir_with_file("elsewhere");
    fs::create_directory_symlink(parent / "elsewhere", parent / ("kxfuzz." + gone + ".link"));

    EXPECT_EQ(fuzz::fuzz_drives_stale_remove(parent), 1);
    EXPECT_FALSE(fs::exists(parent / ("kxfuzz." + gone + ".abc123")));
    for (const std::string& kept : {"kxfuzz." + alive + ".abc123", std::string("kxfuzz.1.abc123"),
                                    std::string("kxfuzz.abc123"), "other." + gone + ".abc123",
                                    "kxfuzz." + gone + ".file", std::string("elsewhere/KX/KXCONFIG.SYS")})
        EXPECT_TRUE(fs::exists(parent / kept)) << kept;
    EXPECT_TRUE(fs::is_symlink(parent / ("kxfuzz." + gone + ".link")));
    EXPECT_EQ(fuzz::fuzz_drives_stale_remove(parent), 0);
    fs::remove_all(parent);
}

// The whole path: a process makes its drive and is ended by SIGINT, as Ctrl-C ends a
// run; the next one to make a drive removes the first.
TEST(FuzzDrive, ADriveLeftBySignalGoesWithTheNextRun)
{
    int pipe_fds[2];
    ASSERT_EQ(pipe(pipe_fds), 0);
    pid_t child = fork();
    if (child == 0) {
        const std::string& root = fuzz::fuzz_drive();
        kxtest::write_file(root + "/KXCONFIG.SYS", "x");
        std::string line = root + "\n";
        if (write(pipe_fds[1], line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            _exit(1);
        signal(SIGINT, SIG_DFL);
        for (;;)
            pause();
    }
    close(pipe_fds[1]);
    std::string root;
    char ch;
    while (read(pipe_fds[0], &ch, 1) == 1 && ch != '\n')
        root += ch;
    close(pipe_fds[0]);
    ASSERT_FALSE(root.empty());
    EXPECT_EQ(fs::path(root).parent_path(), fuzz::fuzz_drive_parent());
    EXPECT_EQ(fuzz::fuzz_drive_pid(fs::path(root).filename().string()), child);
    kill(child, SIGINT);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_TRUE(fs::exists(root + "/KXCONFIG.SYS")) << "no exit handler ran";

    const std::string& mine = fuzz::fuzz_drive();
    EXPECT_FALSE(fs::exists(root));
    EXPECT_TRUE(fs::is_directory(mine));
    fuzz::fuzz_drive_remove();
    EXPECT_FALSE(fs::exists(mine));
}

}  // namespace
