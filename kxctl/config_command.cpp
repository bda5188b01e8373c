#include "kxctl/config_command.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "config/params.h"
#include "config/reader.h"
#include "config/writer.h"
#include "kxctl/config_assign.h"
#include "kxctl/config_show.h"
#include "kxctl/host_file.h"
#include "platform/codepage.h"
#include "platform/file_save.h"
#include "platform/save_lock.h"

namespace kxctl {

namespace {

int usage_error(const char* message)
{
    std::fprintf(stderr, "kxctl: %s\nTry 'kxctl --help'.\n", message);
    return 2;
}

bool resolve(const char* arg, std::string& dos_path)
{
    std::string error;
    if (host_file_to_dos(arg, dos_path, error))
        return true;
    std::fprintf(stderr, "kxctl: %s\n", error.c_str());
    return false;
}

// The model a program sees after its start-up: defaults, then the file.
// missing_ok: a file that does not exist leaves the defaults.
int load(const char* arg, const std::string& dos_path, bool missing_ok)
{
    config::config_model_reset();
    config::config_set_defaults("NO");
    if (missing_ok && !host_file_exists(dos_path))
        return 0;
    if (config::config_read(dos_path.c_str()) != 0) {
        std::fprintf(stderr, "kxctl: cannot read %s\n", arg);
        return 1;
    }
    return 0;
}

// A failed save, as what it left: the old file, the new one, or a copy of the old one.
void report_not_saved(const char* arg, const platform::save_report& report)
{
    if (report.state == platform::save_entry_unsynced)
        std::fprintf(stderr,
                     "kxctl: wrote %s, but its directory entry may not be on disk yet (the directory "
                     "could not be synced)\n",
                     arg);
    else if (report.state == platform::save_old_in_copy)
        std::fprintf(stderr,
                     "kxctl: cannot write %s, and its old content could not be put back: a copy of "
                     "the old file is at %s\n",
                     arg, report.copy.c_str());
    else if (report.busy)
        std::fprintf(stderr,
                     "kxctl: cannot write %s: another program kept it locked for a save too long "
                     "(the file was left as it was)\n",
                     arg);
    else
        std::fprintf(stderr, "kxctl: cannot write %s (the file was left as it was)\n", arg);
}

int save(const char* arg, const std::string& dos_path)
{
    platform::save_report report;
    if (config::config_write(dos_path.c_str(), &report) != 0) {
        report_not_saved(arg, report);
        return 1;
    }
    return 0;
}

// Holds the file's save lock from the read to the write, so that a change another
// program saved meanwhile is read, not overwritten.
int lock(const char* arg, const std::string& dos_path, platform::save_lock& held)
{
    platform::save_report report;
    if (platform::save_lock_take(dos_path.c_str(), &held, &report.busy) == platform::dos_ok)
        return 0;
    report_not_saved(arg, report);
    return 1;
}

int show(int argc, char** argv)
{
    bool json = false;
    const char* file = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--json") == 0)
            json = true;
        else if (!file)
            file = argv[i];
        else
            return usage_error("config show takes one FILE");
    }
    if (!file)
        return usage_error("config show needs a FILE");
    std::string dos_path;
    if (!resolve(file, dos_path))
        return 1;
    if (int rc = load(file, dos_path, false))
        return rc;
    std::string out = json ? config_show_json() : config_show_text();
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

int set(int argc, char** argv)
{
    if (argc < 3)
        return usage_error("config set needs a FILE and at least one KEYWORD=VALUE");
    for (int i = 2; i < argc; ++i)
        if (!std::strchr(argv[i], '='))
            return usage_error((std::string("not an assignment: ") + argv[i]).c_str());
    std::string dos_path;
    if (!resolve(argv[1], dos_path))
        return 1;
    platform::save_lock held;
    if (int rc = lock(argv[1], dos_path, held))
        return rc;
    if (int rc = load(argv[1], dos_path, true))
        return rc;

    config_assign_begin();
    std::string error;
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        std::size_t eq = arg.find('=');
        std::string keyword = arg.substr(0, eq);
        std::string value;
        if (!platform::utf8_to_cp437(arg.c_str() + eq + 1, value)) {
            std::fprintf(stderr, "kxctl: %s: refused: only characters of code page 437 can be kept\n",
                         arg.c_str());
            return 2;
        }
        if (!config_assign(keyword, value, error)) {
            std::fprintf(stderr, "kxctl: %s: refused: %s\n", arg.c_str(), error.c_str());
            return 2;
        }
    }
    if (!config_assign_finish(error)) {
        std::fprintf(stderr, "kxctl: refused: %s\n", error.c_str());
        return 2;
    }
    return save(argv[1], dos_path);
}

int rewrite(int argc, char** argv)
{
    if (argc != 3)
        return usage_error("config rewrite takes IN and OUT");
    std::string in, out;
    if (!resolve(argv[1], in) || !resolve(argv[2], out))
        return 1;
    if (int rc = load(argv[1], in, false))
        return rc;
    return save(argv[2], out);
}

}  // namespace

int config_command(int argc, char** argv)
{
    if (argc < 2)
        return usage_error("config needs show, set or rewrite");
    std::string verb = argv[1];
    if (verb == "show")
        return show(argc - 1, argv + 1);
    if (verb == "set")
        return set(argc - 1, argv + 1);
    if (verb == "rewrite")
        return rewrite(argc - 1, argv + 1);
    return usage_error(("unknown config command: " + verb).c_str());
}

}  // namespace kxctl
