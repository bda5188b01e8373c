// Saving a whole file so that a failure or a crash at any step leaves the old bytes or
// the new bytes, exactly: a temporary file in the same directory, fsync, close, rename
// over the target, fsync of the directory. A save holds the target's save lock (see
// save_lock.h) from its beginning to its end.
#pragma once

#include <cstddef>
#include <string>

#include "dos_error.h"
#include "save_lock.h"

namespace platform {

// What a finished save did to the file.
enum save_state : int {
    save_done = 0,        // the whole new file is on the disk
    save_unchanged,       // it failed, and the file is as it was
    save_entry_unsynced,  // the new file is in place, but its directory entry may not be on disk yet
    save_old_in_copy,     // a rewrite in place failed and so did putting the old bytes back:
                          // they are in the copy named by file_save::copy
};

// What a save did, for a report that says exactly that.
struct save_report {
    save_state state = save_unchanged;
    int host_errno = 0;  // the errno behind a failure, 0 when none is known
    bool busy = false;      // the save lock stayed with another program
    bool in_place = false;  // the target was (to be) rewritten where it is
    // The rewrite in place found no place for the copy of the old bytes: neither
    // XDG_STATE_HOME nor HOME names a directory.
    bool no_copy_place = false;
    std::string copy;       // with save_old_in_copy: where the old bytes are
    // The save lock's companion beside the file, when it (a directory put in its place)
    // and not the file is why the save could not begin; host_errno says what it is.
    std::string lock_blocker;
};

// Options of save_begin.
struct save_options {
    bool no_in_place = false;  // fail rather than rewrite the target in place
    // Make a new file only: one that is there, or appears before the commit, is left
    // alone and the save fails with dos_file_exists. Never in place.
    bool no_replace = false;
};

struct file_save {
    int fd = -1;
    bool no_replace = false;    // the commit does not replace a file that is there
    bool in_place = false;      // no temporary file could be made: the target is rewritten
    bool no_copy_place = false; // the rewrite had nowhere to keep the old bytes first
    bool busy = false;          // the save lock stayed with another program
    dos_error error = dos_ok;   // the first error; later writes are skipped
    int host_errno = 0;         // the errno behind it, 0 when none is known
    save_state state = save_unchanged;
    std::string target;         // host path of the file being replaced (a link's final target)
    std::string wall;           // the directory of its drive, which the save keeps to
    int dir_fd = -1;            // the target's directory, opened beneath the wall
    std::string temp;           // host path of the temporary file
    std::string copy;           // where the old bytes are kept while the target is rewritten
    std::string pending;        // bytes not yet written: one write per buffer, not per call
    std::size_t length = 0;     // bytes written to fd so far
    save_lock lock;             // held by this save (not when the caller holds it already)
};

// Starts a save of path. An existing target without write permission is access denied
// (DOS will not create over a read-only file); so is a save lock that another program
// keeps past the wait (then busy is set). Left-over temporary files of the target, which
// no live save can own while we hold the lock, are removed.
// Where the directory takes no temporary file but the target itself is writable, the
// target is rewritten in place at the commit (in_place), unless options say
// no_in_place: its old bytes are first kept in a copy under
// ${XDG_STATE_HOME:-~/.local/state}/velmora/, the space for the new length is reserved,
// and any failure writes the old bytes back.
dos_error save_begin(const char* path, file_save* save, save_options options = {});

// Appends bytes as they stand.
dos_error save_write(file_save* save, const void* data, std::size_t n);

// Appends text in text mode: each newline goes out as CR LF.
dos_error save_write_text(file_save* save, const char* text);

// Makes the new content the file's; save->state then says what happened. dos_ok means
// the whole new file is on the disk (save_done). Otherwise the file is as it was and no
// temporary file is left (save_unchanged), except in two cases: the sync of the directory
// after the rename failed (save_entry_unsynced), or a failed rewrite in place could not
// be undone (save_old_in_copy).
dos_error save_commit(file_save* save);

// Makes a new file of n bytes, whole or not at all: they go into a temporary file that
// takes the name only once it is on the disk. dos_file_exists when a file has the name
// (in any case) or takes it meanwhile: that file is left alone.
dos_error save_new_file(const char* path, const void* data, std::size_t n);

// Removes what saves of the file at path left when they were killed: their temporary
// files, and the lock's companion when nobody holds its lock. The save lock is tried
// once, without a wait, and everything is left while another program holds it (its save
// may be under way); the companion goes as every release of the lock removes it, while
// it is held, so that a program about to lock it sees that and makes a new one.
void save_leftovers_remove(const char* path);

// Gives up the save: the temporary file is removed, the old file stays.
void save_abort(file_save* save);

// The report of a save that has ended (committed or failed).
save_report save_report_of(const file_save& save);

// Whether saves sync their data and directories. On by default; only a fuzz target,
// whose files are thrown away, turns it off.
void save_set_sync(bool on);

// A signal handler's part: removes the temporary file of a save in progress and the
// companion of a lock held, with async-signal-safe calls only.
void save_on_signal();

// For a program without a terminal (whose handlers do this themselves): SIGTERM, SIGHUP,
// SIGQUIT and SIGINT first call save_on_signal, then end the program as they would have.
void save_on_end_signals();

}  // namespace platform
