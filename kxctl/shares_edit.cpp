// kxctl shares add | set | delete: the shared resources of KXSHARES.SYS changed as the
// form "Shared Resource Definition" changes them.
#include "kxctl/shares_edit.h"

#include <cstdint>
#include <string>
#include <vector>

#include "kxctl/keyed_records.h"
#include "kxctl/password_input.h"
#include "kxctl/record_change.h"
#include "kxctl/record_list.h"
#include "kxctl/shares_list.h"
#include "records/record_assign.h"
#include "records/share_record.h"

namespace kxctl {

namespace {

using records::share_record_length;

// Shared by add and set, which both can take a password. The row of null pointers ends the table.
constexpr option_row add_options[] = {
    password_stdin_option, password_ask_option, dry_run_option, wait_option, {nullptr, nullptr, nullptr},
};
// Without the password options, as a deletion stores no password.
constexpr option_row delete_options[] = {dry_run_option, wait_option, {nullptr, nullptr, nullptr}};

// KXSHARES.SYS stays locked while resource mode runs, as a second editor finds it.
const keyed_kind shares = {
    "KXSHARES.SYS", share_record_length, records::share_values, records::share_short_name,
    records::share_column::short_name.picture, "shared resource", "short name", true,
    records::share_record_assign, share_list_values,
};

// Operand 0 is DIR, so the fields start at 1. They are parsed before the password is dealt with,
// so a refused field ends the command before anyone is asked for one. The checks that need the
// whole record are left to keyed_add.
int shares_add(const command_args& args)
{
    std::vector<records::value_given> given;
    if (int rc = values_given(args.operands, 1, records::share_values, given))
        return rc;
    // false: a shared resource may go without a password, unlike a user, for whom users_add passes
    // true. A password that is given joins the other values in given.
    if (int rc = keyed_password(shares, args, false, "the new shared resource", given))
        return rc;
    return keyed_add(shares, args, given);
}

// The operands go on unparsed: DIR, SHORTNAME, then the fields, which thus start one place later
// than for add. The command row is defined further down, and its declaration in the header makes
// it usable here.
int shares_set(const command_args& args)
{
    return keyed_set(shares, shares_set_command, args);
}

// Operands after DIR are all short names, so one command can delete several records.
int shares_delete(const command_args& args)
{
    return keyed_delete(shares, args);
}

}  // namespace

// At least two operands, DIR and one field, and no upper limit (-1). The count alone does not
// prove that both path and short_name are there: DIR path=LPT1 passes it and has to be refused
// later, when the record is checked.
const command_row shares_add_command = {
    "shares add", "DIR FIELD=VALUE...", 2, -1, add_options,
    "      Add a shared resource to KXSHARES.SYS in DIR, with the checks of the form\n"
    "      \"Shared Resource Definition\" of KXCFG2 and the bytes it writes. The fields\n"
    "      are named as shares list --json names them: path (a directory that exists,\n"
    "      or a device: LPT1, LPT2, LPT3, COM1, COM2; a relative path is taken from\n"
    "      DIR, as the editor takes it) and short_name (unique among the live records)\n"
    "      are needed; access_rights is FULL or RWC (the default), RW, R or W. A device\n"
    "      takes its print options by their shown words and needs the five of them:\n"
    "      print_header (NONE, FF, BANNER), print_trailer (NONE, FF), form_feeds\n"
    "      (ALLOW, SUPPRESS), job_setup (PRIVATE, PUBLIC), direct_print (NONE, ALL,\n"
    "      SELF); tab_expansion (two digits) is 00 unless given. A directory has none.\n"
    "      Letters are upper-cased as the form's fields upper-case them. The access\n"
    "      password, if any, comes from --password-stdin or --password.\n"
    "      While KXCFG2 edits the file (it holds record 0 locked), the command is\n"
    "      refused, \"locked by another user\" (exit status 2), unless --wait is given.\n",
    shares_add,
};

// The minimum of two is DIR and SHORTNAME. Fields are optional here, so that a password option
// alone can be the whole change.
const command_row shares_set_command = {
    "shares set", "DIR SHORTNAME [FIELD=VALUE]...", 2, -1, add_options,
    "      Change the live shared resource of KXSHARES.SYS in DIR whose short name is\n"
    "      SHORTNAME: the fields given (as for shares add, short_name too) replace the\n"
    "      record's, a password option sets the access password (an empty line: none).\n"
    "      The path, given or not, is checked, as the form checks it at every change;\n"
    "      a path that turns the resource into a directory empties its print options.\n",
    shares_set,
};

// The minimum of two makes sure that at least one short name follows DIR.
const command_row shares_delete_command = {
    "shares delete", "DIR SHORTNAME...", 2, -1, delete_options,
    "      Delete the live shared resources of KXSHARES.SYS in DIR with these short\n"
    "      names, and rewrite the file without them before the command ends.\n",
    shares_delete,
};

}  // namespace kxctl
