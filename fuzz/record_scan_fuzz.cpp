// Any bytes as a record file of any record length: the scanners find exactly the whole
// live records after record 0 in both directions, hold their bytes, and compaction
// and an append keep what a plain reading of the bytes says they must.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_drive.h"
#include "platform/dos_file.h"
#include "records/record_compact.h"
#include "records/record_io.h"

namespace {

std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void check(bool ok)
{
    if (!ok)
        fuzz::fuzz_fail();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const std::string& root = fuzz::fuzz_drive();
    const int length = 2 + data[0] % 199;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    std::ofstream(root + "/R.SYS", std::ios::binary | std::ios::trunc) << bytes;

    // What the bytes say: whole records from record 1 on whose status word is 0.
    const std::size_t len = static_cast<std::size_t>(length);
    std::vector<int32_t> live;
    for (std::size_t at = len; at + len <= bytes.size(); at += len)
        if (bytes[at] == 0 && bytes[at + 1] == 0)
            live.push_back(static_cast<int32_t>(at));

    records::record_cache_reset();
    int h = -1;
    check(platform::dos_open("C:\\R.SYS", platform::dos_read_write, &h) == platform::dos_ok);
    unsigned char buf[records::max_record_length + 200];
    std::vector<int32_t> forward;
    for (int32_t p = records::record_next(h, buf, length, 0); p >= 0; p = records::record_next(h, buf, length, p)) {
        check(std::memcmp(buf, bytes.data() + p, len) == 0);
        forward.push_back(p);
    }
    check(forward == live);
    std::vector<int32_t> backward;
    int32_t end = static_cast<int32_t>(bytes.size() / len * len);
    for (int32_t p = records::record_prev(h, buf, length, end); p >= 0; p = records::record_prev(h, buf, length, p)) {
        check(std::memcmp(buf, bytes.data() + p, len) == 0);
        backward.push_back(p);
    }
    check(std::vector<int32_t>(backward.rbegin(), backward.rend()) == live);
    std::size_t visited = 0;
    check(records::record_scan(h, length, [&](int32_t pos, const unsigned char* r) {
              check(pos == static_cast<int32_t>((visited + 1) * len));
              check(std::memcmp(r, bytes.data() + pos, len) == 0);
              ++visited;
              return true;
          }) == platform::dos_ok);
    check(visited == (bytes.size() >= len ? bytes.size() / len - 1 : 0));
    check(records::record_count(h, length) == static_cast<int32_t>(bytes.size() / len));

    // An append lands on the last whole-record boundary, never on record 0 (a file without
    // its whole record 0 gets it filled with zeros), and is found going back.
    std::string added(len, '\0');
    if (len > 2)
        added[len - 1] = 'Z';  // the status word stays 0: live
    check(records::record_put(h, added.data(), length, -1) == platform::dos_ok);
    std::string after = slurp(root + "/R.SYS");
    const bool had_record_0 = bytes.size() >= len;
    std::size_t boundary = had_record_0 ? bytes.size() / len * len : len;
    std::string head = bytes.substr(0, boundary);
    head.resize(boundary, '\0');
    check(after == head + added);
    check(records::record_prev(h, buf, length, static_cast<int32_t>(boundary + len)) ==
          static_cast<int32_t>(boundary));

    // Compaction: record 0 and the live records, nothing else.
    if (had_record_0) {
        check(records::record_file_compact(h, "C:\\R.SYS", length) == platform::dos_ok);
        std::string expect = after.substr(0, len);
        for (int32_t p : live)
            expect += after.substr(static_cast<std::size_t>(p), len);
        expect += added;
        check(slurp(root + "/R.SYS") == expect);
    }
    platform::dos_close(h);
    return 0;
}
