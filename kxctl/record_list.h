// What the record listings of kxctl share: their command line, finding the file and
// reading its records without a lock, so that an editor at work is never kept out.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kxctl/command_line.h"
#include "records/record_field.h"

namespace kxctl {

// The options of every listing: --json.
extern const option_spec record_list_options[];

// One line of a listing: the fields, each safe to print (control bytes as \xHH), between
// tabs.
std::string record_line(const std::vector<std::string>& cp437_fields);

// "[", then each object on its own line, then "]", and a newline.
std::string record_json_array(const std::vector<std::string>& objects);

// The file name in dir: a DOS directory on the drive map (C:\KX) or a host directory.
std::string record_file_in(const std::string& dir, const char* name);

// Calls visit for every live record of the file (a DOS or host path) from record 1 on.
// 0, or 1 with the file, its host path and the reason on standard error.
int record_list_read(const std::string& path, int length,
                     const std::function<void(int32_t record, const uint8_t* bytes)>& visit);

// The text of a field, as the editors read it.
std::string record_text(const uint8_t* record, records::record_field field);

}  // namespace kxctl
