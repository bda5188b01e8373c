// The programs on a drive whose files are symbolic links, in a pseudo-terminal: KXCFG1
// making the record files, KXCFG2 adding a record, KXCFG4 and KXCFG1.OVL saving
// KXCONFIG.SYS. A link inside the drive is followed and stays a link; one out of it, or
// in a loop, is refused and what lies outside stays as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/chain_support.h"
#include "tests/e2e/key_driver.h"
#include "tests/harness/term_session.h"
#include "tests/records/share_fixture.h"
#include "tests/support/walled_drive.h"

namespace {

namespace fs = std::filesystem;
using kxharness::key;
using kxtest::planted_link;
using kxtest::read_file;
using kxtest::write_file;

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

class LinkedFiles : public ::testing::Test, protected kxtest::key_driver {
protected:
    void SetUp() override
    {
        kxtest::program_place(KX_KXCFG3, programs.host("BIN/KXCFG3.EXE"));
        kxtest::program_place(KX_ARGVRECORD, programs.host("BIN/KXCFG1.EXE"));
        fs::create_directories(w.host("APPS"));
    }
    void start(const char* program, std::vector<std::string> args)
    {
        kxharness::launch how;
        how.program = program;
        how.args = std::move(args);
        how.env = {"KX_DRIVES=C=" + w.drive() + ";D=" + programs.host("BIN"), "KX_PATH=D:\\", record.env()};
        demo = std::make_unique<kxharness::session>(how);
        ASSERT_TRUE(demo->started());
        static_cast<kxtest::key_driver&>(*this) = kxtest::key_driver{};
        attach(demo.get());
    }
    bool shows(const std::string& text) const { return contains(demo->screen_text(), text); }

    kxtest::walled_drive w;
    kxtest::temp_drive programs;
    kxtest::record_file record;
    std::unique_ptr<kxharness::session> demo;
};

// Record 0 of a file that KXCFG1 makes: zeros but for the scrambled default password.
bool made_by_kxcfg1(const std::string& bytes, std::size_t length)
{
    return bytes.size() == length && bytes.find_first_not_of('\0') != std::string::npos;
}

// KXCFG1 on a NetServer with security makes the three record files where they are
// missing, before it asks for the password. A link out of the drive in the place of one is no file to make: KXCFG1 ends
// with the file's name and nothing is made outside, nor the link's target changed.
TEST_F(LinkedFiles, Kxcfg1MakesNoRecordFileThroughALinkOutOfTheDrive)
{
    struct refused_case {
        const char* what;
        std::vector<planted_link> links;
        const char* named;  // the DOS path of the ending message; nullptr: the file is passed over
    };
    const refused_case cases[] = {
        {"KXSHARES.SYS dangling out of the drive", {{"KX/KXSHARES.SYS", "../../out/made.sys"}}, "C:\\KX\\KXSHARES.SYS"},
        {"KXUSES.SYS to a file outside", {{"KX/KXUSES.SYS", "{out}/victim.txt"}}, "C:\\KX\\KXUSES.SYS"},
        {"the security directory outside", {{"KX/KXUSERS", "../../out/dir"}}, "C:\\KX\\KXUSERS\\KXUSERS.SYS"},
        // Any other error than these, as DOS classes it: no file, and no end.
        {"KXUSERS.SYS in a loop", {{"KX/KXUSERS/KXUSERS.SYS", "KXUSERS.SYS"}}, nullptr},
    };
    for (const refused_case& c : cases) {
        SCOPED_TRACE(c.what);
        kxtest::walled_drive fresh;
        write_file(fresh.host("KX/KXCONFIG.SYS"), " /CONFIG:NS\r\n /SECURE\r\n");
        fresh.plant(c.links);
        const std::string before = fresh.outside_state();
        kxharness::launch how;
        how.program = KX_KXCFG1;
        how.args = {"C:\\KX", "C:\\KX\\KXCONFIG.SYS"};
        how.env = {"KX_DRIVES=C=" + fresh.drive() + ";D=" + programs.host("BIN"), "KX_PATH=D:\\", record.env()};
        kxharness::session s(how);
        ASSERT_TRUE(s.started());
        if (!c.named) {
            ASSERT_TRUE(s.wait_text("Enter the Configuration password : ")) << s.dump();
            ASSERT_TRUE(s.send_key(key::esc));
        }
        ASSERT_TRUE(s.wait_exit()) << s.dump();
        EXPECT_EQ(s.exit_code(), 1) << s.output();
        if (c.named) {
            EXPECT_TRUE(contains(s.output(), std::string("ERROR ON File ") + c.named)) << s.output();
        }
        EXPECT_EQ(fresh.outside_state(), before);
        for (const planted_link& l : c.links)
            EXPECT_TRUE(fs::is_symlink(fresh.host(l.at))) << l.at;
    }
}

// A link inside the drive in the place of a missing record file: KXCFG1 makes the file
// where the link leads, and the link stays.
TEST_F(LinkedFiles, Kxcfg1MakesARecordFileThroughALinkInsideTheDrive)
{
    write_file(w.host("KX/KXCONFIG.SYS"), " /CONFIG:NS\r\n");
    w.plant({{"KX/KXUSES.SYS", "../REAL/USES.DAT"}, {"KX/KXSHARES.SYS", "{drive}/REAL/SHARES.DAT"}});
    start(KX_KXCFG1, {"C:\\KX", "C:\\KX\\KXCONFIG.SYS"});
    ASSERT_TRUE(demo->wait_text("Enter the Configuration password : ")) << demo->dump();
    EXPECT_TRUE(made_by_kxcfg1(read_file(w.host("REAL/USES.DAT")), 80));
    EXPECT_TRUE(made_by_kxcfg1(read_file(w.host("REAL/SHARES.DAT")), 167));
    EXPECT_TRUE(fs::is_symlink(w.host("KX/KXUSES.SYS")) && fs::is_symlink(w.host("KX/KXSHARES.SYS")));
    ASSERT_TRUE(demo->send_key(key::esc));
    ASSERT_TRUE(demo->wait_exit());
}

// KXSHARES.SYS as a link to an administrator's text file outside the drive: KXCFG2 does
// not open it, so it neither adds a record to it nor compacts it when it leaves.
TEST_F(LinkedFiles, Kxcfg2LeavesAFileOutsideTheDriveAlone)
{
    for (const char* text : {"../../out/victim.txt", "{out}/victim.txt"}) {
        SCOPED_TRACE(text);
        kxtest::walled_drive fresh;
        fresh.plant({{"KX/KXSHARES.SYS", text}});
        const std::string before = fresh.outside_state();
        kxharness::launch how;
        how.program = KX_KXCFG2;
        how.args = {"C:\\KX", "C:\\KX\\KXCONFIG.SYS", "-kxrescfg:C:\\KX"};
        how.env = {"KX_DRIVES=C=" + fresh.drive() + ";D=" + programs.host("BIN"), "KX_PATH=D:\\", record.env()};
        kxharness::session s(how);
        ASSERT_TRUE(s.started());
        ASSERT_TRUE(s.wait_exit()) << s.dump();
        EXPECT_EQ(s.exit_code(), 1);
        EXPECT_EQ(fresh.outside_state(), before);
        EXPECT_EQ(read_file(fresh.outside("victim.txt")).size(), 3300u);
    }
}

// Through a link inside the drive KXCFG2 adds to the file the link names.
TEST_F(LinkedFiles, Kxcfg2AddsThroughALinkInsideTheDrive)
{
    write_file(w.host("REAL/SHARES.DAT"), kxtest::share_header());
    w.plant({{"KX/KXSHARES.SYS", "../REAL/SHARES.DAT"}});
    start(KX_KXCFG2, {"C:\\KX", "C:\\KX\\KXCONFIG.SYS", "-kxrescfg:C:\\KX"});
    ASSERT_TRUE(demo->wait_text("[ NetServer Resource Sharing ]")) << demo->dump();
    press(key::right);
    press(key::ret);
    ASSERT_TRUE(demo->wait_text("Shared Resource Definition"));
    type("c:\\apps");
    press(key::ret);
    type("apps");
    press(key::ret);
    ASSERT_TRUE(demo->wait_text("FULL ACCESS"));
    press(key::ret);
    press(key::ret);  // no password
    ASSERT_TRUE(demo->wait_text("F10 \xE2\x96\xBA Update"));
    press(key::f10);
    ASSERT_TRUE(demo->wait_text("Record has been updated.")) << demo->dump();
    press(key::ret);
    press(key::esc);  // the form of the next record
    ASSERT_TRUE(demo->wait_text("[ NetServer Resource Sharing ]"));
    ASSERT_TRUE(demo->send_key(key::esc));
    ASSERT_TRUE(demo->wait_exit());
    EXPECT_TRUE(fs::is_symlink(w.host("KX/KXSHARES.SYS")));
    std::string file = read_file(w.host("REAL/SHARES.DAT"));
    EXPECT_EQ(file.size(), 2u * 167u);
    EXPECT_TRUE(contains(file, "APPS")) << file.size();
}

// KXCONFIG.SYS as a link, saved by the two editors that write it.
TEST_F(LinkedFiles, EditorsSaveKxconfigSysOnlyThroughALinkInsideTheDrive)
{
    struct editor {
        const char* name;
        const char* program;
        const char* save_key;  // a menu item, or "" for Ctrl-Return
    };
    const editor editors[] = {{"KXCFG4", KX_KXCFG4, ""}, {"KXCFG1.OVL", KX_KXCFG1_OVL, "w"}};
    struct link_case {
        const char* what;
        std::vector<planted_link> links;
        const char* target;  // where a save goes, below the drive; nullptr: refused
    };
    const link_case cases[] = {
        {"relative, outside", {{"KX/KXCONFIG.SYS", "../../out/victim.txt"}}, nullptr},
        {"absolute, dangling, outside", {{"KX/KXCONFIG.SYS", "{out}/KXCONFIG.SYS"}}, nullptr},
        {"in a loop", {{"KX/KXCONFIG.SYS", "LOOP"}, {"KX/LOOP", "KXCONFIG.SYS"}}, nullptr},
        {"a directory of the path, outside", {{"NET", "../out/dir"}}, nullptr},
        {"relative, inside", {{"KX/KXCONFIG.SYS", "../REAL/T.SYS"}}, "REAL/T.SYS"},
        {"absolute, dangling, inside", {{"KX/KXCONFIG.SYS", "{drive}/REAL/NEW.SYS"}}, "REAL/NEW.SYS"},
    };
    for (const editor& e : editors) {
        for (const link_case& c : cases) {
            SCOPED_TRACE(std::string(e.name) + ", " + c.what);
            kxtest::walled_drive fresh;
            write_file(fresh.host("REAL/T.SYS"), " /NAME:OLD\r\n");
            write_file(fresh.outside("dir/KXCONFIG.SYS"), " /NAME:OUT\r\n");
            fresh.plant(c.links);
            const std::string before = fresh.outside_state();
            const char* config = c.links[0].at == std::string("NET") ? "C:\\NET\\KXCONFIG.SYS" : "C:\\KX\\KXCONFIG.SYS";
            kxharness::launch how;
            how.program = e.program;
            how.args = {"C:\\KX", config, "SERVER1", "NS"};
            how.env = {"KX_DRIVES=C=" + fresh.drive() + ";D=" + programs.host("BIN"), "KX_PATH=D:\\", record.env()};
            demo = std::make_unique<kxharness::session>(how);
            ASSERT_TRUE(demo->started());
            static_cast<kxtest::key_driver&>(*this) = kxtest::key_driver{};
            attach(demo.get());
            ASSERT_TRUE(demo->wait_sync(0)) << demo->dump();
            if (*e.save_key) {
                type(e.save_key);
                press(key::ret);
            } else {
                press(key::ctrl_return);
            }
            if (c.target) {
                ASSERT_TRUE(demo->wait_text("has been updated")) << demo->dump();
                EXPECT_TRUE(contains(read_file(fresh.host(c.target)), " /NAME:SERVER1 ")) << c.target;
                EXPECT_TRUE(fs::is_symlink(fresh.host("KX/KXCONFIG.SYS")));
            } else {
                ASSERT_TRUE(demo->wait_text("NOT BEEN")) << demo->dump();
            }
            EXPECT_EQ(fresh.outside_state(), before);
            demo.reset();
        }
    }
}

}  // namespace
