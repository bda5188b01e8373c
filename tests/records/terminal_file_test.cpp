// ADAPTERn.DAT on a real drive: what is read, what a save leaves, whatever fails.
#include "records/terminal_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/fault.h"
#include "tests/support/child.h"
#include "tests/general/terminal_bytes.h"
#include "tests/support/temp_drive.h"

namespace {

using namespace records;

constexpr const char* path = "C:\\ADAPTER0.DAT";

// One record in its file form, built by hand.
using kxtest::record_bytes;

std::string default_file()
{
    return kxtest::default_records(terminal_count);
}

class TerminalFile : public ::testing::Test {
protected:
    void TearDown() override { platform::fault_reset(); }
    std::string file() { return kxtest::read_file(drive.host("ADAPTER0.DAT")); }
    void put(const std::string& bytes) { kxtest::write_file(drive.host("ADAPTER0.DAT"), bytes); }

    kxtest::temp_drive drive;
    terminal_table_data table;
};

TEST_F(TerminalFile, MissingFileGivesDefaultsAndSaveCreatesIt)
{
    EXPECT_EQ(terminal_table_read(path, &table), -1);
    EXPECT_EQ(table.records[0].port, 0x221);
    EXPECT_EQ(table.records[63].baud, 19200);
    EXPECT_EQ(terminal_table_save(path, table), 0);
    EXPECT_EQ(file(), default_file());
    EXPECT_EQ(drive.entry_count(), 1u);
}

TEST_F(TerminalFile, ShortFileFillsOnlyTheWholeRecordsItHolds)
{
    std::string first = record_bytes(0x3F8, 38400, 0x0220, "\x01\x02\x03\x04");
    std::string second = record_bytes(0x2F8, 600, 0x0070);
    put(first + second + record_bytes(0x111, 300, 0x0220).substr(0, 5));  // a torn third record
    EXPECT_EQ(terminal_table_read(path, &table), 0);
    EXPECT_EQ(table.records[0].port, 0x3F8);
    EXPECT_EQ(table.records[0].baud, 38400);
    EXPECT_EQ(table.records[0].type, 0x0220);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(table.records[0].reserved), 4), "\x01\x02\x03\x04");
    EXPECT_EQ(table.records[1].baud, 600);
    EXPECT_EQ(table.records[2].port, 0x221);  // torn: default
    EXPECT_EQ(table.records[63].port, 0x221);

    // Saved: the records read, the reserved bytes as read, the defaults after them.
    EXPECT_EQ(terminal_table_save(path, table), 0);
    EXPECT_EQ(file(), first + second + default_file().substr(20));
}

TEST_F(TerminalFile, SaveKeepsTheBytesAfterTheTable)
{
    std::string tail = "card software's own bytes\r\n";
    put(default_file() + tail);
    ASSERT_EQ(terminal_table_read(path, &table), 0);
    table.records[2].port = 0x3F8;
    EXPECT_EQ(terminal_table_save(path, table), 0);
    std::string expected = default_file();
    expected.replace(20, 10, record_bytes(0x3F8, 19200, 0x0070));
    EXPECT_EQ(file(), expected + tail);
}

TEST_F(TerminalFile, ReadOnlyFileIsReadAndNotReplaced)
{
    std::string old = record_bytes(0x3F8, 9600, 0x0220) + "xyz";
    put(old);
    chmod(drive.host("ADAPTER0.DAT").c_str(), 0444);
    EXPECT_EQ(terminal_table_read(path, &table), 0);
    EXPECT_EQ(table.records[0].baud, 9600);
    table.records[0].baud = 1200;
    EXPECT_EQ(terminal_table_save(path, table), 1);
    EXPECT_EQ(file(), old);
    EXPECT_EQ(drive.entry_count(), 1u);
}

TEST_F(TerminalFile, UnreadableFileGivesDefaultsAndIsNotReplaced)
{
    // A directory of that name opens but cannot be read.
    std::filesystem::create_directory(drive.host("ADAPTER0.DAT"));
    table.records[5].port = 0x123;
    EXPECT_EQ(terminal_table_read(path, &table), -1);
    EXPECT_EQ(table.records[5].port, 0x221);
    EXPECT_EQ(terminal_table_save(path, table), 1);
    EXPECT_TRUE(std::filesystem::is_directory(drive.host("ADAPTER0.DAT")));

    // A file whose reading fails part way gives the defaults too. (A save that cannot
    // read the old file in full is in the fault loop below: it leaves the file as it was.)
    std::filesystem::remove(drive.host("ADAPTER0.DAT"));
    put(default_file() + std::string(5000, 'T'));
    for (long step = 1; step <= 4; ++step) {
        table.records[0].port = 0x2E8;
        platform::fault_reset();
        platform::fault_fail_at(step, EIO);
        EXPECT_EQ(terminal_table_read(path, &table), -1) << step;
        platform::fault_reset();
        EXPECT_EQ(table.records[0].port, 0x221) << step;
    }
}

class TerminalFileFaults : public TerminalFile {
protected:
    void SetUp() override
    {
        old_bytes = default_file() + "tail";
        put(old_bytes);
        ASSERT_EQ(terminal_table_read(path, &table), 0);
        table.records[0].port = 0x3F8;
        table.records[0].baud = 38400;
        new_bytes = old_bytes;
        new_bytes.replace(0, 10, record_bytes(0x3F8, 38400, 0x0070));
        platform::fault_reset();
        ASSERT_EQ(terminal_table_save(path, table), 0);
        steps = platform::fault_steps();
        ASSERT_EQ(file(), new_bytes);
        ASSERT_GT(steps, 5);
    }
    void restore_old()
    {
        for (const auto& e : std::filesystem::directory_iterator(drive.root()))
            std::filesystem::remove(e.path());
        put(old_bytes);
    }

    std::string old_bytes, new_bytes;
    long steps = 0;
};

// Whatever step fails, the result says what the file holds: saved when the new table is
// in place (only the sync of the directory after the rename can fail then), not saved
// when the old one is.
TEST_F(TerminalFileFaults, EveryFailedStepReportsWhatTheFileHolds)
{
    // EACCES where the temporary file is made would have the file rewritten in place.
    for (int err : {ENOSPC, EIO, EFBIG, EACCES}) {
        int saved = 0;
        for (long n = 1; n <= steps; ++n) {
            restore_old();
            platform::fault_reset();
            platform::fault_fail_at(n, err);
            int result = terminal_table_save(path, table);
            platform::fault_reset();
            std::string now = file();
            EXPECT_EQ(drive.entry_count(), 1u) << "temporary file left at step " << n;
            EXPECT_TRUE(now == new_bytes || now == old_bytes) << "step " << n << " errno " << err;
            EXPECT_EQ(result == 0, now == new_bytes) << "step " << n << " errno " << err;
            saved += result == 0;
        }
        EXPECT_GT(saved, 0) << "no failing step after the rename, errno " << err;
    }
}

TEST_F(TerminalFileFaults, DyingAtAnyStepLeavesOldOrNew)
{
    for (long n = 1; n <= steps + 1; ++n) {
        restore_old();
        int code = kxtest::run_in_child([this, n] {
            platform::fault_reset();
            platform::fault_exit_at(n, 7);
            return terminal_table_save(path, table);
        });
        ASSERT_NE(code, -1) << "step " << n;
        std::string now = file();
        EXPECT_TRUE(now == old_bytes || now == new_bytes) << "step " << n;
    }
}

TEST_F(TerminalFileFaults, FileSizeLimitIsAnErrorNotAKill)
{
    restore_old();
    EXPECT_EQ(kxtest::run_with_file_limit(100, [this] { return terminal_table_save(path, table); }), 1);
    EXPECT_EQ(file(), old_bytes);
    EXPECT_EQ(drive.entry_count(), 1u);
}

}  // namespace
