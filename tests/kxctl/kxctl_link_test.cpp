// kxctl on files of a drive that are symbolic links: followed inside the drive, refused
// with the reason when they lead out of it or in a loop, for every command that reads or
// writes a file by its DOS path. A host path on the command line is the user's choice
// and its links are followed as the host's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "records/use_record.h"
#include "records/user_record.h"
#include "tests/records/share_fixture.h"
#include "tests/support/run_program.h"
#include "tests/support/walled_drive.h"

namespace {

namespace fs = std::filesystem;
using kxtest::read_file;
using kxtest::walled_drive;
using kxtest::write_file;

// Runs the built kxctl program on a drive whose files are replaced by symbolic links, and checks
// the exit code, the messages and that nothing beyond the drive changed. The first test pairs six
// commands with six kinds of link, 36 runs, each on a walled_drive of its own: it plants the link,
// records the state outside, runs the command and compares. The second test names the links by
// host path and expects the same commands to follow them out of the drive.
bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

kxtest::run_result kxctl(const walled_drive& w, const std::vector<std::string>& args)
{
    return kxtest::run_program("kxctl", args, {"KX_DRIVES=C=" + w.drive()});
}

// One directory share without a password, which shares list prints as four columns separated by
// tabs, the last one NO.
std::string share_file()
{
    kxtest::share_values apps;
    apps.name = "APPS";
    apps.path = "C:\\APPS";
    apps.rights = "RW";
    return kxtest::share_header() + kxtest::share_bytes(apps);
}

// A command, the file it opens (in C:\KX) and what that file holds when it is a real one.
struct command_case {
    const char* what;
    std::vector<std::string> args;
    // The path the messages must name. It can differ from the argument: shares list is given C:\KX
    // and itself goes on to KXSHARES.SYS in it.
    const char* dos_path;
    const char* name;
    std::string content;
    // Chooses the verb the error must use, "write" or "read", and where success is looked for: in
    // the file's new bytes or in the output.
    bool writes;
    const char* shows;  // what the output of the real file holds
};

// The contents are valid for their command, so a refusal can be put down to the link. One record
// of zero bytes lists as no entry, hence "[]". An empty text is found in whatever is printed, so
// the row of JOHN.USR rests on the exit code.
const command_case commands[] = {
    {"config show", {"config", "show", "C:\\KX\\KXCONFIG.SYS"}, "C:\\KX\\KXCONFIG.SYS", "KXCONFIG.SYS",
     " /CONFIG:WS\r\n /SES:6\r\n", false, "\nSES=6\n"},
    {"config set", {"config", "set", "C:\\KX\\KXCONFIG.SYS", "SES=9"}, "C:\\KX\\KXCONFIG.SYS", "KXCONFIG.SYS",
     " /CONFIG:WS\r\n /SES:6\r\n", true, ""},
    {"shares list", {"shares", "list", "C:\\KX"}, "C:\\KX\\KXSHARES.SYS", "KXSHARES.SYS", share_file(), false,
     "APPS\tC:\\APPS\tRW\tNO\n"},
    {"users list", {"users", "list", "C:\\KX", "--json"}, "C:\\KX\\KXUSERS.SYS", "KXUSERS.SYS",
     std::string(records::user_record_length, '\0'), false, "[]\n"},
    {"uses list", {"uses", "list", "C:\\KX\\KXUSES.SYS", "--json"}, "C:\\KX\\KXUSES.SYS", "KXUSES.SYS",
     std::string(records::use_record_length, '\0'), false, "[]\n"},
    {"uses list of a data set", {"uses", "list", "C:\\KX\\JOHN.USR"}, "C:\\KX\\JOHN.USR", "JOHN.USR",
     std::string(records::use_record_length, '\0'), false, ""},
};

enum class kind { outside_relative, outside_absolute, dangling_outside, directory_outside, loop, inside };

struct link_kind {
    const char* what;
    kind k;
};

const link_kind kinds[] = {
    {"relative, outside", kind::outside_relative}, {"absolute, outside", kind::outside_absolute},
    {"dangling, outside", kind::dangling_outside}, {"a directory, outside", kind::directory_outside},
    {"in a loop", kind::loop},                     {"inside", kind::inside},
};

TEST(KxctlLinks, EveryCommandFollowsLinksOnlyInsideTheDrive)
{
    for (const command_case& c : commands) {
        for (const link_kind& l : kinds) {
            SCOPED_TRACE(std::string(c.what) + ", " + l.what);
            walled_drive w;
            const std::string name = std::string("KX/") + c.name;
            // link and leads are what the error must name: the link at fault and the place it
            // points to. For a linked directory both are set to the directory instead of the file.
            std::string link = w.host(name), leads;
            switch (l.k) {
            case kind::outside_relative:
                // The target counts from the directory KX: one step up is the drive, two steps are
                // the directory that holds both the drive and out.
                w.plant({{name.c_str(), "../../out/victim.txt"}});
                leads = w.outside("victim.txt");
                break;
            case kind::outside_absolute:
                w.plant({{name.c_str(), "{out}/victim.txt"}});
                leads = w.outside("victim.txt");
                break;
            case kind::dangling_outside:
                // This test writes no new.sys, so a save that went through the link would create
                // it and show up in the comparison of the outside state.
                w.plant({{name.c_str(), "../../out/new.sys"}});
                leads = w.outside("new.sys");
                break;
            case kind::directory_outside:
                // fs::remove takes away a directory only while it is empty, so KX must go before
                // anything is put into it; the link then takes its name. The file behind the link
                // is real, so a command that followed it would succeed and be noticed.
                fs::remove(w.host("KX"));
                write_file(w.outside("dir/") + c.name, c.content);
                w.plant({{"KX", "../out/dir"}});
                link = w.host("KX");
                leads = w.outside("dir");
                break;
            case kind::loop:
                // The file's name leads to LOOP and LOOP leads back to it, so following them never
                // reaches a file.
                w.plant({{name.c_str(), "LOOP"}, {"KX/LOOP", c.name}});
                break;
            case kind::inside:
                write_file(w.host("REAL/FILE.DAT"), c.content);
                w.plant({{name.c_str(), "../REAL/FILE.DAT"}});
                break;
            }
            // Taken after the links are planted, because the directory case itself writes a file
            // outside.
            const std::string before = w.outside_state();
            kxtest::run_result r = kxctl(w, c.args);
            EXPECT_EQ(w.outside_state(), before);
            if (l.k == kind::inside) {
                ASSERT_EQ(r.exit_code, 0) << r.err;
                // A save that renamed its new file over the link would leave a plain file here and
                // the old bytes in REAL.
                EXPECT_TRUE(fs::is_symlink(link));
                if (c.writes)
                    EXPECT_TRUE(contains(read_file(w.host("REAL/FILE.DAT")), " /SES:9 "));
                else
                    EXPECT_TRUE(contains(r.out, c.shows)) << r.out;
                continue;
            }
            EXPECT_EQ(r.exit_code, 1) << r.out;
            const std::string dos_path = c.dos_path;
            EXPECT_TRUE(contains(r.err, std::string("cannot ") + (c.writes ? "write " : "read ") + dos_path + ": "))
                << r.err;
            // Where the DOS path is, never an empty host path.
            EXPECT_TRUE(contains(r.err, "(" + dos_path + " is " + w.host(name) + "; drive C: is " + w.drive()))
                << r.err;
            if (l.k == kind::loop) {
                EXPECT_TRUE(contains(r.err, "too many levels of symbolic links, from the link " + link)) << r.err;
                continue;
            }
            EXPECT_TRUE(contains(r.err, "the symbolic link " + link + " leads out of drive C: to " + leads)) << r.err;
            // The advice names a directory that could be mapped: the linked directory itself, or
            // for a linked file the directory out that its target lies in.
            std::string dir = l.k == kind::directory_outside ? leads : w.out();
            EXPECT_TRUE(contains(r.err, "to allow it, map " + dir + " as a drive of its own, or as drive C: itself"))
                << r.err;
        }
    }
}

// The user who names a file by its host path chose it and the links on its way.
TEST(KxctlLinks, AHostPathIsFollowedWhereverItsLinksLead)
{
    walled_drive w;
    write_file(w.outside("KXCONFIG.DAT"), " /CONFIG:WS\r\n /SES:6\r\n");
    write_file(w.outside("KXSHARES.DAT"), share_file());
    // One link is relative and one absolute, and both leave the drive, which the first test sees
    // refused for DOS paths.
    w.plant({{"KX/KXCONFIG.SYS", "../../out/KXCONFIG.DAT"}, {"KX/KXSHARES.SYS", "{out}/KXSHARES.DAT"}});
    auto r = kxctl(w, {"config", "set", w.host("KX/KXCONFIG.SYS"), "SES=9"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(contains(read_file(w.outside("KXCONFIG.DAT")), " /SES:9 "));
    // The new value is in the file outside and the link is still there, so the save went to the
    // link's target.
    EXPECT_TRUE(fs::is_symlink(w.host("KX/KXCONFIG.SYS")));
    r = kxctl(w, {"config", "show", w.host("KX/KXCONFIG.SYS")});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(contains(r.out, "\nSES=9\n")) << r.out;
    r = kxctl(w, {"shares", "list", w.host("KX")});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, "APPS\tC:\\APPS\tRW\tNO\n");
}

}  // namespace
