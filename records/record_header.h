// The three .SYS record files whose record 0 carries the configuration password: which
// of them a machine uses and where, making a missing one, and writing a new password
// into one. KXCFG1's password screens and kxctl share this; neither has it twice.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/dos_error.h"

namespace records {

// The file types, numbered as the password writes name them.
enum record_type : int { type_shares = 1, type_users = 2, type_uses = 3 };
inline constexpr int record_type_count = 3;

struct record_file_layout {
    const char* name;
    int length;           // bytes per record
    int password_offset;  // of the 16-byte password field in record 0
};

// The layout of a type (1..3).
const record_file_layout& record_layout(int type);

// The most a record path may hold, its NUL included.
inline constexpr std::size_t record_path_size = 128;

// directory, trailing blanks removed, then a backslash unless it is a drive root such as
// C:\, then the name; false when that does not fit the path buffer.
bool record_path_build(char (&path)[record_path_size], const char* directory, const char* file_name);

// The record files a machine uses, in the order KXCFG1 opens them: KXUSERS.SYS in SSV
// when SECURE begins with "YES" (any case), KXSHARES.SYS in SYS on a NetServer (type
// exactly "NS"), KXUSES.SYS in the network directory always. Each entry gives the type
// and the directory (a pointer to one of the texts given); the count is the result.
struct machine_file {
    int type;
    const char* directory;
};
int machine_files(const char* machine_type, const char* secure, const char* sys, const char* ssv,
                  const char* network_dir, machine_file (&files)[record_type_count]);

// Record 0 of a file of the type: zeros but for the password (trailing blanks removed),
// scrambled into its field. record holds at least the type's length.
void record_header_make(uint8_t* record, const char* password, int type);

// Makes a missing file whole or not at all: a file without its password would lock
// everyone out, so record 0 goes into a temporary file that takes the name only once it
// is on the disk. dos_file_exists when a file has the name (it is left alone).
platform::dos_error record_header_file_make(const char* path, const char* password, int type);

// Writes record 0 with the password at offset 0 of the open handle, synced before dos_ok.
platform::dos_error record_header_put(int handle, const char* password, int type);

// The same into the file at path, open as *handle, holding the file's save lock for the
// write so that no rewrite of the file by an editor runs meanwhile; the write goes to the file that now has the name (an editor's rewrite
// replaces the file the handle was opened on), and *handle then becomes a handle of it.
platform::dos_error record_header_write(int* handle, const char* path, const char* password, int type);

// Makes every directory of a DOS path that is missing, level by level from its drive's
// root (a relative path from the current directory, which stays as it is). DOS makes no
// directory of a device name. 0, or -1 when a level is not a directory afterwards.
int record_directory_make(const char* path);

}  // namespace records
