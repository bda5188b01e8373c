// Record scans read through a block buffer per open file; every write drops it, so a
// record just written or deleted is read back as it now is.
#include "records/record_io.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/dos_file.h"
#include "records/record_field.h"

namespace records {

namespace {

using platform::dos_error;
using platform::dos_ok;

// About 64 KiB of records read at once while browsing.
constexpr int32_t cache_bytes = 64 * 1024;
// Bulk scans read larger blocks.
constexpr int32_t scan_bytes = 1024 * 1024;

// What was read ahead for one handle: the bytes [start, start + size) and which file
// they came from. The buffer is filled by the read alone, never cleared first.
struct read_ahead {
    int file = -1;
    int32_t start = 0;
    uint64_t device = 0;
    uint64_t inode = 0;
    unsigned long turns = 0;  // the platform's opens and closes when the identity was taken
    std::unique_ptr<unsigned char[]> data;
    int32_t capacity = 0;
    int32_t size = 0;
};

// A record editor has at most a few files open at once.
constexpr int cache_slots = 4;
read_ahead caches[cache_slots];
int cache_victim = 0;

// record_scan's block, kept from one scan to the next: a check on every Enter then costs
// the reading alone, not a fresh megabyte of pages. A scan from inside a visit takes its own.
std::vector<unsigned char> scan_block;
bool scan_block_busy = false;

// Lends a scan the kept block, or a block of its own when the kept one is out.
struct block_loan {
    std::vector<unsigned char> own;
    std::vector<unsigned char>* block;
    bool kept;
    block_loan() : block(scan_block_busy ? &own : &scan_block), kept(!scan_block_busy) { scan_block_busy = true; }
    ~block_loan()
    {
        if (kept)
            scan_block_busy = false;
    }
    block_loan(const block_loan&) = delete;
    block_loan& operator=(const block_loan&) = delete;
};

// Forgets what c holds and which file it is, keeping its buffer for the next fill.
void cache_forget(read_ahead& c)
{
    c.file = -1;
    c.start = 0;
    c.device = c.inode = 0;
    c.turns = 0;
    c.size = 0;
}

read_ahead* cache_find(int file)
{
    for (auto& c : caches)
        if (c.file == file)
            return &c;
    return nullptr;
}

// The slot of file, taking over the oldest other one when it has none.
read_ahead& cache_slot(int file)
{
    if (read_ahead* c = cache_find(file))
        return *c;
    for (auto& c : caches)
        if (c.file < 0) {
            c.file = file;
            return c;
        }
    read_ahead& c = caches[cache_victim];
    cache_victim = (cache_victim + 1) % cache_slots;
    cache_forget(c);
    c.file = file;
    return c;
}

// Reads n bytes at offset into out; the number read, or -1.
int32_t read_at(int file, int32_t offset, unsigned char* out, int32_t n)
{
    if (platform::dos_seek(file, offset, platform::dos_seek_set, nullptr) != dos_ok)
        return -1;
    unsigned got = 0;
    if (platform::dos_read(file, out, static_cast<unsigned>(n), &got) != dos_ok)
        return -1;
    return static_cast<int32_t>(got);
}

// Fills the slot of file with the bytes [start, start + n) as far as the file has them.
bool cache_fill(int file, int32_t start, int32_t n)
{
    read_ahead& c = cache_slot(file);
    c.size = 0;
    int32_t length = 0;
    if (platform::dos_file_identity(file, &length, &c.device, &c.inode) != dos_ok)
        return false;
    c.turns = platform::dos_handle_turns();
    c.start = start;
    if (start >= length)
        return true;
    n = std::min(n, length - start);
    if (c.capacity < n) {
        c.data = std::make_unique_for_overwrite<unsigned char[]>(static_cast<std::size_t>(n));
        c.capacity = n;
    }
    int32_t got = read_at(file, start, c.data.get(), n);
    if (got < 0)
        return false;
    c.size = got;
    return true;
}

// Forgets what was read ahead for file when the descriptor now is another file: a
// handle closed without record_cache_drop leaves its number to the next open. Only an
// open or a close since the identity was taken can have done that, so a browse without
// one asks the system nothing.
void cache_check(int file)
{
    read_ahead* c = cache_find(file);
    if (!c || c->turns == platform::dos_handle_turns())
        return;
    int32_t length = 0;
    uint64_t device = 0, inode = 0;
    if (platform::dos_file_identity(file, &length, &device, &inode) != dos_ok || device != c->device ||
        inode != c->inode)
        cache_forget(*c);
    else
        c->turns = platform::dos_handle_turns();
}

// The record at pos from the read-ahead buffer, or null when it is not (wholly) there.
const unsigned char* cache_record(int file, int32_t pos, int length)
{
    read_ahead* c = cache_find(file);
    if (!c || pos < c->start)
        return nullptr;
    int64_t end = static_cast<int64_t>(pos) + length;
    if (end > static_cast<int64_t>(c->start) + c->size)
        return nullptr;
    return c->data.get() + (pos - c->start);
}

// The whole record at pos, reading ahead forward (from pos) or backward (ending at it).
const unsigned char* record_at(int file, int32_t pos, int length, bool forward)
{
    if (const unsigned char* r = cache_record(file, pos, length))
        return r;
    int32_t span = std::max(cache_bytes / length, 1) * length;
    int32_t start = pos;
    if (!forward) {
        int32_t before = std::min(pos, span - length);
        start = pos - before / length * length;
    }
    if (!cache_fill(file, start, span))
        return nullptr;
    return cache_record(file, pos, length);
}

// Record lengths the scanners take: a status word at least, a few KiB at most.
constexpr int longest_record = 4096;

bool length_ok(int length)
{
    return length >= 2 && length <= longest_record;
}

}  // namespace

uint16_t record_status(const void* record)
{
    return record_word(static_cast<const uint8_t*>(record), 0);
}

void record_status_set(void* record, uint16_t status)
{
    record_word_set(static_cast<uint8_t*>(record), 0, status);
}

// Forward from the record after from; a negative from counts as record 0. A scan from
// the start (a list, a change screen) reads the file afresh: files that are not locked
// while edited may have been written by another editor since.
int32_t record_next(int file, void* buffer, int length, int32_t from)
{
    if (!length_ok(length))
        return no_record;
    if (from <= 0)
        record_cache_drop(file);
    else
        cache_check(file);
    int64_t p = std::max<int32_t>(from, 0);
    for (;;) {
        int64_t q = p + length;
        if (q + length > platform::dos_file_limit)
            return no_record;
        const unsigned char* r = record_at(file, static_cast<int32_t>(q), length, true);
        if (!r)
            return no_record;
        if (record_status(r) == status_live) {
            std::memcpy(buffer, r, static_cast<std::size_t>(length));
            return static_cast<int32_t>(q);
        }
        p = q;
    }
}

// Backward from the record before from; record 0 is never returned.
int32_t record_prev(int file, void* buffer, int length, int32_t from)
{
    if (!length_ok(length) || from <= 0)
        return no_record;
    cache_check(file);
    int32_t p = from;
    for (;;) {
        int32_t q = p - length;
        if (q < length)
            return no_record;
        const unsigned char* r = record_at(file, q, length, false);
        if (!r)
            return no_record;
        if (record_status(r) == status_live) {
            std::memcpy(buffer, r, static_cast<std::size_t>(length));
            return q;
        }
        p = q;
    }
}

// One whole record or none: a failure puts back what was there before.
dos_error record_put(int file, const void* buffer, int length, int32_t at)
{
    if (!length_ok(length) || at < no_record)
        return platform::dos_other;
    record_cache_drop(file);
    int32_t file_length = 0;
    if (dos_error err = platform::dos_file_length(file, &file_length); err != dos_ok)
        return err;
    // An append never becomes record 0: a file without its whole header gets it filled
    // with zeros in front of the new record, which browsing then finds.
    int32_t pos = at == no_record ? std::max(file_length - file_length % length, length) : at;
    if (static_cast<int64_t>(pos) + length > platform::dos_file_limit)
        return platform::dos_error_from_errno(EFBIG);
    unsigned char old[longest_record];
    int32_t old_n = 0;
    if (at != no_record && pos < file_length) {
        old_n = read_at(file, pos, old, std::min(length, file_length - pos));
        if (old_n < 0)
            return platform::dos_other;
    }
    dos_error err = platform::dos_seek(file, pos, platform::dos_seek_set, nullptr);
    unsigned put = 0;
    if (err == dos_ok)
        err = platform::dos_write(file, buffer, static_cast<unsigned>(length), &put);
    if (err == dos_ok)
        err = platform::dos_commit(file);
    if (err == dos_ok)
        return dos_ok;
    // Take the write back: the old length (the boundary for an append) and the old bytes.
    if (at == no_record)
        platform::dos_truncate(file, std::min(pos, file_length));
    else if (static_cast<int64_t>(pos) + length > file_length)
        platform::dos_truncate(file, file_length);
    if (old_n > 0 && platform::dos_seek(file, pos, platform::dos_seek_set, nullptr) == dos_ok)
        platform::dos_write(file, old, static_cast<unsigned>(old_n), nullptr);
    platform::dos_commit(file);
    return err;
}

int32_t record_count(int file, int length)
{
    int32_t file_length = 0;
    if (!length_ok(length) || platform::dos_file_length(file, &file_length) != dos_ok)
        return 0;
    return file_length / length;
}

// Sequential blocks from record 1; a record split across two blocks is carried over. A
// file that grows past what a position holds while it is read is an error, not an end:
// a compaction must not take it for the whole file.
dos_error record_scan(int file, int length,
                      const std::function<bool(int32_t pos, const unsigned char* record)>& visit)
{
    if (!length_ok(length))
        return platform::dos_other;
    int32_t file_length = 0;
    if (platform::dos_file_length(file, &file_length) != dos_ok)
        return platform::dos_error_from_errno(EFBIG);
    if (dos_error err = platform::dos_seek(file, length, platform::dos_seek_set, nullptr); err != dos_ok)
        return err;
    // A small file takes a block of its own size (a record at least); a file that grows
    // meanwhile is read on in further blocks.
    int32_t rest = std::max(file_length - length, length);
    int32_t block_bytes = std::min(scan_bytes / length, (rest + length - 1) / length) * length;
    block_loan loan;
    std::vector<unsigned char>& block = *loan.block;
    if (block.size() < static_cast<std::size_t>(block_bytes))
        block.resize(static_cast<std::size_t>(block_bytes));
    const unsigned block_size = static_cast<unsigned>(block_bytes);
    int64_t pos = length;
    for (;;) {
        unsigned got = 0;
        if (dos_error err = platform::dos_read(file, block.data(), block_size, &got);
            err != dos_ok)
            return err;
        unsigned whole = got / static_cast<unsigned>(length) * static_cast<unsigned>(length);
        for (unsigned off = 0; off < whole; off += static_cast<unsigned>(length)) {
            if (pos + length > platform::dos_file_limit)
                return platform::dos_error_from_errno(EFBIG);
            if (!visit(static_cast<int32_t>(pos), block.data() + off))
                return dos_ok;
            pos += length;
        }
        // dos_read fills the block unless the file ends, so a short block is the end.
        if (got < block_size)
            return dos_ok;
    }
}

void record_cache_drop(int file)
{
    if (read_ahead* c = cache_find(file))
        cache_forget(*c);
}

void record_cache_reset()
{
    for (auto& c : caches)
        c = read_ahead{};
    cache_victim = 0;
    scan_block = {};
    scan_block_busy = false;
}

int record_text_in_use(int file, int length, record_field field, const char* text, int32_t except)
{
    // The text as a store would leave it in the field, read back the way the record is.
    const record_field alone{0, field.size};
    uint8_t stored[max_record_length] = {};
    record_text_put(stored, alone, text);
    char wanted[max_record_length];
    record_text_get(stored, alone, wanted, sizeof wanted);
    int found = 0;
    record_scan(file, length, [&](int32_t pos, const unsigned char* r) {
        if (pos == except || record_status(r) == status_deleted)
            return true;
        char have[max_record_length];
        record_text_get(r, field, have, sizeof have);
        found = std::strcmp(have, wanted) == 0;
        return !found;
    });
    return found;
}

}  // namespace records
