#include "kxctl/machine_state.h"

#include <algorithm>
#include <cstring>

#include "config/params.h"
#include "kxctl/config_command.h"
#include "kxctl/config_show.h"
#include "kxctl/host_file.h"
#include "kxctl/output.h"
#include "kxctl/record_list.h"
#include "kxctl/value_text.h"
#include "platform/dos_file.h"
#include "platform/dos_find.h"
#include "platform/path_report.h"
#include "records/share_record.h"
#include "records/terminal_file.h"
#include "records/use_record.h"
#include "records/user_files.h"
#include "records/user_record.h"

namespace kxctl {

bool machine_netdir(const std::string& netdir, std::string& dos_dir)
{
    if (is_dos_path(netdir)) {
        dos_dir = netdir;
        return true;
    }
    // The directory itself takes the letter: its files are then DOS paths on it.
    std::string file, error;
    if (!host_file_to_dos(record_file_in(netdir, "KXUSES.SYS"), file, error)) {
        say(error);
        return false;
    }
    dos_dir = file.substr(0, 3);
    return true;
}

std::string dos_file_in(const std::string& dos_dir, const std::string& name)
{
    std::string path = dos_dir;
    if (!path.empty() && path.back() != '\\' && !(path.size() == 2 && path[1] == ':'))
        path += '\\';
    return path + name;
}

void machine_places(const std::string& netdir_dos, machine_copy& out)
{
    using config::model;
    out.netdir = netdir_dos;
    out.shares = {};
    out.shares.path = dos_file_in(trimmed(model.sys), "KXSHARES.SYS");
    out.shares.length = records::share_record_length;
    out.shares.password_offset = records::share_password.offset;
    out.users = {};
    out.users.path = dos_file_in(trimmed(model.ssv), "KXUSERS.SYS");
    out.users.length = records::user_record_length;
    out.users.password_offset = records::user_password.offset;
    for (int n = 0; n < 2; ++n) {
        out.terminals[n] = {};
        out.terminals[n].path = dos_file_in(netdir_dos, "ADAPTER" + std::to_string(n) + ".DAT");
    }
}

namespace {

// Record 0 of the file; empty when it has no whole one.
int header_read(const record_file_copy& f, std::vector<uint8_t>& header)
{
    header.clear();
    int handle = -1;
    platform::dos_error_errno_reset();
    platform::dos_error err = platform::dos_open(f.path.c_str(), platform::dos_read_only, &handle);
    if (err != platform::dos_ok)
        return file_error("read", f.path, f.path, platform::path_use::read, platform::dos_error_errno());
    std::vector<uint8_t> buf(static_cast<std::size_t>(f.length));
    unsigned got = 0;
    err = platform::dos_read(handle, buf.data(), static_cast<unsigned>(buf.size()), &got);
    platform::dos_close(handle);
    if (err != platform::dos_ok)
        return file_error("read", f.path, f.path, platform::path_use::read, platform::dos_error_errno());
    if (got == buf.size())
        header = std::move(buf);
    return 0;
}

}  // namespace

int record_file_take(record_file_copy& f)
{
    f.records.clear();
    f.header.clear();
    f.exists = host_file_exists(f.path);
    if (!f.exists)
        return 0;
    if (int rc = header_read(f, f.header))
        return rc;
    return record_list_read(f.path, f.length, [&](int32_t record, const uint8_t* bytes) {
        f.records.push_back({record, std::vector<uint8_t>(bytes, bytes + f.length)});
    });
}

int terminal_file_take(terminal_file_copy& f)
{
    records::terminal_table_defaults(&f.table);
    f.exists = host_file_exists(f.path);
    if (!f.exists)
        return 0;
    if (int rc = host_file_check("read", f.path, f.path))
        return rc;
    if (records::terminal_table_read(f.path.c_str(), &f.table) != 0)
        return file_error("read", f.path, f.path, platform::path_use::read, 0);
    return 0;
}

std::vector<std::string> machine_data_set_names(const std::string& ssv_dir)
{
    std::vector<std::string> names;
    platform::dos_find_data find;
    std::string pattern = records::user_files_pattern(ssv_dir.c_str());
    for (platform::dos_error err = platform::dos_find_first(pattern.c_str(), 0, &find); err == platform::dos_ok;
         err = platform::dos_find_next(&find)) {
        std::string name = upper(find.name);
        names.push_back(name.substr(0, name.find('.')));
    }
    std::sort(names.begin(), names.end());
    return names;
}

int machine_read(const std::string& netdir, const std::string& config_path, machine_copy& out)
{
    out = {};
    std::string netdir_dos;
    if (!machine_netdir(netdir, netdir_dos))
        return 1;
    out.config_path = config_path.empty() ? dos_file_in(netdir_dos, "KXCONFIG.SYS") : config_path;
    if (!config_resolve(out.config_path, out.config_dos))
        return 1;
    out.config_exists = host_file_exists(out.config_dos);
    if (int rc = config_load(out.config_path, out.config_dos, true))
        return rc;
    if (out.config_exists)
        out.config = config_show_entries();
    machine_places(netdir_dos, out);
    if (int rc = record_file_take(out.shares))
        return rc;
    if (int rc = record_file_take(out.users))
        return rc;

    data_set_copy machine_uses{"KXUSES", record_file_at(dos_file_in(netdir_dos, "KXUSES.SYS"),
                                                        records::use_record_length, records::use_password.offset)};
    if (int rc = record_file_take(machine_uses.file))
        return rc;
    if (machine_uses.file.exists)
        out.uses.push_back(std::move(machine_uses));
    std::string ssv = trimmed(config::model.ssv);
    for (const std::string& name : machine_data_set_names(ssv)) {
        if (name == "KXUSES") {
            say(dos_file_in(ssv, "KXUSES.USR") + " is left out: KXUSES names KXUSES.SYS in the document");
            continue;
        }
        data_set_copy set{name, record_file_at(dos_file_in(ssv, name + ".USR"), records::use_record_length, -1)};
        if (int rc = record_file_take(set.file))
            return rc;
        out.uses.push_back(std::move(set));
    }
    for (terminal_file_copy& t : out.terminals)
        if (int rc = terminal_file_take(t))
            return rc;
    return 0;
}

}  // namespace kxctl
