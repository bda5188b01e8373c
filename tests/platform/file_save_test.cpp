// Whole-file saves: the old bytes or the new bytes, whatever step fails or dies.
#include "platform/file_save.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/fault.h"
#include "platform/save_lock.h"
#include "tests/support/child.h"
#include "tests/support/lock_elsewhere.h"
#include "tests/support/no_new_files.h"
#include "tests/support/other_user.h"
#include "tests/support/temp_drive.h"

namespace {

using namespace platform;
namespace fs = std::filesystem;
using kxtest::held_elsewhere;

constexpr const char* target = "C:\\KXCONFIG.SYS";

// Saves text in text mode; the result of save_commit, or of save_begin when it failed.
// report, when given, receives what the save did.
dos_error save_text(const char* path, const std::string& text, save_report* report = nullptr,
                    save_options options = {})
{
    file_save save;
    dos_error err = save_begin(path, &save, options);
    if (err == dos_ok) {
        save_write_text(&save, text.c_str());
        err = save_commit(&save);
    }
    if (report)
        *report = save_report_of(save);
    return err;
}

// A state directory of the test's own, where in-place rewrites keep their copies.
class state_home {
public:
    state_home()
    {
        std::string templ = (fs::temp_directory_path() / "kxstate.XXXXXX").string();
        if (!mkdtemp(templ.data()))
            std::abort();
        root_ = templ;
        setenv("XDG_STATE_HOME", root_.c_str(), 1);
    }
    ~state_home()
    {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    state_home(const state_home&) = delete;
    state_home& operator=(const state_home&) = delete;

    const std::string& root() const { return root_; }
    // The copies kept under velmora/, as (name, bytes).
    std::vector<std::pair<std::string, std::string>> copies() const
    {
        std::vector<std::pair<std::string, std::string>> out;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(root_ + "/velmora", ec))
            out.emplace_back(e.path().filename().string(), kxtest::read_file(e.path().string()));
        return out;
    }
    void clear() const
    {
        std::error_code ec;
        fs::remove_all(root_ + "/velmora", ec);
    }

private:
    std::string root_;
};

// Descriptors open in this process, to see that no failure path leaks one.
std::size_t open_fds()
{
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator("/proc/self/fd"))
        ++n;
    return n;
}

// The permission bits of a host file.
mode_t mode_of(const std::string& host)
{
    struct stat st;
    return stat(host.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

class Save : public ::testing::Test {
protected:
    void SetUp() override { old_umask = umask(022); }
    void TearDown() override
    {
        fault_reset();
        umask(old_umask);
    }

    std::string file() { return kxtest::read_file(drive.host("KXCONFIG.SYS")); }

    // Leaves the old file alone in the directory, whatever an earlier run left.
    void restore_old()
    {
        for (const auto& e : fs::directory_iterator(drive.root()))
            fs::remove(e.path());
        kxtest::write_file(drive.host("KXCONFIG.SYS"), old_bytes);
    }

    state_home state;
    kxtest::temp_drive drive;
    mode_t old_umask = 0;
    const std::string old_bytes = "/SES:10 ;old sessions\r\n/NAME:OLD\r\n/PAD:" + std::string(40, '.') + "\r\n";
    const std::string new_text = "/SES:99\n/NAME:NEW\n";
    const std::string new_bytes = "/SES:99\r\n/NAME:NEW\r\n";
};

TEST_F(Save, NewFileTextModeAndMode)
{
    ASSERT_EQ(save_text("c:\\KxConfig.Sys", new_text), dos_ok);
    EXPECT_EQ(kxtest::read_file(drive.host("KxConfig.Sys")), new_bytes);
    EXPECT_EQ(mode_of(drive.host("KxConfig.Sys")), 0644u);  // 0666 less the umask
    EXPECT_EQ(drive.entry_count(), 1u);

    fs::permissions(drive.host("KxConfig.Sys"), fs::perms(0640));
    ASSERT_EQ(save_text("C:\\KXCONFIG.SYS", "second\n"), dos_ok);  // the existing name
    EXPECT_EQ(kxtest::read_file(drive.host("KxConfig.Sys")), "second\r\n");
    EXPECT_EQ(mode_of(drive.host("KxConfig.Sys")), 0640u);  // the target keeps its mode
    EXPECT_EQ(drive.entry_count(), 1u);
}

// A file of another owner saved by root (an administrator's script): the new file keeps
// its owner and group, so that the user whose file it is can still write it.
TEST_F(Save, TheNewFileKeepsTheOwnerAndGroup)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root gives a file to another owner";
    restore_old();
    ASSERT_EQ(::chown(drive.host("KXCONFIG.SYS").c_str(), kxtest::nobody_uid, kxtest::nobody_gid), 0);
    ASSERT_EQ(save_text(target, new_text), dos_ok);
    struct stat st {};
    ASSERT_EQ(::stat(drive.host("KXCONFIG.SYS").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, kxtest::nobody_uid);
    EXPECT_EQ(st.st_gid, kxtest::nobody_gid);
    EXPECT_EQ(file(), new_bytes);
}

TEST_F(Save, BigContentAndRawBytes)
{
    std::string bytes;
    for (int i = 0; bytes.size() < 300000; ++i)
        bytes += std::to_string(i) + '\0' + '\n';
    file_save save;
    ASSERT_EQ(save_begin(target, &save), dos_ok);
    for (std::size_t at = 0; at < bytes.size(); at += 1000) {
        ASSERT_EQ(save_write(&save, bytes.data() + at, std::min<std::size_t>(1000, bytes.size() - at)), dos_ok);
    }
    ASSERT_EQ(save_commit(&save), dos_ok);
    EXPECT_EQ(file(), bytes);  // save_write leaves '\n' alone
}

TEST_F(Save, RefusalsLeaveEverythingAsItWas)
{
    restore_old();
    fs::permissions(drive.host("KXCONFIG.SYS"), fs::perms(0444));
    file_save save;
    EXPECT_EQ(save_begin(target, &save), dos_access_denied);  // read-only, even as root
    EXPECT_EQ(save_commit(&save), dos_access_denied);
    EXPECT_EQ(file(), old_bytes);
    EXPECT_EQ(drive.entry_count(), 1u);

    fs::create_directory(drive.host("ADIR"));
    EXPECT_EQ(save_text("C:\\ADIR", "x"), dos_access_denied);
    EXPECT_EQ(save_text("C:\\NODIR\\FILE.SYS", "x"), dos_path_not_found);
    EXPECT_EQ(save_text("Y:\\FILE.SYS", "x"), dos_path_not_found);
}

TEST_F(Save, AbortKeepsTheOldFile)
{
    restore_old();
    file_save save;
    ASSERT_EQ(save_begin(target, &save), dos_ok);
    ASSERT_EQ(save_write_text(&save, new_text.c_str()), dos_ok);
    save_abort(&save);
    EXPECT_EQ(file(), old_bytes);
    EXPECT_EQ(drive.entry_count(), 1u);
}

TEST_F(Save, EveryFailedStepReportsAndKeepsTheOldFile)
{
    restore_old();
    fault_reset();
    ASSERT_EQ(save_text(target, new_text), dos_ok);
    long steps = fault_steps();
    ASSERT_EQ(file(), new_bytes);
    ASSERT_GE(steps, 8);  // at least look up, create, mode, write, sync, close, rename, dir sync

    std::size_t fds = open_fds();
    for (int err : {ENOSPC, EIO, EFBIG}) {
        long first_new = 0;
        for (long n = 1; n <= steps; ++n) {
            restore_old();
            fault_reset();
            fault_fail_at(n, err);
            save_report report;
            EXPECT_NE(save_text(target, new_text, &report), dos_ok) << "step " << n << " errno " << err;
            fault_reset();
            std::string now = file();
            if (now == new_bytes && first_new == 0)
                first_new = n;
            if (first_new != 0) {
                EXPECT_EQ(now, new_bytes) << "step " << n << " errno " << err;  // after the rename
                EXPECT_EQ(report.state, save_entry_unsynced) << "step " << n << " errno " << err;
            } else {
                EXPECT_EQ(now, old_bytes) << "step " << n << " errno " << err;
                EXPECT_EQ(report.state, save_unchanged) << "step " << n << " errno " << err;
            }
            EXPECT_EQ(drive.entry_count(), 1u) << "temporary file left at step " << n << " errno " << err;
        }
        // Only the sync of the directory (open, fsync, close) comes after the rename.
        ASSERT_NE(first_new, 0);
        EXPECT_EQ(steps - first_new + 1, 3) << "errno " << err;
    }
    EXPECT_EQ(open_fds(), fds);
}

TEST_F(Save, DyingAtAnyStepLeavesOldOrNew)
{
    restore_old();
    fault_reset();
    ASSERT_EQ(save_text(target, new_text), dos_ok);
    long steps = fault_steps();

    bool saw_old = false, saw_new = false;
    for (long n = 1; n <= steps + 1; ++n) {
        restore_old();
        int code = kxtest::run_in_child([this, n] {
            fault_reset();
            fault_exit_at(n, 7);
            return save_text(target, new_text) == dos_ok ? 0 : 1;
        });
        EXPECT_EQ(code, n <= steps ? 7 : 0) << "step " << n;
        std::string now = file();
        EXPECT_TRUE(now == old_bytes || now == new_bytes) << "step " << n << ": " << now;
        saw_old = saw_old || now == old_bytes;
        saw_new = saw_new || now == new_bytes;
    }
    EXPECT_TRUE(saw_old);
    EXPECT_TRUE(saw_new);
}

TEST_F(Save, FileSizeLimitIsAnErrorNotAKill)
{
    restore_old();
    int code = kxtest::run_with_file_limit(1000, [this] {
        return save_text(target, std::string(5000, 'x')) == dos_other ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(file(), old_bytes);
    EXPECT_EQ(drive.entry_count(), 1u);
}

TEST_F(Save, ADirectoryWithoutRoomForATemporaryFileRewritesInPlace)
{
    // Root writes into any directory, so the refusal of a new file comes from the seam: the
    // steps that, failed with EACCES, turn the save into a rewrite.
    restore_old();
    fault_reset();
    ASSERT_EQ(save_text(target, new_text), dos_ok);
    long steps = fault_steps();
    int rewrites = 0;
    for (long n = 1; n <= steps; ++n) {
        restore_old();
        fault_reset();
        fault_fail_at(n, EACCES);
        file_save save;
        bool rewrite = save_begin(target, &save) == dos_ok && save.in_place;
        fault_reset();
        if (!rewrite) {
            save_abort(&save);
            continue;
        }
        ++rewrites;
        EXPECT_TRUE(save.temp.empty());
        ASSERT_EQ(save_write_text(&save, new_text.c_str()), dos_ok);
        EXPECT_EQ(file(), old_bytes);  // nothing written before the commit
        ASSERT_EQ(save_commit(&save), dos_ok) << "step " << n;
        EXPECT_EQ(file(), new_bytes);  // shorter than the old: cut to size
        EXPECT_EQ(drive.entry_count(), 1u);
    }
    EXPECT_EQ(rewrites, 2);  // the two new files of a save there: the lock's companion, the temporary file

    // Without an old file there is nothing to rewrite: the refusal stands.
    fs::remove(drive.host("KXCONFIG.SYS"));
    for (long n = 1; n <= steps; ++n) {
        fault_reset();
        fault_fail_at(n, EACCES);
        file_save save;
        dos_error err = save_begin(target, &save);
        fault_reset();
        EXPECT_FALSE(err == dos_ok && save.in_place) << "step " << n;
        save_abort(&save);
    }
    fault_reset();
    EXPECT_EQ(drive.entry_count(), 0u);
}

TEST_F(Save, TheFirstErrorSticks)
{
    restore_old();
    file_save save;
    ASSERT_EQ(save_begin(target, &save), dos_ok);
    fault_reset();
    fault_fail_at(1, ENOSPC);  // the first write, when the buffer fills
    std::string block(100000, 'b');
    EXPECT_EQ(save_write(&save, block.data(), block.size()), dos_other);
    fault_reset();
    EXPECT_EQ(save_write_text(&save, "more\n"), dos_other);
    EXPECT_EQ(fault_steps(), 0);  // skipped, nothing written
    EXPECT_EQ(drive.entry_count(), 1u);  // the temporary file went with the error
    EXPECT_EQ(save_commit(&save), dos_other);
    EXPECT_EQ(file(), old_bytes);
    EXPECT_EQ(drive.entry_count(), 1u);
}

TEST_F(Save, ALinkStaysALinkAndItsTargetTakesTheSave)
{
    fs::create_directory(drive.host("real"));
    kxtest::write_file(drive.host("real/t.sys"), old_bytes);
    fs::create_symlink("real/t.sys", drive.host("KXCONFIG.SYS"));
    fs::create_symlink("KXCONFIG.SYS", drive.host("AGAIN.SYS"));  // a link to the link
    fs::create_symlink("real/new.sys", drive.host("LATER.SYS"));   // nothing there yet

    ASSERT_EQ(save_text(target, new_text), dos_ok);
    EXPECT_EQ(kxtest::read_file(drive.host("real/t.sys")), new_bytes);
    ASSERT_EQ(save_text("C:\\AGAIN.SYS", "again\n"), dos_ok);
    EXPECT_EQ(kxtest::read_file(drive.host("real/t.sys")), "again\r\n");
    ASSERT_EQ(save_text("C:\\LATER.SYS", "later\n"), dos_ok);
    EXPECT_EQ(kxtest::read_file(drive.host("real/new.sys")), "later\r\n");
    for (const char* link : {"KXCONFIG.SYS", "AGAIN.SYS", "LATER.SYS"})
        EXPECT_TRUE(fs::is_symlink(drive.host(link))) << link;
    EXPECT_EQ(drive.entry_count(), 4u);  // the three links and real/
    std::size_t in_real = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(drive.host("real")))
        ++in_real;
    EXPECT_EQ(in_real, 2u);  // t.sys and new.sys, no temporary or lock file
}

TEST_F(Save, LeftOverTemporaryFilesOfTheTargetGo)
{
    restore_old();
    // What ended saves of this target leave, and names that only look alike.
    const std::vector<std::string> ours = {".KXCONFIG.SYS.~ab12CD", ".KXCONFIG.SYS.~000000"};
    const std::vector<std::string> others = {".KXCONFIG.SYS.~ab12C", ".KXCONFIG.SYS.~ab12CDE", ".OTHER.SYS.~ab12CD",
                                             "KXCONFIG.SYS.~ab12CD", ".KXCONFIG.SYS.~ab-2CD",
                                             // an administrator's own hidden copies
                                             ".KXCONFIG.SYS.backup", ".KXCONFIG.SYS.ab12CD"};
    for (const auto& name : ours)
        kxtest::write_file(drive.host(name), "torn");
    for (const auto& name : others)
        kxtest::write_file(drive.host(name), "keep");
    fs::create_directory(drive.host(".KXCONFIG.SYS.~zz99ZZ"));  // not a file of ours

    ASSERT_EQ(save_text(target, new_text), dos_ok);
    EXPECT_EQ(file(), new_bytes);
    for (const auto& name : ours)
        EXPECT_FALSE(fs::exists(drive.host(name))) << name;
    for (const auto& name : others)
        EXPECT_EQ(kxtest::read_file(drive.host(name)), "keep") << name;
    EXPECT_TRUE(fs::is_directory(drive.host(".KXCONFIG.SYS.~zz99ZZ")));
    EXPECT_EQ(drive.entry_count(), 2u + others.size());
}

// What killed saves left goes without a save: the temporary files and the companion of a
// lock nobody holds. While another program holds the lock, all of it stays; a lock of
// this process's own is used.
TEST_F(Save, LeftOversOfKilledSavesGoWhenNobodyHoldsTheLock)
{
    const std::vector<std::string> temps = {".KXCONFIG.SYS.~ab12CD", ".KXCONFIG.SYS.~000000"};
    auto plant = [&] {
        restore_old();
        for (const auto& name : temps)
            kxtest::write_file(drive.host(name), "torn");
        kxtest::write_file(drive.host(".KXCONFIG.SYS.lock"), "");  // a dead holder's
        kxtest::write_file(drive.host(".KXCONFIG.SYS.backup"), "keep");
    };
    plant();
    save_leftovers_remove("c:\\kxconfig.sys");
    EXPECT_EQ(file(), old_bytes);
    for (const auto& name : temps)
        EXPECT_FALSE(fs::exists(drive.host(name))) << name;
    EXPECT_FALSE(fs::exists(drive.host(".KXCONFIG.SYS.lock")));
    EXPECT_EQ(kxtest::read_file(drive.host(".KXCONFIG.SYS.backup")), "keep");
    EXPECT_EQ(drive.entry_count(), 2u);

    plant();
    {
        held_elsewhere other(target);
        ASSERT_TRUE(other.taken());
        save_leftovers_remove(target);  // at once: no wait for the other program
        for (const auto& name : temps)
            EXPECT_EQ(kxtest::read_file(drive.host(name)), "torn") << name;
        EXPECT_TRUE(fs::exists(drive.host(".KXCONFIG.SYS.lock")));
        other.join();  // it ends holding the lock, as a killed program does
    }
    save_leftovers_remove(target);
    EXPECT_EQ(drive.entry_count(), 2u);

    plant();
    save_lock mine;
    ASSERT_EQ(save_lock_take(target, &mine), dos_ok);
    save_leftovers_remove(target);
    for (const auto& name : temps)
        EXPECT_FALSE(fs::exists(drive.host(name))) << name;
    EXPECT_TRUE(mine.held());
    EXPECT_TRUE(fs::exists(drive.host(".KXCONFIG.SYS.lock"))) << "a lock still held keeps its companion";
    save_lock_release(&mine);
    EXPECT_EQ(drive.entry_count(), 2u);
}

TEST_F(Save, ASignalHandlerLeavesNoTemporaryFile)
{
    restore_old();
    fault_reset();
    ASSERT_EQ(save_text(target, new_text), dos_ok);
    long steps = fault_steps();
    for (long n = 1; n <= steps; ++n) {
        restore_old();
        int code = kxtest::run_in_child([this, n] {
            struct sigaction action {};
            action.sa_handler = [](int) {
                save_on_signal();
                _exit(9);
            };
            sigaction(SIGTERM, &action, nullptr);
            fault_reset();
            fault_signal_at(n, SIGTERM);
            return save_text(target, new_text) == dos_ok ? 0 : 1;
        });
        EXPECT_EQ(code, 9) << "step " << n;
        std::string now = file();
        EXPECT_TRUE(now == old_bytes || now == new_bytes) << "step " << n << ": " << now;
        EXPECT_EQ(drive.entry_count(), 1u) << "step " << n;
    }
}

TEST_F(Save, TwoSavesOfOneFileTakeTurns)
{
    restore_old();
    {
        // Its save renamed over the target meanwhile.
        held_elsewhere other(target, [] { return save_text(target, "saved under the lock\n") == dos_ok; });
        ASSERT_TRUE(other.taken());
        EXPECT_EQ(file(), "saved under the lock\r\n");
        save_lock_set_wait(0);
        save_report report;
        EXPECT_EQ(save_text(target, new_text, &report), dos_access_denied);
        EXPECT_TRUE(report.busy);
        EXPECT_EQ(report.state, save_unchanged);
        EXPECT_EQ(file(), "saved under the lock\r\n");
        save_lock l;
        int why = 0;
        EXPECT_EQ(save_lock_take(target, &l, &why), dos_access_denied);
        EXPECT_EQ(why, EAGAIN);

        // With a wait, the save gets its turn once the other program lets go.
        save_lock_set_wait(-1);
        other.release();
        EXPECT_EQ(save_text(target, new_text, &report), dos_ok);
        EXPECT_FALSE(report.busy);
        other.join();
    }
    EXPECT_EQ(file(), new_bytes);
    EXPECT_EQ(drive.entry_count(), 1u);  // the lock's companion goes with the lock

    // A process that holds the lock saves under it, as often as it likes.
    save_lock mine;
    ASSERT_EQ(save_lock_take("c:\\kxconfig.sys", &mine), dos_ok);
    EXPECT_TRUE(save_lock_held(mine.target()));
    ASSERT_EQ(save_text(target, "one\n"), dos_ok);
    ASSERT_EQ(save_text(target, "two\n"), dos_ok);
    EXPECT_TRUE(mine.held());
    save_lock_release(&mine);
    EXPECT_FALSE(save_lock_held(mine.target()));
    EXPECT_EQ(file(), "two\r\n");
    EXPECT_EQ(drive.entry_count(), 1u);
}

// A link planted where the lock's companion goes is not followed: the save removes it
// and takes its own lock, and what the link named is never opened.
TEST_F(Save, ALinkInPlaceOfTheLockFileIsNotFollowed)
{
    restore_old();
    fs::create_directory(drive.host("ELSEWHERE"));
    fs::create_symlink("ELSEWHERE", drive.host(".KXCONFIG.SYS.lock"));
    ASSERT_EQ(save_text(target, new_text), dos_ok);
    EXPECT_EQ(file(), new_bytes);
    EXPECT_FALSE(fs::exists(fs::symlink_status(drive.host(".KXCONFIG.SYS.lock"))));
    EXPECT_TRUE(fs::is_directory(drive.host("ELSEWHERE")));
}

// A directory planted where the lock's companion goes keeps every save out, and the
// report names it as the cause, not the file.
TEST_F(Save, ADirectoryInPlaceOfTheLockFileIsTheNamedCause)
{
    restore_old();
    fs::create_directory(drive.host(".KXCONFIG.SYS.lock"));
    save_report report;
    EXPECT_EQ(save_text(target, new_text, &report), dos_access_denied);
    EXPECT_EQ(report.lock_blocker, drive.host(".KXCONFIG.SYS.lock"));
    EXPECT_EQ(report.host_errno, EISDIR);
    EXPECT_EQ(save_lock_blocker_text(report.host_errno), "is a directory");
    EXPECT_FALSE(report.busy);
    EXPECT_EQ(file(), old_bytes);
    save_lock l;
    int why = 0;
    EXPECT_EQ(save_lock_take(target, &l, &why), dos_access_denied);
    EXPECT_EQ(l.blocker(), drive.host(".KXCONFIG.SYS.lock"));
    EXPECT_EQ(why, EISDIR);
    EXPECT_TRUE(fs::is_directory(drive.host(".KXCONFIG.SYS.lock")));

    // Other failures name no lock file.
    fs::remove(drive.host(".KXCONFIG.SYS.lock"));
    EXPECT_EQ(save_text("C:\\NODIR\\KXCONFIG.SYS", new_text, &report), dos_path_not_found);
    EXPECT_EQ(report.lock_blocker, "");
    ASSERT_EQ(save_text(target, new_text, &report), dos_ok);
    EXPECT_EQ(report.lock_blocker, "");
    EXPECT_EQ(file(), new_bytes);
}

TEST_F(Save, AnotherUsersLockIsWaitedForNotBypassed)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs a second user";
    restore_old();
    fs::permissions(drive.root(), fs::perms(0777));
    fs::permissions(drive.host("KXCONFIG.SYS"), fs::perms(0666));
    kxtest::write_file(drive.host(".KXCONFIG.SYS.lock"), "");  // root's, and only root's
    fs::permissions(drive.host(".KXCONFIG.SYS.lock"), fs::perms(0600));
    auto as_nobody = [this](bool expect_busy) {
        return kxtest::run_in_child([this, expect_busy] {
            if (!kxtest::become_nobody())
                return 3;
            save_lock_set_wait(0);
            save_report report;
            dos_error err = save_text(target, new_text, &report);
            if (expect_busy)
                return err == dos_access_denied && report.busy && !report.in_place ? 0 : 1;
            return err == dos_ok && !report.in_place ? 0 : 2;
        });
    };
    EXPECT_EQ(as_nobody(true), 0);
    EXPECT_EQ(file(), old_bytes);
    fs::remove(drive.host(".KXCONFIG.SYS.lock"));  // let go
    EXPECT_EQ(as_nobody(false), 0);
    EXPECT_EQ(file(), new_bytes);
    EXPECT_EQ(drive.entry_count(), 1u);
}

// A user who may not write the file does not replace it, though its directory would
// take a new file: the rename would bypass the file's own permission.
TEST_F(Save, AFileTheUserMayNotWriteIsNotReplaced)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs a second user";
    restore_old();
    fs::permissions(drive.root(), fs::perms(0777));
    fs::permissions(drive.host("KXCONFIG.SYS"), fs::perms(0644));  // root's
    int code = kxtest::run_in_child([this] {
        if (!kxtest::become_nobody())
            return 3;
        save_report report;
        dos_error err = save_text(target, new_text, &report);
        return err == dos_access_denied && report.state == save_unchanged && report.host_errno == EACCES ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(file(), old_bytes);
    EXPECT_EQ(drive.entry_count(), 1u);
}

TEST_F(Save, SavesWithoutSyncsStillReplaceTheFile)
{
    restore_old();
    save_set_sync(false);
    fault_reset();
    ASSERT_EQ(save_text(target, new_text), dos_ok);
    long unsynced = fault_steps();
    save_set_sync(true);
    fault_reset();
    ASSERT_EQ(save_text(target, new_text), dos_ok);
    EXPECT_EQ(fault_steps() - unsynced, 4);  // the file's fsync and the directory's open, fsync, close
    EXPECT_EQ(file(), new_bytes);
    EXPECT_EQ(drive.entry_count(), 1u);
}

// A directory that takes no new file: the file is rewritten where it is.
class InPlace : public Save {
protected:
    static constexpr const char* in_place_target = "C:\\KX\\KXCONFIG.SYS";

    // false (and the test skips) where the set-up is not possible here.
    bool make(std::size_t tmpfs_bytes = 0)
    {
        place = std::make_unique<kxtest::no_new_files>(drive.host("KX"), "KXCONFIG.SYS", old_bytes, tmpfs_bytes);
        return place->ready();
    }
    void reset() const
    {
        kxtest::write_file(place->file(), old_bytes);
        state.clear();
    }
    std::string now() const { return kxtest::read_file(place->file()); }

    // Saves text in place; false when the save did not take the in-place path.
    dos_error save_in_place(const std::string& text, save_report* report, bool* in_place = nullptr)
    {
        file_save save;
        dos_error err = save_begin(in_place_target, &save);
        if (in_place)
            *in_place = save.in_place;
        if (err == dos_ok) {
            save_write_text(&save, text.c_str());
            err = save_commit(&save);
        }
        *report = save_report_of(save);
        return err;
    }

    // The steps of a whole save of text in place, from the old file; 0 when it failed.
    long steps_of(const std::string& text)
    {
        reset();
        fault_reset();
        save_report report;
        return save_in_place(text, &report) == dos_ok ? fault_steps() : 0;
    }

    const std::string long_text = "/SES:99\n/NAME:A-LONGER-NEW-NAME\n/PAD:" + std::string(300, '#') + "\n";
    std::string bytes_of(const std::string& text) const
    {
        std::string out;
        for (char c : text)
            out += c == '\n' ? std::string("\r\n") : std::string(1, c);
        return out;
    }
    std::unique_ptr<kxtest::no_new_files> place;
};

TEST_F(InPlace, RewritesAndKeepsNoCopy)
{
    if (!make())
        GTEST_SKIP() << place->why_not();
    for (const std::string& text : {new_text, long_text}) {
        reset();
        save_report report;
        bool in_place = false;
        ASSERT_EQ(save_in_place(text, &report, &in_place), dos_ok);
        EXPECT_TRUE(in_place);
        EXPECT_EQ(report.state, save_done);
        EXPECT_EQ(now(), bytes_of(text));
        EXPECT_TRUE(state.copies().empty());
        EXPECT_EQ(place->names(), std::vector<std::string>{"KXCONFIG.SYS"});
    }

    // A caller that must not rewrite in place is refused, and nothing changes.
    reset();
    save_report report;
    EXPECT_EQ(save_text(in_place_target, new_text, &report, {.no_in_place = true}), dos_access_denied);
    EXPECT_EQ(report.state, save_unchanged);
    EXPECT_EQ(now(), old_bytes);

    // The target carries the lock, on a byte that the record locks of the file never meet.
    save_lock lock;
    ASSERT_EQ(save_lock_take(in_place_target, &lock), dos_ok);
    int fd = open(place->file().c_str(), O_RDWR | O_CLOEXEC);
    struct flock record {};
    record.l_type = F_WRLCK;
    record.l_whence = SEEK_SET;
    record.l_len = 4096;
    EXPECT_EQ(fcntl(fd, F_OFD_SETLK, &record), 0);
    close(fd);
    EXPECT_EQ(place->names(), std::vector<std::string>{"KXCONFIG.SYS"});
}

// Without XDG_STATE_HOME the copy goes below HOME, which is never made: a missing home
// refuses the rewrite, the old file stays, and the report names the missing place.
TEST_F(InPlace, AMissingHomeIsNotMadeForTheCopy)
{
    if (!make())
        GTEST_SKIP() << place->why_not();
    const char* home = std::getenv("HOME");
    const std::string was_home = home ? home : "";
    const std::string was_state = state.root();
    const std::string gone = drive.host("GONE");
    struct no_place_case {
        const char* what;
        const char* xdg_state_home;  // nullptr: unset
        std::string home;            // "": unset
    };
    const no_place_case cases[] = {
        {"a home that is not there", nullptr, gone},
        {"no home at all", nullptr, ""},
        {"a home and a state directory that are not absolute", "state", "home"},
    };
    for (const no_place_case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.xdg_state_home)
            setenv("XDG_STATE_HOME", c.xdg_state_home, 1);
        else
            unsetenv("XDG_STATE_HOME");
        if (c.home.empty())
            unsetenv("HOME");
        else
            setenv("HOME", c.home.c_str(), 1);
        reset();
        save_report report;
        dos_error err = save_in_place(new_text, &report);
        EXPECT_NE(err, dos_ok);
        EXPECT_TRUE(report.in_place);
        EXPECT_TRUE(report.no_copy_place);
        EXPECT_EQ(report.state, save_unchanged);
        EXPECT_FALSE(fs::exists(gone));
        EXPECT_EQ(now(), old_bytes);
    }
    if (home)
        setenv("HOME", was_home.c_str(), 1);
    else
        unsetenv("HOME");
    setenv("XDG_STATE_HOME", was_state.c_str(), 1);

    // With a place the same save goes through, and says nothing of one.
    reset();
    save_report report;
    ASSERT_EQ(save_in_place(new_text, &report), dos_ok);
    EXPECT_FALSE(report.no_copy_place);
}

TEST_F(InPlace, EveryFailedStepPutsTheOldBytesBack)
{
    if (!make())
        GTEST_SKIP() << place->why_not();
    for (const std::string& text : {new_text, long_text}) {
        long steps = steps_of(text);
        ASSERT_GT(steps, 0);
        save_report report;
        for (int err : {ENOSPC, EIO, EFBIG}) {
            for (long n = 1; n <= steps; ++n) {
                reset();
                fault_reset();
                fault_fail_at(n, err);
                EXPECT_NE(save_in_place(text, &report), dos_ok) << "step " << n << " errno " << err;
                fault_reset();
                EXPECT_EQ(report.state, save_unchanged) << "step " << n << " errno " << err;
                EXPECT_EQ(now(), old_bytes) << "step " << n << " errno " << err;
                EXPECT_TRUE(state.copies().empty()) << "step " << n << " errno " << err;
                EXPECT_EQ(place->names().size(), 1u) << "step " << n << " errno " << err;
            }
        }
    }
}

TEST_F(InPlace, WhenPuttingBackFailsTooTheCopyHoldsTheOldBytes)
{
    if (!make())
        GTEST_SKIP() << place->why_not();
    long steps = steps_of(new_text);
    ASSERT_GT(steps, 0);
    save_report report;
    int kept = 0;
    for (long n = 1; n <= steps; ++n) {
        reset();
        fault_reset();
        fault_fail_at(n, EIO, 1000);  // this step and every one after it
        EXPECT_NE(save_in_place(new_text, &report), dos_ok) << "step " << n;
        fault_reset();
        auto copies = state.copies();
        if (report.state == save_old_in_copy) {
            ++kept;
            ASSERT_EQ(copies.size(), 1u) << "step " << n;
            EXPECT_EQ(copies[0].second, old_bytes) << "step " << n;
            EXPECT_NE(copies[0].first.find("%2FKX%2FKXCONFIG.SYS.old."), std::string::npos) << copies[0].first;
            EXPECT_EQ(kxtest::read_file(report.copy), old_bytes) << "step " << n;
        } else {
            EXPECT_EQ(report.state, save_unchanged) << "step " << n;
            EXPECT_EQ(now(), old_bytes) << "step " << n;
            EXPECT_TRUE(copies.empty()) << "step " << n;
        }
    }
    EXPECT_GT(kept, 0);
}

TEST_F(InPlace, DyingAtAnyStepLeavesOldNewOrTheCopy)
{
    if (!make())
        GTEST_SKIP() << place->why_not();
    for (const std::string& text : {new_text, long_text}) {
        long steps = steps_of(text);
        ASSERT_GT(steps, 0);
        for (long n = 1; n <= steps + 1; ++n) {
            reset();
            int code = kxtest::run_in_child([&] {
                fault_reset();
                fault_exit_at(n, 7);
                save_report r;
                return save_in_place(text, &r) == dos_ok ? 0 : 1;
            });
            EXPECT_EQ(code, n <= steps ? 7 : 0) << "step " << n;
            std::string file_now = now();
            bool whole = file_now == old_bytes || file_now == bytes_of(text);
            if (!whole) {
                auto copies = state.copies();
                ASSERT_EQ(copies.size(), 1u) << "step " << n << ": " << file_now;
                EXPECT_EQ(copies[0].second, old_bytes) << "step " << n;
            }
            // The next save takes away a copy that the whole file no longer needs, and
            // keeps the one of a file that the crash left part rewritten.
            save_report report;
            ASSERT_EQ(save_in_place("/NAME:NEXT\n", &report), dos_ok) << "step " << n;
            auto copies = state.copies();
            if (whole) {
                EXPECT_TRUE(copies.empty()) << "step " << n;
            } else {
                ASSERT_EQ(copies.size(), 1u) << "step " << n;
                EXPECT_EQ(copies[0].second, old_bytes) << "step " << n;
            }
        }
    }
}

TEST_F(InPlace, AFullDiskLeavesTheOldBytes)
{
    if (!make(64 * 1024))
        GTEST_SKIP() << place->why_not();
    reset();
    std::string filler = place->file() + ".FILL";
    kxtest::write_file(filler, std::string(64 * 1024, 'f'));  // as much as fits
    ASSERT_LT(fs::file_size(filler), 64u * 1024);
    save_report report;
    EXPECT_EQ(save_in_place(std::string(20000, 'n'), &report), dos_other);
    EXPECT_EQ(report.state, save_unchanged);
    EXPECT_EQ(now(), old_bytes);
    EXPECT_TRUE(state.copies().empty());
    EXPECT_EQ(place->names().size(), 2u);  // the file and the filler
}

TEST_F(InPlace, AFileSizeLimitLeavesTheOldBytes)
{
    if (!make())
        GTEST_SKIP() << place->why_not();
    reset();
    int code = kxtest::run_with_file_limit(1000, [this] {
        save_report report;
        dos_error err = save_in_place(std::string(5000, 'x'), &report);
        return err == dos_other && report.state == save_unchanged ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(now(), old_bytes);
    EXPECT_TRUE(state.copies().empty());
}

}  // namespace
