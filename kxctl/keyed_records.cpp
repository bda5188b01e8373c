/*
 * Carries out add, set and delete for record files whose records are found by a key, with a kind
 * supplying the file name, the value table and the functions that differ. Each command opens its
 * file, finds or builds the record in a local buffer, runs the kind's assign over it, and writes
 * or, for a dry run, prints the result. Helpers return 0 or the exit code after the reason has
 * been said, and callers pass a nonzero code straight up.
 */
#include "kxctl/keyed_records.h"

#include <algorithm>

#include "kxctl/output.h"
#include "kxctl/password_input.h"
#include "platform/codepage.h"
#include "platform/json_text.h"
#include "platform/path_report.h"
#include "records/record_edit.h"
#include "records/record_io.h"
#include "screen/picture.h"

namespace kxctl {

int keyed_open(const keyed_kind& k, record_target& t, const command_args& args)
{
    if (int rc = record_target_open(t, record_file_in(args.operands[0], k.file_name), k.record_length, true,
                                    args.flag(wait_option.name)))
        return rc;
    if (k.directory_entered)
        record_directory_enter(t);
    return 0;
}

int keyed_find(const keyed_kind& k, const record_target& t, const std::string& key, int32_t& at)
{
    std::string cp437;
    std::vector<int32_t> found;
    // The key is brought into the form the file stores before the search. A key that code page 437
    // cannot hold leaves the list empty and is reported as not found.
    if (platform::utf8_to_cp437(key.c_str(), cp437))
        found = records::record_edit_find(t.edit, k.key_field, screen::picture_stored(k.key_picture, cp437).c_str());
    if (found.size() == 1) {
        at = found[0];
        return 0;
    }
    std::string named = std::string(" the ") + k.key_noun + " " + platform::shell_escape(key);
    if (found.empty())
        say(std::string("no ") + k.noun + " of " + file_named(t.file) + " has" + named);
    else
        say("records " + std::to_string(record_number(t, found[0])) + " and " +
            std::to_string(record_number(t, found[1])) + " of " + file_named(t.file) + " both have" + named +
            ": change them with KXCFG2, record by record");
    return 2;
}

int keyed_password(const keyed_kind& k, const command_args& args, bool needed, const std::string& what,
                   std::vector<records::value_given>& given)
{
    std::string password;
    bool has = false;
    if (int rc = password_read(args, needed, what, password, has))
        return rc;
    if (has)
        password_given(k.values, password, given);
    return 0;
}

int keyed_add(const keyed_kind& k, const command_args& args, std::vector<records::value_given>& given)
{
    record_target t;
    if (int rc = keyed_open(k, t, args))
        return rc;
    // A new record starts as zeros, so what assign does not set stays zero. no_record in place of
    // a position marks it as new, here and in record_write.
    uint8_t record[records::max_record_length] = {};
    records::assign_outcome o = k.assign(record, true, given, t.edit.handle, records::no_record);
    given_clear(given);
    if (!o.result.accepted)
        return assign_refused(o);
    if (args.flag(dry_run_option.name))
        return dry_run_line("add", record_number(t, records::record_edit_append_position(t.edit)),
                            record_values_text(k.listed(record)));
    return record_write(t, record, records::no_record);
}

int keyed_set(const keyed_kind& k, const command_row& command, const command_args& args)
{
    std::vector<records::value_given> given;
    if (int rc = values_given(args.operands, 2, k.values, given))
        return rc;
    if (given.empty() && !password_asked(args))
        return usage_error(command, std::string(command.words) +
                                        " needs what to change: FIELD=VALUE or a password option");
    // The password is read before the file is opened, so the editors' locks are not held while it
    // is waited for.
    if (int rc = keyed_password(k, args, false, std::string("the ") + k.noun + " " + args.operands[1], given))
        return rc;
    record_target t;
    if (int rc = keyed_open(k, t, args))
        return rc;
    int32_t at = records::no_record;
    if (int rc = keyed_find(k, t, args.operands[1], at))
        return rc;
    uint8_t record[records::max_record_length] = {};
    if (!records::record_edit_read(t.edit, at, record))
        return file_error("read", t.file, t.dos_path, platform::path_use::read, 0);
    // assign works on the copy just read, so values not given stay as they were. The file is
    // untouched until record_write, and a refusal leaves it alone.
    records::assign_outcome o = k.assign(record, false, given, t.edit.handle, at);
    given_clear(given);
    if (!o.result.accepted)
        return assign_refused(o);
    if (args.flag(dry_run_option.name))
        return dry_run_line("change", record_number(t, at), record_values_text(k.listed(record)));
    return record_write(t, record, at);
}

int keyed_delete(const keyed_kind& k, const command_args& args)
{
    record_target t;
    if (int rc = keyed_open(k, t, args))
        return rc;
    // Positions are collected for the whole command line before records_delete runs, so one key
    // that is missing or ambiguous ends the command with nothing deleted. A key given twice counts
    // once: for DIR A B A the list holds two positions.
    std::vector<int32_t> positions;
    for (std::size_t i = 1; i < args.operands.size(); ++i) {
        int32_t at = records::no_record;
        if (int rc = keyed_find(k, t, args.operands[i], at))
            return rc;
        if (std::find(positions.begin(), positions.end(), at) != positions.end())
            continue;
        positions.push_back(at);
        uint8_t record[records::max_record_length] = {};
        if (args.flag(dry_run_option.name) && records::record_edit_read(t.edit, at, record))
            if (int rc = dry_run_line("delete", record_number(t, at), record_values_text(k.listed(record))))
                return rc;
    }
    if (args.flag(dry_run_option.name))
        return 0;
    return records_delete(t, positions);
}

}  // namespace kxctl
