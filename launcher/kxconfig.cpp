// kxconfig, the launcher of the suite:
//
//   kxconfig [--drive L=DIR]... [NETDIR [CONFIG [YES]]]
//
// Sets up the drive map (KX_DRIVES) with Z: on the suite's programs and the DOS PATH
// (KX_PATH, Z:\ unless set), creates the network directory when it is missing, makes the
// root of C: current and starts KXCFG1.EXE with the network directory, the configuration
// file and YES when given.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "frame/banner.h"
#include "frame/program_search.h"
#include "platform/dos_drive.h"
#include "platform/dos_error.h"
#include "platform/dos_find.h"
#include "platform/host.h"
#include "platform/path_list.h"
#include "platform/path_report.h"
#include "platform/program_start.h"
#include "platform/handover.h"
#include "platform/terminal_type.h"

namespace {

constexpr char first_program[] = "KXCFG1.EXE";
constexpr char default_network_dir[] = "C:\\KX";
constexpr char default_config_path[] = "C:\\KX\\KXCONFIG.SYS";
// What the programs can use of the two paths. The network directory travels inside
// KXCFG2's 79-character mode option after "-KXUSECFG:", and KXCFG1 builds the path of
// KXUSES.SYS in it (127 characters): the option is the tighter bound.
constexpr std::size_t network_dir_limit = 79 - sizeof "-KXUSECFG:" + 1;
constexpr std::size_t config_path_limit = 79;

constexpr char usage_text[] =
    "Usage: kxconfig [--drive L=DIR]... [NETDIR [CONFIG [YES]]]\n"
    "\n"
    "Starts the VELMORA configuration suite (KXCFG1.EXE).\n"
    "\n"
    "  NETDIR        the network directory, a DOS path (default C:\\KX); made when missing\n"
    "  CONFIG        the start-up configuration file (default C:\\KX\\KXCONFIG.SYS)\n"
    "  YES           the configuration password has been given already\n"
    "  --drive L=DIR maps drive L: to the host directory DIR (repeatable); without it\n"
    "                KX_DRIVES is used, else drive C: is\n"
    "                ${XDG_DATA_HOME:-$HOME/.local/share}/velmora/drive_c\n"
    "  --help        this text\n"
    "  --version     the version\n"
    "\n"
    "Drive Z: is always the directory of the suite's programs, and the DOS PATH\n"
    "(KX_PATH) is Z:\\ unless it is set already. Exit codes: 1 when the suite cannot be\n"
    "started, 2 for a wrong command line.\n";

// A wrong command line.
[[noreturn]] void usage_fail(const std::string& why)
{
    std::fprintf(stderr, "kxconfig: %s\n(kxconfig --help describes the command line)\n", why.c_str());
    std::exit(2);
}

// The suite cannot be started.
[[noreturn]] void fail(const std::string& why)
{
    std::fprintf(stderr, "kxconfig: %s\n", why.c_str());
    std::exit(1);
}

struct command_line {
    std::map<char, std::string> drives;  // from --drive, the last one of a letter wins
    std::vector<std::string> positional;
};

// One --drive value: a letter, '=', a directory (made absolute).
void drive_option(command_line& cl, const std::string& value)
{
    char letter = value.empty() ? 0 : value[0];
    if (letter >= 'a' && letter <= 'z')
        letter = static_cast<char>(letter - 'a' + 'A');
    std::error_code ec;
    std::filesystem::path dir;
    if (value.size() >= 3 && letter >= 'A' && letter <= 'Z' && value[1] == '=')
        dir = std::filesystem::absolute(value.substr(2), ec);
    // The same words and exit code as a bad KX_DRIVES: both are the drive map.
    if (dir.empty() || ec || !std::filesystem::is_directory(dir, ec))
        usage_fail("--drive: " + platform::drive_map_entry_error(value));
    cl.drives[letter] = dir.lexically_normal().string();
}

// The options and the up to three positional arguments.
command_line command_line_read(int argc, char** argv)
{
    command_line cl;
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (options && a == "--") {
            options = false;
        } else if (options && (a == "--help" || a == "-h")) {
            std::fputs(usage_text, stdout);
            std::exit(0);
        } else if (options && a == "--version") {
            std::printf("kxconfig (%s) %s%s (%s)\n", frame::banner_product, frame::banner_version,
                        frame::banner_release, frame::banner_date);
            std::exit(0);
        } else if (options && a == "--drive") {
            if (i + 1 >= argc)
                usage_fail("--drive needs L=DIR");
            drive_option(cl, argv[++i]);
        } else if (options && a.rfind("--drive=", 0) == 0) {
            drive_option(cl, a.substr(8));
        } else if (options && a.size() > 1 && a[0] == '-') {
            usage_fail("unknown option " + a);
        } else {
            cl.positional.push_back(a);
        }
    }
    if (cl.positional.size() > 3)
        usage_fail("too many arguments");
    if (cl.positional.size() == 3 && cl.positional[2] != "YES")
        usage_fail("the third argument can only be YES, not \"" + cl.positional[2] + "\"");
    return cl;
}

// The directory that holds the suite's programs: <prefix>/lib/velmora next to an
// installed launcher, the launcher's own directory in the build.
std::string programs_dir()
{
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        fail("cannot find where the launcher lies (/proc/self/exe)");
    std::filesystem::path dir = self.parent_path();
    std::filesystem::path installed = dir / ".." / "lib" / "velmora";
    if (std::filesystem::is_directory(installed, ec))
        return std::filesystem::canonical(installed, ec).string();
    return dir.string();
}

// KX_DRIVES as the drive map now stands, for the programs the launcher starts.
std::string drive_map_text()
{
    std::string text;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const char* root = platform::drive_map_get(letter);
        if (!root)
            continue;
        if (std::strchr(root, ';'))
            fail(std::string("the directory of drive ") + letter + ": holds a ';', which KX_DRIVES cannot carry: " +
                 root);
        if (!text.empty())
            text += ';';
        text += letter;
        text += '=';
        text += root;
    }
    return text;
}

// A path as the programs need it: absolute DOS form, no blank (a blank would split it on
// the command tail), short enough for their buffers.
std::string dos_path_checked(const std::string& path, std::size_t limit, const char* what)
{
    if (path.empty())
        usage_fail(std::string("the ") + what + " is empty");
    if (path.find_first_of(" \t") != std::string::npos)
        usage_fail(std::string("the ") + what + " \"" + path + "\" holds a blank, which no DOS path can");
    if (path.find_first_of("*?") != std::string::npos)
        usage_fail(std::string("the ") + what + " \"" + path + "\" holds a wildcard, which no DOS path can");
    std::string abs;
    if (platform::dos_path_absolute(path.c_str(), abs) != platform::dos_ok)
        fail(std::string("the ") + what + " \"" + path + "\" is on a drive that does not exist: " +
             platform::path_report(path.c_str(), platform::path_use::read, 0));
    if (abs.size() > limit)
        usage_fail(std::string("the ") + what + " \"" + abs + "\" is longer than " + std::to_string(limit) +
                   " characters");
    // Each name on the way is made or written by the suite, and DOS opens a device for some.
    for (std::size_t from = 3; from < abs.size();) {
        std::size_t end = std::min(abs.find('\\', from), abs.size());
        if (const char* device = platform::dos_device_of(abs.substr(from, end - from).c_str()))
            usage_fail(std::string("the ") + what + " \"" + abs + "\": " + device + " " +
                       platform::dos_device_name_text);
        from = end + 1;
    }
    return abs;
}

// Makes every missing directory of an absolute DOS path, from the drive's root down.
void dos_dirs_make(const std::string& dos_dir)
{
    for (const std::string& prefix : platform::path_prefixes(dos_dir, '\\', 3)) {
        if (platform::dos_dir_exists(prefix.c_str()))
            continue;
        errno = 0;
        if (platform::dos_dir_make(prefix.c_str()) != platform::dos_ok)
            fail("cannot make the network directory " + dos_dir + ": " +
                 platform::path_report(prefix.c_str(), platform::path_use::make_dir, errno));
    }
}

// Why the first program did not start.
std::string start_error_text(platform::dos_error err, const char* path, const std::string& programs)
{
    switch (err) {
    case platform::dos_file_not_found:
    case platform::dos_path_not_found:
        return std::string(first_program) + " was found neither in C:\\ nor along the DOS PATH KX_PATH=" +
               (path ? path : "") + " (drive Z: is " + programs + "); put the suite's programs in a directory on it";
    case platform::dos_access_denied:
        return std::string("cannot start ") + first_program + ": access denied";
    default:
        return std::string("cannot start ") + first_program + ": it cannot be run";
    }
}

}  // namespace

// The set-up in its order: drive map, Z: and the DOS PATH, C:\ current, the two paths,
// the network directory, then the start that replaces the launcher.
int main(int argc, char** argv)
{
    command_line cl = command_line_read(argc, argv);
    // A chain starts here: nothing is handed over from before it.
    ::unsetenv(platform::handover_variable);
    // A terminal that cannot show the screen is refused before any directory is made
    // (the programs refuse it too, but only after the launcher's set-up).
    if (::isatty(1)) {
        std::string refusal = platform::terminal_type_check(std::getenv("TERM"));
        if (!refusal.empty())
            fail(refusal);
    }
    if (!cl.drives.empty()) {
        std::string map;
        for (const auto& [letter, dir] : cl.drives) {
            if (!map.empty())
                map += ';';
            map += letter;
            map += '=';
            map += dir;
        }
        ::setenv("KX_DRIVES", map.c_str(), 1);
    }
    if (platform::host_start() != 0)
        usage_fail("KX_DRIVES: " + platform::drives_error());
    for (const auto& [letter, dir] : cl.drives)
        platform::drive_map_note(letter, "--drive");
    std::string programs = programs_dir();
    if (platform::drive_map_set('Z', programs.c_str()) != 0)
        fail("cannot map drive Z: to " + programs);
    std::string map = drive_map_text();
    ::setenv("KX_DRIVES", map.c_str(), 1);
    ::setenv("KX_PATH", "Z:\\", 0);

    if (platform::dos_dir_change("C:\\") != platform::dos_ok)
        fail("cannot use C:\\: " + platform::path_report("C:\\", platform::path_use::read, 0));
    std::string network_dir =
        dos_path_checked(cl.positional.size() > 0 ? cl.positional[0] : default_network_dir, network_dir_limit,
                         "network directory");
    std::string config_path =
        dos_path_checked(cl.positional.size() > 1 ? cl.positional[1] : default_config_path, config_path_limit,
                         "configuration file");
    dos_dirs_make(network_dir);

    std::vector<const char*> args{first_program, network_dir.c_str(), config_path.c_str()};
    if (cl.positional.size() > 2)
        args.push_back("YES");
    args.push_back(nullptr);
    const char* path = frame::program_search_path();
    platform::dos_error err =
        frame::program_search_start(first_program, args.data(), path, platform::dos_program_start);
    fail(start_error_text(err, path, programs));
}
