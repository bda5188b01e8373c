// Drives, current directories and DOS paths on the host.
#include "platform/dos_drive.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/temp_drive.h"

namespace {

using namespace platform;
namespace fs = std::filesystem;

// C: is a temporary directory, D: a directory inside it; C:\KX and D:\DATA are the
// current directories, C: the current drive.
class Drives : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* dir : {"KX", "Mixed/Sub", "ddrive/DATA"})
            fs::create_directories(drive.host(dir));
        // Three names differ only in case, so these tests need a host file system that keeps such
        // files apart.
        for (const char* file : {"KX/KXCONFIG.SYS", "DUP.TXT", "Dup.txt", "dup.TXT", "Mixed/Sub/file.dat"})
            kxtest::write_file(drive.host(file), "x");
        ASSERT_EQ(drive_map_set('d', drive.host("ddrive").c_str()), 0);
        // Changing to a directory on another drive also makes that drive current, so C: has to
        // come last. D: must be mapped before its directory can be entered.
        ASSERT_EQ(dos_dir_change("D:\\DATA"), dos_ok);
        ASSERT_EQ(dos_dir_change("C:\\KX"), dos_ok);
    }

    std::string cwd()
    {
        char buf[128];
        dos_cwd_get(buf, sizeof buf);
        return buf;
    }

    kxtest::temp_drive drive;
};

// A null host means that only the error code is compared. The test of absolute forms reuses the
// struct with a DOS path in host instead of a host path.
struct path_case {
    const char* dos;
    dos_error err;
    const char* host;  // below the drive root; "" is the root itself
};

TEST_F(Drives, PathsMapToHostFiles)
{
    // Case is ignored for names that exist and the result carries the disk's spelling. With D: in
    // \DATA, "D:..\..\.." reaches the root at the first step and stays there for the other two.
    const path_case cases[] = {
        {"C:\\KX\\KXCONFIG.SYS", dos_ok, "KX/KXCONFIG.SYS"},
        {"c:\\kx\\kxconfig.sys", dos_ok, "KX/KXCONFIG.SYS"},
        {"C:/Kx/KxConfig.Sys", dos_ok, "KX/KXCONFIG.SYS"},
        {"KXCONFIG.SYS", dos_ok, "KX/KXCONFIG.SYS"},                // relative to C:\KX
        {"..\\KX\\.\\KXCONFIG.SYS", dos_ok, "KX/KXCONFIG.SYS"},
        {"C:\\..\\..\\KX", dos_ok, "KX"},                           // ".." stays at the root
        {"\\..\\..\\", dos_ok, ""},
        {"C:", dos_ok, "KX"},
        {"D:NEW.FIL", dos_ok, "ddrive/DATA/NEW.FIL"},               // D:'s own current dir
        {"D:\\data\\", dos_ok, "ddrive/DATA"},
        {"D:..\\..\\..", dos_ok, "ddrive"},
        {"NewFile.Txt", dos_ok, "KX/NewFile.Txt"},                  // a new name as given
        {"C:\\mixed\\SUB\\FILE.DAT", dos_ok, "Mixed/Sub/file.dat"},
        {"C:\\dup.txt", dos_ok, "DUP.TXT"},                         // first in sorted order
        {"C:\\dUP.tXT", dos_ok, "DUP.TXT"},
        {"C:\\Dup.txt", dos_ok, "Dup.txt"},                         // the exact one first
        {"C:\\dup.TXT", dos_ok, "dup.TXT"},
        {"C:\\NOSUCH\\FILE.TXT", dos_path_not_found, nullptr},
        {"C:\\KX\\KXCONFIG.SYS\\X", dos_path_not_found, nullptr},   // a file as a directory
        {"C:\\KX\\*.SYS", dos_path_not_found, nullptr},
        {"E:\\X", dos_path_not_found, nullptr},                     // no drive E:
        {"", dos_path_not_found, nullptr},
    };
    for (const path_case& c : cases) {
        std::string host = "unchanged";
        EXPECT_EQ(dos_path_to_host(c.dos, host), c.err) << c.dos;
        if (c.host) {
            EXPECT_EQ(host, *c.host ? drive.host(c.host) : drive.root()) << c.dos;
        }
    }
}

TEST_F(Drives, AbsoluteFormsFoldDotsWithoutTheDisk)
{
    // In the third case the first ".." removes a, the second stays at the root, "." vanishes and
    // the last backslash is dropped, leaving C:\b\c. The drive letter becomes a capital but the
    // names keep their case. Missing directories are accepted; a drive that is not mapped is not.
    const path_case cases[] = {
        {"KXCONFIG.SYS", dos_ok, "C:\\KX\\KXCONFIG.SYS"},
        {"d:x\\y", dos_ok, "D:\\DATA\\x\\y"},
        {"c:\\a\\..\\..\\b\\.\\c\\", dos_ok, "C:\\b\\c"},
        {"/no/such", dos_ok, "C:\\no\\such"},
        {"..", dos_ok, "C:\\"},
        {"E:\\X", dos_path_not_found, nullptr},
    };
    for (const path_case& c : cases) {
        std::string abs;
        EXPECT_EQ(dos_path_absolute(c.dos, abs), c.err) << c.dos;
        if (c.host) {
            EXPECT_EQ(abs, c.host) << c.dos;
        }
    }
}

TEST_F(Drives, EachDriveKeepsItsCurrentDirectoryAndTheHostFollows)
{
    EXPECT_EQ(cwd(), "C:\\KX");
    // canonical resolves links in the temporary directory's path, because the system reports the
    // working directory with its links resolved.
    EXPECT_EQ(fs::current_path(), fs::canonical(drive.host("KX")));

    // Drives are numbered from 0 for A:, so 3 is D: and 4 is E:.
    EXPECT_EQ(dos_drive_select(3), 0);
    EXPECT_EQ(dos_drive_get(), 3);
    EXPECT_EQ(cwd(), "D:\\DATA");
    EXPECT_EQ(fs::current_path(), fs::canonical(drive.host("ddrive/DATA")));

    EXPECT_EQ(dos_drive_select(4), -1);  // E: does not exist: nothing changes
    EXPECT_EQ(dos_drive_get(), 3);
    // Z: is 25, so 26 is the first number past the alphabet.
    EXPECT_EQ(dos_drive_select(26), -1);

    // D: is current at this point, so the result also shows that the change switches back to C:.
    EXPECT_EQ(dos_dir_change("c:\\mixed\\sub"), dos_ok);  // names as they stand on the disk
    EXPECT_EQ(cwd(), "C:\\Mixed\\Sub");
    EXPECT_EQ(fs::current_path(), fs::canonical(drive.host("Mixed/Sub")));
    EXPECT_EQ(dos_dir_change(".."), dos_ok);
    EXPECT_EQ(cwd(), "C:\\Mixed");

    for (const char* bad : {"C:\\NOSUCH", "C:\\KX\\KXCONFIG.SYS", "E:\\", ""}) {
        EXPECT_EQ(dos_dir_change(bad), dos_path_not_found) << bad;
    }
    // None of the failed changes may have moved the current directory or drive.
    EXPECT_EQ(cwd(), "C:\\Mixed");

    // Four bytes hold "C:\" and the terminator, so "C:\Mixed" is cut to fit and still ends
    // properly.
    char small[4];
    dos_cwd_get(small, sizeof small);
    EXPECT_STREQ(small, "C:\\");
}

TEST_F(Drives, MakeDirectory)
{
    EXPECT_EQ(dos_dir_make("C:\\NEWDIR"), dos_ok);
    EXPECT_TRUE(fs::is_directory(drive.host("NEWDIR")));
    // The name is matched without regard to case, so no second directory differing only in case
    // appears beside NEWDIR. A file in the way gives the same error, while a missing parent or
    // drive gives dos_path_not_found.
    EXPECT_EQ(dos_dir_make("c:\\newdir"), dos_access_denied);
    EXPECT_EQ(dos_dir_make("C:\\KX\\KXCONFIG.SYS"), dos_access_denied);
    EXPECT_EQ(dos_dir_make("C:\\NOSUCH\\SUB"), dos_path_not_found);
    EXPECT_EQ(dos_dir_make("E:\\SUB"), dos_path_not_found);
}

TEST_F(Drives, MapEntriesMustBeLettersAndAbsoluteDirectories)
{
    EXPECT_EQ(drive_map_set('1', "/tmp"), -1);
    EXPECT_EQ(drive_map_set('E', "relative/dir"), -1);
    EXPECT_EQ(drive_map_get('E'), nullptr);
    // The path is stored in tidy form, with the double slash folded and the last one dropped, and
    // the letter's case does not matter.
    EXPECT_EQ(drive_map_set('e', "/tmp//x/"), 0);
    EXPECT_STREQ(drive_map_get('E'), "/tmp/x");
    EXPECT_EQ(drive_map_set('E', ""), 0);
    EXPECT_EQ(drive_map_get('e'), nullptr);
}

// Sets an environment variable for the length of a test.
class scoped_env {
public:
    // A null value removes the variable for the scope. The old value is copied at once, since
    // setenv may invalidate the pointer from getenv. The name is kept only as a pointer, so it
    // must outlive the object; the literals used here do.
    scoped_env(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~scoped_env()
    {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    // A copy would restore the variable a second time, possibly over a newer value.
    scoped_env(const scoped_env&) = delete;
    scoped_env& operator=(const scoped_env&) = delete;

private:
    const char* name_;
    // Empty optional means the variable was not set, which the destructor must tell apart from a
    // variable set to an empty string.
    std::optional<std::string> old_;
};

TEST_F(Drives, InitTakesTheMapAndTheHostWorkingDirectory)
{
    // Entries are separated by semicolons; the empty one in the middle is skipped and a small
    // drive letter is accepted.
    std::string map = "C=" + drive.root() + ";;d=" + drive.host("ddrive");
    scoped_env drives("KX_DRIVES", map.c_str());

    fs::current_path(drive.host("ddrive/DATA"));
    ASSERT_EQ(drives_init(), 0);
    EXPECT_EQ(cwd(), "D:\\DATA");  // the deeper of two roots that hold it

    fs::current_path(drive.host("Mixed"));
    ASSERT_EQ(drives_init(), 0);
    EXPECT_EQ(cwd(), "C:\\Mixed");
    std::string host;
    // The relative name resolves against the directory that drives_init took from the host.
    ASSERT_EQ(dos_path_to_host("Sub", host), dos_ok);
    EXPECT_EQ(host, drive.host("Mixed/Sub"));

    fs::current_path("/");
    ASSERT_EQ(drives_init(), 0);
    EXPECT_EQ(cwd(), "C:\\");  // outside every drive: the root of C:
}

TEST_F(Drives, InitRefusesABadMap)
{
    // The string needs a name of its own because the list below holds only a pointer into it.
    std::string missing = "C=" + drive.host("no/such/dir");
    for (const char* map : {"C=relative", "1=/tmp", "C=", "C", "C:/tmp", missing.c_str()}) {
        scoped_env drives("KX_DRIVES", map);
        EXPECT_EQ(drives_init(), -1) << map;
    }
}

TEST_F(Drives, InitWithoutAMapMakesDriveCOnItsFirstUse)
{
    scoped_env drives("KX_DRIVES", nullptr);
    // This directory is not created here, so finding it later proves that the drive code made it.
    std::string xdg = drive.host("xdg");
    std::string host;
    {
        scoped_env data("XDG_DATA_HOME", xdg.c_str());
        ASSERT_EQ(drives_init(), 0);
        EXPECT_EQ(std::string(drive_map_get('C')), xdg + "/velmora/drive_c");
        std::string abs;
        EXPECT_EQ(dos_path_absolute("C:\\KX\\..\\KXCONFIG.SYS", abs), dos_ok);  // a name, not a use
        EXPECT_FALSE(fs::exists(xdg)) << "made before it was used";
        // The file itself does not exist, yet the call succeeds: only the directory leading to it
        // must be there, and looking it up is what creates drive_c.
        EXPECT_EQ(dos_path_to_host("C:\\KXCONFIG.SYS", host), dos_ok);
        EXPECT_TRUE(fs::is_directory(xdg + "/velmora/drive_c"));
        // SetUp had mapped D:, so drives_init must have dropped the earlier map and not merely
        // added C:.
        EXPECT_EQ(drive_map_get('D'), nullptr);
    }
    // With XDG_DATA_HOME unset, the path falls back to .local/share below HOME. The block above
    // has ended, so its own setting is already undone.
    scoped_env data("XDG_DATA_HOME", nullptr);
    scoped_env home("HOME", drive.host("home").c_str());
    ASSERT_EQ(drives_init(), 0);
    EXPECT_EQ(std::string(drive_map_get('C')), drive.host("home") + "/.local/share/velmora/drive_c");
    // A home directory that does not exist is never made.
    EXPECT_EQ(dos_path_to_host("C:\\KXCONFIG.SYS", host), dos_path_not_found);
    EXPECT_FALSE(fs::exists(drive.host("home")));
    // The DOS error code alone cannot tell why C: is unusable, so the description has to name the
    // missing home directory.
    EXPECT_NE(drive_map_describe('C').find("the home directory " + drive.host("home") + " does not exist"),
              std::string::npos)
        << drive_map_describe('C');
    // No new drives_init is needed: the failed attempt is not remembered, and the next use makes
    // the levels below the home directory.
    fs::create_directory(drive.host("home"));
    EXPECT_EQ(dos_path_to_host("C:\\KXCONFIG.SYS", host), dos_ok);
    EXPECT_EQ(host, drive.host("home/.local/share/velmora/drive_c/KXCONFIG.SYS"));
    EXPECT_TRUE(fs::is_directory(drive.host("home/.local/share/velmora/drive_c")));
}

}  // namespace
