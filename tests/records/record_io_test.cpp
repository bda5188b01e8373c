// The record scanners and writes on real files in a temporary drive.
#include "records/record_io.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dos_file.h"
#include "platform/fault.h"
#include "tests/records/record_fixture.h"
#include "tests/support/child.h"
#include "tests/support/sparse_file.h"
#include "tests/support/temp_drive.h"

namespace {

using namespace records;
using kxtest::records_file;

constexpr uint16_t del = status_deleted;

class Records : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (handle >= 0)
            platform::dos_close(handle);
        record_cache_reset();
        platform::fault_reset();
    }

    void open(const std::string& bytes)
    {
        if (handle >= 0)
            platform::dos_close(handle);
        record_cache_reset();
        kxtest::write_file(drive.host("KXSHARES.SYS"), bytes);
        ASSERT_EQ(platform::dos_open("C:\\KXSHARES.SYS", platform::dos_read_write, &handle), platform::dos_ok);
    }

    std::string file() const { return kxtest::read_file(drive.host("KXSHARES.SYS")); }

    // Positions that record_next gives from 0 on, and record_prev from the end back.
    std::vector<int32_t> forward(int length)
    {
        std::vector<int32_t> out;
        unsigned char buf[max_record_length];
        for (int32_t p = record_next(handle, buf, length, 0); p >= 0; p = record_next(handle, buf, length, p)) {
            EXPECT_EQ(buf[2], 0x40 + p / length) << "buffer holds another record than " << p;
            out.push_back(p);
        }
        return out;
    }
    std::vector<int32_t> backward(int length, int32_t from)
    {
        std::vector<int32_t> out;
        unsigned char buf[max_record_length];
        for (int32_t p = record_prev(handle, buf, length, from); p >= 0; p = record_prev(handle, buf, length, p))
            out.push_back(p);
        return out;
    }

    kxtest::temp_drive drive;
    int handle = -1;
};

struct scan_case {
    const char* what;
    int length;
    std::vector<uint16_t> statuses;
    std::size_t tail;
    std::vector<int> live;  // record numbers record_next finds, in order
};

TEST_F(Records, ScansSkipWhatIsNotLiveInBothDirections)
{
    const scan_case cases[] = {
        {"record 0 only", 167, {0}, 0, {}},
        {"record 0 and a torn tail", 167, {0}, 100, {}},
        {"deleted and foreign between live", 167, {0, del, 0, 0x0001, del, 0, 0x8000}, 0, {2, 5}},
        {"live record then a torn tail", 96, {0, 0, del, 0}, 95, {1, 3}},
        {"only deleted", 80, {0, del, del}, 0, {}},
        {"first record live", 80, {0, 0, 0, 0}, 0, {1, 2, 3}},
        {"odd length", 3, {0, 0, 0xFF00, 0}, 2, {1, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open(records_file(c.length, c.statuses, c.tail));
        std::vector<int32_t> expect;
        for (int n : c.live)
            expect.push_back(n * c.length);
        EXPECT_EQ(forward(c.length), expect);
        int32_t end = static_cast<int32_t>(c.statuses.size()) * c.length;
        std::vector<int32_t> back(expect.rbegin(), expect.rend());
        EXPECT_EQ(backward(c.length, end), back);
        EXPECT_EQ(record_count(handle, c.length),
                  static_cast<int32_t>((c.statuses.size() * static_cast<std::size_t>(c.length) + c.tail) /
                                       static_cast<std::size_t>(c.length)));
        unsigned char buf[max_record_length];
        EXPECT_EQ(record_prev(handle, buf, c.length, 0), -1);
        if (!expect.empty()) {
            EXPECT_EQ(record_prev(handle, buf, c.length, expect.front()), -1) << "record 0 is never returned";
        }
    }
}

TEST_F(Records, ScansCrossTheReadAheadBlocks)
{
    std::vector<uint16_t> statuses(2000, 0);
    for (std::size_t i = 3; i < statuses.size(); i += 7)
        statuses[i] = del;
    open(records_file(167, statuses));
    std::vector<int32_t> expect;
    for (std::size_t i = 1; i < statuses.size(); ++i)
        if (statuses[i] == 0)
            expect.push_back(static_cast<int32_t>(i) * 167);
    // The fill byte wraps at 256 records; check positions only.
    std::vector<int32_t> got;
    unsigned char buf[max_record_length];
    for (int32_t p = record_next(handle, buf, 167, 0); p >= 0; p = record_next(handle, buf, 167, p))
        got.push_back(p);
    EXPECT_EQ(got, expect);
    std::vector<int32_t> back;
    for (int32_t p = record_prev(handle, buf, 167, 2000 * 167); p >= 0; p = record_prev(handle, buf, 167, p))
        back.push_back(p);
    EXPECT_EQ(back, std::vector<int32_t>(expect.rbegin(), expect.rend()));

    std::vector<int32_t> scanned;
    ASSERT_EQ(record_scan(handle, 167, [&](int32_t pos, const unsigned char* r) {
                  if (record_status(r) == 0)
                      scanned.push_back(pos);
                  return true;
              }),
              platform::dos_ok);
    EXPECT_EQ(scanned, expect);
}

// Browsing and the short-name check ask the system for blocks, not for records: the file
// operations they make are counted through the fault seam, which every one of them passes.
TEST_F(Records, BrowsingAndTheTextCheckMakeNoFileCallPerRecord)
{
    constexpr int len = 167;
    constexpr int count = 4000;  // about 650 KiB: ten read-ahead blocks
    std::vector<uint16_t> statuses(count, 0);
    for (std::size_t i = 5; i < statuses.size(); i += 10)
        statuses[i] = del;
    open(records_file(len, statuses));
    const long blocks = (static_cast<long>(count) * len + 64 * 1024 - 1) / (64 * 1024);
    // A fill is its identity, a seek and a read or two.
    const long per_block = 4;
    unsigned char buf[max_record_length];
    struct walk {
        const char* what;
        long most;
        int (*run)(int handle, unsigned char* buf);
    };
    const walk walks[] = {
        {"record_next from the first record to the last", per_block * (blocks + 1),
         [](int h, unsigned char* b) {
             int n = 0;
             for (int32_t p = record_next(h, b, len, 0); p >= 0; p = record_next(h, b, len, p))
                 ++n;
             return n;
         }},
        {"record_prev from the end to the first record", per_block * (blocks + 1),
         [](int h, unsigned char* b) {
             int n = 0;
             for (int32_t p = record_prev(h, b, len, count * len); p >= 0; p = record_prev(h, b, len, p))
                 ++n;
             return n;
         }},
        {"a text looked for to the end, twice", 2 * per_block,
         [](int h, unsigned char*) {
             return record_text_in_use(h, len, record_field{2, 10}, "NOWHERE", no_record) +
                    record_text_in_use(h, len, record_field{2, 10}, "NOWHERE", no_record);
         }},
    };
    for (const auto& w : walks) {
        SCOPED_TRACE(w.what);
        record_cache_reset();
        platform::fault_reset();
        int visited = w.run(handle, buf);
        long steps = platform::fault_steps();
        EXPECT_LE(steps, w.most) << visited << " records";
        EXPECT_GT(steps, 0) << "the seam saw none of the reading";
    }
    EXPECT_EQ(record_text_in_use(handle, len, record_field{2, 10}, "NOWHERE", no_record), 0);
}

// A handle closed without dropping its read-ahead leaves its number to the next open: the
// next file read through that number is read, not the old one's records.
TEST_F(Records, ADescriptorNumberReusedReadsTheNewFile)
{
    constexpr int len = 10;
    open(records_file(len, {0, 0, 0}));
    unsigned char buf[max_record_length];
    ASSERT_EQ(record_next(handle, buf, len, 0), 10);  // records 1 and 2 read ahead
    const int first = handle;
    platform::dos_close(handle);
    handle = -1;
    std::string other = records_file(len, {0, 0, 0});
    other[22] = 'N';
    kxtest::write_file(drive.host("KXUSERS.SYS"), other);
    ASSERT_EQ(platform::dos_open("C:\\KXUSERS.SYS", platform::dos_read_write, &handle), platform::dos_ok);
    ASSERT_EQ(handle, first) << "the new open was to take the closed number";
    ASSERT_EQ(record_prev(handle, buf, len, 30), 20);
    EXPECT_EQ(buf[2], 'N');
    ASSERT_EQ(record_next(handle, buf, len, 10), 20);
    EXPECT_EQ(buf[2], 'N');
}

TEST_F(Records, AppendGoesToTheEndAndOverATornTail)
{
    // After deleted records: at the end, not in a gap.
    open(records_file(80, {0, del, 0, del}));
    std::string added = kxtest::record_bytes(80, 0, 0x99);
    ASSERT_EQ(record_put(handle, added.data(), 80, -1), platform::dos_ok);
    EXPECT_EQ(file(), records_file(80, {0, del, 0, del}) + added);

    // A torn tail: the new record starts at the last whole-record boundary and reads back.
    open(records_file(167, {0, 0}, 60));
    std::string rec = kxtest::record_bytes(167, 0, 0x42);
    unsigned char buf[max_record_length];
    ASSERT_EQ(record_next(handle, buf, 167, 167), -1);  // a scan first, so the read-ahead is filled
    ASSERT_EQ(record_put(handle, rec.data(), 167, -1), platform::dos_ok);
    EXPECT_EQ(file(), records_file(167, {0, 0}) + rec);
    EXPECT_EQ(record_next(handle, buf, 167, 167), 334);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), 167), rec);
}

// A file without a whole record 0 (made empty by a crash at its creation, or by hand):
// an append lands after the header, where browsing finds it, and not as the header.
TEST_F(Records, AnAppendNeverBecomesTheHeader)
{
    const std::string rec = kxtest::record_bytes(80, 0, 0x42);
    unsigned char buf[max_record_length];
    for (std::size_t have : {std::size_t{0}, std::size_t{1}, std::size_t{60}}) {
        open(std::string(have, '\x7E'));
        ASSERT_EQ(record_put(handle, rec.data(), 80, -1), platform::dos_ok);
        EXPECT_EQ(file(), std::string(have, '\x7E') + std::string(80 - have, '\0') + rec) << have;
        EXPECT_EQ(record_next(handle, buf, 80, 0), 80) << have;
        EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), 80), rec) << have;
        // A failed append leaves the file as it came.
        open(std::string(have, '\x7E'));
        platform::fault_reset();
        ASSERT_EQ(record_put(handle, rec.data(), 80, -1), platform::dos_ok);
        long steps = platform::fault_steps();
        for (long n = 1; n <= steps; ++n) {
            open(std::string(have, '\x7E'));
            platform::fault_reset();
            platform::fault_fail_at(n, ENOSPC);
            record_put(handle, rec.data(), 80, -1);
            platform::fault_reset();
            EXPECT_EQ(file(), std::string(have, '\x7E')) << have << " step " << n;
        }
    }
}

TEST_F(Records, WritesAreSeenByTheNextScan)
{
    open(records_file(96, {0, 0, 0, 0}));
    unsigned char buf[max_record_length];
    ASSERT_EQ(record_next(handle, buf, 96, 0), 96);
    std::string gone = kxtest::record_bytes(96, del, 0x41);
    ASSERT_EQ(record_put(handle, gone.data(), 96, 96), platform::dos_ok);
    EXPECT_EQ(record_next(handle, buf, 96, 0), 192) << "a just-deleted record shows in browsing";
    EXPECT_EQ(record_prev(handle, buf, 96, 192), -1);
    std::string changed = kxtest::record_bytes(96, 0, 0x77);
    ASSERT_EQ(record_put(handle, changed.data(), 96, 288), platform::dos_ok);
    EXPECT_EQ(record_next(handle, buf, 96, 192), 288);
    EXPECT_EQ(buf[5], 0x77);
}

// KXUSERS.SYS and the use data sets are not locked while edited: a list or a change
// screen, which scans from the start, sees what another editor wrote meanwhile.
TEST_F(Records, AScanFromTheStartSeesAnotherEditorsWrites)
{
    open(records_file(96, {0, 0, 0}));
    unsigned char buf[max_record_length];
    ASSERT_EQ(record_next(handle, buf, 96, 0), 96);
    int other = -1;
    ASSERT_EQ(platform::dos_open("C:\\KXSHARES.SYS", platform::dos_read_write, &other), platform::dos_ok);
    std::string gone = kxtest::record_bytes(96, del, 0x41);
    ASSERT_EQ(record_put(other, gone.data(), 96, 96), platform::dos_ok);
    platform::dos_close(other);
    EXPECT_EQ(record_next(handle, buf, 96, 0), 192) << "a record another editor deleted still shows";
}

TEST_F(Records, FailedWritesLeaveWholeRecords)
{
    const std::string before = records_file(167, {0, 0, del, 0});
    const std::string rec = kxtest::record_bytes(167, 0, 0x55);
    // Under a file-size limit inside the new record: cut back, and the error is seen.
    for (std::size_t tail : {std::size_t{0}, std::size_t{20}}) {
        open(before + std::string(tail, '\x7E'));
        int code = kxtest::run_with_file_limit(before.size() + 100, [&] {
            return record_put(handle, rec.data(), 167, -1) == platform::dos_ok ? 0 : 3;
        });
        EXPECT_EQ(code, 3);
        EXPECT_EQ(file(), before) << "tail " << tail;
    }
    // Any failing step of an append or an in-place write: nothing changes.
    for (int32_t at : {int32_t{-1}, int32_t{334}}) {
        open(before);
        platform::fault_reset();
        ASSERT_EQ(record_put(handle, rec.data(), 167, at), platform::dos_ok);
        long steps = platform::fault_steps();
        for (long n = 1; n <= steps; ++n) {
            open(before);
            platform::fault_reset();
            platform::fault_fail_at(n, ENOSPC);
            platform::dos_error err = record_put(handle, rec.data(), 167, at);
            platform::fault_reset();
            EXPECT_NE(err, platform::dos_ok) << "at " << at << " step " << n;
            EXPECT_EQ(file(), before) << "at " << at << " step " << n;
        }
    }
}

}  // namespace

namespace {

// The last whole record of a file as long as DOS can address still has a position, and
// one more does not fit; a longer file is refused by every scan and write.
TEST_F(Records, PositionsHoldUpToTheLimitAndALongerFileIsRefused)
{
    constexpr int length = 167;
    const int64_t whole = platform::dos_file_limit / length * length;
    const int32_t last = static_cast<int32_t>(whole - length);
    const std::string header = kxtest::record_bytes(length, 0, 0x40);
    kxtest::sparse_file(drive.host("KXSHARES.SYS"), header, static_cast<std::uintmax_t>(whole));
    {
        std::fstream out(drive.host("KXSHARES.SYS"), std::ios::in | std::ios::out | std::ios::binary);
        out.seekp(last - length);
        out << kxtest::record_bytes(length, del, 0x41) << kxtest::record_bytes(length, 0, 0x42);
    }
    ASSERT_EQ(platform::dos_open("C:\\KXSHARES.SYS", platform::dos_read_write, &handle), platform::dos_ok);
    EXPECT_EQ(platform::dos_file_addressable(handle), 1);
    EXPECT_EQ(record_count(handle, length), whole / length);
    unsigned char buf[max_record_length];
    EXPECT_EQ(record_next(handle, buf, length, last - 2 * length), last);  // over the deleted one
    EXPECT_EQ(buf[2], 0x42);
    EXPECT_EQ(record_next(handle, buf, length, last), no_record);
    EXPECT_EQ(record_prev(handle, buf, length, static_cast<int32_t>(whole)), last);
    EXPECT_EQ(record_prev(handle, buf, length, last), last - 2 * length);
    EXPECT_EQ(record_put(handle, buf, length, last), platform::dos_ok);
    platform::dos_error_errno_reset();
    EXPECT_EQ(record_put(handle, buf, length, no_record), platform::dos_other);  // would end past the limit
    EXPECT_EQ(platform::dos_error_errno(), EFBIG);
    EXPECT_EQ(std::filesystem::file_size(drive.host("KXSHARES.SYS")), static_cast<std::uintmax_t>(whole));

    platform::dos_close(handle);
    handle = -1;
    record_cache_reset();
    kxtest::sparse_file(drive.host("KXSHARES.SYS"), header + kxtest::record_bytes(length, 0, 0x41),
                        kxtest::past_dos_limit);
    ASSERT_EQ(platform::dos_open("C:\\KXSHARES.SYS", platform::dos_read_write, &handle), platform::dos_ok);
    EXPECT_EQ(platform::dos_file_addressable(handle), 0);
    int visited = 0;
    platform::dos_error_errno_reset();
    EXPECT_EQ(record_scan(handle, length, [&](int32_t, const unsigned char*) {
                  ++visited;
                  return true;
              }),
              platform::dos_other);
    EXPECT_EQ(platform::dos_error_errno(), EFBIG);
    EXPECT_EQ(visited, 0);
    EXPECT_EQ(record_next(handle, buf, length, 0), no_record);
    EXPECT_EQ(record_count(handle, length), 0);
    EXPECT_NE(record_put(handle, buf, length, no_record), platform::dos_ok);
    EXPECT_EQ(std::filesystem::file_size(drive.host("KXSHARES.SYS")), kxtest::past_dos_limit);
}

}  // namespace
