// A drive is a wall for symbolic links: a link is followed while every step of its chain
// stays inside the drive's directory, and refused, for reading and for writing, when one
// leads out of it or the chain does not end.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos_drive.h"
#include "platform/dos_file.h"
#include "platform/dos_find.h"
#include "platform/dos_text.h"
#include "platform/file_save.h"
#include "platform/host_io.h"
#include "platform/path_report.h"
#include "platform/save_lock.h"
#include "tests/support/walled_drive.h"

namespace {

using namespace platform;
namespace fs = std::filesystem;
using kxtest::planted_link;
using kxtest::read_file;
using kxtest::walled_drive;
using kxtest::write_file;

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

dos_error save_bytes(const char* dos_path, const std::string& text)
{
    file_save save;
    dos_error err = save_begin(dos_path, &save);
    if (err != dos_ok)
        return err;
    save_write(&save, text.data(), text.size());
    return save_commit(&save);
}

bool kernel_has_openat2()
{
    open_how how{};
    how.flags = O_PATH | O_CLOEXEC;
    long fd = ::syscall(SYS_openat2, AT_FDCWD, ".", &how, sizeof how);
    if (fd < 0)
        return errno != ENOSYS;
    ::close(static_cast<int>(fd));
    return true;
}

// Maps drive C: to the walled drive's directory for one case.
void map_drive(const std::string& dir)
{
    drives_reset();
    ASSERT_EQ(drive_map_set('C', dir.c_str()), 0);
    ASSERT_EQ(dos_drive_select(2), 0);
    ASSERT_EQ(dos_dir_change("C:\\"), dos_ok);
}

enum class ends { inside, outside, loop };

struct link_case {
    const char* what;
    std::vector<planted_link> links;
    const char* dos_path;
    ends end;
    const char* at;        // inside: where the path ends; else the link refused (below the drive)
    const char* leads_to;  // outside: where that link leads
    bool there = true;     // inside: whether a file is there already
};

const link_case link_cases[] = {
    {"a record file, relative, outside", {{"KX/KXSHARES.SYS", "../../out/victim.txt"}}, "C:\\KX\\KXSHARES.SYS",
     ends::outside, "KX/KXSHARES.SYS", "{out}/victim.txt"},
    {"a record file, absolute, outside", {{"KX/KXUSERS.SYS", "{out}/victim.txt"}}, "C:\\KX\\KXUSERS.SYS",
     ends::outside, "KX/KXUSERS.SYS", "{out}/victim.txt"},
    {"a record file, dangling, outside", {{"KX/KXUSES.SYS", "../../out/new.sys"}}, "C:\\KX\\KXUSES.SYS",
     ends::outside, "KX/KXUSES.SYS", "{out}/new.sys"},
    {"a data set, absolute, dangling, outside", {{"KX/JOHN.USR", "{out}/JOHN.USR"}}, "C:\\KX\\JOHN.USR",
     ends::outside, "KX/JOHN.USR", "{out}/JOHN.USR"},
    {"the configuration file, relative, outside", {{"KX/KXCONFIG.SYS", "../../out/dir/KXSHARES.SYS"}},
     "C:\\KX\\KXCONFIG.SYS", ends::outside, "KX/KXCONFIG.SYS", "{out}/dir/KXSHARES.SYS"},
    {"a directory of the path, outside", {{"NET", "../out/dir"}}, "C:\\NET\\KXSHARES.SYS", ends::outside, "NET",
     "{out}/dir"},
    {"a chain that leaves on its second link", {{"KX/KXSHARES.SYS", "../REAL/HOP"}, {"REAL/HOP", "../../out/victim.txt"}},
     "C:\\KX\\KXSHARES.SYS", ends::outside, "REAL/HOP", "{out}/victim.txt"},
    {"out of the drive and back in", {{"KX/KXSHARES.SYS", "../../drive/REAL/T.SYS"}}, "C:\\KX\\KXSHARES.SYS",
     ends::outside, "KX/KXSHARES.SYS", "{drive}/REAL/T.SYS"},
    {"two links naming each other", {{"KX/KXSHARES.SYS", "LOOP"}, {"KX/LOOP", "KXSHARES.SYS"}},
     "C:\\KX\\KXSHARES.SYS", ends::loop, "KX/KXSHARES.SYS", nullptr},
    {"a link naming itself", {{"KX/KXUSERS.SYS", "KXUSERS.SYS"}}, "C:\\KX\\KXUSERS.SYS", ends::loop,
     "KX/KXUSERS.SYS", nullptr},
    {"a directory in a loop", {{"KX/SUB", "SUB"}}, "C:\\KX\\SUB\\KXCONFIG.SYS", ends::loop, "KX/SUB", nullptr},
    {"the configuration file, relative, inside", {{"KX/KXCONFIG.SYS", "../REAL/T.SYS"}}, "C:\\KX\\KXCONFIG.SYS",
     ends::inside, "REAL/T.SYS", nullptr},
    {"a record file, absolute, inside", {{"KX/KXSHARES.SYS", "{drive}/REAL/T.SYS"}}, "C:\\KX\\KXSHARES.SYS",
     ends::inside, "REAL/T.SYS", nullptr},
    {"a chain inside", {{"KX/KXUSES.SYS", "KXUSES.OLD"}, {"KX/KXUSES.OLD", "../REAL/T.SYS"}}, "C:\\KX\\KXUSES.SYS",
     ends::inside, "REAL/T.SYS", nullptr},
    {"a data set, dangling, inside", {{"KX/JOHN.USR", "../REAL/JOHN.DAT"}}, "C:\\KX\\JOHN.USR", ends::inside,
     "REAL/JOHN.DAT", nullptr, false},
    {"a directory of the path, inside", {{"NET", "REAL"}}, "C:\\NET\\T.SYS", ends::inside, "REAL/T.SYS", nullptr},
};

// The DOS directory of a path and its last name: "C:\KX" and "KXSHARES.SYS".
std::string dos_dir_of(const std::string& dos_path)
{
    return dos_path.substr(0, dos_path.find_last_of('\\'));
}

// Whether a find over the path's directory lists its last name.
bool listed(const std::string& dos_path)
{
    std::string name = dos_path.substr(dos_path.find_last_of('\\') + 1);
    dos_find_data data;
    for (dos_error err = dos_find_first((dos_dir_of(dos_path) + "\\*.*").c_str(), 0, &data); err == dos_ok;
         err = dos_find_next(&data))
        if (name == data.name)
            return true;
    return false;
}

void check_refused(const link_case& c, const walled_drive& w)
{
    const std::string link = w.host(c.at);
    host_file f;
    dos_error_errno_reset();
    dos_error err = dos_path_resolve(c.dos_path, f);
    if (c.end == ends::outside) {
        EXPECT_EQ(err, dos_access_denied);
        EXPECT_EQ(dos_error_errno(), EXDEV);
        EXPECT_EQ(f.stop.leads_to, w.text_of(c.leads_to));
    } else {
        EXPECT_EQ(err, dos_other);
        EXPECT_EQ(dos_error_errno(), ELOOP);
    }
    EXPECT_EQ(f.stop.link, link);

    int handle = -1;
    EXPECT_NE(dos_open(c.dos_path, dos_read_only, &handle), dos_ok);
    EXPECT_NE(dos_open(c.dos_path, dos_read_write, &handle), dos_ok);
    dos_error text_err = dos_ok;
    EXPECT_EQ(text_open_read(c.dos_path, &text_err), nullptr);
    EXPECT_NE(text_err, dos_ok);
    EXPECT_NE(dos_create(c.dos_path, &handle), dos_ok);
    EXPECT_NE(dos_create_new(c.dos_path, &handle), dos_ok);
    EXPECT_NE(save_bytes(c.dos_path, "new\r\n"), dos_ok);
    EXPECT_NE(save_new_file(c.dos_path, "new\r\n", 5), dos_ok);
    save_lock lock;
    EXPECT_NE(save_lock_take(c.dos_path, &lock), dos_ok);
    std::string host;
    EXPECT_NE(dos_path_to_host(c.dos_path, host), dos_ok);
    EXPECT_FALSE(listed(c.dos_path));

    // The report names the path, the link, where it leads and how to allow it.
    for (path_use use : {path_use::read, path_use::write}) {
        std::string report = path_report(c.dos_path, use, 0);
        EXPECT_TRUE(contains(report, std::string("(") + c.dos_path + " is ")) << report;
        if (c.end == ends::outside && contains(c.leads_to, "{drive}")) {
            EXPECT_TRUE(contains(report, "the symbolic link " + link + " leads out of drive C: and back in")) << report;
        } else if (c.end == ends::outside) {
            std::string leads = w.text_of(c.leads_to);
            EXPECT_TRUE(contains(report, "the symbolic link " + link + " leads out of drive C: to " + leads)) << report;
            std::string dir = fs::is_directory(leads) ? leads : fs::path(leads).parent_path().string();
            EXPECT_TRUE(contains(report, "map " + dir + " as a drive of its own, or as drive C: itself")) << report;
        } else {
            EXPECT_TRUE(contains(report, "too many levels of symbolic links, from the link " + link)) << report;
        }
    }
}

void check_followed(const link_case& c, const walled_drive& w)
{
    const std::string target = w.host(c.at);
    host_file f;
    ASSERT_EQ(dos_path_resolve(c.dos_path, f), dos_ok);
    EXPECT_EQ(f.path, target);
    EXPECT_EQ(f.exists, c.there);
    std::string host;
    ASSERT_EQ(dos_path_to_host(c.dos_path, host), dos_ok);
    EXPECT_EQ(host, target);
    int handle = -1;
    if (c.there) {
        ASSERT_EQ(dos_open(c.dos_path, dos_read_only, &handle), dos_ok);
        char buf[16] = {};
        unsigned got = 0;
        EXPECT_EQ(dos_read(handle, buf, sizeof buf, &got), dos_ok);
        EXPECT_EQ(std::string(buf, got), "old\r\n");
        dos_close(handle);
        EXPECT_EQ(dos_create_new(c.dos_path, &handle), dos_file_exists);
    } else {
        EXPECT_EQ(dos_open(c.dos_path, dos_read_only, &handle), dos_file_not_found);
        ASSERT_EQ(dos_create_new(c.dos_path, &handle), dos_ok);
        dos_close(handle);
        EXPECT_TRUE(fs::is_regular_file(target));
    }
    save_lock lock;
    ASSERT_EQ(save_lock_take(c.dos_path, &lock), dos_ok);
    EXPECT_EQ(lock.target(), target);
    save_lock_release(&lock);
    // The save replaces the file the links end at; every link stays a link.
    ASSERT_EQ(save_bytes(c.dos_path, "new\r\n"), dos_ok);
    EXPECT_EQ(read_file(target), "new\r\n");
    for (const planted_link& l : c.links)
        EXPECT_TRUE(fs::is_symlink(w.host(l.at))) << l.at;
    EXPECT_TRUE(listed(c.dos_path));
}

// Each case with the kernel's confinement of the opens and without it, as on a kernel
// that has no openat2: the walk alone must hold the wall.
TEST(DriveWall, LinksAreFollowedInsideTheDriveAndRefusedOutOfIt)
{
    for (bool by_kernel : {true, false}) {
        io_beneath_kernel(by_kernel);
        for (const link_case& c : link_cases) {
            SCOPED_TRACE(std::string(c.what) + (by_kernel ? "" : ", without openat2"));
            walled_drive w;
            write_file(w.host("REAL/T.SYS"), "old\r\n");
            w.plant(c.links);
            map_drive(w.drive());
            const std::string before = w.outside_state();
            if (c.end == ends::inside)
                check_followed(c, w);
            else
                check_refused(c, w);
            EXPECT_EQ(w.outside_state(), before);
            drives_reset();
        }
    }
    io_beneath_kernel(true);
}

// The kernel follows 40 links in a chain and no more; so does the walk.
TEST(DriveWall, AChainOfFortyLinksIsFollowedAndOneMoreIsALoop)
{
    for (int count : {40, 41}) {
        SCOPED_TRACE(count);
        walled_drive w;
        write_file(w.host("REAL/T.SYS"), "old\r\n");
        std::vector<std::string> names, texts;
        for (int i = 0; i < count; ++i) {
            names.push_back("KX/L" + std::to_string(i));
            texts.push_back(i + 1 < count ? "L" + std::to_string(i + 1) : "../REAL/T.SYS");
        }
        std::vector<planted_link> links;
        for (int i = 0; i < count; ++i)
            links.push_back({names[static_cast<std::size_t>(i)].c_str(), texts[static_cast<std::size_t>(i)].c_str()});
        w.plant(links);
        map_drive(w.drive());
        host_file f;
        dos_error_errno_reset();
        dos_error err = dos_path_resolve("C:\\KX\\L0", f);
        if (count == 40) {
            EXPECT_EQ(err, dos_ok);
            EXPECT_EQ(f.path, w.host("REAL/T.SYS"));
        } else {
            EXPECT_EQ(err, dos_other);
            EXPECT_EQ(dos_error_errno(), ELOOP);
        }
        drives_reset();
    }
}

// A drive mapped through a link (C=/home/u/link-to-dir) is the directory the link named
// when the drive was first used: an absolute link may name it either way, and pointing
// the mapped link elsewhere later moves nothing.
TEST(DriveWall, ADriveMappedThroughALinkIsResolvedOnce)
{
    walled_drive w;
    write_file(w.host("REAL/T.SYS"), "old\r\n");
    const std::string alias = fs::path(w.drive()).parent_path().string() + "/alias";
    fs::create_symlink(w.drive(), alias);
    fs::create_symlink(alias + "/REAL/T.SYS", w.host("KX/BYALIAS.SYS"));
    fs::create_symlink(w.drive() + "/REAL/T.SYS", w.host("KX/BYREAL.SYS"));
    map_drive(alias);
    for (const char* dos_path : {"C:\\KX\\BYALIAS.SYS", "C:\\KX\\BYREAL.SYS"}) {
        host_file f;
        ASSERT_EQ(dos_path_resolve(dos_path, f), dos_ok) << dos_path;
        EXPECT_EQ(f.path, w.host("REAL/T.SYS")) << dos_path;
    }
    fs::remove(alias);
    fs::create_symlink(w.out(), alias);
    ASSERT_EQ(save_bytes("C:\\VICTIM.TXT", "new\r\n"), dos_ok);
    EXPECT_EQ(read_file(w.host("VICTIM.TXT")), "new\r\n");
    EXPECT_EQ(read_file(w.outside("victim.txt")).size(), 3300u);
    fs::remove(alias);
    drives_reset();
}

// A directory of the path swapped for a link out of the drive after the walk looked at
// it: the kernel refuses the open beneath the drive, and a save that began before the
// swap finishes in the directory it began in.
TEST(DriveWall, ADirectorySwappedForALinkAfterTheLookLeadsNothingOut)
{
    walled_drive w;
    write_file(w.host("KX/KXCONFIG.SYS"), "old\r\n");
    write_file(w.outside("dir/KXCONFIG.SYS"), "outside\n");
    map_drive(w.drive());
    host_file f;
    ASSERT_EQ(dos_path_resolve("C:\\KX\\KXCONFIG.SYS", f), dos_ok);
    file_save save;
    ASSERT_EQ(save_begin("C:\\KX\\KXCONFIG.SYS", &save), dos_ok);
    const std::string before = w.outside_state();
    fs::rename(w.host("KX"), w.host("KX.OLD"));
    fs::create_symlink(w.outside("dir"), w.host("KX"));

    // Without openat2 only the walk of the next open sees the link.
    if (kernel_has_openat2()) {
        int fd = io_open_beneath(f.wall, f.path, O_RDONLY | O_CLOEXEC);
        int err = errno;
        if (fd >= 0)
            ::close(fd);
        EXPECT_TRUE(fd < 0 && err == EXDEV) << fd << " " << err;
    }

    save_write(&save, "new\r\n", 5);
    EXPECT_EQ(save_commit(&save), dos_ok);
    EXPECT_EQ(read_file(w.host("KX.OLD/KXCONFIG.SYS")), "new\r\n");
    EXPECT_EQ(w.outside_state(), before);
    int handle = -1;
    EXPECT_EQ(dos_open("C:\\KX\\KXCONFIG.SYS", dos_read_only, &handle), dos_access_denied);
    drives_reset();
}

}  // namespace
