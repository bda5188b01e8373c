// kxctl password set: the configuration password, in record 0 of every record file the
// machine uses, as the main menu's "Change Configuration Password" writes it.
#include "kxctl/password_command.h"

#include <cstdint>
#include <string>
#include <vector>

#include "config/params.h"
#include "config/reader.h"
#include "frame/text.h"
#include "kxctl/host_file.h"
#include "kxctl/output.h"
#include "kxctl/password_input.h"
#include "kxctl/record_change.h"
#include "kxctl/record_list.h"
#include "platform/dos_drive.h"
#include "platform/dos_file.h"
#include "platform/json_text.h"
#include "platform/path_report.h"
#include "platform/save_lock.h"
#include "records/password.h"
#include "records/record_checks.h"
#include "records/record_header.h"
#include "screen/picture.h"

namespace kxctl {

namespace {

constexpr option_row set_options[] = {
    {"--config", "FILE", "the machine's KXCONFIG.SYS (NETDIR\\KXCONFIG.SYS)"},
    password_stdin_option,
    password_ask_option,
    dry_run_option,
    {nullptr, nullptr, nullptr},
};

// One of the machine's record files, while its password is set.
struct machine_record {
    int type = 0;
    std::string dos_path;
    bool exists = false;
    int handle = -1;
    platform::save_lock lock;
};

// The DOS directory of a directory given as a DOS path or a host path.
int dos_directory_of(const std::string& dir, std::string& dos_dir)
{
    if (is_dos_path(dir)) {
        dos_dir = dir;
        return 0;
    }
    std::string inside;
    if (int rc = dos_path_of(record_file_in(dir, "KXUSES.SYS"), inside))
        return rc;
    dos_dir = inside.substr(0, inside.find_last_of('\\') + 1);
    return 0;
}

// The new password as the change screen takes it; 0 or 2 after saying why not.
int password_checked(std::string& password)
{
    std::string typed = screen::picture_stored(records::password_picture, password);
    records::secret_clear(password.data(), password.size());
    records::check_result r;
    if (!screen::picture_could_hold(records::password_picture, typed.c_str())) {
        r.accepted = false;
        frame::text_copy(r.reason, sizeof r.reason, screen::picture_text(records::password_picture).c_str());
    } else {
        r = records::config_password_check(typed.c_str());
    }
    password = typed;
    records::secret_clear(typed.data(), typed.size());
    if (r.accepted)
        return 0;
    records::secret_clear(password.data(), password.size());
    say(std::string("the new configuration password is refused: ") + r.reason);
    return 2;
}

// The files of the machine, as the main menu finds them from its KXCONFIG.SYS.
int machine_records(const std::string& netdir, const std::string& config_dos, const std::string& config_arg,
                    std::vector<machine_record>& out)
{
    // KXCFG1 reads the file with the network directory current: a relative SYS or SSV is
    // taken from there.
    if (platform::dos_dir_change(netdir.c_str()) != platform::dos_ok)
        return file_refused("write", netdir,
                            "the network directory is no directory " + platform::path_where(netdir.c_str()));
    config::config_model_reset();
    config::config_set_defaults("NO");
    if (host_file_exists(config_dos)) {
        if (int rc = host_file_check("read", config_arg, config_dos, 1024 * 1024))
            return rc;
        if (config::config_read(config_dos.c_str()) != 0)
            return file_error("read", config_arg, config_dos, platform::path_use::read, 0);
    }
    const config::config_model& m = config::model;
    records::machine_file files[records::record_type_count];
    int n = records::machine_files(m.machine_type, m.secure, m.sys, m.ssv, netdir.c_str(), files);
    for (int i = 0; i < n; ++i) {
        char path[records::record_path_size];
        const char* name = records::record_layout(files[i].type).name;
        if (!records::record_path_build(path, files[i].directory, name))
            return file_refused("write", std::string(files[i].directory) + "\\" + name,
                                "the path is longer than the suite's path buffer holds");
        machine_record r;
        r.type = files[i].type;
        r.dos_path = path;
        r.exists = host_file_exists(path);
        out.push_back(std::move(r));
    }
    return 0;
}

int password_set(const command_args& args)
{
    std::string netdir;
    if (int rc = dos_directory_of(args.operands[0], netdir))
        return rc;
    const std::string* config_given = args.value("--config");
    std::string config_arg = config_given ? *config_given : record_file_in(args.operands[0], "KXCONFIG.SYS");
    std::string config_dos;
    if (int rc = dos_path_of(config_arg, config_dos))
        return rc;
    std::string password;
    bool given = false;
    if (int rc = password_read(args, true, "the configuration", password, given))
        return rc;
    if (int rc = password_checked(password))
        return rc;
    std::vector<machine_record> files;
    if (int rc = machine_records(netdir, config_dos, config_arg, files)) {
        records::secret_clear(password.data(), password.size());
        return rc;
    }
    if (args.flag(dry_run_option.name)) {
        std::string lines;
        for (const machine_record& f : files)
            lines += (f.exists ? "write the password into " : "make with the password ") + f.dos_path + "\n";
        records::secret_clear(password.data(), password.size());
        return output_write(lines);
    }
    int rc = 0;
    // Every file locked and opened before any is written: a file that cannot be is said
    // while all are as they were.
    for (machine_record& f : files) {
        if (rc == 0 && f.type == records::type_users) {
            std::size_t slash = f.dos_path.find_last_of('\\');
            std::string dir = f.dos_path.substr(0, slash);
            if (records::record_directory_make(dir.c_str()) != 0)
                rc = file_error("write", dir, dir, platform::path_use::make_dir, platform::dos_error_errno());
        }
        if (rc == 0)
            rc = host_file_check("write", f.dos_path, f.dos_path);
        int why = 0;
        if (rc == 0 && platform::save_lock_take(f.dos_path.c_str(), &f.lock, &why) != platform::dos_ok)
            rc = file_error("write", f.dos_path, f.dos_path, platform::path_use::write, why, true);
        f.exists = rc == 0 && host_file_exists(f.dos_path);
        platform::dos_error_errno_reset();
        if (rc == 0 && f.exists &&
            platform::dos_open(f.dos_path.c_str(), platform::dos_read_write, &f.handle) != platform::dos_ok) {
            f.handle = -1;
            rc = file_error("write", f.dos_path, f.dos_path, platform::path_use::write, platform::dos_error_errno(),
                            true);
        }
    }
    std::string written;
    for (machine_record& f : files) {
        if (rc != 0)
            break;
        platform::dos_error_errno_reset();
        platform::dos_error err =
            f.exists ? records::record_header_put(f.handle, password.c_str(), f.type)
                     : records::record_header_file_make(f.dos_path.c_str(), password.c_str(), f.type);
        if (err != platform::dos_ok) {
            rc = file_error("write", f.dos_path, f.dos_path, platform::path_use::write, platform::dos_error_errno(),
                            !f.exists);
            if (!written.empty())
                say("the new password is in " + written + " already; the main menu takes the one in KXUSES.SYS");
        } else {
            written += (written.empty() ? "" : ", ") + f.dos_path;
        }
    }
    for (machine_record& f : files)
        if (f.handle >= 0)
            platform::dos_close(f.handle);
    records::secret_clear(password.data(), password.size());
    return rc;
}

}  // namespace

const command_row password_set_command = {
    "password set", "NETDIR", 1, 1, set_options,
    "      Change the configuration password in record 0 of every record file the\n"
    "      machine uses, found from its KXCONFIG.SYS as the main menu finds them:\n"
    "      KXUSES.SYS in NETDIR, KXSHARES.SYS in SYS on a NetServer, KXUSERS.SYS in\n"
    "      SSV when SECURE is YES. A missing one is made, whole, with the password\n"
    "      (SSV's directories first), as the main menu makes it. The password (4 to\n"
    "      15 characters, upper-cased) comes from --password-stdin, or is asked for\n"
    "      twice with echo off. Each file's save lock is held for its write; every\n"
    "      file is locked and opened before the first is written.\n",
    password_set,
};

}  // namespace kxctl
