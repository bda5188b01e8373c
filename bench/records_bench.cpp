// KXSHARES.SYS of 100,000 records on the disk: a short-name check (and one on 1,000
// records), a browse from first to last, and compaction beside what copying the file and
// syncing the copy costs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dos_drive.h"
#include "platform/dos_file.h"
#include "records/record_compact.h"
#include "records/record_io.h"
#include "records/share_record.h"

namespace {

constexpr int record_count = 100000;
constexpr int length = records::share_record_length;

// Empty until the first setup call, which makes it double as the "already set up" flag; main
// deletes the directory it names.
std::string root;
// The untouched image of the big file, built once and kept in memory so that a benchmark can put
// the file back as it was.
std::string file_bytes;

// Record 0, then directory shares SHARE1, SHARE2, ...; every tenth one deleted.
void setup()
{
    if (!root.empty())
        return;
    // The directory is made under the current one, so the disk measured is the one the program is
    // run from. mkdtemp overwrites the X's in place and needs a writable string.
    std::string templ = (std::filesystem::current_path() / "kxbench.XXXXXX").string();
    if (!mkdtemp(templ.data()))
        std::abort();
    root = templ;
    platform::drive_map_set('C', root.c_str());
    // The benchmarks open their files by bare name, so the drive mapped to root has to be the
    // current one.
    platform::dos_drive_select(2);
    // The zero fill leaves record 0 blank and ends the unterminated "RWC" below.
    file_bytes.assign(static_cast<std::size_t>(record_count) * length, '\0');
    for (int i = 1; i < record_count; ++i) {
        char* r = &file_bytes[static_cast<std::size_t>(i) * length];
        // Two FF bytes at the start mark a record as deleted: 10, 20, ... 99990, which is 9,999 of
        // them.
        if (i % 10 == 0)
            r[0] = r[1] = '\xFF';
        std::snprintf(r + 4, 16, "SHARE%d", i);
        std::snprintf(r + 20, 48, "C:\\DATA\\DIR%d", i);
        std::memcpy(r + 84, "RWC", 3);
    }
}

void write_file(const std::string& name)
{
    // The temporary stream closes at the end of the statement, so the whole file is written before
    // a caller opens it.
    std::ofstream(root + "/" + name, std::ios::binary | std::ios::trunc) << file_bytes;
}

int open_file(const char* name)
{
    int h = -1;
    if (platform::dos_open(name, platform::dos_read_write, &h) != platform::dos_ok)
        std::abort();
    return h;
}

void BM_ShortNameCheck(benchmark::State& state)
{
    setup();
    write_file("KXSHARES.SYS");
    int h = open_file("KXSHARES.SYS");
    for (auto _ : state)
        benchmark::DoNotOptimize(records::share_name_in_use(h, "NEWNAME", -1));  // read to the end
    platform::dos_close(h);
}

// The same check on a file of 1,000 records: what a check costs beside the reading.
void BM_ShortNameCheckSmall(benchmark::State& state)
{
    setup();
    std::ofstream(root + "/KXSMALL.SYS", std::ios::binary | std::ios::trunc)
        << file_bytes.substr(0, static_cast<std::size_t>(1000) * length);
    int h = open_file("KXSMALL.SYS");
    for (auto _ : state)
        benchmark::DoNotOptimize(records::share_name_in_use(h, "NEWNAME", -1));
    platform::dos_close(h);
}

void BM_BrowseFirstToLast(benchmark::State& state)
{
    setup();
    write_file("KXSHARES.SYS");
    int h = open_file("KXSHARES.SYS");
    unsigned char buf[length];
    for (auto _ : state) {
        // Without this, later iterations could be served from what the previous one left in the
        // cache.
        records::record_cache_drop(h);
        int n = 0;
        for (int32_t p = records::record_next(h, buf, length, 0); p >= 0; p = records::record_next(h, buf, length, p))
            ++n;
        // Record 0 and the deleted records are not visited: 99,999 - 9,999 = 90,000 are expected.
        // Any other count aborts rather than timing a wrong walk.
        if (n != record_count - 1 - (record_count - 1) / 10)
            std::abort();
    }
    platform::dos_close(h);
}

void BM_Compaction(benchmark::State& state)
{
    setup();
    for (auto _ : state) {
        // Compaction changes the file, so each iteration needs a new one. The sync, also untimed,
        // keeps the writing of that file out of the compaction's figure.
        state.PauseTiming();
        write_file("KXSHARES.SYS");
        sync();
        state.ResumeTiming();
        int h = open_file("KXSHARES.SYS");
        if (records::record_file_compact(h, "KXSHARES.SYS", length) != platform::dos_ok)
            std::abort();
        platform::dos_close(h);
    }
}

// What the safe save is measured against: cp, then sync of the copy.
void BM_CopyAndSync(benchmark::State& state)
{
    setup();
    write_file("KXSHARES.SYS");
    std::string cmd = "cp '" + root + "/KXSHARES.SYS' '" + root + "/COPY.SYS' && sync '" + root + "/COPY.SYS'";
    for (auto _ : state) {
        state.PauseTiming();
        // With the old copy gone, cp creates a file each time instead of overwriting one; on the
        // first pass there is nothing to remove, which is no error.
        std::filesystem::remove(root + "/COPY.SYS");
        sync();
        state.ResumeTiming();
        // The time includes starting the shell, cp and sync.
        if (std::system(cmd.c_str()) != 0)
            std::abort();
    }
}

BENCHMARK(BM_ShortNameCheck)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShortNameCheckSmall)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrowseFirstToLast)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Compaction)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyAndSync)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Still empty when no benchmark ran, for instance when a filter matched none.
    if (!root.empty())
        std::filesystem::remove_all(root);
}
