#include "kxctl/record_change.h"

#include <time.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "kxctl/host_file.h"
#include "kxctl/output.h"
#include "kxctl/value_text.h"
#include "platform/codepage.h"
#include "platform/dos_drive.h"
#include "platform/dos_file.h"
#include "platform/json_text.h"
#include "platform/path_report.h"
#include "platform/save_lock.h"
#include "records/password.h"
#include "records/record_io.h"

namespace kxctl {

namespace {

// Between two tries of a lock that an editor holds.
constexpr long wait_pause_ms = 200;

void pause_ms(long ms)
{
    timespec ts{ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

// A file the editors need and only the main menu program makes.
std::string missing_hint(const std::string& dos_path)
{
    std::size_t dot = dos_path.find_last_of('.');
    std::string ext = dot == std::string::npos ? "" : upper(dos_path.substr(dot));
    if (ext == ".USR")
        return "; kxctl uses create makes a use data set";
    return "; the main menu program KXCFG1.EXE makes the record files, and so does kxctl password set";
}

int open_failed(const record_target& t, const records::edit_outcome& o)
{
    using records::edit_failure;
    switch (o.failure) {
    case edit_failure::none:
        return 0;
    case edit_failure::save_lock:
        if (!o.blocker.empty()) {
            std::string name = o.blocker.substr(o.blocker.find_last_of('/') + 1);
            say("cannot write " + file_named(t.file) + ": the lock file " + name + " beside it " +
                platform::save_lock_blocker_text(o.host_errno) + " (" + o.blocker +
                "); remove it and try again; the file was left as it was");
            return 1;
        }
        return file_error("write", t.file, t.dos_path, platform::path_use::write, o.host_errno, true);
    case edit_failure::open:
        if (o.error == platform::dos_file_not_found)
            return file_refused("write", t.file,
                                platform::path_report(t.dos_path.c_str(), platform::path_use::read, ENOENT) +
                                    missing_hint(t.dos_path));
        return file_error("write", t.file, t.dos_path, platform::path_use::write, o.host_errno, true);
    case edit_failure::header_lock:
        say("cannot change " + file_named(t.file) +
            ": locked by another user (an editor holds its record 0 while it works on it)" +
            (t.wait_offered ? "; --wait waits until it is let go" : ""));
        return 2;
    case edit_failure::too_large:
        return file_refused("write", t.file,
                            std::string(platform::dos_file_too_large_text) + " " +
                                platform::path_where(t.dos_path.c_str()));
    }
    return 1;
}

std::string lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::string keys_of(const records::record_values& values)
{
    std::string out;
    for (int i = 0; i < values.count; ++i)
        if (!(values.rows[i].flags & records::value_secret))
            out += (out.empty() ? "" : ", ") + std::string(values.rows[i].key);
    return out;
}

}  // namespace

int dos_path_of(const std::string& file, std::string& dos_path)
{
    std::string error;
    if (host_file_to_dos(file, dos_path, error))
        return 0;
    say(error);
    return 1;
}

int record_target_open(record_target& t, const std::string& file, int length, bool header, bool wait)
{
    t.file = file;
    if (int rc = dos_path_of(file, t.dos_path))
        return rc;
    if (int rc = host_file_check("write", file, t.dos_path))
        return rc;
    bool told = false;
    for (;;) {
        records::edit_outcome o = records::record_edit_open(t.edit, t.dos_path.c_str(), length, header);
        if (o.failure != records::edit_failure::header_lock || !wait)
            return open_failed(t, o);
        // Nothing is held meanwhile: the editor may save and leave.
        if (!told)
            say("waiting for the editor that holds " + t.file + " to let it go");
        told = true;
        pause_ms(wait_pause_ms);
    }
}

void record_directory_enter(const record_target& t)
{
    std::size_t slash = t.dos_path.find_last_of('\\');
    std::string dir = slash == std::string::npos ? t.dos_path.substr(0, 2) : t.dos_path.substr(0, slash);
    if (dir.size() == 2)
        dir += '\\';
    platform::dos_dir_change(dir.c_str());
}

int values_given(const std::vector<std::string>& operands, std::size_t first, const records::record_values& values,
                 std::vector<records::value_given>& given)
{
    for (std::size_t i = first; i < operands.size(); ++i) {
        const std::string& arg = operands[i];
        std::size_t eq = arg.find('=');
        if (eq == std::string::npos) {
            say("not an assignment: " + arg + " (FIELD=VALUE, the fields: " + keys_of(values) + ")");
            return 2;
        }
        std::string key = lower(arg.substr(0, eq));
        const records::record_value* row = records::record_value_find(values, key.c_str());
        if (row && (row->flags & records::value_secret)) {
            // Not even the refusal repeats it.
            say(key + "=...: refused: a password is never an argument, which every user sees (ps): "
                      "--password-stdin reads it from standard input, --password asks for it");
            return 2;
        }
        if (!row) {
            std::string why = key == "device" && records::record_value_find(values, "path")
                                  ? "the device follows from the path (LPT1, LPT2, LPT3, COM1 and COM2 are devices)"
                                  : "no such field (the fields: " + keys_of(values) + ")";
            say(arg + ": refused: " + why);
            return 2;
        }
        std::string value;
        if (!platform::utf8_to_cp437(arg.c_str() + eq + 1, value)) {
            say(arg + ": refused: only characters of code page 437 can be kept");
            return 2;
        }
        given.push_back({row, value});
    }
    return 0;
}

void password_given(const records::record_values& values, std::string& password,
                    std::vector<records::value_given>& given)
{
    for (int i = 0; i < values.count; ++i)
        if (values.rows[i].flags & records::value_secret) {
            given.push_back({&values.rows[i], password});
            break;
        }
    records::secret_clear(password.data(), password.size());
}

void given_clear(std::vector<records::value_given>& given)
{
    for (records::value_given& g : given)
        if (g.row->flags & records::value_secret)
            records::secret_clear(g.text.data(), g.text.size());
}

std::string reason_text(const records::check_result& r)
{
    std::string reason = r.reason;
    if (r.more[0] == '\0')
        return reason;
    bool goes_on = !reason.empty() && (reason.back() == ',' || reason.back() == ':');
    return reason + (goes_on ? " " : "; ") + r.more;
}

int assign_refused(const records::assign_outcome& o)
{
    std::string key = o.row ? o.row->key : "a value";
    std::string reason = reason_text(o.result);
    bool secret = o.row && (o.row->flags & records::value_secret);
    bool printer = o.row && (o.row->flags & records::value_printer);
    if (o.missing)
        say(key + " is needed" + (printer ? " for a device: " : ": ") +
            (secret ? "--password-stdin or --password gives it" : reason));
    else if (secret)
        say(key + ": refused: " + reason);
    else if (o.kept)
        say(key + " (as the record has it, " + platform::shell_text(o.text) + "): refused: " + reason);
    else
        say(key + "=" + platform::shell_text(o.text) + ": refused: " + reason);
    return 2;
}

int record_write(const record_target& t, const uint8_t* record, int32_t at)
{
    platform::dos_error_errno_reset();
    platform::dos_error err = records::record_put(t.edit.handle, record, t.edit.length, at);
    if (err == platform::dos_ok)
        return 0;
    return file_error("write", t.file, t.dos_path, platform::path_use::write, platform::dos_error_errno(), true);
}

int records_delete(record_target& t, const std::vector<int32_t>& positions)
{
    platform::save_report report;
    platform::dos_error_errno_reset();
    platform::dos_error err = records::record_edit_delete(t.edit, positions, &report);
    if (err == platform::dos_ok)
        return 0;
    if (report.state == platform::save_entry_unsynced) {
        say("deleted from " + file_named(t.file) + ", but its directory entry may not be on disk yet (" +
            platform::path_errno_text(report.host_errno) + ")");
        return 1;
    }
    int why = report.host_errno ? report.host_errno : platform::dos_error_errno();
    return file_error("write", t.file, t.dos_path, platform::path_use::write, why, true);
}

int dry_run_line(const std::string& what, int32_t number, const std::vector<std::string>& values)
{
    std::string line = what + " record " + std::to_string(number);
    const char* joint = ":";
    for (const std::string& v : values) {
        line += joint + std::string(" ") + v;
        joint = "";
    }
    return output_write(line + "\n");
}

}  // namespace kxctl
