// kxctl uses add | set-drive | set-batch | delete | create: the use data sets (KXUSES.SYS
// and the .USR files) changed as the use screens of KXCFG2 change them.
#include "kxctl/uses_edit.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "kxctl/host_file.h"
#include "kxctl/output.h"
#include "kxctl/password_input.h"
#include "kxctl/record_change.h"
#include "kxctl/record_list.h"
#include "kxctl/users_list.h"
#include "platform/codepage.h"
#include "platform/dos_file.h"
#include "platform/json_text.h"
#include "platform/path_report.h"
#include "records/record_assign.h"
#include "records/record_checks.h"
#include "records/record_io.h"
#include "records/record_values.h"
#include "records/use_data_set.h"
#include "records/use_record.h"
#include "screen/picture.h"

namespace kxctl {

namespace {

using records::use_record_length;

// The row of null pointers ends the table. Only uses add takes a password, so the other commands
// share the shorter table below.
constexpr option_row add_options[] = {
    password_stdin_option, password_ask_option, dry_run_option, {nullptr, nullptr, nullptr},
};
constexpr option_row dry_run_options[] = {dry_run_option, {nullptr, nullptr, nullptr}};

// The editors lock no use data set: the save lock alone keeps two writers apart.
int uses_open(record_target& t, const std::string& file)
{
    return record_target_open(t, file, use_record_length, false, false);
}

// Fields and password are gathered before the file is opened, so a wrong field or a wait for the
// password does not hold the data set open. A non-zero result of a helper is the exit code and is
// passed on unchanged.
int uses_add(const command_args& args)
{
    std::vector<records::value_given> given;
    if (int rc = values_given(args.operands, 1, records::use_values, given))
        return rc;
    std::string password;
    bool has = false;
    if (int rc = password_read(args, false, "the use record", password, has))
        return rc;
    // The password joins the other fields, so use_record_assign sees all values in one list.
    if (has)
        password_given(records::use_values, password, given);
    record_target t;
    if (int rc = uses_open(t, args.operands[0]))
        return rc;
    uint8_t record[records::max_record_length] = {};
    records::assign_outcome o = records::use_record_assign(record, given);
    // The list may hold the password, so it is cleared before the outcome is looked at, on the
    // refused path as well as the accepted one.
    given_clear(given);
    if (!o.result.accepted)
        return assign_refused(o);
    // The dry run stands after every check on the values, so it refuses what a real add would
    // refuse. The number shown is that of the append position.
    if (args.flag(dry_run_option.name))
        return dry_run_line("add", record_number(t, records::record_edit_append_position(t.edit)),
                            record_values_text(use_list_values(record)));
    // no_record as the position means a new record; single_set passes an existing position here to
    // replace one.
    return record_write(t, record, records::no_record);
}

// The default drive or the batch file: the first live record of the kind, as the
// editor's screen finds it, or a new one at the end.
int single_set(const command_args& args, const records::record_value& value, uint16_t kind)
{
    // The value is converted and checked before the file is opened, so a refused one never touches
    // it. Afterwards the position found decides the outcome: no_record adds a record, any other
    // position changes or removes the one there.
    std::string cp437;
    if (!platform::utf8_to_cp437(args.operands[1].c_str(), cp437)) {
        say(std::string(value.key) + "=" + args.operands[1] + ": refused: only characters of code page 437 can be kept");
        return 2;
    }
    char stored[64];
    records::check_result r = records::record_value_take(value, cp437.c_str(), stored, sizeof stored, -1,
                                                         records::no_record);
    if (!r.accepted) {
        say(std::string(value.key) + "=" + platform::shell_text(cp437) + ": refused: " + r.reason);
        return 2;
    }
    record_target t;
    if (int rc = uses_open(t, args.operands[0]))
        return rc;
    uint8_t record[records::max_record_length] = {};
    int32_t at = records::record_edit_first(t.edit, records::use_kind_offset, kind, record);
    bool dry = args.flag(dry_run_option.name);
    // A false result means that nothing is left to store. If no such record exists either, the
    // work is already done: the command succeeds, prints nothing and writes nothing, with or
    // without a dry run.
    if (!records::use_single_assign(record, kind, stored)) {
        // An emptied batch file name removes the record, as the batch screen does.
        if (at == records::no_record)
            return 0;
        if (dry)
            return dry_run_line("delete", record_number(t, at), {});
        return records_delete(t, {at});
    }
    if (dry)
        return dry_run_line(at == records::no_record ? "add" : "change",
                            record_number(t, at == records::no_record ? records::record_edit_append_position(t.edit) : at),
                            record_values_text(use_list_values(record)));
    return record_write(t, record, at);
}

int uses_set_drive(const command_args& args)
{
    return single_set(args, records::use_drive_value, records::use_kind_drive);
}

int uses_set_batch(const command_args& args)
{
    return single_set(args, records::use_batch_value, records::use_kind_batch);
}

// A record number as the listing shows it: 1 or more, in decimal.
bool number_of(const std::string& text, int32_t& n)
{
    // Nine digits give at most 999999999, which fits an int32_t, so the conversion cannot
    // overflow. Signs and blanks are refused here because strtol would take them; "007" passes and
    // means 7.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    n = static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10));
    // 0 is refused because record 0 is no use record, and the listing leaves it out.
    return n >= 1;
}

// Works in three passes: parse every number, check every record, then delete all of them in one
// call. One bad number or record therefore ends the command before anything is deleted.
int uses_delete(const command_args& args)
{
    std::vector<int32_t> numbers;
    for (std::size_t i = 1; i < args.operands.size(); ++i) {
        int32_t n = 0;
        if (!number_of(args.operands[i], n)) {
            say(platform::shell_escape(args.operands[i]) + ": refused: a record number as uses list shows it (1 or more)");
            return 2;
        }
        numbers.push_back(n);
    }
    record_target t;
    if (int rc = uses_open(t, args.operands[0]))
        return rc;
    std::vector<int32_t> positions;
    for (int32_t n : numbers) {
        // Record 0 takes the first place in the file, so no 1 is subtracted: with the 80 bytes
        // that the help of uses create gives, record 3 starts at byte 240.
        int32_t at = n * use_record_length;
        uint8_t record[records::max_record_length] = {};
        // The status is looked at only after a whole record was read; a number past the end ends
        // in the same message as a deleted record.
        bool whole = records::record_edit_read(t.edit, at, record);
        if (!whole || records::record_status(record) != records::status_live) {
            say("record " + std::to_string(n) + " of " + file_named(t.file) + " is no live record (uses list shows them)");
            return 2;
        }
        // Only resource records are deleted by number. The drive and batch records have their own
        // commands, which the message names, and a record of another kind is left alone.
        uint16_t kind = records::record_word(record, records::use_kind_offset);
        if (kind == records::use_kind_drive || kind == records::use_kind_batch) {
            say("record " + std::to_string(n) + " of " + file_named(t.file) + " is the " +
                (kind == records::use_kind_drive ? "default drive: uses set-drive changes it"
                                                 : "batch file: uses set-batch with an empty NAME removes it"));
            return 2;
        }
        if (kind != records::use_kind_resource) {
            say("record " + std::to_string(n) + " of " + file_named(t.file) + " is of a kind the editors do not write");
            return 2;
        }
        // A number given twice, as in "3 3" or "3 03", counts once, so the position is passed on
        // once and a dry run prints one line for it.
        if (std::find(positions.begin(), positions.end(), at) != positions.end())
            continue;
        positions.push_back(at);
        if (args.flag(dry_run_option.name))
            if (int rc = dry_run_line("delete", n, record_values_text(use_list_values(record))))
                return rc;
    }
    // The dry run lines were already printed in the loop, one for each record as it passed.
    if (args.flag(dry_run_option.name))
        return 0;
    // The positions go over together because the file is rewritten without the deleted records:
    // deleting one by one could move later records away from the numbers the user read in the
    // listing.
    return records_delete(t, positions);
}

// The name passes three tests in turn: code page, picture, DOS name. Each leaves its verdict in r,
// so a single message below serves them all, and name is used only once r is accepted.
int uses_create(const command_args& args)
{
    std::string cp437;
    char name[records::data_set_name_size] = {};
    records::check_result r;
    if (!platform::utf8_to_cp437(args.operands[1].c_str(), cp437)) {
        r.accepted = false;
        std::snprintf(r.reason, sizeof r.reason, "only characters of code page 437 can be kept");
    } else {
        // The name is first brought into the form the picture stores, and that form, not the typed
        // one, is tested and used from here on.
        std::string typed = screen::picture_stored(records::data_set_name_picture, cp437);
        if (!screen::picture_could_hold(records::data_set_name_picture, typed.c_str())) {
            r.accepted = false;
            // The picture's text goes through "%s" so that a percent sign in it is not taken as a
            // format.
            std::snprintf(r.reason, sizeof r.reason, "%s", screen::picture_text(records::data_set_name_picture).c_str());
        } else {
            r = records::data_set_name_check(typed.c_str(), name);
        }
    }
    if (!r.accepted) {
        say(platform::shell_escape(args.operands[1]) + ": refused: " + r.reason + (r.more[0] ? "; " : "") + r.more);
        return 2;
    }
    // With the name SALES the file is SALES.USR in the given directory.
    std::string file = record_file_in(args.operands[0], (std::string(name) + ".USR").c_str());
    std::string dos_path;
    if (int rc = dos_path_of(file, dos_path))
        return rc;
    // This early test lets a dry run report an existing file too. The create below still handles
    // dos_file_exists, since a file can appear between the two steps.
    if (host_file_exists(dos_path)) {
        say(file_named(file) + " exists already: a new use data set never replaces a file, and it was left as it was");
        return 2;
    }
    if (args.flag(dry_run_option.name))
        return output_write("create " + file + "\n");
    int handle = -1;
    // Reset just before the create, so that the errno reported on failure belongs to this call and
    // not to an earlier one.
    platform::dos_error_errno_reset();
    platform::dos_error err = records::data_set_create(dos_path.c_str(), &handle);
    if (err == platform::dos_file_exists) {
        say(file_named(file) + " exists already: a new use data set never replaces a file, and it was left as it was");
        return 2;
    }
    if (err != platform::dos_ok)
        return file_error("write", file, dos_path, platform::path_use::write, platform::dos_error_errno());
    platform::dos_close(handle);
    return 0;
}

}  // namespace

// The 2 and -1 are the operand bounds: a file and at least one field, with no upper limit.
const command_row uses_add_command = {
    "uses add", "FILE FIELD=VALUE...", 2, -1, add_options,
    "      Add a use record to a use data set (KXUSES.SYS or a .USR file), with the\n"
    "      checks of the form \"Network Resource Use\" of KXCFG2 and the bytes it\n"
    "      writes; the fields as uses list --json names them, all needed: netserver\n"
    "      (the machine that shares the resource), short_name (its short name there)\n"
    "      and device (A: to Z:, PRN, LPT1, LPT2 or LPT3), upper-cased. The access\n"
    "      password, if any (* asks the user for it when the resource is used), comes\n"
    "      from --password-stdin or --password.\n",
    uses_add,
};

const command_row uses_set_drive_command = {
    "uses set-drive", "FILE LETTER", 2, 2, dry_run_options,
    "      Set the drive a workstation makes current after its uses: one letter, or\n"
    "      empty for none, into the default drive record of FILE (added when there is\n"
    "      none), as the screen \"USES Start Up Default Drive\" does.\n",
    uses_set_drive,
};

// Exactly two operands are needed, so removing the record takes an explicit empty argument, as in
// uses set-batch FILE "".
const command_row uses_set_batch_command = {
    "uses set-batch", "FILE NAME", 2, 2, dry_run_options,
    "      Set the batch file a workstation runs after its uses (15 characters, with\n"
    "      its extension) in the batch file record of FILE (added when there is\n"
    "      none); an empty NAME removes the record, as the screen \"USES Start Up\n"
    "      Batch File\" does, and the file is rewritten without it.\n",
    uses_set_batch,
};

const command_row uses_delete_command = {
    "uses delete", "FILE N...", 2, -1, dry_run_options,
    "      Delete the use records numbered N (as uses list shows them) from FILE, and\n"
    "      rewrite it without them before the command ends.\n",
    uses_delete,
};

const command_row uses_create_command = {
    "uses create", "DIR NAME", 2, 2, dry_run_options,
    "      Make the new use data set NAME.USR in DIR (the directory of KXUSERS.SYS, as\n"
    "      users list takes it), as \"Create ?\" of KXCFG2's USE File Setup makes it: a\n"
    "      record 0 of 80 zero bytes. NAME is a DOS name of at most 8 characters, no\n"
    "      device name (CON, NUL, LPT1...); a file of that name is never replaced.\n",
    uses_create,
};

}  // namespace kxctl
