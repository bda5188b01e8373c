// What kxctl's commands that change record files share: finding and opening the file
// under the editors' locks, the FIELD=VALUE assignments, saying a refusal, the write and
// the deletion, and what --dry-run prints instead.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kxctl/command_line.h"
#include "records/record_assign.h"
#include "records/record_edit.h"
#include "records/record_values.h"

namespace kxctl {

inline constexpr option_row dry_run_option = {"--dry-run", nullptr, "print what would be written, and write nothing"};
inline constexpr option_row wait_option = {"--wait", nullptr,
                                           "wait while an editor holds the file, instead of refusing"};

// A record file being changed.
struct record_target {
    std::string file;      // as given, or made from the DIR given
    std::string dos_path;
    records::record_edit edit;
    bool wait_offered = true;  // the command has --wait, and a refusal says so
};

// Resolves the file (a DOS path on the drive map, or a host path) and opens it for the
// change: its save lock, then, with header, record 0's lock as the file's editor takes it;
// while an editor holds that one, refused (exit 2) or, with wait, waited for. 0, or the
// exit code after saying why.
int record_target_open(record_target& t, const std::string& file, int length, bool header, bool wait);

// The DOS path of a file given as a DOS or host path, or 1 after saying why.
int dos_path_of(const std::string& file, std::string& dos_path);

// The directory of the open file made the current one, as the editor works in it: a
// relative path in a value is checked from there.
void record_directory_enter(const record_target& t);

// The FIELD=VALUE operands from first on, each named as the listing of the file names it
// (any case), into given; a field that is no value of the kind, a password (never an
// argument) and a value outside code page 437 are refused. 0, or 2 after saying why.
int values_given(const std::vector<std::string>& operands, std::size_t first, const records::record_values& values,
                 std::vector<records::value_given>& given);

// A password read for the command (password_read) as a value of the kind's secret row.
void password_given(const records::record_values& values, std::string& password,
                    std::vector<records::value_given>& given);

// Clears the texts of the secret values given, once they are stored.
void given_clear(std::vector<records::value_given>& given);

// A check's reason in one line, its second line after it.
std::string reason_text(const records::check_result& r);

// Says an assignment's refusal; 2.
int assign_refused(const records::assign_outcome& o);

// Writes one whole record at at (-1: appended). 0, or 1 after saying why (the file is as
// it was: record_put takes a failed write back).
int record_write(const record_target& t, const uint8_t* record, int32_t at);

// Deletes the records at the positions through the safe save. 0, or 1 after saying why.
int records_delete(record_target& t, const std::vector<int32_t>& positions);

// A record's position as the listings number it, and back.
inline int32_t record_number(const record_target& t, int32_t pos)
{
    return pos / t.edit.length;
}

// "add record 3: KEY=VALUE ..." on standard output for --dry-run: the values as the
// listing of the file shows them, a password only as present or not. The exit status.
int dry_run_line(const std::string& what, int32_t number, const std::vector<std::string>& values);

}  // namespace kxctl
