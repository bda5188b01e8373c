// DOS handle file services over host descriptors. Handles are opened close-on-exec.
#pragma once

#include <cstdint>

#include "dos_error.h"

namespace platform {

enum dos_open_mode : int { dos_read_only = 0, dos_write_only = 1, dos_read_write = 2 };
enum dos_seek_from : int { dos_seek_set = 0, dos_seek_cur = 1, dos_seek_end = 2 };

// Opens an existing file, sharing deny-none. Opening a file without write permission
// for writing is access denied, whoever the user is (the DOS read-only attribute).
dos_error dos_open(const char* path, dos_open_mode mode, int* handle);

// Creates or truncates a file for reading and writing (DOS 3Ch); a read-only file is
// access denied.
dos_error dos_create(const char* path, int* handle);

// Creates a new file for reading and writing (DOS 5Bh): file exists when the name is
// taken in any case, so nothing that is there is ever truncated.
dos_error dos_create_new(const char* path, int* handle);

// Reads up to n bytes; *got is 0 at the end of the file.
dos_error dos_read(int handle, void* buf, unsigned n, unsigned* got);

// Writes all n bytes (short writes and EINTR looped over); *put tells how many made it.
// n = 0 writes nothing: unlike DOS it does not cut the file there (dos_truncate does).
dos_error dos_write(int handle, const void* buf, unsigned n, unsigned* put);

// A position beyond what 32 bits hold, and the length of a file longer than that, are
// "any other error" with the host errno EFBIG.
dos_error dos_seek(int handle, int32_t offset, dos_seek_from from, int32_t* pos);
dos_error dos_file_length(int handle, int32_t* length);
// The length and which file the handle is (a descriptor number is reused after a close).
dos_error dos_file_identity(int handle, int32_t* length, uint64_t* device, uint64_t* inode);
// Moves on with every open and close of the platform, and only then: while it stands
// still, a handle is the file it was, so a check of its identity can wait until it moves.
unsigned long dos_handle_turns();
dos_error dos_truncate(int handle, int32_t length);

// The longest file DOS can address: every byte of it has a signed 32-bit position.
inline constexpr int64_t dos_file_limit = INT32_MAX;
// Why a longer file is refused, in the words of every message that refuses one.
inline constexpr char dos_file_too_large_text[] = "larger than DOS can address (2 GiB or more)";
// 1 when the open file is no longer than dos_file_limit (0 also when it cannot be told).
int dos_file_addressable(int handle);
// Flushes the file to the disk (DOS 68h, commit file).
dos_error dos_commit(int handle);
dos_error dos_close(int handle);
dos_error dos_delete(const char* path);
dos_error dos_rename(const char* from, const char* to);

// Non-blocking lock and unlock of [offset, offset + length): open-file-description
// locks, so closing another handle of the file keeps it. A held lock is access denied.
// A length of 0 locks nothing; a read-only handle can only take a shared lock, which
// still conflicts with the lock of every read-write handle.
dos_error dos_lock(int handle, int32_t offset, int32_t length);
dos_error dos_unlock(int handle, int32_t offset, int32_t length);

// 1 when the handle still names the file at path (same device and inode, not
// unlinked), 0 when the path now names another file or none.
int dos_handle_is_path(int handle, const char* path);

}  // namespace platform
