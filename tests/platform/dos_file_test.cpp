// DOS handle services on host files: error classes, the read-only attribute as root,
// reading and writing, rename and delete, and open-file-description locks.
#include "platform/dos_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/dos_error.h"
#include "tests/support/child.h"
#include "tests/support/temp_drive.h"

namespace {

using namespace platform;
namespace fs = std::filesystem;

// Runs DOS-style file calls on real host files and checks the error class that each outcome comes
// back as. The calls return that class and hand handles, counts and positions back through
// pointers. The fixture gives each test a fresh drive with one writable and one read-only file, so
// a test may truncate, rename or delete them. File limits, and a lock held by another process, are
// tried in a child, which reports through its exit code.
TEST(DosError, ErrnoClasses)
{
    struct errno_case {
        int err;
        // ENOENT alone does not tell whether the file or a directory on the way to it is missing,
        // so the caller supplies that: false gives file not found, true gives path not found.
        bool missing_dir;
        dos_error want;
    };
    const errno_case cases[] = {
        {0, false, dos_ok},
        {ENOENT, false, dos_file_not_found},
        {ENOENT, true, dos_path_not_found},
        {ENOTDIR, false, dos_path_not_found},
        {EACCES, false, dos_access_denied},
        {EPERM, false, dos_access_denied},
        {EROFS, false, dos_access_denied},
        {EMFILE, false, dos_too_many_open},
        {ENFILE, false, dos_too_many_open},
        {ENOSPC, false, dos_other},
        {EIO, false, dos_other},
        {EFBIG, false, dos_other},
        {EXDEV, false, dos_other},
    };
    for (const errno_case& c : cases) {
        EXPECT_EQ(dos_error_from_errno(c.err, c.missing_dir), c.want) << "errno " << c.err;
    }
}

class DosFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directory(drive.host("KX"));
        kxtest::write_file(drive.host("KX/DATA.SYS"), "0123456789");
        kxtest::write_file(drive.host("KX/RO.SYS"), "read only");
        // Mode 0444 stands for the DOS read-only attribute. It is set after the content is
        // written, since the mode could stop that write.
        fs::permissions(drive.host("KX/RO.SYS"), fs::perms(0444));
    }

    kxtest::temp_drive drive;
};

TEST_F(DosFile, OpenAndCreateGiveDosErrorClasses)
{
    struct open_case {
        const char* path;
        dos_open_mode mode;
        dos_error want;
    };
    // Names match in any case, a directory is refused as access denied, and an unknown drive
    // counts as a missing path. Root passes the kernel's permission test, so for root the refusal
    // of RO.SYS has to come from looking at the mode bits.
    const open_case opens[] = {
        {"C:\\KX\\DATA.SYS", dos_read_write, dos_ok},
        {"c:\\kx\\data.sys", dos_read_only, dos_ok},
        {"C:\\KX\\RO.SYS", dos_read_only, dos_ok},
        {"C:\\KX\\RO.SYS", dos_write_only, dos_access_denied},  // even as root
        {"C:\\KX\\RO.SYS", dos_read_write, dos_access_denied},
        {"C:\\KX\\NONE.SYS", dos_read_only, dos_file_not_found},
        {"C:\\NODIR\\DATA.SYS", dos_read_only, dos_path_not_found},
        {"C:\\KX", dos_read_only, dos_access_denied},
        {"Q:\\KX\\DATA.SYS", dos_read_only, dos_path_not_found},
    };
    for (const open_case& c : opens) {
        int h = -1;
        EXPECT_EQ(dos_open(c.path, c.mode, &h), c.want) << c.path << " mode " << c.mode;
        if (c.want == dos_ok) {
            // Close-on-exec keeps the handle out of programs started later.
            EXPECT_NE(fcntl(h, F_GETFD) & FD_CLOEXEC, 0) << c.path;
            EXPECT_EQ(dos_close(h), dos_ok);
        }
    }

    int h = -1;
    EXPECT_EQ(dos_create("C:\\KX\\RO.SYS", &h), dos_access_denied);
    // A refused create must fail before it truncates anything.
    EXPECT_EQ(kxtest::read_file(drive.host("KX/RO.SYS")), "read only");
    EXPECT_EQ(dos_create("C:\\KX", &h), dos_access_denied);
    EXPECT_EQ(dos_create("C:\\NODIR\\NEW.SYS", &h), dos_path_not_found);
    ASSERT_EQ(dos_create("C:\\KX\\data.sys", &h), dos_ok);  // truncates the existing one
    EXPECT_EQ(dos_close(h), dos_ok);
    EXPECT_EQ(kxtest::read_file(drive.host("KX/DATA.SYS")), "");
    // The lower-case name reached DATA.SYS itself; on a case-sensitive host a second file could
    // have appeared beside it.
    EXPECT_FALSE(fs::exists(drive.host("KX/data.sys")));
}

TEST_F(DosFile, CreateNewNeverTruncates)
{
    int h = -1;
    EXPECT_EQ(dos_create_new("C:\\KX\\DATA.SYS", &h), dos_file_exists);
    EXPECT_EQ(dos_create_new("c:\\kx\\data.sys", &h), dos_file_exists);  // any case
    // A read-only file and a directory count as existing here, where dos_create answers access
    // denied for both.
    EXPECT_EQ(dos_create_new("C:\\KX\\RO.SYS", &h), dos_file_exists);
    EXPECT_EQ(dos_create_new("C:\\KX", &h), dos_file_exists);
    EXPECT_EQ(dos_create_new("C:\\NODIR\\NEW.USR", &h), dos_path_not_found);
    EXPECT_EQ(kxtest::read_file(drive.host("KX/DATA.SYS")), "0123456789");

    // The new file keeps the letter case it was asked for, yet the last create below finds it as
    // NEW.USR.
    ASSERT_EQ(dos_create_new("C:\\KX\\New.Usr", &h), dos_ok);
    EXPECT_NE(fcntl(h, F_GETFD) & FD_CLOEXEC, 0);
    unsigned put = 0;
    EXPECT_EQ(dos_write(h, "ab", 2, &put), dos_ok);
    EXPECT_EQ(dos_close(h), dos_ok);
    EXPECT_EQ(kxtest::read_file(drive.host("KX/New.Usr")), "ab");
    EXPECT_EQ(dos_create_new("C:\\KX\\NEW.USR", &h), dos_file_exists);
}

TEST_F(DosFile, TooManyOpenFiles)
{
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The limit covers descriptors already open too, so 64 opens that are never closed must
        // run into it. It is set in the child because it holds for the whole process.
        rlimit limit{32, 32};
        setrlimit(RLIMIT_NOFILE, &limit);
        for (int i = 0; i < 64; ++i) {
            int h = -1;
            dos_error err = dos_open("C:\\KX\\DATA.SYS", dos_read_only, &h);
            // Exit code 0 means the expected class, 2 another error, and 1 below that no open
            // failed. _exit skips the cleanup of the test program copied by the fork.
            if (err != dos_ok)
                _exit(err == dos_too_many_open ? 0 : 2);
        }
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(DosFile, ReadWriteSeekLengthTruncate)
{
    int h = -1;
    ASSERT_EQ(dos_open("C:\\KX\\DATA.SYS", dos_read_write, &h), dos_ok);
    char buf[16] = {};
    unsigned got = 0;
    ASSERT_EQ(dos_read(h, buf, 4, &got), dos_ok);
    EXPECT_EQ(got, 4u);
    EXPECT_EQ(std::string(buf, 4), "0123");

    int32_t pos = -1;
    // Two back from the end of 10 bytes is position 8, so the 4 bytes written next replace "89"
    // and carry the file to 12.
    ASSERT_EQ(dos_seek(h, -2, dos_seek_end, &pos), dos_ok);
    EXPECT_EQ(pos, 8);
    unsigned put = 0;
    ASSERT_EQ(dos_write(h, "ABCD", 4, &put), dos_ok);
    EXPECT_EQ(put, 4u);
    int32_t length = 0;
    ASSERT_EQ(dos_file_length(h, &length), dos_ok);
    EXPECT_EQ(length, 12);
    // A seek by 0 from the current position only asks where the handle stands.
    ASSERT_EQ(dos_seek(h, 0, dos_seek_cur, &pos), dos_ok);
    EXPECT_EQ(pos, 12);  // the length did not move the position

    ASSERT_EQ(dos_seek(h, 0, dos_seek_set, &pos), dos_ok);
    // Asking for 16 bytes when 12 are left is no error; the count tells how many came, and 0 at
    // the end of the file.
    ASSERT_EQ(dos_read(h, buf, sizeof buf, &got), dos_ok);
    EXPECT_EQ(std::string(buf, got), "01234567ABCD");
    ASSERT_EQ(dos_read(h, buf, sizeof buf, &got), dos_ok);
    EXPECT_EQ(got, 0u);  // the end of the file

    ASSERT_EQ(dos_truncate(h, 5), dos_ok);
    ASSERT_EQ(dos_commit(h), dos_ok);
    EXPECT_EQ(dos_seek(h, -1, dos_seek_set, &pos), dos_other);
    EXPECT_EQ(dos_close(h), dos_ok);
    EXPECT_EQ(kxtest::read_file(drive.host("KX/DATA.SYS")), "01234");

    ASSERT_EQ(dos_open("C:\\KX\\RO.SYS", dos_read_only, &h), dos_ok);
    EXPECT_EQ(dos_write(h, "x", 1, &put), dos_other);  // EBADF: a read-only handle
    EXPECT_EQ(put, 0u);
    EXPECT_EQ(dos_close(h), dos_ok);
    EXPECT_EQ(dos_close(h), dos_other);  // closed already
}

TEST_F(DosFile, ShortWriteAtAFileSizeLimitTellsWhatMadeIt)
{
    int code = kxtest::run_with_file_limit(100, [] {
        int h = -1;
        if (dos_create("C:\\KX\\BIG.DAT", &h) != dos_ok)
            return 2;
        std::string bytes(250, 'z');
        unsigned put = 0;
        dos_error err = dos_write(h, bytes.data(), 250, &put);
        // The first 100 of the 250 bytes fit under the limit. The call must report the error and
        // that count together, so a caller knows how much reached the file.
        return err == dos_other && put == 100 ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(fs::file_size(drive.host("KX/BIG.DAT")), 100u);
}

TEST_F(DosFile, DeleteAndRenameKeepDosRules)
{
    kxtest::write_file(drive.host("KX/OTHER.SYS"), "other");
    EXPECT_EQ(dos_delete("C:\\KX\\RO.SYS"), dos_access_denied);
    EXPECT_EQ(dos_delete("C:\\KX"), dos_access_denied);
    EXPECT_EQ(dos_delete("C:\\KX\\NONE.SYS"), dos_file_not_found);
    EXPECT_EQ(dos_delete("C:\\NODIR\\X.SYS"), dos_path_not_found);

    // A host rename would silently replace the target; here an existing target is refused and
    // keeps its content.
    EXPECT_EQ(dos_rename("C:\\KX\\DATA.SYS", "C:\\KX\\other.sys"), dos_access_denied);
    EXPECT_EQ(kxtest::read_file(drive.host("KX/OTHER.SYS")), "other");
    EXPECT_EQ(dos_rename("C:\\KX\\NONE.SYS", "C:\\KX\\NEW.SYS"), dos_file_not_found);
    EXPECT_EQ(dos_rename("C:\\KX\\DATA.SYS", "C:\\NODIR\\NEW.SYS"), dos_path_not_found);

    ASSERT_EQ(dos_rename("c:\\kx\\data.sys", "C:\\KX\\NEW.SYS"), dos_ok);
    EXPECT_EQ(kxtest::read_file(drive.host("KX/NEW.SYS")), "0123456789");
    EXPECT_FALSE(fs::exists(drive.host("KX/DATA.SYS")));
    // The new name already finds the file being renamed, so a change of case alone must not be
    // taken for an existing target.
    ASSERT_EQ(dos_rename("C:\\KX\\NEW.SYS", "C:\\KX\\new.sys"), dos_ok);  // case only
    EXPECT_EQ(kxtest::read_file(drive.host("KX/new.sys")), "0123456789");

    ASSERT_EQ(dos_delete("C:\\KX\\NEW.SYS"), dos_ok);
    EXPECT_FALSE(fs::exists(drive.host("KX/new.sys")));
}

TEST_F(DosFile, HandleIsPathUntilTheNameMovesOn)
{
    int h = -1;
    ASSERT_EQ(dos_open("C:\\KX\\DATA.SYS", dos_read_write, &h), dos_ok);
    EXPECT_EQ(dos_handle_is_path(h, "c:\\kx\\data.sys"), 1);
    EXPECT_EQ(dos_handle_is_path(h, "C:\\KX\\RO.SYS"), 0);

    kxtest::write_file(drive.host("KX/DATA.TMP"), "compacted");
    // The rename puts another file under the name while the handle still has the old one open.
    // Comparing path text would miss this; the answer has to come from the identity of the files.
    fs::rename(drive.host("KX/DATA.TMP"), drive.host("KX/DATA.SYS"));  // as a compaction does
    EXPECT_EQ(dos_handle_is_path(h, "C:\\KX\\DATA.SYS"), 0);
    EXPECT_EQ(dos_close(h), dos_ok);

    ASSERT_EQ(dos_open("C:\\KX\\DATA.SYS", dos_read_write, &h), dos_ok);
    fs::remove(drive.host("KX/DATA.SYS"));
    // With the name gone there is nothing to match, and the answer is 0, not an error.
    EXPECT_EQ(dos_handle_is_path(h, "C:\\KX\\DATA.SYS"), 0);
    EXPECT_EQ(dos_close(h), dos_ok);
}

TEST_F(DosFile, OfdLocksConflictInsideOneProcess)
{
    // Three separate opens give three lock owners, even within one process.
    int a = -1, b = -1, c = -1;
    ASSERT_EQ(dos_open("C:\\KX\\DATA.SYS", dos_read_write, &a), dos_ok);
    ASSERT_EQ(dos_open("C:\\KX\\DATA.SYS", dos_read_write, &b), dos_ok);
    ASSERT_EQ(dos_open("C:\\KX\\DATA.SYS", dos_read_only, &c), dos_ok);

    // The range is a start and a length: 0 and 96 cover bytes 0 to 95. A lock on byte 95 therefore
    // conflicts, and one starting at 96 does not.
    ASSERT_EQ(dos_lock(a, 0, 96), dos_ok);
    EXPECT_EQ(dos_lock(b, 0, 96), dos_access_denied);
    EXPECT_EQ(dos_lock(b, 95, 1), dos_access_denied);
    EXPECT_EQ(dos_lock(b, 96, 10), dos_ok);  // beside the held range
    EXPECT_EQ(dos_lock(c, 0, 1), dos_access_denied);

    EXPECT_EQ(dos_close(c), dos_ok);  // F_SETLK would drop a's lock here; OFD keeps it
    EXPECT_EQ(dos_lock(b, 0, 96), dos_access_denied);

    ASSERT_EQ(dos_unlock(a, 0, 96), dos_ok);
    EXPECT_EQ(dos_lock(b, 0, 96), dos_ok);
    EXPECT_EQ(dos_lock(a, 0, 96), dos_access_denied);
    EXPECT_EQ(dos_close(b), dos_ok);  // closing the holder's description releases it
    EXPECT_EQ(dos_lock(a, 0, 96), dos_ok);
    EXPECT_EQ(dos_close(a), dos_ok);
}

TEST_F(DosFile, AnotherProcessSeesTheLockUntilItEnds)
{
    // One pipe tells the parent that the lock is held, the other tells the child to end. Without
    // them the parent could test the lock before it is taken or after it is gone.
    int to_child[2], to_parent[2];
    ASSERT_EQ(pipe(to_child), 0);
    ASSERT_EQ(pipe(to_parent), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Each side closes the ends it does not use, so a read sees end of file and does not hang
        // if the other process dies.
        close(to_child[1]);
        close(to_parent[0]);
        int h = -1;
        char ok = dos_open("C:\\KX\\DATA.SYS", dos_read_write, &h) == dos_ok && dos_lock(h, 0, 167) == dos_ok
                      ? 'L' : 'F';
        if (write(to_parent[1], &ok, 1) != 1)
            _exit(2);
        char go;
        if (read(to_child[0], &go, 1) != 1)
            _exit(3);
        _exit(0);  // ends holding the lock: the kernel releases it
    }
    close(to_child[0]);
    close(to_parent[1]);
    char state = 0;
    ASSERT_EQ(read(to_parent[0], &state, 1), 1);
    ASSERT_EQ(state, 'L');

    // The file is opened after the fork, because a handle shared across the fork would share the
    // lock as well and show no conflict.
    int h = -1;
    ASSERT_EQ(dos_open("C:\\KX\\DATA.SYS", dos_read_write, &h), dos_ok);
    EXPECT_EQ(dos_lock(h, 100, 10), dos_access_denied);
    // The child holds bytes 0 to 166, so 167 is the first free one.
    EXPECT_EQ(dos_lock(h, 167, 10), dos_ok);

    ASSERT_EQ(write(to_child[1], "g", 1), 1);
    int status = 0;
    // The lock goes when the child ends, so the parent waits for that before it tries the range
    // again.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(dos_lock(h, 0, 167), dos_ok);
    EXPECT_EQ(dos_close(h), dos_ok);
    close(to_child[1]);
    close(to_parent[0]);
}

}  // namespace
