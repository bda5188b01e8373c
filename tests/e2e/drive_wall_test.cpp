// The programs on a drive whose files are symbolic links, in a pseudo-terminal: KXCFG1
// making the record files, KXCFG2 adding a record and selecting a data set, KXCFG4 and
// KXCFG1.OVL saving KXCONFIG.SYS, KXCFG1.OVL the terminal table. A link inside the drive
// is followed and stays a link; one out of it, or in a loop, is refused, each program
// saying which link and why in its own place, and what lies outside stays as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/chain_support.h"
#include "tests/e2e/key_driver.h"
#include "tests/harness/term_session.h"
#include "tests/records/share_fixture.h"
#include "tests/records/use_fixture.h"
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

// The directory that a refusal says to map: a directory as it is, a file (or nothing) by
// the directory it is in.
std::string map_dir_of(const std::string& leads)
{
    return fs::is_directory(leads) ? leads : fs::path(leads).parent_path().string();
}

// The words of a window's rows, each row's blanks at its ends dropped, joined by one
// blank up to and including prompt: a text that the program wrapped, as one line.
std::string window_words(const kxharness::session& s, int top, int bottom, int left, int right,
                         const std::string& prompt)
{
    std::string words;
    for (int row = top; row <= bottom; ++row) {
        std::string line;
        for (int col = left; col <= right; ++col)
            line += static_cast<char>(s.cell_at(row, col).ch);
        line.erase(line.find_last_not_of(' ') + 1);
        line.erase(0, line.find_first_not_of(' '));
        if (line.empty())
            continue;
        words += (words.empty() ? "" : " ") + line;
        if (line.size() >= prompt.size() && line.compare(line.size() - prompt.size(), prompt.size(), prompt) == 0)
            break;
    }
    return words;
}

// The help window of KXCFG1.OVL and KXCFG4, rows 20 to 23 inside its border.
std::string help_words(const kxharness::session& s)
{
    return window_words(s, 20, 23, 1, 78, "Press any key to continue.");
}

// What the editors' windows say of a link out of drive C:: the path itself is "it", a
// link on its way is named by its DOS path.
std::string brief_out(const std::string& link_dos, const std::string& leads)
{
    return (link_dos.empty() ? std::string("it is a link") : "the link " + link_dos + " leads") +
           " out of drive C: to " + leads + "; to allow it, map " + map_dir_of(leads) +
           " as a drive of its own, or as drive C: itself";
}

class LinkedFiles : public ::testing::Test, protected kxtest::key_driver {
protected:
    void SetUp() override
    {
        kxtest::program_place(KX_KXCFG3, programs.host("BIN/KXCFG3.EXE"));
        kxtest::program_place(KX_ARGVRECORD, programs.host("BIN/KXCFG1.EXE"));
        fs::create_directories(w.host("APPS"));
    }
    // program with args on drive C: d, the programs on D:.
    kxharness::launch launch_on(const kxtest::walled_drive& d, const char* program, std::vector<std::string> args) const
    {
        kxharness::launch how;
        how.program = program;
        how.args = std::move(args);
        how.env = {"KX_DRIVES=C=" + d.drive() + ";D=" + programs.host("BIN"), "KX_PATH=D:\\", record.env()};
        return how;
    }
    // The same as the session that the keys go to.
    void start_on(const kxtest::walled_drive& d, const char* program, std::vector<std::string> args)
    {
        demo = std::make_unique<kxharness::session>(launch_on(d, program, std::move(args)));
        ASSERT_TRUE(demo->started());
        static_cast<kxtest::key_driver&>(*this) = kxtest::key_driver{};
        attach(demo.get());
    }
    void start(const char* program, std::vector<std::string> args) { start_on(w, program, std::move(args)); }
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
// missing, before it asks for the password. A link out of the drive in the place of one,
// or a loop, is no file to make nor one to pass over: KXCFG1 ends naming the file, the
// link and where it leads or that it loops, not a lock, and nothing is made outside, nor
// the link's target changed.
TEST_F(LinkedFiles, Kxcfg1EndsWithTheLinkThatKeepsARecordFileOutOfReach)
{
    struct refused_case {
        const char* what;
        std::vector<planted_link> links;
        const char* named;  // the DOS path of the ending message
        const char* link;   // the link refused, below the drive
        const char* leads;  // where it leads; nullptr: a loop
    };
    const refused_case cases[] = {
        {"KXSHARES.SYS dangling out of the drive", {{"KX/KXSHARES.SYS", "../../out/made.sys"}}, "C:\\KX\\KXSHARES.SYS",
         "KX/KXSHARES.SYS", "{out}/made.sys"},
        {"KXUSES.SYS to a file outside", {{"KX/KXUSES.SYS", "{out}/victim.txt"}}, "C:\\KX\\KXUSES.SYS", "KX/KXUSES.SYS",
         "{out}/victim.txt"},
        {"the security directory outside", {{"KX/KXUSERS", "../../out/dir"}}, "C:\\KX\\KXUSERS\\KXUSERS.SYS",
         "KX/KXUSERS", "{out}/dir"},
        {"KXUSERS.SYS in a loop", {{"KX/KXUSERS/KXUSERS.SYS", "KXUSERS.SYS"}}, "C:\\KX\\KXUSERS\\KXUSERS.SYS",
         "KX/KXUSERS/KXUSERS.SYS", nullptr},
    };
    for (const refused_case& c : cases) {
        SCOPED_TRACE(c.what);
        kxtest::walled_drive fresh;
        write_file(fresh.host("KX/KXCONFIG.SYS"), " /CONFIG:NS\r\n /SECURE\r\n");
        fresh.plant(c.links);
        const std::string before = fresh.outside_state();
        kxharness::session s(launch_on(fresh, KX_KXCFG1, {"C:\\KX", "C:\\KX\\KXCONFIG.SYS"}));
        ASSERT_TRUE(s.started());
        ASSERT_TRUE(s.wait_exit()) << s.dump();
        EXPECT_EQ(s.exit_code(), 1) << s.output();
        const std::string out = s.output();
        EXPECT_TRUE(contains(out, std::string("ERROR ON File ") + c.named + " ")) << out;
        const std::string link = fresh.host(c.link);
        if (c.leads) {
            const std::string leads = fresh.text_of(c.leads);
            EXPECT_TRUE(contains(out, "-- the symbolic link " + link + " leads out of drive C: to " + leads)) << out;
            EXPECT_TRUE(contains(out, "to allow it, map " + map_dir_of(leads) + " as a drive of its own, or as drive C: itself"))
                << out;
        } else {
            EXPECT_TRUE(contains(out, "-- too many levels of symbolic links, from the link " + link)) << out;
        }
        EXPECT_FALSE(contains(out, "locked by another user")) << out;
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

// A mode's record file, or its directory, as a link out of the drive or in a loop: KXCFG2
// opens nothing, so it neither adds a record to a file outside nor compacts it when it
// leaves, and it ends naming the file, the link and where it leads or that it loops, not
// a lock.
TEST_F(LinkedFiles, Kxcfg2EndsWithTheLinkThatKeepsItsFileOutOfReach)
{
    struct refused_case {
        const char* what;
        const char* mode;  // the mode option
        std::vector<planted_link> links;
        const char* file;   // the file of the message
        const char* link;   // the link refused, below the drive
        const char* leads;  // where it leads; nullptr: a loop
    };
    const refused_case cases[] = {
        {"KXSHARES.SYS, relative", "-kxrescfg:C:\\KX", {{"KX/KXSHARES.SYS", "../../out/victim.txt"}}, "KXSHARES.SYS",
         "KX/KXSHARES.SYS", "{out}/victim.txt"},
        {"KXSHARES.SYS, absolute", "-kxrescfg:C:\\KX", {{"KX/KXSHARES.SYS", "{out}/victim.txt"}}, "KXSHARES.SYS",
         "KX/KXSHARES.SYS", "{out}/victim.txt"},
        {"KXSHARES.SYS in a loop", "-kxrescfg:C:\\KX", {{"KX/KXSHARES.SYS", "LOOP"}, {"KX/LOOP", "KXSHARES.SYS"}},
         "KXSHARES.SYS", "KX/KXSHARES.SYS", nullptr},
        {"the resource directory outside", "-kxrescfg:C:\\NET", {{"NET", "../out/dir"}}, "KXSHARES.SYS", "NET",
         "{out}/dir"},
        {"KXUSES.SYS outside", "-kxusecfg:C:\\KX", {{"KX/KXUSES.SYS", "../../out/victim.txt"}}, "KXUSES.SYS",
         "KX/KXUSES.SYS", "{out}/victim.txt"},
        {"KXUSERS.SYS in a loop", "-kxusrcfg:C:\\KX\\KXUSERS", {{"KX/KXUSERS/KXUSERS.SYS", "KXUSERS.SYS"}},
         "KXUSERS.SYS", "KX/KXUSERS/KXUSERS.SYS", nullptr},
    };
    for (const refused_case& c : cases) {
        SCOPED_TRACE(c.what);
        kxtest::walled_drive fresh;
        fresh.plant(c.links);
        const std::string before = fresh.outside_state();
        kxharness::session s(launch_on(fresh, KX_KXCFG2, {"C:\\KX", "C:\\KX\\KXCONFIG.SYS", c.mode}));
        ASSERT_TRUE(s.started());
        ASSERT_TRUE(s.wait_exit()) << s.dump();
        EXPECT_EQ(s.exit_code(), 1);
        const std::string out = s.output();
        const std::string link = fresh.host(c.link);
        const std::string opened = std::string(c.file) + " cannot be opened: ";
        if (c.leads) {
            const std::string leads = fresh.text_of(c.leads);
            EXPECT_TRUE(contains(out, opened + "the symbolic link " + link + " leads out of drive C: to " + leads)) << out;
            EXPECT_TRUE(contains(out, "to allow it, map " + map_dir_of(leads) + " as a drive of its own, or as drive C: itself"))
                << out;
        } else {
            EXPECT_TRUE(contains(out, opened + "too many levels of symbolic links, from the link " + link)) << out;
        }
        EXPECT_FALSE(contains(out, "locked by another user")) << out;
        EXPECT_FALSE(record.read().found) << "a refused editor must not chain on";
        EXPECT_EQ(fresh.outside_state(), before);
        EXPECT_EQ(read_file(fresh.outside("victim.txt")).size(), 3300u);
    }
}

// A use data set as a link out of the drive, dangling or not, or in a loop: the selection
// says which link and why in its window, offers no file to make, opens none, and leaves
// the selection as it was.
TEST_F(LinkedFiles, Kxcfg2SaysWhichLinkKeepsAUseDataSetOutOfReach)
{
    fs::create_directories(w.host("KX/KXUSERS"));
    write_file(w.host("KX/KXUSERS/KXUSERS.SYS"), kxtest::header_bytes(96, 32));
    w.plant({{"KX/KXUSERS/JOHN.USR", "../../../out/victim.txt"},
             {"KX/KXUSERS/NEW.USR", "{out}/NEW.USR"},
             {"KX/KXUSERS/LOOP.USR", "LOOP.USR"}});
    const std::string before = w.outside_state();
    start(KX_KXCFG2, {"C:\\KX", "C:\\KX\\KXCONFIG.SYS", "-KXUSRCFG:C:\\KX\\KXUSERS"});
    ASSERT_TRUE(demo->wait_text("[ Network User Registration Setup ]")) << demo->dump();
    press(key::right);
    press(key::ret);  // USE Files
    ASSERT_TRUE(demo->wait_text("[ USE File Setup ]"));
    struct select_case {
        const char* name;
        std::string says;
    };
    const select_case cases[] = {
        {"john", "JOHN.USR cannot be opened: " + brief_out("", w.outside("victim.txt")) + "."},
        {"new", "NEW.USR cannot be opened: " + brief_out("", w.outside("NEW.USR")) + "."},
        {"loop", "LOOP.USR cannot be opened: it is a link (to LOOP.USR) in a loop, or a chain of more than 40 links."},
    };
    for (const select_case& c : cases) {
        SCOPED_TRACE(c.name);
        type("S");
        press(key::ret);
        ASSERT_TRUE(demo->wait_text("Enter USE Data Set File name :"));
        type(c.name);
        press(key::ret);
        ASSERT_TRUE(demo->wait_text("Press a key to continue")) << demo->dump();
        EXPECT_EQ(window_words(*demo, 11, 24, 6, 74, "Press a key to continue"), c.says + " Press a key to continue")
            << demo->dump();
        EXPECT_FALSE(shows("Create ?"));
        press(key::ret);
        ASSERT_TRUE(demo->wait_text("[current: None]")) << demo->dump();
    }
    press(key::esc);
    ASSERT_TRUE(demo->send_key(key::esc));
    ASSERT_TRUE(demo->wait_exit());
    EXPECT_EQ(w.outside_state(), before);
    EXPECT_FALSE(fs::exists(w.outside("NEW.USR")));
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

// KXCONFIG.SYS as a link, read and saved by the two editors that write it. A file that a
// link keeps away is said so in the help window at the start, which then goes on from
// the defaults, and again by the save it refuses: which link and why, in the words of the
// window.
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
        const char* link;    // refused: the link named, as DOS names it; "" for the file itself
        const char* leads;   // refused: where it leads; nullptr: a loop
    };
    const link_case cases[] = {
        {"relative, outside", {{"KX/KXCONFIG.SYS", "../../out/victim.txt"}}, nullptr, "", "{out}/victim.txt"},
        {"absolute, dangling, outside", {{"KX/KXCONFIG.SYS", "{out}/KXCONFIG.SYS"}}, nullptr, "", "{out}/KXCONFIG.SYS"},
        {"in a loop", {{"KX/KXCONFIG.SYS", "LOOP"}, {"KX/LOOP", "KXCONFIG.SYS"}}, nullptr, "", nullptr},
        {"a directory of the path, outside", {{"NET", "../out/dir"}}, nullptr, "C:\\NET", "{out}/dir"},
        {"relative, inside", {{"KX/KXCONFIG.SYS", "../REAL/T.SYS"}}, "REAL/T.SYS", nullptr, nullptr},
        {"absolute, dangling, inside", {{"KX/KXCONFIG.SYS", "{drive}/REAL/NEW.SYS"}}, "REAL/NEW.SYS", nullptr, nullptr},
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
            start_on(fresh, e.program, {"C:\\KX", config, "SERVER1", "NS"});
            ASSERT_TRUE(demo->wait_sync(0)) << demo->dump();
            const std::string why = c.leads ? brief_out(c.link, fresh.text_of(c.leads))
                                            : "it is a link (to LOOP) in a loop, or a chain of more than 40 links";
            if (!c.target) {
                // The file is not read either: the editor says so before it goes on from the defaults.
                EXPECT_EQ(help_words(*demo),
                          "[" + std::string(config) + "] has [NOT BEEN] read: " + why + ". Press any key to continue.")
                    << demo->dump();
                press(key::ret);
            }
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
                EXPECT_EQ(help_words(*demo),
                          "[" + std::string(config) + "] has [NOT BEEN] written: " + why + ". Press any key to continue.")
                    << demo->dump();
            }
            EXPECT_EQ(fresh.outside_state(), before);
            demo.reset();
        }
    }
}

// The MPS terminal table of a K-SLAVE card as a link out of the drive or in a loop:
// KXCFG1.OVL says so when the table is entered, which then shows the defaults, and again
// when leaving it does not save it; nothing outside changes and the link stays.
TEST_F(LinkedFiles, Kxcfg1OvlSaysWhichLinkKeepsTheTerminalTableOutOfReach)
{
    struct table_case {
        const char* what;
        const char* text;   // of the link planted as ADAPTER0.DAT
        const char* leads;  // where it leads; nullptr: a loop
    };
    const table_case cases[] = {
        {"outside", "../../out/victim.txt", "{out}/victim.txt"},
        {"dangling, outside", "{out}/ADAPTER0.DAT", "{out}/ADAPTER0.DAT"},
        {"in a loop", "ADAPTER0.DAT", nullptr},
    };
    for (const table_case& c : cases) {
        SCOPED_TRACE(c.what);
        kxtest::walled_drive fresh;
        fresh.plant({{"KX/ADAPTER0.DAT", c.text}});
        const std::string before = fresh.outside_state();
        start_on(fresh, KX_KXCFG1_OVL, {"C:\\KX", "C:\\KX\\KXCONFIG.SYS", "SERVER1", "NS"});
        ASSERT_TRUE(demo->wait_sync(0)) << demo->dump();
        type("h");
        press(key::ret);
        ASSERT_TRUE(shows("Options")) << demo->dump();
        for (int i = 0; i < 14; ++i)
            press(key::end);  // to K-SLAVE
        press(key::ret);
        for (int i = 0; i < 3; ++i)
            press(key::ret);  // port, interrupt, sessions
        type("3");
        press(key::ret);  // three terminals: the table
        const std::string why = c.leads ? brief_out("", fresh.text_of(c.leads))
                                        : "it is a link (to ADAPTER0.DAT) in a loop, or a chain of more than 40 links";
        ASSERT_TRUE(shows("NOT BEEN")) << demo->dump();
        EXPECT_EQ(help_words(*demo),
                  "[C:\\KX\\ADAPTER0.DAT] has [NOT BEEN] read: " + why + ". Press any key to continue.")
            << demo->dump();
        press(key::ret);
        ASSERT_TRUE(shows("# PORT BAUD TERM")) << demo->dump();
        EXPECT_EQ(cells(1, 40, 18), " 3 221 19.2 KT-70 ") << demo->dump();  // the defaults
        press(key::esc);
        ASSERT_TRUE(shows("NOT BEEN")) << demo->dump();
        EXPECT_EQ(help_words(*demo),
                  "[C:\\KX\\ADAPTER0.DAT] has [NOT BEEN] saved: " + why + ". Press any key to continue.")
            << demo->dump();
        press(key::ret);
        ASSERT_TRUE(shows("NetServer Hardware Set-up")) << demo->dump();
        EXPECT_EQ(fresh.outside_state(), before);
        EXPECT_TRUE(fs::is_symlink(fresh.host("KX/ADAPTER0.DAT")));
        demo.reset();
    }
}

}  // namespace
