// What the record listings of kxctl share: their command line, finding the file and
// reading its records without a lock, so that an editor at work is never kept out.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "records/record_field.h"

namespace kxctl {

// "COMMAND list ARG [--json]" with argv[0] the command: 0 with json set, or the usage
// error (exit code 2) already reported; what names the ARG ("DIR" or "FILE").
int record_list_args(int argc, char** argv, const char* arg_name, bool& json);

// The file name in dir: a DOS directory on the drive map (C:\KX) or a host directory.
std::string record_file_in(const std::string& dir, const char* name);

// Calls visit for every live record of the file (a DOS or host path) from record 1 on.
// 0, or 1 with the file and the reason on standard error.
int record_list_read(const std::string& path, int length,
                     const std::function<void(int32_t record, const uint8_t* bytes)>& visit);

// The text of a field, as the editors read it.
std::string record_text(const uint8_t* record, records::record_field field);

}  // namespace kxctl
