/*
 * Carries out the three config commands, which print a configuration file, change it, or read one
 * file and write another. Each one resolves its operands to DOS paths and loads defaults plus file
 * into the global model, then prints the model or saves it. The helpers report a failure
 * themselves and return the exit status, so callers just pass a nonzero result on: 1 for a save
 * that failed, 2 for a refused assignment. set takes the save lock before it loads and runs every
 * check before config_save, so a refusal leaves the file unwritten.
 */
#include "kxctl/config_command.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "config/params.h"
#include "config/reader.h"
#include "config/writer.h"
#include "kxctl/config_assign.h"
#include "kxctl/config_kept.h"
#include "kxctl/config_show.h"
#include "kxctl/host_file.h"
#include "kxctl/output.h"
#include "kxctl/value_text.h"
#include "platform/codepage.h"
#include "platform/dos_file.h"
#include "platform/file_save.h"
#include "platform/json_text.h"
#include "platform/path_report.h"
#include "platform/save_lock.h"

namespace kxctl {

using platform::path_use;

bool config_resolve(const std::string& arg, std::string& dos_path)
{
    std::string error;
    if (host_file_to_dos(arg, dos_path, error))
        return true;
    say(error);
    return false;
}

// The model a program sees after its start-up: defaults, then the file.
// missing_ok: a file that does not exist leaves the defaults. option_lines, when given,
// counts the configuration lines of the file (-1 when there was none to read).
int config_load(const std::string& arg, const std::string& dos_path, bool missing_ok, int* option_lines)
{
    // The model is global, so it is emptied and given its defaults before the file is read;
    // otherwise values from an earlier load could show through where the file is silent.
    config::config_model_reset();
    config::config_set_defaults("NO");
    // Set before the early returns, so that a caller can tell a missing file (-1) from one that
    // was read and held no configuration line (0).
    if (option_lines)
        *option_lines = -1;
    // Without missing_ok a missing file goes on to host_file_check like any other.
    if (missing_ok && !host_file_exists(dos_path))
        return 0;
    if (int rc = host_file_check("read", arg, dos_path, config_file_limit))
        return rc;
    if (config::config_read(dos_path.c_str(), option_lines) != 0)
        return file_error("read", arg, dos_path, path_use::read, 0);
    return 0;
}

namespace {

// Why the file's bytes are not text, or "" when they are: a text file has no NUL, and few
// control bytes besides TAB, LF, CR and the Ctrl-Z that ends a DOS text file.
std::string not_text(const std::string& bytes)
{
    std::size_t nul = 0, control = 0;
    for (char ch : bytes) {
        // The cast keeps bytes from 0x80 up out of the control range where char is signed; they
        // are ordinary code page 437 characters.
        auto c = static_cast<unsigned char>(ch);
        if (c == 0)
            ++nul;
        else if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != 0x1A) || c == 0x7F)
            ++control;
    }
    // A single NUL is enough to decide, while other control bytes are weighed against the size
    // below.
    if (nul)
        return std::to_string(nul) + " NUL bytes";
    // This means more than one byte in twenty: in a file of 100 bytes, 5 control bytes pass and 6
    // do not. An empty file gives 0 > 0, so it counts as text.
    if (control * 20 > bytes.size())
        return std::to_string(control) + " of its " + std::to_string(bytes.size()) + " bytes are control bytes";
    return "";
}

// The bytes of the file (a KXCONFIG.SYS, at most config_file_limit); false when they
// cannot be read.
bool file_bytes(const std::string& dos_path, std::string& bytes)
{
    int handle = -1;
    if (platform::dos_open(dos_path.c_str(), platform::dos_read_only, &handle) != platform::dos_ok)
        return false;
    char buf[8192];
    unsigned got = 0;
    bool ok = true;
    // The size is tested before each read, so the result can pass the limit by at most one buffer
    // of 8192 bytes.
    while (bytes.size() <= config_file_limit) {
        if (platform::dos_read(handle, buf, sizeof buf, &got) != platform::dos_ok) {
            // Leaves the loop instead of returning, so that the handle is still closed.
            ok = false;
            break;
        }
        if (got == 0)
            break;
        bytes.append(buf, got);
    }
    platform::dos_close(handle);
    return ok;
}

}  // namespace

// A file that holds no configuration line and is not text is something else that the
// user named by mistake: it is replaced only when asked with --force.
int config_replaceable(const std::string& arg, const std::string& dos_path, int option_lines, bool force)
{
    // Only a count of 0 needs a look at the bytes: a positive count shows a configuration, and -1
    // means there was no file to lose.
    if (force || option_lines != 0)
        return 0;
    std::string bytes;
    if (!file_bytes(dos_path, bytes))
        return file_error("read", arg, dos_path, path_use::read, 0);
    std::string why = not_text(bytes);
    // Plain text without a configuration line, and an empty file, may be replaced without --force.
    if (why.empty())
        return 0;
    return file_refused("write", arg,
                        "it holds no configuration line and is not text (" + why +
                            "), so it is left as it was; --force replaces it with the configuration");
}

namespace {

// A failed save, as what it left: the old file, the new one in place, or a copy of the
// old one.
int not_saved(const std::string& arg, const std::string& dos_path, const platform::save_report& report,
              bool existed)
{
    // The new content is already in place in this case, so the message says "wrote", yet the
    // status is 1 because the save may not last. The cases are tried in order, and the general
    // file error at the end serves what none of them explains.
    if (report.state == platform::save_entry_unsynced) {
        say("wrote " + file_named(arg) + ", but its directory entry may not be on disk yet (" +
            platform::path_errno_text(report.host_errno) + ")");
        return 1;
    }
    if (report.state == platform::save_old_in_copy) {
        say("cannot write " + file_named(arg) + ": " + platform::path_errno_text(report.host_errno) +
            "; its old content could not be put back either: a copy of the old file is at " + report.copy);
        return 1;
    }
    if (!report.lock_blocker.empty()) {
        // Keeps what follows the last slash, so "/a/b.x" gives "b.x". Without a slash find_last_of
        // gives npos, and npos + 1 wraps to 0, which keeps the whole path.
        std::string name = report.lock_blocker.substr(report.lock_blocker.find_last_of('/') + 1);
        say("cannot write " + arg + ": the lock file " + name + " beside it " +
            platform::save_lock_blocker_text(report.host_errno) + " (" + report.lock_blocker +
            "); remove it and try again; the file was left as it was");
        return 1;
    }
    if (report.no_copy_place) {
        say("cannot write " + arg +
            ": its directory takes no new file, and the rewrite in place keeps a copy of the old file first, in "
            "$XDG_STATE_HOME/velmora or $HOME/.local/state/velmora, but neither XDG_STATE_HOME nor HOME names a "
            "directory; the file was left as it was");
        return 1;
    }
    if (report.in_place) {
        // The directory takes no new file, so the reason is the rewrite's own.
        say("cannot write " + file_named(arg) + ": " + platform::path_errno_text(report.host_errno) +
            " (rewritten in place: its directory takes no new file); the file was left as it was");
        return 1;
    }
    return file_error("write", arg, dos_path, path_use::write, report.host_errno, existed);
}

}  // namespace

int config_save(const std::string& arg, const std::string& dos_path)
{
    if (int rc = host_file_check("write", arg, dos_path))
        return rc;
    // Asked before the write, which may itself create the file; afterwards the answer would no
    // longer tell what was there at the start.
    bool existed = host_file_exists(dos_path);
    platform::save_report report;
    if (config::config_write(dos_path.c_str(), &report) != 0)
        return not_saved(arg, dos_path, report, existed);
    return 0;
}

int config_lock(const std::string& arg, const std::string& dos_path, platform::save_lock& held)
{
    platform::save_report report;
    if (platform::save_lock_take(dos_path.c_str(), &held, &report.host_errno) == platform::dos_ok)
        return 0;
    // not_saved names the lock file only when lock_blocker is filled. With an empty one the
    // failure is told as a general write error.
    report.lock_blocker = held.blocker();
    return not_saved(arg, dos_path, report, host_file_exists(dos_path));
}

namespace {

int show(const command_args& args)
{
    const std::string& file = args.operands[0];
    std::string dos_path;
    if (!config_resolve(file, dos_path))
        return 1;
    if (int rc = config_load(file, dos_path, false))
        return rc;
    return output_write(args.flag("--json") ? config_show_json() : config_show_text());
}

// The values the file would not keep: an asked one refuses the command (false), the
// others, lost by a change of CONFIG, are told on standard error.
bool kept_as_asked(const std::vector<std::string>& asked_names)
{
    // asked holds the model's values and kept holds what the file would keep of them. They are
    // compared position by position, so both lists must name the same entries in the same order.
    auto asked = config_show_entries();
    auto kept = config_kept_entries();
    // Names are compared exactly, so asked_names must be in upper case, as config_assignments
    // stores them.
    auto was_asked = [&](const std::string& name) {
        return std::find(asked_names.begin(), asked_names.end(), name) != asked_names.end();
    };
    std::string lost;
    for (std::size_t i = 0; i < asked.size() && i < kept.size(); ++i) {
        const auto& [name, value] = asked[i];
        if (value == kept[i].second)
            continue;
        // An assignment that the file would drop must not seem to succeed, so the first one found
        // ends the command. Other losses are gathered for one message: after CONFIG=WS that can be
        // several NetServer values.
        if (was_asked(name)) {
            say(name + "=" + platform::shell_text(value) + ": refused: " + config_kept_reason(name));
            return false;
        }
        lost += (lost.empty() ? "" : ", ") + name + "=" + platform::shell_text(value);
    }
    // The gathered losses are told only when CONFIG was among the assignments, and they do not
    // change the result.
    if (!lost.empty() && was_asked("CONFIG"))
        say("CONFIG=" + trimmed(config::model.machine_type) + ": the file no longer keeps " + lost);
    return true;
}

}  // namespace

int config_assignments(const std::vector<std::pair<std::string, std::string>>& assignments)
{
    config_assign_begin();
    std::string error;
    std::vector<std::string> names;
    // Assignments are applied in the order given. When a keyword comes twice both values are
    // checked, and the later one stays in the model.
    for (const auto& [keyword, utf8] : assignments) {
        std::string value;
        // The model holds code page 437 text, so the value is converted first. The messages quote
        // the UTF-8 form, as the user typed it.
        if (!platform::utf8_to_cp437(utf8.c_str(), value)) {
            say(keyword + "=" + utf8 + ": refused: only characters of code page 437 can be kept");
            return 2;
        }
        if (!config_assign(keyword, value, error)) {
            say(keyword + "=" + utf8 + ": refused: " + error);
            return 2;
        }
        names.push_back(upper(keyword));
    }
    // Must follow the loop, since a count, its string and the board type can stand anywhere in the
    // list.
    if (!config_assign_finish(error)) {
        say("refused: " + error);
        return 2;
    }
    // Comes last because whether the file keeps a value can depend on another assignment: SSV is
    // kept only with SECURE=YES, which may follow it.
    return kept_as_asked(names) ? 0 : 2;
}

namespace {

int set(const command_args& args)
{
    const std::string& file = args.operands[0];
    std::vector<std::pair<std::string, std::string>> assignments;
    // Operand 0 is the file. All assignments are split before the file is looked at, so a
    // malformed one ends the command with nothing locked or read.
    for (std::size_t i = 1; i < args.operands.size(); ++i) {
        const std::string& arg = args.operands[i];
        std::size_t eq = arg.find('=');
        if (eq == std::string::npos)
            return usage_error(config_set_command, "not an assignment: " + arg);
        // The first "=" splits, so "NAME=A=B" gives the value "A=B". "BRD=" gives an empty value,
        // and "=X" an empty keyword that config_assign refuses.
        assignments.emplace_back(arg.substr(0, eq), arg.substr(eq + 1));
    }
    std::string dos_path;
    if (!config_resolve(file, dos_path))
        return 1;
    // Before the lock, whose companion file would be made beside a device.
    if (int rc = host_file_check("read", file, dos_path, config_file_limit))
        return rc;
    if (int rc = host_file_name_check(file, dos_path))
        return rc;
    // Declared at function level so that it outlives config_save, which is evaluated in the return
    // statement before the locals are destroyed.
    platform::save_lock held;
    if (int rc = config_lock(file, dos_path, held))
        return rc;
    int option_lines = -1;
    if (int rc = config_load(file, dos_path, true, &option_lines))
        return rc;
    // Runs before the assignments, so a file named by mistake is reported as such and not as a
    // refused value.
    if (int rc = config_replaceable(file, dos_path, option_lines, args.flag("--force")))
        return rc;
    if (int rc = config_assignments(assignments))
        return rc;
    return config_save(file, dos_path);
}

int rewrite(const command_args& args)
{
    std::string in, out;
    // Both paths are resolved, and the output name is checked, before IN is read. The || stops at
    // the first failure, so just one message is printed.
    if (!config_resolve(args.operands[0], in) || !config_resolve(args.operands[1], out))
        return 1;
    if (int rc = host_file_name_check(args.operands[1], out))
        return rc;
    if (int rc = config_load(args.operands[0], in, false))
        return rc;
    return config_save(args.operands[1], out);
}

// command_row is given no length for this table, so the row of null pointers marks its end. A new
// option goes above it.
constexpr option_row show_options[] = {
    {"--json", nullptr, "one JSON object instead of the lines"},
    {nullptr, nullptr, nullptr},
};

constexpr option_row set_options[] = {
    {"--force", nullptr, "replace a FILE that holds no configuration line and is not text"},
    {nullptr, nullptr, nullptr},
};

}  // namespace

// The two numbers are the least and the most operands. show reads operands[0] without a test and
// relies on the least being 1.
const command_row config_show_command = {
    "config show", "FILE", 1, 1, show_options,
    "      Print the configuration that the suite's programs see after reading FILE\n"
    "      (a KXCONFIG.SYS): one KEYWORD=VALUE line per parameter, in file order,\n"
    "      values as the file holds them without trailing blanks, control characters\n"
    "      as \\xHH. CONFIG is the machine type (NS, WS or empty), NAME the machine\n"
    "      name; TSA, FCB, OBR and OTU are comma lists; LPT is five characters for\n"
    "      LPT1, LPT2, LPT3, COM1 and COM2. The values that belong to a flag follow it:\n"
    "      APN.STRING, BSV.CARD, MSV.DIRECTORY (the message directory) and\n"
    "      XMEM.STRING. SSV is the security directory. Where the file names no message\n"
    "      or security directory, they are derived from SYS (SYS\\KXMAIL, SYS\\KXUSERS).\n"
    "      --json prints one object with machine_type, machine_name, parameters (the\n"
    "      same names and values, in order), message_directory and security_directory.\n",
    show,
};

// At least two operands, the file and one assignment; -1 sets no upper limit.
const command_row config_set_command = {
    "config set", "FILE KEYWORD=VALUE...", 2, -1, set_options,
    "      Read FILE (a missing FILE means the defaults), apply every assignment with\n"
    "      the checks of the configuration editors and the pictures of their fields\n"
    "      (LI takes two digits, MXD one letter; letters are upper-cased where a\n"
    "      field upper-cases them), and write FILE again. The names are those that\n"
    "      show prints; a flag takes YES or NO, a list all its numbers (TSA=10,5,40),\n"
    "      NOTE 0, 1, 2 or its text, ICKEY, PCKEY and QCKEY a scan code or a key name\n"
    "      (F, ESC, F1), BRD and 1BRD a board type. A value that the file would not\n"
    "      keep is refused with the reason (SSV=... needs SECURE=YES, the NetServer\n"
    "      values CONFIG=NS); a change of CONFIG alone is made, and the values the\n"
    "      new type no longer writes are listed on standard error. One refused\n"
    "      assignment refuses the whole command and leaves FILE untouched. A FILE\n"
    "      that holds no configuration line and is not text (it has NUL bytes, or\n"
    "      many control bytes) is not replaced without --force. FILE is locked from\n"
    "      the read to the write, so that a change another program saves meanwhile is\n"
    "      kept; a lock held elsewhere is waited for up to KX_LOCK_WAIT milliseconds\n"
    "      (10000), with a line on standard error that says so.\n",
    set,
};

// Exactly two operands, since rewrite reads operands[0] and operands[1] untested. The null pointer
// stands for no options.
const command_row config_rewrite_command = {
    "config rewrite", "IN OUT", 2, 2, nullptr,
    "      Read IN and write OUT, as a save without changes does.\n",
    rewrite,
};

}  // namespace kxctl
