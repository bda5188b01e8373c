// Find first / find next: the names of a directory that are DOS names and match a
// DOS pattern, in a fixed order, with DOS attributes and date and time words.
#include "dos_find.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <limits>
#include <string>

#include "dos_drive.h"
#include "host_io.h"

namespace platform {

namespace {

// The name and the extension blank-padded to 8 + 3, '*' spread to '?' as DOS does: so
// "*" covers only names without an extension and "*.*" covers every name.
void fcb_form(const char* text, char out[11])
{
    std::memset(out, ' ', 11);
    const char* p = text;
    std::size_t i = 0;
    for (; *p && *p != '.'; ++p) {
        if (i >= 8)
            continue;
        if (*p == '*')
            while (i < 8)
                out[i++] = '?';
        else
            out[i++] = *p >= 'a' && *p <= 'z' ? static_cast<char>(*p - 'a' + 'A') : *p;
    }
    if (*p == '.')
        ++p;
    for (i = 8; *p; ++p) {
        if (i >= 11)
            continue;
        if (*p == '*')
            while (i < 11)
                out[i++] = '?';
        else
            out[i++] = *p >= 'a' && *p <= 'z' ? static_cast<char>(*p - 'a' + 'A') : *p;
    }
}

// Listing order: by the upper-cased name, then by the bytes, so it never depends on
// the order of the directory.
bool find_order(const std::string& a, const std::string& b)
{
    char fa[11], fb[11];
    fcb_form(a.c_str(), fa);
    fcb_form(b.c_str(), fb);
    int c = std::memcmp(fa, fb, 11);
    return c != 0 ? c < 0 : a < b;
}

// DOS packed date and time of a modification time, in local time; times outside the
// years DOS can write are held at its first and last second.
void find_stamp(time_t mtime, dos_find_data* data)
{
    struct tm tm = {};
    localtime_r(&mtime, &tm);
    int year = tm.tm_year + 1900;
    if (year < 1980) {
        data->date = (1 << 5) | 1;
        data->time = 0;
        return;
    }
    if (year > 2107) {
        data->date = (127 << 9) | (12 << 5) | 31;
        data->time = (23 << 11) | (59 << 5) | 29;
        return;
    }
    data->date = static_cast<uint16_t>(((year - 1980) << 9) | ((tm.tm_mon + 1) << 5) | tm.tm_mday);
    data->time = static_cast<uint16_t>((tm.tm_hour << 11) | (tm.tm_min << 5) | (std::min(tm.tm_sec, 59) / 2));
}

// The directory part of a pattern as a DOS path: "C:\KX\*.USR" -> "C:\KX\", "C:*" -> "C:",
// "*.*" -> ".".
std::string find_dir_part(const std::string& pattern, std::string& name)
{
    std::size_t sep = pattern.find_last_of("\\/");
    if (sep != std::string::npos) {
        name = pattern.substr(sep + 1);
        return pattern.substr(0, sep + 1);
    }
    if (pattern.size() >= 2 && pattern[1] == ':') {
        name = pattern.substr(2);
        return pattern.substr(0, 2);
    }
    name = pattern;
    return ".";
}

}  // namespace

// 1-8 characters, an optional dot and 1-3 more, none of them a blank, a control or a
// character DOS forbids in a name.
int dos_name_valid(const char* name)
{
    std::size_t base = 0, ext = 0;
    bool dot = false;
    for (const char* p = name; *p; ++p) {
        auto ch = static_cast<unsigned char>(*p);
        if (ch == '.') {
            if (dot || base == 0)
                return 0;
            dot = true;
            continue;
        }
        if (ch <= ' ' || ch == 0x7F || std::strchr(dos_name_forbidden, ch))
            return 0;
        if (dot ? ++ext > 3 : ++base > 8)
            return 0;
    }
    return base > 0 && (!dot || ext > 0) ? 1 : 0;
}

const char* dos_device_of(const char* name)
{
    static const char* const devices[] = {"CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2",
                                          "COM3", "COM4", "LPT1", "LPT2", "LPT3"};
    std::size_t base = std::strcspn(name, ".");
    for (const char* device : devices)
        if (std::strlen(device) == base && ::strncasecmp(device, name, base) == 0)
            return device;
    return nullptr;
}

// DOS 4Eh: collects the matching names, then hands out the first.
dos_error dos_find_first(const char* pattern, uint8_t attr, dos_find_data* data)
{
    data->pending.clear();
    data->host_dir.clear();
    data->dos_dir.clear();
    data->next = 0;
    data->search_attr = attr;
    std::string name;
    std::string dir = find_dir_part(pattern ? pattern : "", name);
    host_file f;
    dos_error err = dos_path_resolve(dir.c_str(), f);
    if (err == dos_file_not_found || (err == dos_ok && (!f.exists || !S_ISDIR(f.st.st_mode))))
        return dos_path_not_found;
    if (err != dos_ok)
        return err;
    if (name.empty())
        return dos_file_not_found;
    DIR* d = io_opendir(f.path.c_str());
    if (!d)
        return dos_error_from_errno(errno, true);
    while (const dirent* e = readdir(d))
        if (dos_name_valid(e->d_name) && dos_pattern_match(name.c_str(), e->d_name))
            data->pending.emplace_back(e->d_name);
    closedir(d);
    std::sort(data->pending.begin(), data->pending.end(), find_order);
    data->host_dir = f.path;
    if (dos_path_absolute(dir.c_str(), data->dos_dir) == dos_ok && data->dos_dir.back() != '\\')
        data->dos_dir += '\\';
    return dos_find_next(data);
}

// DOS 4Fh: the next name that is of a kind the search asked for; file not found at
// the end. A name that vanished since find first is passed over.
dos_error dos_find_next(dos_find_data* data)
{
    while (data->next < data->pending.size()) {
        const std::string& name = data->pending[data->next++];
        std::string path = data->host_dir == "/" ? "/" + name : data->host_dir + "/" + name;
        struct stat st;
        if (io_lstat(path.c_str(), &st) != 0)
            continue;
        if (S_ISLNK(st.st_mode)) {
            // Followed as an open through the drive would follow it.
            host_file end;
            if (dos_path_resolve((data->dos_dir + name).c_str(), end) != dos_ok || !end.exists)
                continue;
            st = end.st;
        }
        uint8_t attr;
        if (S_ISDIR(st.st_mode)) {
            if (!(data->search_attr & dos_attr_directory))
                continue;
            attr = dos_attr_directory;
        } else if (S_ISREG(st.st_mode)) {
            attr = dos_attr_archive;
        } else {
            continue;  // devices, sockets and pipes are no DOS files
        }
        if ((st.st_mode & 0222) == 0)
            attr |= dos_attr_read_only;
        std::memset(data->name, 0, sizeof data->name);
        std::memcpy(data->name, name.data(), std::min(name.size(), sizeof data->name - 1));
        data->attr = attr;
        find_stamp(st.st_mtime, data);
        data->size = st.st_size > std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max()
                                                                      : static_cast<uint32_t>(st.st_size);
        return dos_ok;
    }
    return dos_file_not_found;
}

// The DOS wildcard match of two 8.3 names, case ignored.
int dos_pattern_match(const char* pattern, const char* name)
{
    char p[11], n[11];
    fcb_form(pattern, p);
    fcb_form(name, n);
    for (int i = 0; i < 11; ++i)
        if (p[i] != '?' && p[i] != n[i])
            return 0;
    return 1;
}

}  // namespace platform
