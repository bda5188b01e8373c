// What the record listings of kxctl share: their command line, finding the file and
// reading its records without a lock, so that an editor at work is never kept out.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "kxctl/command_line.h"
#include "records/record_field.h"

namespace kxctl {

// The options of every listing: --json.
extern const option_row record_list_options[];

// The file name in dir: a DOS directory on the drive map (C:\KX) or a host directory.
std::string record_file_in(const std::string& dir, const char* name);

// Calls visit for every live record of the file (a DOS or host path) from record 1 on.
// 0, or 1 with the file, its host path and the reason on standard error.
int record_list_read(const std::string& path, int length,
                     const std::function<void(int32_t record, const uint8_t* bytes)>& visit);

// The text of a field, as the editors read it.
std::string record_text(const uint8_t* record, records::record_field field);

// One value of a listed record under its JSON key: a text, or a flag (YES or NO on the
// line, true or false in JSON). A value not on the line shows only in JSON.
struct record_value {
    const char* key;
    std::string text;
    bool is_flag = false;
    bool flag = false;
    bool on_line = true;
};
inline record_value value_text(const char* key, std::string text)
{
    return {key, std::move(text)};
}
inline record_value value_flag(const char* key, bool on, bool on_line = true)
{
    return {key, "", true, on, on_line};
}

// The values as "key=VALUE" texts safe to print, a flag as YES or NO, in order.
std::vector<std::string> record_values_text(const std::vector<record_value>& values);

// Lists the live records of the file: the values of each (values_of) as one line of
// tab-separated fields, each safe to print (control bytes as \xHH); with json an array
// of objects, each with its record number first. The exit status.
int record_list_write(const std::string& path, int length, bool json,
                      const std::function<std::vector<record_value>(const uint8_t* bytes)>& values_of);

}  // namespace kxctl
