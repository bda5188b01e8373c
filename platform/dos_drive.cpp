// The drive map, the current drive and the current directory of each drive, and the
// resolution of DOS paths to host paths.
#include "dos_drive.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "host_io.h"
#include "path_list.h"

namespace platform {

namespace {

constexpr int drive_count = 26;
constexpr int drive_c = 2;

struct drive {
    std::string root;              // host directory, "" when the drive does not exist
    std::string real;              // root with its own links resolved, "" until first used
    bool walled = true;            // links of the drive may not lead out of it
    std::vector<std::string> cwd;  // current directory below the root, as host names
    std::string origin;            // which map gave it, for messages
};

struct drive_table {
    std::array<drive, drive_count> drives;
    int current = drive_c;
    bool default_pending = false;  // drive C: is the default and not made yet
    std::string default_problem;   // why the default drive C: cannot be made
    std::string map_error;         // what was wrong with KX_DRIVES
};

// One table per process, as DOS keeps one list of current directories.
drive_table& drive_state()
{
    static drive_table table;
    return table;
}

// A drive letter as 0..25, or -1.
int drive_index(char letter)
{
    if (letter >= 'a' && letter <= 'z')
        return letter - 'a';
    if (letter >= 'A' && letter <= 'Z')
        return letter - 'A';
    return -1;
}

// A drive exists when it has a host directory.
bool drive_exists(int index)
{
    return index >= 0 && index < drive_count &&
           !drive_state().drives[static_cast<std::size_t>(index)].root.empty();
}

bool default_drive_make();

// The entry of a drive known to be in range.
drive& drive_at(int index)
{
    return drive_state().drives[static_cast<std::size_t>(index)];
}

// A host path one level further down; a drive mapped to "/" must not give "//".
std::string host_join(const std::string& dir, const std::string& name)
{
    return dir == "/" ? "/" + name : dir + "/" + name;
}

// DOS takes '/' as well as '\\' between components.
bool is_separator(char ch)
{
    return ch == '\\' || ch == '/';
}

// DOS names compare with A-Z folded only: a host name beyond ASCII is in an encoding
// the suite does not know, so it must match as it stands.
char name_fold(char ch)
{
    return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
}

// Whether two names are one DOS name.
bool names_equal(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b)
        if (name_fold(*a) != name_fold(*b))
            return false;
    return *a == *b;
}

// A DOS path split into its drive and its components below the drive root, "." and
// ".." folded; nothing on the disk is looked at.
struct dos_parsed {
    int drive = drive_c;
    std::vector<std::string> comps;
};

// Splits a DOS path. path not found for an empty path, a drive that does not exist
// and a wildcard in a component (DOS opens no name with '*' or '?').
dos_error dos_path_parse(const char* path, dos_parsed& out)
{
    if (!path || !*path)
        return dos_path_not_found;
    const char* p = path;
    out.drive = drive_state().current;
    if (drive_index(p[0]) >= 0 && p[1] == ':') {
        out.drive = drive_index(p[0]);
        p += 2;
    }
    if (!drive_exists(out.drive))
        return dos_path_not_found;
    out.comps.clear();
    if (is_separator(*p))
        ++p;
    else
        out.comps = drive_at(out.drive).cwd;
    while (*p) {
        const char* end = p;
        while (*end && !is_separator(*end))
            ++end;
        std::string comp(p, end);
        p = *end ? end + 1 : end;
        if (comp.empty() || comp == ".")
            continue;
        if (comp == "..") {
            if (!out.comps.empty())
                out.comps.pop_back();  // held at the root: ".." never leaves the drive
            continue;
        }
        if (comp.find_first_of("*?") != std::string::npos)
            return dos_path_not_found;
        out.comps.push_back(std::move(comp));
    }
    return dos_ok;
}

// Finds the entry of host directory dir that a DOS name names: the exact spelling when
// it exists, else the first match without regard to case in sorted order, so that the
// choice between "kx.sys" and "KX.Sys" never depends on the order of the directory.
// 0 with found and st set; ENOENT when no entry matches; ENOTDIR when dir itself is
// missing; another errno for a failure.
// The stat is of the entry itself: a link is the walk's to follow.
int dir_match(const std::string& dir, const std::string& name, std::string& found, struct stat& st)
{
    if (io_lstat(host_join(dir, name).c_str(), &st) == 0) {
        found = name;
        return 0;
    }
    if (errno != ENOENT)
        return errno;
    DIR* d = io_opendir(dir.c_str());
    if (!d)
        return errno == ENOENT ? ENOTDIR : errno;
    std::string first;  // the match that sorts first
    while (const dirent* e = readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0)
            continue;
        if (names_equal(e->d_name, name.c_str()) && (first.empty() || e->d_name < first))
            first = e->d_name;
    }
    closedir(d);
    if (first.empty())
        return ENOENT;
    if (io_lstat(host_join(dir, first).c_str(), &st) != 0)
        return errno;
    found = first;
    return 0;
}

// A resolved path: the drive, the host names of its components and the host file.
struct dos_resolved {
    int drive = drive_c;
    std::vector<std::string> comps;
    host_file file;
};

// The wall of a drive: its directory resolved once, on its first use, so that a link
// that is the directory itself (C=/home/u/link-to-dir) is the user's choice, not a way
// out that someone may later point elsewhere. false with errno when it is not there.
bool drive_wall(int index, host_wall& wall)
{
    drive& d = drive_at(index);
    if (d.real.empty()) {
        char real[PATH_MAX];
        if (!::realpath(d.root.c_str(), real))
            return false;
        d.real = real;
    }
    wall.root = d.real;
    wall.alias = d.root;
    wall.walled = d.walled;
    return true;
}

// A walk that a link stopped: the class that the DOS caller sees, the errno behind it
// kept for the reports.
dos_error walk_error(int err)
{
    switch (err) {
    case ENOENT:
    case ENOTDIR:
        return dos_path_not_found;
    case EXDEV:
        dos_error_from_errno(EXDEV);
        return dos_access_denied;  // a file outside the drive is none of the suite's
    default:
        return dos_error_from_errno(err, true);
    }
}

// Resolves a parsed path name by name against the real directory entries; each link on
// the way is followed to where it ends, never out of the drive.
dos_error dos_resolve_parsed(const dos_parsed& parsed, dos_resolved& out)
{
    if (parsed.drive == drive_c && drive_state().default_pending && !default_drive_make())
        return dos_path_not_found;
    out.drive = parsed.drive;
    out.comps.clear();
    out.file = host_file{};
    host_wall wall;
    if (!drive_wall(parsed.drive, wall))
        return errno == ENOENT || errno == ENOTDIR ? dos_path_not_found : dos_error_from_errno(errno, true);
    out.file.wall = wall.walled ? wall.root : std::string();
    std::string path = wall.root;
    if (parsed.comps.empty()) {
        if (io_stat(path.c_str(), &out.file.st) != 0)
            return errno == ENOENT || errno == ENOTDIR ? dos_path_not_found : dos_error_from_errno(errno, true);
        out.file.path = out.file.named = path;
        out.file.exists = true;
        return dos_ok;
    }
    for (std::size_t i = 0; i < parsed.comps.size(); ++i) {
        bool last = i + 1 == parsed.comps.size();
        std::string found;
        int err = dir_match(path, parsed.comps[i], found, out.file.st);
        if (err == ENOENT && last) {
            out.comps.push_back(parsed.comps[i]);
            out.file.path = out.file.named = host_join(path, parsed.comps[i]);
            out.file.exists = false;
            out.file.st = {};
            return dos_ok;  // a new name, kept as the suite gives it
        }
        if (err == ENOENT || err == ENOTDIR)
            return dos_path_not_found;
        if (err != 0)
            return dos_error_from_errno(err, true);
        std::string named = host_join(path, found);
        out.comps.push_back(found);
        out.file.named = named;
        out.file.exists = true;
        if (S_ISLNK(out.file.st.st_mode)) {
            host_file end;
            if (int walked = host_link_walk(wall, named, last, end); walked != 0) {
                // The path as it would be without the link, for the report.
                out.file.path = named;
                for (std::size_t j = i + 1; j < parsed.comps.size(); ++j)
                    out.file.path = host_join(out.file.path, parsed.comps[j]);
                out.file.exists = false;
                out.file.st = {};
                out.file.stop = end.stop;
                return walk_error(walked);
            }
            named = end.path;
            out.file.exists = end.exists;
            out.file.st = end.st;
        }
        path = named;
        if (!last && !S_ISDIR(out.file.st.st_mode))
            return dos_path_not_found;
    }
    out.file.path = path;
    if (!out.file.exists)
        out.file.st = {};
    return dos_ok;
}

dos_error dos_resolve(const char* dos_path, dos_resolved& out)
{
    dos_parsed parsed;
    if (dos_error err = dos_path_parse(dos_path, parsed); err != dos_ok)
        return err;
    return dos_resolve_parsed(parsed, out);
}

// Changes to a drive's current directory on the host, falling back to its root when
// that directory has gone, so that a started program finds the same place.
void drive_enter(int index)
{
    drive& d = drive_at(index);
    dos_parsed here;
    here.drive = index;
    here.comps = d.cwd;
    dos_resolved r;
    if (dos_resolve_parsed(here, r) == dos_ok && r.file.exists && S_ISDIR(r.file.st.st_mode) &&
        io_chdir(r.file.path.c_str()) == 0)
        return;
    d.cwd.clear();
    io_chdir(d.real.empty() ? d.root.c_str() : d.real.c_str());
}

// A host directory as a drive root: absolute, lexically normal, no trailing slash.
bool drive_root_normal(const char* dir, std::string& root)
{
    if (!dir || dir[0] != '/')
        return false;
    root = std::filesystem::path(dir).lexically_normal().string();
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    return true;
}

// mkdir -p, for the default drive C:.
bool host_make_dirs(const std::string& path)
{
    for (const std::string& prefix : path_prefixes(path, '/', 1))
        if (io_mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST)
            return false;
    struct stat st;
    return io_stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// ${XDG_DATA_HOME:-$HOME/.local/share}/velmora/drive_c; a relative XDG_DATA_HOME is
// ignored, as the XDG rules say. home is the home directory when the path lies in it
// (it must exist before anything is made there), "" with XDG_DATA_HOME.
std::string default_drive_c(std::string& home)
{
    home.clear();
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/')
        return std::string(xdg) + "/velmora/drive_c";
    const char* env_home = std::getenv("HOME");
    if (env_home && *env_home) {
        home = env_home;
    } else {
        const passwd* pw = getpwuid(getuid());
        home = pw && pw->pw_dir ? pw->pw_dir : "";
    }
    return home + "/.local/share/velmora/drive_c";
}

// The default drive C: on its first use: nothing is made in a home directory that does
// not exist (as root without HOME that would be a new directory at the top).
bool default_drive_make()
{
    drive_table& t = drive_state();
    std::string home;
    std::string c = default_drive_c(home);
    bool in_home = !std::getenv("XDG_DATA_HOME") || std::getenv("XDG_DATA_HOME")[0] != '/';
    struct stat st;
    if (in_home && (home.empty() || home[0] != '/' || io_stat(home.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))) {
        t.default_problem = "it is not made, as the home directory " +
                            (home.empty() ? std::string("is not known") : home + " does not exist") +
                            " (set HOME, XDG_DATA_HOME or KX_DRIVES)";
        return false;
    }
    if (!host_make_dirs(c)) {
        t.default_problem = std::string("it cannot be made: ") + std::strerror(errno);
        return false;
    }
    t.default_pending = false;
    t.default_problem.clear();
    return true;
}

// Reads KX_DRIVES; -1 with a message for an entry that is not "L=/existing/dir".
int drives_from_env(const char* map_text)
{
    for (const std::string& entry : list_elements(map_text)) {
        struct stat st;
        bool ok = entry.size() > 2 && drive_index(entry[0]) >= 0 && entry[1] == '=' && entry[2] == '/' &&
                  ::stat(entry.c_str() + 2, &st) == 0 && S_ISDIR(st.st_mode);
        if (!ok || drive_map_set(entry[0], entry.c_str() + 2) != 0) {
            drive_state().map_error = drive_map_entry_error(entry);
            return -1;
        }
        drive_at(drive_index(entry[0])).origin = "KX_DRIVES";
    }
    return 0;
}

// The DOS current drive and directory from the host working directory: the drive whose
// root holds it (the deepest root when roots nest), else C:, else the first drive.
void drives_take_cwd()
{
    drive_table& t = drive_state();
    t.current = drive_c;
    if (!drive_exists(drive_c))
        for (int i = 0; i < drive_count; ++i)
            if (drive_exists(i)) {
                t.current = i;
                break;
            }
    std::error_code ec;
    std::filesystem::path here = std::filesystem::canonical(std::filesystem::current_path(ec), ec);
    if (ec)
        return;
    int best = -1;
    std::size_t best_len = 0;
    std::filesystem::path best_rel;
    for (int i = 0; i < drive_count; ++i) {
        if (!drive_exists(i))
            continue;
        std::filesystem::path root = std::filesystem::canonical(drive_at(i).root, ec);
        if (ec)
            continue;
        std::filesystem::path rel = here.lexically_relative(root);
        if (rel.empty() || *rel.begin() == "..")
            continue;
        std::size_t len = root.string().size();
        if (best >= 0 && len <= best_len)
            continue;
        best = i;
        best_len = len;
        best_rel = rel;
    }
    if (best < 0)
        return;
    t.current = best;
    for (const std::filesystem::path& part : best_rel)
        if (part != ".")
            drive_at(best).cwd.push_back(part.string());
}

}  // namespace

// Builds the drive map and the start-up current drive and directory.
int drives_init()
{
    drives_reset();
    const char* map_text = std::getenv("KX_DRIVES");
    if (map_text && *map_text) {
        if (drives_from_env(map_text) != 0)
            return -1;
    } else {
        // Made on its first use only: a look at --help must leave no directory behind.
        std::string home;
        std::string c = default_drive_c(home);
        if (drive_map_set('C', c.c_str()) == 0) {
            drive_at(drive_c).origin =
                map_text ? "the default (KX_DRIVES is empty)" : "the default (KX_DRIVES is not set)";
            drive_state().default_pending = true;
        } else {
            drive_state().default_problem = "cannot be " + c + ", which is not an absolute path (set HOME, XDG_DATA_HOME or KX_DRIVES)";
        }
    }
    drives_take_cwd();
    return 0;
}

// Back to no drives at all, current drive C:.
void drives_reset()
{
    drive_table& t = drive_state();
    for (drive& d : t.drives)
        d = drive{};
    t.current = drive_c;
    t.default_pending = false;
    t.default_problem.clear();
    t.map_error.clear();
}

// Maps or unmaps one drive; its current directory starts at the root.
int drive_map_set(char letter, const char* host_dir)
{
    int index = drive_index(letter);
    if (index < 0)
        return -1;
    drive& d = drive_at(index);
    if (index == drive_c)
        drive_state().default_pending = false;
    if (!host_dir || !*host_dir) {
        d = drive{};
        return 0;
    }
    std::string root;
    if (!drive_root_normal(host_dir, root))
        return -1;
    d = drive{};
    d.root = root;
    d.origin = "the program";
    return 0;
}

void drive_map_unwalled(char letter)
{
    int index = drive_index(letter);
    if (drive_exists(index))
        drive_at(index).walled = false;
}

void drive_map_note(char letter, const char* origin)
{
    int index = drive_index(letter);
    if (drive_exists(index))
        drive_at(index).origin = origin ? origin : "";
}

std::string drive_map_describe(char letter)
{
    int index = drive_index(letter);
    if (index < 0)
        return std::string("\"") + letter + ":\" is not a drive letter";
    std::string name = std::string(1, static_cast<char>('A' + index)) + ":";
    const char* map = std::getenv("KX_DRIVES");
    if (!drive_exists(index)) {
        if (map && *map)
            return "drive " + name + " is not in the drive map (KX_DRIVES=" + map + ")";
        if (index == drive_c)
            return "the default drive C: " + drive_state().default_problem;
        return "drive " + name + " is not mapped (KX_DRIVES is " + (map ? "empty" : "not set") +
               ": only the default drive C: exists)";
    }
    const drive& d = drive_at(index);
    std::string text = "drive " + name + " is " + d.root + ", from " + d.origin;
    if (index == drive_c && !drive_state().default_problem.empty())
        text += "; " + drive_state().default_problem;
    return text;
}

bool drive_default_problem(char letter)
{
    return drive_index(letter) == drive_c && !drive_state().default_problem.empty();
}

std::string drive_map_entry_error(const std::string& entry)
{
    return "\"" + entry + "\" is not a drive letter, '=' and an existing absolute directory";
}

const std::string& drives_error()
{
    return drive_state().map_error;
}

// The host directory of a drive, for the launcher and for messages.
const char* drive_map_get(char letter)
{
    int index = drive_index(letter);
    return drive_exists(index) ? drive_at(index).root.c_str() : nullptr;
}

// DOS 19h: the current drive.
int dos_drive_get()
{
    return drive_state().current;
}

// DOS 0Eh: selects a drive, and follows it on the host so a started program begins there.
int dos_drive_select(int drive_number)
{
    if (!drive_exists(drive_number))
        return -1;
    drive_state().current = drive_number;
    drive_enter(drive_number);
    return 0;
}

// DOS 19h with 47h: "C:\KX", cut to the buffer.
void dos_cwd_get(char* buf, std::size_t size)
{
    if (!buf || size == 0)
        return;
    const drive_table& t = drive_state();
    std::string text(1, static_cast<char>('A' + t.current));
    text += ":\\";
    const std::vector<std::string>& cwd = t.drives[static_cast<std::size_t>(t.current)].cwd;
    for (std::size_t i = 0; i < cwd.size(); ++i) {
        if (i > 0)
            text += '\\';
        text += cwd[i];
    }
    std::size_t n = std::min(text.size(), size - 1);
    std::memcpy(buf, text.data(), n);
    buf[n] = '\0';
}

// DOS 3Bh, and the drive too when the path names one; the host follows.
dos_error dos_dir_change(const char* path)
{
    dos_resolved r;
    if (dos_resolve(path, r) != dos_ok || !r.file.exists || !S_ISDIR(r.file.st.st_mode))
        return dos_path_not_found;
    if (io_chdir(r.file.path.c_str()) != 0)
        return dos_path_not_found;
    drive_at(r.drive).cwd = r.comps;
    drive_state().current = r.drive;
    return dos_ok;
}

// The test of dos_dir_change, without the change.
int dos_dir_exists(const char* path)
{
    dos_resolved r;
    return dos_resolve(path, r) == dos_ok && r.file.exists && S_ISDIR(r.file.st.st_mode) ? 1 : 0;
}

// DOS 39h.
dos_error dos_dir_make(const char* path)
{
    host_file f;
    if (dos_error err = dos_path_resolve(path, f); err != dos_ok)
        return err;
    if (f.exists)
        return dos_access_denied;
    if (io_mkdir(f.path.c_str(), 0777) != 0)
        return dos_error_from_errno(errno, true);
    return dos_ok;
}

// A DOS path as the host path that names the same file.
dos_error dos_path_to_host(const char* dos_path, std::string& host_path)
{
    host_file f;
    if (dos_error err = dos_path_resolve(dos_path, f); err != dos_ok)
        return err;
    host_path = f.path;
    return dos_ok;
}

// The path as DOS would write it in full, for messages and comparisons.
dos_error dos_path_absolute(const char* dos_path, std::string& dos_abs)
{
    dos_parsed parsed;
    if (dos_error err = dos_path_parse(dos_path, parsed); err != dos_ok)
        return err;
    dos_abs.assign(1, static_cast<char>('A' + parsed.drive));
    dos_abs += ":\\";
    for (std::size_t i = 0; i < parsed.comps.size(); ++i) {
        if (i > 0)
            dos_abs += '\\';
        dos_abs += parsed.comps[i];
    }
    return dos_ok;
}

// Shared by the file services: a DOS path resolved and its host file looked at.
dos_error dos_path_resolve(const char* dos_path, host_file& out)
{
    dos_resolved r;
    dos_error err = dos_resolve(dos_path, r);
    out = r.file;
    return err;
}

}  // namespace platform
