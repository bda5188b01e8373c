// The record files of the resource editor and their state while a mode works on them:
// opening with the header lock, closing with the rewrite, and the failure texts.
#pragma once

#include <cstdint>
#include <string>

#include "platform/dos_error.h"
#include "records/record_io.h"

namespace records {

// What the program keeps per open record file.
struct record_file {
    int handle = -1;
    int length = 0;
    unsigned char buffer[max_record_length] = {};
    bool rewrite_needed = false;  // a record was deleted since the file was opened
    bool locked = false;          // the header lock is held
    int32_t current_pos = 0;      // the record of the editing screen
    char name[13] = {};
};

extern record_file shares_file;  // KXSHARES.SYS
extern record_file users_file;   // KXUSERS.SYS
extern record_file uses_file;    // KXUSES.SYS

// The file of the current editing screen, for record_delete_current.
extern record_file* current_file;

// Every file as a program finds it before it opens one (for tests; handles not closed).
void record_files_reset();

// Marks the record buffer of the current file deleted and writes it at its position;
// the file then needs its rewrite. dos_ok, or the write's error with nothing changed.
platform::dos_error record_delete_current();

// How an open failed, and with which error (its host errno kept for the text).
// too_large: a file longer than DOS can address, whose record positions would overflow.
// link_refused: a link on the way leads out of the drive or is in a loop.
enum class open_failure { none, missing, access_denied, too_many_open, other, lock_refused, too_large, link_refused };
struct open_outcome {
    open_failure failure = open_failure::none;
    platform::dos_error error = platform::dos_ok;
    int host_errno = 0;
    std::string reason;  // link_refused: which link, where it leads, how to allow it
};

// The outcome of a DOS error met while opening or entering the directory of the files.
open_outcome open_outcome_of(platform::dos_error err);

// The outcome of a DOS error met on dos_path: link_refused with its reason when a link
// on the way stops the path, else as open_outcome_of.
open_outcome open_outcome_on(const char* dos_path, platform::dos_error err);

// Takes record 0's range of the open file f; when the descriptor no longer is the file
// of its name (another editor's rewrite renamed a new file over it), opens the name
// again and locks that. A refused lock closes f.
open_outcome header_lock_take(record_file& f);

// KXSHARES.SYS: opened sharing deny-none, record 0's range locked (held until the
// close) when network_state is 2 or more, record 0 read into the buffer.
open_outcome shares_open();
// Rewrites the file when needed while the lock is still held, then unlocks and closes.
platform::dos_error shares_close();

// KXUSERS.SYS: the lock only proves at opening that nobody else holds it.
open_outcome users_open();
// Takes the lock again for the time of the rewrite; a file someone else holds or
// rewrote meanwhile is not rewritten.
platform::dos_error users_close();

// KXUSES.SYS: an ordinary open, no lock, record 0 not read.
open_outcome uses_open();
platform::dos_error uses_close();

// Closes f, rewritten first when a record was deleted, for the files without a lock of
// their own (a use data set).
platform::dos_error record_file_close(record_file& f);

enum class file_id { shares, users, uses };

// Writes the lines of a failed open to standard output or standard error as the file
// wants them and gives the exit code (1, or 2 for a refused header lock). A file too
// large, or one that a link keeps out of reach, is named with the reason, on the stream
// of the file's other failures.
int open_failure_report(file_id file, const open_outcome& outcome);

}  // namespace records
