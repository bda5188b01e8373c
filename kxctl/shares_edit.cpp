// kxctl shares add | set | delete: the shared resources of KXSHARES.SYS changed as the
// form "Shared Resource Definition" changes them.
#include "kxctl/shares_edit.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "kxctl/output.h"
#include "kxctl/password_input.h"
#include "kxctl/record_change.h"
#include "kxctl/record_list.h"
#include "kxctl/shares_list.h"
#include "platform/codepage.h"
#include "platform/json_text.h"
#include "records/record_assign.h"
#include "records/record_io.h"
#include "records/share_record.h"
#include "screen/picture.h"

namespace kxctl {

namespace {

using records::share_record_length;

constexpr option_row add_options[] = {
    password_stdin_option, password_ask_option, dry_run_option, wait_option, {nullptr, nullptr, nullptr},
};
constexpr option_row delete_options[] = {dry_run_option, wait_option, {nullptr, nullptr, nullptr}};

// KXSHARES.SYS stays locked while resource mode runs, as a second editor finds it.
int shares_open(record_target& t, const command_args& args)
{
    if (int rc = record_target_open(t, record_file_in(args.operands[0], "KXSHARES.SYS"), share_record_length, true,
                                    args.flag(wait_option.name)))
        return rc;
    record_directory_enter(t);
    return 0;
}

// The live record of the short name given; 0, or 2 after saying why there is not one.
int share_find(const record_target& t, const std::string& name, int32_t& at)
{
    std::string cp437;
    std::vector<int32_t> found;
    if (platform::utf8_to_cp437(name.c_str(), cp437))
        found = records::record_edit_find(t.edit, records::share_short_name,
                                          screen::picture_stored(records::share_name_picture, cp437).c_str());
    if (found.size() == 1) {
        at = found[0];
        return 0;
    }
    if (found.empty())
        say("no shared resource of " + file_named(t.file) + " has the short name " + platform::shell_escape(name));
    else
        say("records " + std::to_string(record_number(t, found[0])) + " and " +
            std::to_string(record_number(t, found[1])) + " of " + file_named(t.file) + " both have the short name " +
            platform::shell_escape(name) + ": change them with KXCFG2, record by record");
    return 2;
}

// The password for the command, when one is asked for, as a value.
int share_password(const command_args& args, const std::string& what, std::vector<records::value_given>& given)
{
    std::string password;
    bool has = false;
    if (int rc = password_read(args, false, what, password, has))
        return rc;
    if (has)
        password_given(records::share_values, password, given);
    return 0;
}

int shares_add(const command_args& args)
{
    std::vector<records::value_given> given;
    if (int rc = values_given(args.operands, 1, records::share_values, given))
        return rc;
    if (int rc = share_password(args, "the new shared resource", given))
        return rc;
    record_target t;
    if (int rc = shares_open(t, args))
        return rc;
    uint8_t record[records::max_record_length] = {};
    records::assign_outcome o = records::share_record_assign(record, true, given, t.edit.handle, records::no_record);
    given_clear(given);
    if (!o.result.accepted)
        return assign_refused(o);
    if (args.flag(dry_run_option.name))
        return dry_run_line("add", record_number(t, records::record_edit_append_position(t.edit)),
                            record_values_text(share_list_values(record)));
    return record_write(t, record, records::no_record);
}

int shares_set(const command_args& args)
{
    std::vector<records::value_given> given;
    if (int rc = values_given(args.operands, 2, records::share_values, given))
        return rc;
    if (given.empty() && !password_asked(args))
        return usage_error(shares_set_command, "shares set needs what to change: FIELD=VALUE or a password option");
    if (int rc = share_password(args, "the shared resource " + args.operands[1], given))
        return rc;
    record_target t;
    if (int rc = shares_open(t, args))
        return rc;
    int32_t at = records::no_record;
    if (int rc = share_find(t, args.operands[1], at))
        return rc;
    uint8_t record[records::max_record_length] = {};
    if (!records::record_edit_read(t.edit, at, record))
        return file_error("read", t.file, t.dos_path, platform::path_use::read, 0);
    records::assign_outcome o = records::share_record_assign(record, false, given, t.edit.handle, at);
    given_clear(given);
    if (!o.result.accepted)
        return assign_refused(o);
    if (args.flag(dry_run_option.name))
        return dry_run_line("change", record_number(t, at), record_values_text(share_list_values(record)));
    return record_write(t, record, at);
}

int shares_delete(const command_args& args)
{
    record_target t;
    if (int rc = shares_open(t, args))
        return rc;
    std::vector<int32_t> positions;
    std::string lines;
    for (std::size_t i = 1; i < args.operands.size(); ++i) {
        int32_t at = records::no_record;
        if (int rc = share_find(t, args.operands[i], at))
            return rc;
        if (std::find(positions.begin(), positions.end(), at) != positions.end())
            continue;
        positions.push_back(at);
        uint8_t record[records::max_record_length] = {};
        if (args.flag(dry_run_option.name) && records::record_edit_read(t.edit, at, record))
            if (int rc = dry_run_line("delete", record_number(t, at), record_values_text(share_list_values(record))))
                return rc;
    }
    if (args.flag(dry_run_option.name))
        return 0;
    return records_delete(t, positions);
}

}  // namespace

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

const command_row shares_set_command = {
    "shares set", "DIR SHORTNAME [FIELD=VALUE]...", 2, -1, add_options,
    "      Change the live shared resource of KXSHARES.SYS in DIR whose short name is\n"
    "      SHORTNAME: the fields given (as for shares add, short_name too) replace the\n"
    "      record's, a password option sets the access password (an empty line: none).\n"
    "      The path, given or not, is checked, as the form checks it at every change;\n"
    "      a path that turns the resource into a directory empties its print options.\n",
    shares_set,
};

const command_row shares_delete_command = {
    "shares delete", "DIR SHORTNAME...", 2, -1, delete_options,
    "      Delete the live shared resources of KXSHARES.SYS in DIR with these short\n"
    "      names, and rewrite the file without them before the command ends.\n",
    shares_delete,
};

}  // namespace kxctl
