// kxctl config show | set | rewrite, and the steps of set that apply shares.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "kxctl/command_line.h"
#include "platform/save_lock.h"

namespace kxctl {

extern const command_row config_show_command;
extern const command_row config_set_command;
extern const command_row config_rewrite_command;

// A KXCONFIG.SYS holds a few kilobytes; anything much larger is not one.
inline constexpr std::uintmax_t config_file_limit = 1024 * 1024;

// The DOS path of a file named on the command line; false after saying why.
bool config_resolve(const std::string& arg, std::string& dos_path);

// The model a program sees after its start-up: defaults, then the file.
// missing_ok: a file that does not exist leaves the defaults. option_lines, when given,
// counts the configuration lines of the file (-1 when there was none to read). 0, or the
// exit status after saying why.
int config_load(const std::string& arg, const std::string& dos_path, bool missing_ok,
                int* option_lines = nullptr);

// 0 when the file may be replaced by a configuration: it holds one, or is text, or force.
int config_replaceable(const std::string& arg, const std::string& dos_path, int option_lines, bool force);

// Holds the file's save lock from the read to the write, so that a change another
// program saved meanwhile is read, not overwritten. 0, or 1 after saying why.
int config_lock(const std::string& arg, const std::string& dos_path, platform::save_lock& held);

// KEYWORD=VALUE assignments (values in UTF-8) to the model, with the editors' checks and
// what the file would not keep. 0, or 2 after naming the refused one and why (the
// model may then be partly changed).
int config_assignments(const std::vector<std::pair<std::string, std::string>>& assignments);

// Writes the model to the file. 0, or 1 after saying what the failed save left.
int config_save(const std::string& arg, const std::string& dos_path);

}  // namespace kxctl
