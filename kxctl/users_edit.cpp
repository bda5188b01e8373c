// kxctl users add | set | delete: the users of the security server's KXUSERS.SYS changed
// as the form "User Registration Set-up" changes them.
#include "kxctl/users_edit.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "kxctl/output.h"
#include "kxctl/password_input.h"
#include "kxctl/record_change.h"
#include "kxctl/record_list.h"
#include "kxctl/users_list.h"
#include "platform/codepage.h"
#include "platform/json_text.h"
#include "records/record_assign.h"
#include "records/record_io.h"
#include "records/record_values.h"
#include "records/user_record.h"
#include "screen/picture.h"

namespace kxctl {

namespace {

using records::user_record_length;

constexpr option_row add_options[] = {
    password_stdin_option, password_ask_option, dry_run_option, wait_option, {nullptr, nullptr, nullptr},
};
constexpr option_row delete_options[] = {dry_run_option, wait_option, {nullptr, nullptr, nullptr}};

// The editor tests record 0's lock when it starts and takes it again for its rewrite;
// kxctl holds it for its own short change, under the save lock, so that two commands
// never meet on it.
int users_open(record_target& t, const command_args& args)
{
    return record_target_open(t, record_file_in(args.operands[0], "KXUSERS.SYS"), user_record_length, true,
                              args.flag(wait_option.name));
}

int user_find(const record_target& t, const std::string& id, int32_t& at)
{
    std::string cp437;
    std::vector<int32_t> found;
    if (platform::utf8_to_cp437(id.c_str(), cp437))
        found = records::record_edit_find(t.edit, records::user_id,
                                          screen::picture_stored(records::user_id_picture, cp437).c_str());
    if (found.size() == 1) {
        at = found[0];
        return 0;
    }
    if (found.empty())
        say("no user of " + file_named(t.file) + " has the user id " + platform::shell_escape(id));
    else
        say("records " + std::to_string(record_number(t, found[0])) + " and " +
            std::to_string(record_number(t, found[1])) + " of " + file_named(t.file) + " both have the user id " +
            platform::shell_escape(id) + ": change them with KXCFG2, record by record");
    return 2;
}

int user_password(const command_args& args, bool needed, const std::string& id,
                  std::vector<records::value_given>& given)
{
    std::string password;
    bool has = false;
    if (int rc = password_read(args, needed, "the user " + id, password, has))
        return rc;
    if (has)
        password_given(records::user_values, password, given);
    return 0;
}

int users_add(const command_args& args)
{
    const records::record_value* id = records::record_value_find(records::user_values, "user_id");
    std::string cp437;
    if (!platform::utf8_to_cp437(args.operands[1].c_str(), cp437)) {
        say("user_id=" + args.operands[1] + ": refused: only characters of code page 437 can be kept");
        return 2;
    }
    std::vector<records::value_given> given{{id, cp437}};
    if (int rc = values_given(args.operands, 2, records::user_values, given))
        return rc;
    if (given.size() > 1 && std::any_of(given.begin() + 1, given.end(), [&](const auto& g) { return g.row == id; }))
        return usage_error(users_add_command, "users add takes the user id as USERID, not also as user_id=");
    if (int rc = user_password(args, true, args.operands[1], given))
        return rc;
    record_target t;
    if (int rc = users_open(t, args))
        return rc;
    uint8_t record[records::max_record_length] = {};
    records::assign_outcome o = records::user_record_assign(record, true, given, t.edit.handle, records::no_record);
    given_clear(given);
    if (!o.result.accepted)
        return assign_refused(o);
    if (args.flag(dry_run_option.name))
        return dry_run_line("add", record_number(t, records::record_edit_append_position(t.edit)),
                            record_values_text(user_list_values(record)));
    return record_write(t, record, records::no_record);
}

int users_set(const command_args& args)
{
    std::vector<records::value_given> given;
    if (int rc = values_given(args.operands, 2, records::user_values, given))
        return rc;
    if (given.empty() && !password_asked(args))
        return usage_error(users_set_command, "users set needs what to change: FIELD=VALUE or a password option");
    if (int rc = user_password(args, false, args.operands[1], given))
        return rc;
    record_target t;
    if (int rc = users_open(t, args))
        return rc;
    int32_t at = records::no_record;
    if (int rc = user_find(t, args.operands[1], at))
        return rc;
    uint8_t record[records::max_record_length] = {};
    if (!records::record_edit_read(t.edit, at, record))
        return file_error("read", t.file, t.dos_path, platform::path_use::read, 0);
    records::assign_outcome o = records::user_record_assign(record, false, given, t.edit.handle, at);
    given_clear(given);
    if (!o.result.accepted)
        return assign_refused(o);
    if (args.flag(dry_run_option.name))
        return dry_run_line("change", record_number(t, at), record_values_text(user_list_values(record)));
    return record_write(t, record, at);
}

int users_delete(const command_args& args)
{
    record_target t;
    if (int rc = users_open(t, args))
        return rc;
    std::vector<int32_t> positions;
    for (std::size_t i = 1; i < args.operands.size(); ++i) {
        int32_t at = records::no_record;
        if (int rc = user_find(t, args.operands[i], at))
            return rc;
        if (std::find(positions.begin(), positions.end(), at) != positions.end())
            continue;
        positions.push_back(at);
        uint8_t record[records::max_record_length] = {};
        if (args.flag(dry_run_option.name) && records::record_edit_read(t.edit, at, record))
            if (int rc = dry_run_line("delete", record_number(t, at), record_values_text(user_list_values(record))))
                return rc;
    }
    if (args.flag(dry_run_option.name))
        return 0;
    return records_delete(t, positions);
}

}  // namespace

const command_row users_add_command = {
    "users add", "DIR USERID [FIELD=VALUE]...", 2, -1, add_options,
    "      Register a user in KXUSERS.SYS in DIR (the security directory, SSV), with\n"
    "      the checks of the form \"User Registration Set-up\" of KXCFG2 and the bytes\n"
    "      it writes: USERID (at most 15 characters, upper-cased, unique among the\n"
    "      live records), then the fields as users list --json names them: user_name\n"
    "      (31 characters, case kept), use_file (the use data set's name, 8\n"
    "      characters) and security_level (2 characters). The password is needed:\n"
    "      --password-stdin reads it, --password asks for it, and so does the command\n"
    "      on a terminal without either.\n",
    users_add,
};

const command_row users_set_command = {
    "users set", "DIR USERID [FIELD=VALUE]...", 2, -1, add_options,
    "      Change the live user USERID of KXUSERS.SYS in DIR: the fields given (as for\n"
    "      users add, user_id=NEWID too) replace the record's, a password option sets\n"
    "      the password. The user id, given or not, is checked, as the form checks it\n"
    "      at every change.\n",
    users_set,
};

const command_row users_delete_command = {
    "users delete", "DIR USERID...", 2, -1, delete_options,
    "      Delete these live users of KXUSERS.SYS in DIR, and rewrite the file without\n"
    "      them before the command ends.\n",
    users_delete,
};

}  // namespace kxctl
