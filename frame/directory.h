// Making a drive and directory current, as the programs do before they start another.
#pragma once

namespace frame {

// Makes the drive of path (its first character, a drive letter before a colon) current,
// then changes to the whole path. 0, or -1 when the change of directory failed; the
// program then stays where it was.
int dir_enter(const char* path);

}  // namespace frame
