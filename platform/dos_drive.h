// Drive letters, the DOS current drive and directory, and DOS paths on the host.
#pragma once

#include <cstddef>
#include <string>

#include "dos_error.h"

namespace platform {

// Builds the drive map from KX_DRIVES ("C=/srv/kx;D=/mnt/data"); without it, drive C:
// is ${XDG_DATA_HOME:-$HOME/.local/share}/velmora/drive_c, made on its first use (a path
// on it resolved), and never in a home directory that does not exist. Then sets the
// current drive and directory from the host working directory (root of C: when that
// lies outside every drive). 0, or -1 for a bad map (drives_error says what is wrong).
int drives_init();

// What was wrong with KX_DRIVES at the last drives_init, "" when nothing.
const std::string& drives_error();

// The text for a bad map entry ("C=relative"): KX_DRIVES and the launcher's --drive
// say the same.
std::string drive_map_entry_error(const std::string& entry);

// Records which map gave a drive, for messages ("--drive", "the directory of FILE");
// drive_map_set notes "the program", drives_init "KX_DRIVES" or the default.
void drive_map_note(char letter, const char* origin);

// A drive for a message: "drive C: is /srv/kx, from KX_DRIVES", or why it does not exist
// (naming KX_DRIVES); for the default drive C:, also why it cannot be made.
std::string drive_map_describe(char letter);

// Whether the drive is the default drive C: and it cannot be made.
bool drive_default_problem(char letter);

// Forgets every mapping and every current directory (for tests).
void drives_reset();

// Maps a drive letter ('A'..'Z', either case) to an absolute host directory; an empty
// or null dir removes the mapping. 0, or -1 for a bad letter or a relative dir.
int drive_map_set(char letter, const char* host_dir);

// Lets the links of a drive lead anywhere, as the host's own do: for a directory that
// the user named by its host path. Every other drive is a wall: a link in it is followed
// only while each step of its chain stays inside the drive's directory (that directory
// resolved once, on its first use).
void drive_map_unwalled(char letter);

// The host directory of a drive, or nullptr when the drive does not exist.
const char* drive_map_get(char letter);

// The current drive as 0 = A:, 1 = B:, ...
int dos_drive_get();

// Selects a drive (0 = A:); a drive that does not exist changes nothing. 0 or -1.
int dos_drive_select(int drive);

// The current drive and directory as "C:\KX" (root: "C:\"), cut to size - 1.
void dos_cwd_get(char* buf, std::size_t size);

// Changes the current directory (and drive, when the path names one) like DOS 3Bh
// followed by the host working directory. dos_ok or path not found.
dos_error dos_dir_change(const char* path);

// 1 when path names an existing directory that a change of directory would enter; the
// current drive and directory stay as they are.
int dos_dir_exists(const char* path);

// Makes a directory (DOS 39h). access denied when it exists already.
dos_error dos_dir_make(const char* path);

// A DOS path as a host path: where it ends after its links. Every existing component is
// matched without regard to case; ".." stays at the drive root, and so does every link:
// one that leads out of the drive, or by any step of its chain, is access denied (the
// errno behind it EXDEV), too many links ELOOP. The last component may be missing (it
// keeps the name as given, for a create); a missing directory on the way is path not
// found, as is a drive that does not exist.
dos_error dos_path_to_host(const char* dos_path, std::string& host_path);

// The absolute DOS form of a path ("KXCONFIG.SYS" -> "C:\KX\KXCONFIG.SYS"), upper-cased
// drive letter, "." and ".." folded. Does not touch the disk.
dos_error dos_path_absolute(const char* dos_path, std::string& dos_abs);

}  // namespace platform
