// KXCFG1's use of the three record files: record 0 of each carries the configuration
// password. The files are open only for the moment of a password check or change, or
// the creation of missing files, so that the editors and other machines can open them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "records/record_header.h"
#include "records/record_io.h"

namespace mainmenu {

// The file types and their layouts, and the path buffer's size (records/record_header.h).
using records::record_file_layout;
using records::record_layout;
using records::record_path_size;
using records::record_type;
using records::record_type_count;
using records::type_shares;
using records::type_users;
using records::type_uses;

// One record file as KXCFG1 holds it. A handle of -1 means not open: any descriptor,
// 3 and 4 included, is a file that is open.
struct record_file_state {
    int handle = -1;
    uint8_t record[records::max_record_length] = {};  // record 0 as last read or written
    char path[record_path_size] = {};  // the DOS path it was opened by
};

extern record_file_state record_files[record_type_count];

// Whether the file of a type is open.
bool record_file_is_open(int type);

// The file of a type, with its record 0 read; a missing file is made with the default
// password. The DOS reactions: access denied and too many open files end the program
// (fatal_exit), so does a file that cannot be made or given its password (then removed);
// any other error is -1, the file is not used.
int record_file_open(int type, const char* directory, const char* file_name);

// Opens the files this machine uses, in this order: KXUSERS.SYS in SSV (its directory
// made first) when SECURE begins with "YES", KXSHARES.SYS in SYS on a NetServer, and
// KXUSES.SYS in the network directory always.
void record_files_open();

// Closes every open file.
void record_files_close();

// Writes the password, trailing blanks removed, scrambled into a record 0 that is zero
// otherwise, at offset 0 of the open handle. 0, or -1 when the record is not all on the
// disk. For the handle of a type's open file, the write holds the file's save lock, so
// that no rewrite of the file by an editor runs meanwhile, and goes to the file that now
// has the name (a rewrite replaces the file the handle was opened on).
int password_write(int handle, const char* password, int type);

// Makes every directory of a DOS path that is missing, then makes the start directory
// current again. 0, or -1 when a level cannot be entered.
int directory_path_make(const char* path);

// Nothing open (for tests).
void record_files_reset();

}  // namespace mainmenu
