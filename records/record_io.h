// Fixed-length record files: record 0 is a header, every record begins with a 16-bit
// little-endian status word (0 live, 0xFFFF deleted, anything else not live), and a
// position is the byte offset of a record, -1 meaning none (or, to write, the end).
#pragma once

#include <cstdint>
#include <functional>

#include "platform/dos_error.h"
#include "records/record_field.h"

namespace records {

inline constexpr uint16_t status_live = 0;
inline constexpr uint16_t status_deleted = 0xFFFF;
inline constexpr int32_t no_record = -1;
inline constexpr int max_record_length = 167;

uint16_t record_status(const void* record);
void record_status_set(void* record, uint16_t status);

// The first live record after from (record 1 on when from is 0), left in buffer; its
// position, or -1. A trailing partial record is never returned. From 0 on, what was
// read ahead is read again.
int32_t record_next(int file, void* buffer, int length, int32_t from);

// The nearest live record before from, never record 0; -1 when there is none.
int32_t record_prev(int file, void* buffer, int length, int32_t from);

// Writes one whole record at at, or appends it at the last whole-record boundary when
// at is -1 (over a torn tail; after record 0, zero-filled, when the file lacks it); a
// record that would end past what DOS can address is refused (host errno EFBIG). A
// write that fails partway is taken back: an append cuts the file back to that
// boundary, an in-place write puts the old bytes back, so the length stays a multiple
// of length and every other record stays as it was. The record is synced to the disk
// before dos_ok is returned.
platform::dos_error record_put(int file, const void* buffer, int length, int32_t at);

// Whole and partial records of the file, record 0 included (file length / length).
int32_t record_count(int file, int length);

// Calls visit for every whole record from record 1 on, in order, until it returns false;
// reads in large blocks into a buffer of its own, leaving record_next's alone. A file
// longer than DOS can address is "any other error" (host errno EFBIG), visiting none.
platform::dos_error record_scan(int file, int length,
                                const std::function<bool(int32_t pos, const unsigned char* record)>& visit);

// 1 when a record of the file other than the one at except (-1 while adding) holds text
// (trailing blanks removed, compared exactly) in field and has a status other than
// 0xFFFF. Reads through record_scan, so the record being edited is untouched.
int record_text_in_use(int file, int length, record_field field, const char* text, int32_t except);

// Forgets what was read ahead for file (after it is closed or changed from outside).
void record_cache_drop(int file);
// Forgets every read-ahead buffer (for tests).
void record_cache_reset();

}  // namespace records
