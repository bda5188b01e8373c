// kxctl config set as administrators run it: two at once, through links, after crashes,
// and when a save fails at any step.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "config/params.h"
#include "config/reader.h"
#include "platform/save_lock.h"
#include "tests/support/no_new_files.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_drive.h"

namespace {

namespace fs = std::filesystem;
using kxtest::read_file;
using kxtest::run_program;
using kxtest::write_file;

// Runs kxctl config set against a temporary drive and checks after each run which names are left
// in the directory and whether the file holds the old bytes or the new value. Failures come from a
// fault seam armed through KX_FAULT: steps_of_set() finds how many steps one save has, and two
// tests then fail or kill the save at each of them in turn. value_in() reads the result in the
// test's own process, so a file that kxctl calls written must also be readable by the
// configuration reader. Other tests hold the lock, block it with a directory, or take away the
// room for new files.
bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// A value of the file as the programs read it; "?" when it does not read.
std::string value_in(const char* dos_path, const char* keyword)
{
    // The model is shared by all calls in this process, so each read starts from a reset one with
    // its defaults in place.
    config::config_model_reset();
    config::config_set_defaults("NO");
    if (config::config_read(dos_path) != 0)
        return "?";
    std::string value = config::config_row_for_keyword(keyword)->value;
    // A value can come back padded with blanks to the width of its field; without this the text
    // "20" would not compare equal.
    while (!value.empty() && value.back() == ' ')
        value.pop_back();
    return value;
}

// Each test gets its own drive with the directory KX for the file. The directory state serves as
// XDG_STATE_HOME, so a copy kept during a rewrite in place lands there and not in the home of
// whoever runs the tests.
class KxctlSave : public ::testing::Test {
protected:
    KxctlSave()
    {
        fs::create_directory(drive.host("KX"));
        fs::create_directory(drive.host("state"));
    }
    std::string file() const { return drive.host("KX/KXCONFIG.SYS"); }
    kxtest::run_result kxctl(std::vector<std::string> args, std::vector<std::string> env = {})
    {
        env.push_back("KX_DRIVES=C=" + drive.root());
        env.push_back("XDG_STATE_HOME=" + drive.host("state"));
        return run_program("kxctl", args, env);
    }
    // kxctl config set SES=20 on the old bytes alone (an ended run may have left the
    // lock's companion), with the fault seam armed.
    kxtest::run_result set_with_fault(const std::string& fault)
    {
        // KX is made anew so that every run takes the same steps: something left by the run before
        // could add or save a step and shift the numbers. The fault reads action, step and
        // argument, as in "exit:12:77" or "fail:12:5".
        fs::remove_all(drive.host("KX"));
        fs::create_directory(drive.host("KX"));
        write_file(file(), old_bytes);
        return kxctl({"config", "set", file(), "SES=20"}, {"KX_FAULT=" + fault});
    }
    // The steps of that whole run: the last one at which an armed end still ends it.
    long steps_of_set()
    {
        // Doubles until an armed exit no longer fires, then halves the gap. With 37 steps, 2 to 32
        // end with 77 and 64 does not; then 48 and 40 do not, 36 does, 38 does not, 37 does, and
        // 37 is returned. This needs a run that takes the same steps each time. The code 77 cannot
        // be mistaken for the 0, 1 and 2 that kxctl gives.
        long steps = 1;
        while (set_with_fault("exit:" + std::to_string(steps * 2) + ":77").exit_code == 77)
            steps *= 2;
        // The rule of this loop: an exit armed at steps fires and one at high does not, so when
        // they are neighbours steps is the last one.
        for (long high = steps * 2; high - steps > 1;) {
            long mid = (steps + high) / 2;
            (set_with_fault("exit:" + std::to_string(mid) + ":77").exit_code == 77 ? steps : high) = mid;
        }
        return steps;
    }
    // A directory is listed in no fixed order, so a caller that expects more than one name has to
    // sort them.
    std::vector<std::string> names_in_kx() const
    {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(drive.host("KX")))
            out.push_back(e.path().filename().string());
        return out;
    }
    kxtest::temp_drive drive;
    // SES is 10 here and the faulted runs set 20, so one look at the value tells the old file from
    // the new.
    const std::string old_bytes = " /CONFIG:WS\r\n /SES:10\r\n";
};

TEST_F(KxctlSave, TwoWritersAtOnceLoseNoUpdate)
{
    ASSERT_EQ(kxctl({"config", "set", file(), "CONFIG=WS"}).exit_code, 0);
    constexpr int rounds = 200;
    struct writer {
        const char* keyword;
        std::string (*value)(int);
    };
    // Both sequences stay inside the ranges of their keywords and change on every round: SES runs
    // from 4 to 203, FIL from 5 to 124 and then from 5 again. A value equal to the one before
    // would hide a lost update.
    const writer writers[2] = {{"SES", [](int i) { return std::to_string(4 + i); }},
                               {"FIL", [](int i) { return std::to_string(5 + i % 120); }}};
    pid_t children[2];
    for (int w = 0; w < 2; ++w) {
        // The writers are processes, not threads, because value_in() works on a model that one
        // process shares. A child has to leave through _exit, which skips the fixture's destructor
        // and the rest of the test run that it inherited with the fork.
        children[w] = fork();
        if (children[w] != 0)
            continue;
        // Each step: its own assignment, then the file read back as the programs read it,
        // holding that assignment whatever the other writer did meanwhile.
        for (int i = 0; i < rounds; ++i) {
            std::string value = writers[w].value(i);
            auto r = kxctl({"config", "set", file(), std::string(writers[w].keyword) + "=" + value});
            if (r.exit_code != 0) {
                std::fprintf(stderr, "%s round %d: exit %d: %s\n", writers[w].keyword, i, r.exit_code, r.err.c_str());
                _exit(1);
            }
            std::string now = value_in("C:\\KX\\KXCONFIG.SYS", writers[w].keyword);
            if (now != value) {
                std::fprintf(stderr, "%s round %d: file has %s\n", writers[w].keyword, i, now.c_str());
                _exit(2);
            }
        }
        _exit(0);
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Exit code 1 means that a set failed and 2 that its value was gone when read back; the
        // child has written the details to standard error.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
    // The last round leaves SES at 4 + 199 = 203 and FIL at 5 + 199 % 120 = 84. A writer that
    // saved from a stale read would have put back an older value of the other.
    EXPECT_EQ(value_in("C:\\KX\\KXCONFIG.SYS", "SES"), writers[0].value(rounds - 1));
    EXPECT_EQ(value_in("C:\\KX\\KXCONFIG.SYS", "FIL"), writers[1].value(rounds - 1));
    EXPECT_EQ(names_in_kx(), std::vector<std::string>{"KXCONFIG.SYS"});
}

TEST_F(KxctlSave, ALinkStaysALink)
{
    fs::create_directory(drive.host("real"));
    write_file(drive.host("real/t.sys"), " /CONFIG:WS\r\n /SES:10\r\n");
    fs::create_symlink("../real/t.sys", file());
    auto r = kxctl({"config", "set", file(), "SES=20"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(fs::is_symlink(file()));
    // DOS names ignore case, so C:\REAL\T.SYS reaches real/t.sys, the target of the link.
    EXPECT_EQ(value_in("C:\\REAL\\T.SYS", "SES"), "20");
    r = kxctl({"config", "set", "C:\\KX\\KXCONFIG.SYS", "SES=30"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(fs::is_symlink(file()));
    EXPECT_EQ(value_in("C:\\REAL\\T.SYS", "SES"), "30");
    EXPECT_EQ(names_in_kx(), std::vector<std::string>{"KXCONFIG.SYS"});
    // The one entry is t.sys itself: no temporary or lock file stays beside the target either.
    EXPECT_EQ(std::distance(fs::directory_iterator(drive.host("real")), fs::directory_iterator()), 1);

    // Links that name each other: refused with the reason, and both links stay.
    fs::remove(file());
    fs::create_symlink("LOOP", file());
    fs::create_symlink("KXCONFIG.SYS", drive.host("KX/LOOP"));
    r = kxctl({"config", "set", file(), "SES=40"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_TRUE(contains(r.err, "cannot write " + file() + ": too many levels of symbolic links")) << r.err;
    EXPECT_TRUE(fs::is_symlink(file()) && fs::is_symlink(drive.host("KX/LOOP")));
}

TEST_F(KxctlSave, TemporaryFilesOfEndedSavesAreRemoved)
{
    write_file(file(), " /CONFIG:WS\r\n");
    write_file(drive.host("KX/.KXCONFIG.SYS.~Q7rT2x"), " /CONFIG:WS\r\n /SES:");  // a killed save's
    write_file(drive.host("KX/.KXUSERS.SYS.~Q7rT2x"), "another file's");
    write_file(drive.host("KX/.KXCONFIG.SYS.backup"), "the administrator's");
    // A save clears up after ended saves of the same file. The name must hold both this file's own
    // name and the mark .~ to go: the temporary file of KXUSERS.SYS and the backup without the
    // mark stay.
    auto r = kxctl({"config", "set", file(), "SES=12"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(value_in("C:\\KX\\KXCONFIG.SYS", "SES"), "12");
    auto names = names_in_kx();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".KXCONFIG.SYS.backup", ".KXUSERS.SYS.~Q7rT2x", "KXCONFIG.SYS"}));
}

TEST_F(KxctlSave, EveryFailedStepIsReportedAsWhatItLeft)
{
    long steps = steps_of_set();
    // Guards against a loop that proves nothing, as it would if the fault seam did not fire.
    ASSERT_GT(steps, 10);

    int unchanged = 0, unsynced = 0;
    for (long n = 1; n <= steps; ++n) {
        // EIO stands for a failing disk. A run may end in three ways: success in spite of the
        // failure, an error with the old bytes in place, or an error after the new file is already
        // there. The message must say which.
        auto r = set_with_fault("fail:" + std::to_string(n) + ":" + std::to_string(EIO));
        EXPECT_EQ(names_in_kx(), std::vector<std::string>{"KXCONFIG.SYS"}) << "step " << n;
        if (r.exit_code == 0) {
            EXPECT_EQ(value_in("C:\\KX\\KXCONFIG.SYS", "SES"), "20") << "step " << n;  // a failure it can bear
            continue;
        }
        EXPECT_EQ(r.exit_code, 1) << "step " << n;
        if (read_file(file()) == old_bytes) {
            // The read fails as a read, the save as a save that left the file alone.
            EXPECT_TRUE(contains(r.err, "cannot read") || contains(r.err, "; the file was left as it was"))
                << "step " << n << ": " << r.err;
            ++unchanged;
        } else {
            EXPECT_EQ(value_in("C:\\KX\\KXCONFIG.SYS", "SES"), "20") << "step " << n;
            EXPECT_TRUE(contains(r.err, "wrote " + file() + ", but its directory entry may not be on disk yet"))
                << "step " << n << ": " << r.err;
            ++unsynced;
        }
    }
    // Shows that failures before the rename were really met, and more than a few of them.
    EXPECT_GT(unchanged, 5);
    EXPECT_EQ(unsynced, 3);  // the directory's open, fsync and close after the rename
    // The last armed step comes after the rename, so the file of the final run holds the new
    // value.
    EXPECT_EQ(value_in("C:\\KX\\KXCONFIG.SYS", "SES"), "20");
}

TEST_F(KxctlSave, AKillAtAnyStepLeavesNoTemporaryFile)
{
    long steps = steps_of_set();
    ASSERT_GT(steps, 10);
    for (long n = 1; n <= steps; ++n) {
        // No later save runs to clear up, so the temporary name must be gone by the time the
        // signal ends the process.
        auto r = set_with_fault("signal:" + std::to_string(n) + ":" + std::to_string(SIGTERM));
        EXPECT_EQ(r.exit_code, -1) << "step " << n;  // ended by the signal
        EXPECT_EQ(names_in_kx(), std::vector<std::string>{"KXCONFIG.SYS"}) << "step " << n;
        std::string ses = value_in("C:\\KX\\KXCONFIG.SYS", "SES");
        // The old or the new value, nothing between: a torn file would give "?" or some other
        // value.
        EXPECT_TRUE(ses == "10" || ses == "20") << "step " << n << ": " << ses;
    }
}

TEST_F(KxctlSave, AFileLockedByAnotherSaveIsNotWritten)
{
    write_file(file(), old_bytes);
    // The lock is taken by a DOS path in this process, whose drive map is separate from the
    // KX_DRIVES given to kxctl.
    platform::drive_map_set('C', drive.root().c_str());
    platform::save_lock held;
    ASSERT_EQ(platform::save_lock_take("C:\\KX\\KXCONFIG.SYS", &held), platform::dos_ok);
    // KX_LOCK_WAIT bounds the wait, so the run ends although the lock is held throughout. The
    // notice of waiting has to come as well as the final error.
    auto r = kxctl({"config", "set", file(), "SES=20"}, {"KX_LOCK_WAIT=50"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_TRUE(contains(r.err, "kxctl: waiting for another program that is saving " + drive.host("KX/KXCONFIG.SYS")))
        << r.err;
    EXPECT_TRUE(contains(r.err, "cannot write " + file() + ": locked by another program") &&
                contains(r.err, "; the file was left as it was")) << r.err;
    EXPECT_EQ(read_file(file()), old_bytes);
    platform::save_lock_release(&held);
    // The release takes the lock's companion file away, so only the configuration file is left.
    EXPECT_EQ(names_in_kx(), std::vector<std::string>{"KXCONFIG.SYS"});
    // With the lock free, a wait of 0 is enough: the setting limits waiting and does not stop the
    // first try.
    r = kxctl({"config", "set", file(), "SES=20"}, {"KX_LOCK_WAIT=0"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
}

// A directory where the lock file goes is named as the cause, not the file, for a set
// (which locks before it reads) and a rewrite (which locks as it saves).
TEST_F(KxctlSave, ADirectoryInPlaceOfTheLockFileIsNamed)
{
    write_file(file(), old_bytes);
    fs::create_directory(drive.host("KX/.KXCONFIG.SYS.lock"));
    const std::string lock = drive.host("KX/.KXCONFIG.SYS.lock");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"config", "set", "C:\\KX\\KXCONFIG.SYS", "SES=20"},
          std::vector<std::string>{"config", "rewrite", file(), "C:\\KX\\KXCONFIG.SYS"}}) {
        SCOPED_TRACE(args[1]);
        auto r = kxctl(args);
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_TRUE(contains(r.err, "kxctl: cannot write C:\\KX\\KXCONFIG.SYS: the lock file .KXCONFIG.SYS.lock "
                                    "beside it is a directory (" + lock + "); remove it and try again; the file "
                                    "was left as it was"))
            << r.err;
        // The file itself is no directory, so a message that blames it would send the
        // administrator to the wrong place.
        EXPECT_FALSE(contains(r.err, "KXCONFIG.SYS: is a directory")) << r.err;
        EXPECT_EQ(read_file(file()), old_bytes);
        // kxctl names the directory and leaves its removal to the user.
        EXPECT_TRUE(fs::is_directory(lock));
    }
}

TEST_F(KxctlSave, ADirectoryWithoutRoomRewritesInPlaceOrLeavesTheFile)
{
    // A small file, and a change that makes it a whole configuration file of more than a
    // page of the disk.
    const std::string small_bytes = " /CONFIG:WS\r\n /SES:10 ;Max sessions\r\n";
    {
        // The inner block ends this place before the full disk is set up. Where the system does
        // not let the test build such a directory, the test is skipped with the reason.
        kxtest::no_new_files place(drive.host("RO"), "KXCONFIG.SYS", small_bytes);
        if (!place.ready())
            GTEST_SKIP() << place.why_not();
        auto r = kxctl({"config", "set", "C:\\RO\\KXCONFIG.SYS", "SES=20"});
        ASSERT_EQ(r.exit_code, 0) << r.err;
        EXPECT_EQ(value_in("C:\\RO\\KXCONFIG.SYS", "SES"), "20");
        // The directory takes no new name, so the value can only have been written into the
        // existing file.
        EXPECT_EQ(place.names(), std::vector<std::string>{"KXCONFIG.SYS"});
    }
    kxtest::no_new_files full(drive.host("FULL"), "KXCONFIG.SYS", small_bytes, 16 * 1024);
    if (!full.ready())
        GTEST_SKIP() << full.why_not();
    write_file(full.file() + ".FILL", std::string(16 * 1024, 'f'));  // fills the disk
    // CONFIG=NS turns the two lines into a whole configuration, which needs more room than the old
    // file has; with the disk filled, writing in place runs out of space.
    auto r = kxctl({"config", "set", "C:\\FULL\\KXCONFIG.SYS", "CONFIG=NS", "SES=20"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_TRUE(contains(r.err, "cannot write C:\\FULL\\KXCONFIG.SYS: no space left on device")) << r.err;
    // The old bytes must be back after the failed write, and the copy kept for that purpose must
    // be gone from the state directory.
    EXPECT_EQ(read_file(full.file()), small_bytes);
    EXPECT_TRUE(fs::is_empty(drive.host("state/velmora")));
}

// The rewrite in place keeps the old file first below XDG_STATE_HOME or HOME: with
// neither, kxctl names them as the cause, and the file stays.
TEST_F(KxctlSave, ARewriteInPlaceWithoutAHomeNamesIt)
{
    kxtest::no_new_files place(drive.host("RO"), "KXCONFIG.SYS", old_bytes);
    if (!place.ready())
        GTEST_SKIP() << place.why_not();
    // Calls run_program directly, because the fixture's kxctl() always sets XDG_STATE_HOME. A name
    // without an equals sign removes that variable from the child's environment.
    auto r = run_program("kxctl", {"config", "set", "C:\\RO\\KXCONFIG.SYS", "SES=20"},
                         {"KX_DRIVES=C=" + drive.root(), "XDG_STATE_HOME", "HOME"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_TRUE(contains(r.err, "cannot write C:\\RO\\KXCONFIG.SYS: its directory takes no new file") &&
                contains(r.err, "neither XDG_STATE_HOME nor HOME names a directory; the file was left as it was"))
        << r.err;
    // The bare system error would hide what the user can change, namely the two variables.
    EXPECT_EQ(r.err.find("permission denied"), std::string::npos) << r.err;
    EXPECT_EQ(read_file(place.file()), old_bytes);
    EXPECT_EQ(place.names(), std::vector<std::string>{"KXCONFIG.SYS"});
}

}  // namespace
