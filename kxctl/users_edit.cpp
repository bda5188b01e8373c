// kxctl users add | set | delete: the users of the security server's KXUSERS.SYS changed
// as the form "User Registration Set-up" changes them.
#include "kxctl/users_edit.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "kxctl/keyed_records.h"
#include "kxctl/password_input.h"
#include "kxctl/output.h"
#include "kxctl/record_change.h"
#include "kxctl/record_list.h"
#include "kxctl/users_list.h"
#include "platform/codepage.h"
#include "records/record_assign.h"
#include "records/record_values.h"
#include "records/user_record.h"

namespace kxctl {

namespace {

using records::user_record_length;

// Add and set share these options; the null row ends the table.
constexpr option_row add_options[] = {
    password_stdin_option, password_ask_option, dry_run_option, wait_option, {nullptr, nullptr, nullptr},
};
// Deleting takes no password, so only the dry run and the wait are offered.
constexpr option_row delete_options[] = {dry_run_option, wait_option, {nullptr, nullptr, nullptr}};

// The editor tests record 0's lock when it starts and takes it again for its rewrite;
// kxctl holds it for its own short change, under the save lock, so that two commands
// never meet on it.
const keyed_kind users = {
    "KXUSERS.SYS", user_record_length, records::user_values, records::user_id,
    records::user_column::user_id.picture, "user", "user id", false,
    records::user_record_assign, user_list_values,
};

// The user id comes as a bare operand and not as FIELD=VALUE, so it is converted and put into
// given here, ahead of the fields. From there on it is a value like the others.
int users_add(const command_args& args)
{
    // The row also serves as the mark by which a second user id is found below.
    const records::record_value* id = records::record_value_find(records::user_values, "user_id");
    std::string cp437;
    // values_given makes this check for the fields, but USERID does not pass through it. The exit
    // status 2 is the one values_given uses for its refusals.
    if (!platform::utf8_to_cp437(args.operands[1].c_str(), cp437)) {
        say("user_id=" + args.operands[1] + ": refused: only characters of code page 437 can be kept");
        return 2;
    }
    std::vector<records::value_given> given{{id, cp437}};
    // Fields start at 2, after DIR and USERID, and are added behind the id already in given.
    if (int rc = values_given(args.operands, 2, records::user_values, given))
        return rc;
    // The first entry is the id from USERID itself, so the search starts at the second. For DIR
    // ANNA user_id=BOB, given holds the id's row twice and the command is refused, so that neither
    // id silently wins.
    if (given.size() > 1 && std::any_of(given.begin() + 1, given.end(), [&](const auto& g) { return g.row == id; }))
        return usage_error(users_add_command, "users add takes the user id as USERID, not also as user_id=");
    // true: a new user must have a password. This comes after the checks on the operands, so a
    // mistyped field is refused before a password is asked for.
    if (int rc = keyed_password(users, args, true, "the user " + args.operands[1], given))
        return rc;
    return keyed_add(users, args, given);
}

// Here user_id= is allowed beside USERID: the operand finds the record, and the field gives it a
// new id.
int users_set(const command_args& args)
{
    return keyed_set(users, users_set_command, args);
}

// Each operand after DIR names one user to delete.
int users_delete(const command_args& args)
{
    return keyed_delete(users, args);
}

}  // namespace

// DIR and USERID are enough for the operand count, as the other fields are optional and the
// password does not come as an operand.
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

// DIR and USERID alone pass the count, which lets a password option be the only change.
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
