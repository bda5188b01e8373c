// Opening, locking, deleting and compacting the record files on a temporary drive.
#include "records/record_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "platform/dos_file.h"
#include "platform/fault.h"
#include "records/record_compact.h"
#include "tests/records/record_fixture.h"
#include "tests/support/child.h"
#include "tests/support/lock_elsewhere.h"
#include "tests/support/sparse_file.h"
#include "tests/support/temp_drive.h"

namespace {

using namespace records;
using kxtest::records_file;
using platform::dos_error;
namespace fs = std::filesystem;

// These tests open, lock, delete from and compact record files on a temporary drive and compare
// the resulting bytes. They work on shared state, such as `shares_file` and `current_file`, which
// the fixture resets before each test. A delete goes through `current_file` and sets a rewrite
// flag, and the later close does the compaction. Other tests call the compaction directly, with
// counted, failing or fatal steps, or hold a second descriptor that plays another editor.
constexpr uint16_t del = status_deleted;

class RecordFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        record_files_reset();
        // An inherited KX_NETSTATE would change whether the header lock is taken, so each test
        // starts without it.
        unsetenv("KX_NETSTATE");
    }
    void TearDown() override
    {
        shares_close();
        users_close();
        uses_close();
        if (other >= 0)
            platform::dos_close(other);
        // Fault settings are global; one left armed would strike in the next test.
        platform::fault_reset();
        unsetenv("KX_NETSTATE");
    }

    std::string file(const char* name = "KXSHARES.SYS") const { return kxtest::read_file(drive.host(name)); }
    void put(const std::string& bytes, const char* name = "KXSHARES.SYS") const
    {
        kxtest::write_file(drive.host(name), bytes);
    }

    // Another editor's descriptor of the file, holding the header lock.
    void lock_elsewhere(const char* name, int length)
    {
        // The descriptor stays in `other` until the test closes it or `TearDown` does. Close it
        // and set it to -1 before a second call, or the first descriptor is lost and its lock
        // stays held.
        ASSERT_EQ(platform::dos_open(name, platform::dos_read_write, &other), platform::dos_ok);
        ASSERT_EQ(platform::dos_lock(other, 0, length), platform::dos_ok);
    }

    kxtest::temp_drive drive;
    int other = -1;
};

// A header that is not all zeros, so that its bytes are seen to survive.
std::string header(int length)
{
    std::string h = kxtest::record_bytes(length, 0, 0);
    // Byte 88 becomes 0xF8, byte 95 0xFF, and from byte 96 the value wraps to 0x00 and up. A
    // 96-byte header gets only bytes 88 to 95, and an 80-byte one stays all zeros.
    for (int i = 88; i < 104 && i < length; ++i)
        h[static_cast<std::size_t>(i)] = static_cast<char>(0xA0 + i);
    return h;
}

// The live records of a file as tests see them, record 0 first.
std::string keep_live(const std::string& bytes, int length)
{
    // Record 0 is copied whatever its status. After it a record counts as live only if both status
    // bytes are zero, so a foreign status such as 0x0102 is dropped like a deleted one, and the
    // loop bound drops a torn tail.
    std::string out = bytes.substr(0, static_cast<std::size_t>(length));
    for (std::size_t at = static_cast<std::size_t>(length); at + static_cast<std::size_t>(length) <= bytes.size();
         at += static_cast<std::size_t>(length))
        if (bytes[at] == 0 && bytes[at + 1] == 0)
            out += bytes.substr(at, static_cast<std::size_t>(length));
    return out;
}

TEST_F(RecordFiles, CompactionKeepsExactlyTheLiveRecords)
{
    struct compact_case {
        const char* what;
        std::string bytes;
    };
    // `substr(167)` cuts off the plain record 0 so that the patterned header takes its place. Of
    // the 839 bytes only the header and record 3 are to survive, 334 bytes.
    const std::string mixed = header(167) + records_file(167, {0, del, 0x0102, 0, del}).substr(167) + "torn";
    const compact_case cases[] = {
        {"record 0 only", header(167)},
        {"deleted, foreign and a torn tail", mixed},
        {"only deleted", header(167) + records_file(167, {0, del, del}).substr(167)},
        {"header with a foreign status", kxtest::record_bytes(167, 0x1234, 9) + records_file(167, {0, 0}).substr(167)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        put(c.bytes);
        // This file already holds the plain temporary name. It must neither stop the compaction
        // nor disappear, so the entry count below is 2: KXSHARES.SYS and this one.
        put("old records of an earlier run", "KXSHARES.TMP");
        int h = -1;
        ASSERT_EQ(platform::dos_open("KXSHARES.SYS", platform::dos_read_write, &h), platform::dos_ok);
        ASSERT_EQ(record_file_compact(h, "KXSHARES.SYS", 167), platform::dos_ok);
        platform::dos_close(h);
        std::string expect = c.bytes.substr(0, 167) + keep_live(c.bytes, 167).substr(167);
        EXPECT_EQ(file(), expect);
        EXPECT_EQ(drive.entry_count(), 2u) << "a temporary file was left";
    }
}

// A clean run first counts the steps; then every step is made to fail with each error, and finally
// the process is ended at every step. Each time the file must hold either all the old bytes or all
// the new ones, never a mixture.
TEST_F(RecordFiles, CompactionFailingOrDyingAtAnyStepLosesNothing)
{
    const std::string before = header(167) + records_file(167, {0, 0, del, 0, 0x0005, 0}).substr(167);
    // Records 1, 3 and 5 stay behind the header, so 1002 bytes become 668.
    const std::string after = keep_live(before, 167);
    auto compact = [] {
        int h = -1;
        if (platform::dos_open("KXSHARES.SYS", platform::dos_read_write, &h) != platform::dos_ok)
            return platform::dos_other;
        platform::dos_error err = record_file_compact(h, "KXSHARES.SYS", 167);
        platform::dos_close(h);
        return err;
    };
    put(before);
    platform::fault_reset();
    ASSERT_EQ(compact(), platform::dos_ok);
    long steps = platform::fault_steps();
    ASSERT_EQ(file(), after);

    for (int err : {ENOSPC, EIO, EFBIG}) {
        for (long n = 1; n <= steps; ++n) {
            put(before);
            platform::fault_reset();
            platform::fault_fail_at(n, err);
            platform::dos_error result = compact();
            platform::fault_reset();
            // The new content is accepted only from step `steps - 3` on; with 12 steps that would
            // be steps 9 to 12. An earlier failure must leave the old file.
            std::string now = file();
            // Only the sync of the directory and the final close come after the rename.
            EXPECT_TRUE(now == before || (now == after && n >= steps - 3)) << "step " << n << " errno " << err;
            // If the old content is still there, the caller has to be told that the compaction
            // failed.
            if (now == before) {
                EXPECT_NE(result, platform::dos_ok) << "step " << n;
            }
            EXPECT_EQ(drive.entry_count(), 1u) << "temporary file left at step " << n << " errno " << err;
        }
    }
    bool saw_before = false, saw_after = false;
    for (long n = 1; n <= steps; ++n) {
        put(before);
        // The exit must end a child, not the test run. Code 7 differs from the 0 of a completed
        // run, so it also proves that step n was reached.
        int code = kxtest::run_in_child([&] {
            platform::fault_reset();
            platform::fault_exit_at(n, 7);
            compact();
            return 0;
        });
        EXPECT_EQ(code, 7) << "step " << n;
        std::string now = file();
        EXPECT_TRUE(now == before || now == after) << "step " << n;
        saw_before = saw_before || now == before;
        saw_after = saw_after || now == after;
        // A process that ends midway cannot tidy up after itself, so leftovers are removed here
        // before the next step.
        for (const auto& e : fs::directory_iterator(drive.root()))
            if (e.path().filename() != "KXSHARES.SYS")
                fs::remove(e.path());  // the hidden temporary file of a crash
    }
    // Without both outcomes the loop would not have crossed the point where the new file replaces
    // the old one, and the checks above would prove little.
    EXPECT_TRUE(saw_before && saw_after);
}

// The names beside the record file, which a compaction killed midway may leave.
std::vector<std::string> beside(const kxtest::temp_drive& drive, const char* name)
{
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(drive.root()))
        if (e.path().filename() != name)
            out.push_back(e.path().filename().string());
    return out;
}

// A compaction killed at any step leaves its temporary file and the lock's companion;
// the next opening of the file removes them, in each mode's open.
TEST_F(RecordFiles, OpeningRemovesWhatAKilledCompactionLeft)
{
    struct mode_case {
        const char* name;
        int length;
        open_outcome (*open)();
        dos_error (*close)();
        record_file& file;
    };
    const mode_case cases[] = {
        {"KXSHARES.SYS", 167, shares_open, shares_close, shares_file},
        {"KXUSERS.SYS", 96, users_open, users_close, users_file},
        {"KXUSES.SYS", 80, uses_open, uses_close, uses_file},
    };
    for (const mode_case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = header(c.length) + records_file(c.length, {0, 0, del, 0}).substr(
                                                          static_cast<std::size_t>(c.length));
        // Opens, deletes the first record and leaves, the leaving's steps counted from 1.
        auto delete_and_leave = [&c](long exit_at) {
            if (c.open().failure != open_failure::none)
                return 1;
            current_file = &c.file;
            c.file.current_pos = record_next(c.file.handle, c.file.buffer, c.length, 0);
            if (record_delete_current() != platform::dos_ok)
                return 1;
            platform::fault_reset();
            if (exit_at > 0)
                platform::fault_exit_at(exit_at, 7);
            return c.close() == platform::dos_ok ? 0 : 1;
        };
        put(before, c.name);
        ASSERT_EQ(delete_and_leave(0), 0);
        const long steps = platform::fault_steps();
        platform::fault_reset();
        int both_left = 0;
        for (long n = 1; n <= steps; ++n) {
            put(before, c.name);
            EXPECT_EQ(kxtest::run_in_child([&] { return delete_and_leave(n); }), 7) << "step " << n;
            std::vector<std::string> left = beside(drive, c.name);
            auto has = [&](const std::string& prefix) {
                return std::any_of(left.begin(), left.end(),
                                   [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
            };
            if (has("." + std::string(c.name) + ".~") && has("." + std::string(c.name) + ".lock"))
                ++both_left;
            ASSERT_EQ(c.open().failure, open_failure::none) << "step " << n;
            EXPECT_EQ(beside(drive, c.name), std::vector<std::string>{}) << "step " << n;
            c.close();
        }
        EXPECT_GT(both_left, 0) << "no step left a temporary file and a lock file";
        fs::remove(drive.host(c.name));
    }
}

// While another program holds the file's save lock its save may be under way: opening
// the file leaves its temporary file and lock file alone, and takes them once it is gone.
TEST_F(RecordFiles, AnotherProgramsSaveUnderWayKeepsItsFiles)
{
    put(header(167) + records_file(167, {0, del}).substr(167));
    const std::string temp = drive.host(".KXSHARES.SYS.~Ab3dE9");
    {
        kxtest::held_elsewhere saver("KXSHARES.SYS", [&] {
            kxtest::write_file(temp, "records being copied");
            return true;
        });
        ASSERT_TRUE(saver.taken());
        ASSERT_EQ(shares_open().failure, open_failure::none);
        EXPECT_EQ(kxtest::read_file(temp), "records being copied");
        EXPECT_TRUE(fs::exists(drive.host(".KXSHARES.SYS.lock")));
        shares_close();
        ASSERT_EQ(users_open().failure, open_failure::missing);  // another file's are not looked at
        EXPECT_TRUE(fs::exists(temp));
    }
    ASSERT_EQ(shares_open().failure, open_failure::none);
    EXPECT_EQ(beside(drive, "KXSHARES.SYS"), std::vector<std::string>{});
}

TEST_F(RecordFiles, DeletingAndLeavingRewritesTheFile)
{
    const std::string before = header(167) + records_file(167, {0, 0, del, 0}).substr(167);
    put(before);
    ASSERT_EQ(shares_open().failure, open_failure::none);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(shares_file.buffer), 167), header(167));
    // `record_delete_current` takes its target from `current_file` and that file's `current_pos`,
    // so both are set before the call.
    current_file = &shares_file;
    shares_file.current_pos = record_next(shares_file.handle, shares_file.buffer, 167, 0);
    ASSERT_EQ(shares_file.current_pos, 167);
    ASSERT_EQ(record_delete_current(), platform::dos_ok);
    EXPECT_TRUE(shares_file.rewrite_needed);
    // Record 3 is still at 501, so the delete has only marked record 1; the bytes move when the
    // file is closed.
    EXPECT_EQ(record_next(shares_file.handle, shares_file.buffer, 167, 0), 3 * 167);
    ASSERT_EQ(shares_close(), platform::dos_ok);
    EXPECT_EQ(file(), header(167) + before.substr(3 * 167));
    EXPECT_EQ(drive.entry_count(), 1u);

    // Deleting the only live record leaves record 0 alone.
    ASSERT_EQ(shares_open().failure, open_failure::none);
    current_file = &shares_file;
    shares_file.current_pos = record_next(shares_file.handle, shares_file.buffer, 167, 0);
    ASSERT_EQ(record_delete_current(), platform::dos_ok);
    ASSERT_EQ(shares_close(), platform::dos_ok);
    EXPECT_EQ(file(), header(167));
}

// KXSHARES.SYS as a link to the file on another disk: the editor locks and compacts the
// file the link names, and the link stays a link.
TEST_F(RecordFiles, ALinkedFileIsEditedAndCompactedThroughItsLink)
{
    const std::string before = header(167) + records_file(167, {0, 0, del, 0}).substr(167);
    fs::create_directories(drive.host("REAL"));
    kxtest::write_file(drive.host("REAL/SHARES.DAT"), before);
    fs::create_symlink("REAL/SHARES.DAT", drive.host("KXSHARES.SYS"));
    ASSERT_EQ(shares_open().failure, open_failure::none);
    current_file = &shares_file;
    shares_file.current_pos = record_next(shares_file.handle, shares_file.buffer, 167, 0);
    ASSERT_EQ(record_delete_current(), platform::dos_ok);
    ASSERT_EQ(shares_close(), platform::dos_ok);
    // Replacing the name KXSHARES.SYS itself would turn the link into a plain file and leave the
    // real one uncompacted. The single entry in REAL shows that no temporary file stayed there
    // either.
    EXPECT_TRUE(fs::is_symlink(drive.host("KXSHARES.SYS")));
    EXPECT_EQ(kxtest::read_file(drive.host("REAL/SHARES.DAT")), header(167) + before.substr(3 * 167));
    EXPECT_EQ(std::distance(fs::directory_iterator(drive.host("REAL")), fs::directory_iterator()), 1);
}

TEST_F(RecordFiles, HeaderLockRefusedInOneProcess)
{
    put(header(167));
    lock_elsewhere("KXSHARES.SYS", 167);
    open_outcome o = shares_open();
    EXPECT_EQ(o.failure, open_failure::lock_refused);
    EXPECT_EQ(shares_file.handle, -1);
    testing::internal::CaptureStdout();
    int code = open_failure_report(file_id::shares, o);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "KXSHARES.SYS\n  -- Resource configuration file locked by another user\n\n\n");
    // A refused lock gives code 2, while access denied, with the same text for this file, gives 1
    // in the table of `OpenFailuresSayWhatTheFileWants`.
    EXPECT_EQ(code, 2);

    // Below 2 no lock is taken, so both editors work at once.
    setenv("KX_NETSTATE", "1", 1);
    ASSERT_EQ(shares_open().failure, open_failure::none);
    EXPECT_FALSE(shares_file.locked);
    shares_close();

    // The user file's lock is only tested at opening.
    unsetenv("KX_NETSTATE");
    put(header(96), "KXUSERS.SYS");
    platform::dos_close(other);
    other = -1;
    ASSERT_EQ(users_open().failure, open_failure::none);
    // Taking the lock succeeds although `users_open` has the file open, which shows that the open
    // did not keep it.
    lock_elsewhere("KXUSERS.SYS", 96);  // a later run takes it while this one edits
    users_close();
    platform::dos_close(other);
    other = -1;
    lock_elsewhere("KXUSERS.SYS", 96);
    o = users_open();
    testing::internal::CaptureStderr();
    code = open_failure_report(file_id::users, o);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "\nUser configuration file locked by another user\n\n");
    EXPECT_EQ(code, 2);
}

TEST_F(RecordFiles, LockAfterAnotherEditorsCompactionReopens)
{
    put(header(167) + records_file(167, {0, 0, del, 0}).substr(167));
    // This editor opened the file just before another one rewrote it.
    ASSERT_EQ(platform::dos_open("KXSHARES.SYS", platform::dos_read_write, &shares_file.handle), platform::dos_ok);
    {
        int h = -1;
        ASSERT_EQ(platform::dos_open("KXSHARES.SYS", platform::dos_read_write, &h), platform::dos_ok);
        ASSERT_EQ(platform::dos_lock(h, 0, 167), platform::dos_ok);
        ASSERT_EQ(record_file_compact(h, "KXSHARES.SYS", 167), platform::dos_ok);
        platform::dos_close(h);
    }
    ASSERT_EQ(header_lock_take(shares_file).failure, open_failure::none);
    EXPECT_TRUE(platform::dos_handle_is_path(shares_file.handle, "KXSHARES.SYS"));
    // The old file has four records and the rewritten one three, because deleted record 2 is gone.
    EXPECT_EQ(record_count(shares_file.handle, 167), 3);  // the rewritten file, not the old one
    // And the lock is on the file that has the name.
    int h = -1;
    // A fresh open by name reaches the current file; its refusal proves that the lock is not on
    // the replaced one.
    ASSERT_EQ(platform::dos_open("KXSHARES.SYS", platform::dos_read_write, &h), platform::dos_ok);
    EXPECT_EQ(platform::dos_lock(h, 0, 167), platform::dos_access_denied);
    platform::dos_close(h);
}

TEST_F(RecordFiles, OpenFailuresSayWhatTheFileWants)
{
    struct report_case {
        const char* what;
        file_id file;
        open_outcome outcome;
        const char* out;
        const char* err;
        int code;
    };
    const open_outcome missing = open_outcome_of(platform::dos_file_not_found);
    const open_outcome denied = open_outcome_of(platform::dos_access_denied);
    const open_outcome many = open_outcome_of(platform::dos_too_many_open);
    const open_outcome io_error{open_failure::other, platform::dos_other, EIO, {}};
    const open_outcome too_large{open_failure::too_large, platform::dos_other, EFBIG, {}};
    const open_outcome linked{open_failure::link_refused, platform::dos_access_denied, EXDEV, "the link L leads out"};
    const report_case cases[] = {
        {"shares missing", file_id::shares, missing, "No such file or directory\n", "", 1},
        {"shares denied", file_id::shares, denied,
         "KXSHARES.SYS\n  -- Resource configuration file locked by another user\n\n\n", "", 1},
        {"shares too many", file_id::shares, many, "Unable to open files. Too many files open\n\n", "", 1},
        {"shares other", file_id::shares, io_error, "Input/output error\n", "", 1},
        {"users missing", file_id::users, missing, "", "", 1},
        {"users denied", file_id::users, denied, "", "KXUSERS.SYS file locked by another user\n", 1},
        {"users too many", file_id::users, many, "", "Unable to open files. Too many files open\n", 1},
        {"users other", file_id::users, io_error, "", "Input/output error\n", 1},
        {"uses missing", file_id::uses, missing, "Error opening file\n\n", "", 1},
        {"shares too large", file_id::shares, too_large,
         "KXSHARES.SYS is larger than DOS can address (2 GiB or more)\n", "", 1},
        {"users too large", file_id::users, too_large, "",
         "KXUSERS.SYS is larger than DOS can address (2 GiB or more)\n", 1},
        {"uses too large", file_id::uses, too_large,
         "KXUSES.SYS is larger than DOS can address (2 GiB or more)\n", "", 1},
        {"shares through a link", file_id::shares, linked, "KXSHARES.SYS cannot be opened: the link L leads out\n",
         "", 1},
        {"users through a link", file_id::users, linked, "", "KXUSERS.SYS cannot be opened: the link L leads out\n",
         1},
        {"uses through a link", file_id::uses, linked, "KXUSES.SYS cannot be opened: the link L leads out\n", "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        int code = open_failure_report(c.file, c.outcome);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.out);
        EXPECT_EQ(err, c.err);
        EXPECT_EQ(code, c.code);
    }

    // The real opens give those outcomes.
    EXPECT_EQ(shares_open().failure, open_failure::missing);
    EXPECT_EQ(users_open().failure, open_failure::missing);
    EXPECT_EQ(uses_open().failure, open_failure::missing);
    put(header(167));
    fs::permissions(drive.host("KXSHARES.SYS"), fs::perms(0444));
    EXPECT_EQ(shares_open().failure, open_failure::access_denied);  // DOS read-only, even as root
    put(header(80), "KXUSES.SYS");
    ASSERT_EQ(uses_open().failure, open_failure::none);
    EXPECT_FALSE(uses_file.locked);
    uses_close();

    // A link out of the drive and a loop are no lock and no other error: their reason
    // comes with them, and the file outside is left as it was.
    const std::string outside = drive.root() + ".out/T.SYS";
    fs::create_directories(fs::path(outside).parent_path());
    kxtest::write_file(outside, header(167));
    fs::create_symlink(outside, drive.host("KXUSERS.SYS"));
    open_outcome out = users_open();
    EXPECT_EQ(out.failure, open_failure::link_refused);
    EXPECT_NE(out.reason.find("leads out of drive C: to " + outside), std::string::npos) << out.reason;
    EXPECT_EQ(users_file.handle, -1);
    EXPECT_EQ(kxtest::read_file(outside), header(167));
    fs::remove_all(fs::path(outside).parent_path());
    fs::remove(drive.host("KXUSES.SYS"));
    fs::create_symlink("KXUSES.SYS", drive.host("KXUSES.SYS"));
    open_outcome loop = uses_open();
    EXPECT_EQ(loop.failure, open_failure::link_refused);
    EXPECT_NE(loop.reason.find("too many levels of symbolic links"), std::string::npos) << loop.reason;
}

// A file longer than DOS can address is refused at its opening, lock or no lock, and no
// handle or lock stays behind.
TEST_F(RecordFiles, AFileLongerThanDosCanAddressIsRefused)
{
    struct large_case {
        const char* name;
        int length;
        open_outcome (*open)();
        record_file& file;
    };
    const large_case cases[] = {
        {"KXSHARES.SYS", 167, shares_open, shares_file},
        {"KXUSERS.SYS", 96, users_open, users_file},
        {"KXUSES.SYS", 80, uses_open, uses_file},
    };
    for (const char* netstate : {"3", "1"}) {
        setenv("KX_NETSTATE", netstate, 1);
        for (const large_case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " network state " + netstate);
            kxtest::sparse_file(drive.host(c.name), header(c.length), kxtest::past_dos_limit);
            open_outcome o = c.open();
            EXPECT_EQ(o.failure, open_failure::too_large);
            EXPECT_EQ(c.file.handle, -1);
            EXPECT_FALSE(c.file.locked);
            lock_elsewhere(c.name, c.length);  // nothing of the refused open holds it
            platform::dos_close(other);
            other = -1;
        }
    }
}

}  // namespace
