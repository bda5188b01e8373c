// Whole-file saves: the old bytes or the new bytes, whatever step fails or dies.
#include "platform/file_save.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/fault.h"
#include "tests/support/child.h"
#include "tests/support/temp_drive.h"

namespace {

using namespace platform;
namespace fs = std::filesystem;

constexpr const char* target = "C:\\KXCONFIG.SYS";

// Saves text in text mode; the result of save_commit, or of save_begin when it failed.
dos_error save_text(const char* path, const std::string& text)
{
    file_save save;
    if (dos_error err = save_begin(path, &save); err != dos_ok)
        return err;
    save_write_text(&save, text.c_str());
    return save_commit(&save);
}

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
            EXPECT_NE(save_text(target, new_text), dos_ok) << "step " << n << " errno " << err;
            fault_reset();
            std::string now = file();
            if (now == new_bytes && first_new == 0)
                first_new = n;
            if (first_new != 0) {
                EXPECT_EQ(now, new_bytes) << "step " << n << " errno " << err;  // after the rename
            } else {
                EXPECT_EQ(now, old_bytes) << "step " << n << " errno " << err;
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
    // Root writes into any directory, so the refusal of the temporary file comes from the
    // seam: the one step that, failed with EACCES, turns the save into a rewrite.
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
    EXPECT_EQ(rewrites, 1);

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

}  // namespace
