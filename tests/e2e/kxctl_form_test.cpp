// kxctl beside KXCFG2 in a pseudo-terminal: the records that the forms write and the
// records that kxctl writes for the same values are the same bytes; a share command
// meets resource mode's lock; an editor that has the file open sees kxctl's rewrite; a
// password typed at kxctl's prompt never shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/editor_fixture.h"
#include "tests/harness/term_session.h"
#include "tests/records/share_fixture.h"
#include "tests/records/use_fixture.h"
#include "tests/support/run_program.h"
#include "tests/support/spawned.h"

namespace {

using kxharness::dialect;
using kxharness::key;
using kxtest::read_file;
using kxtest::write_file;

// A share that another program wrote: bytes 104-129 of its own, no password field.
kxtest::share_values old_share()
{
    // password is left unset, which is not the same as empty: it stands for a record without that
    // field. The test of the waiting share command sets "" for a record that has one.
    kxtest::share_values s;
    s.name = "OLDNAME";
    s.path = "C:\\APPS";
    s.rights = "R";
    // 26 different bytes, 0x30 to 0x49, fill positions 104 to 129. If a rewrite shifts, clears or
    // swaps one of them, the comparison shows it.
    for (int i = 0; i < 26; ++i)
        s.reserved += static_cast<char>(0x30 + i);
    return s;
}

kxtest::share_values gone_share()
{
    kxtest::share_values s;
    // 0xFFFF marks a deleted record. It stays in the file, skipped by the forms, until a rewrite
    // drops it.
    s.status = 0xFFFF;
    s.name = "GONE";
    s.path = "C:\\OLD";
    s.rights = "RWC";
    return s;
}

// The order counts: the test of the share form relies on the live record coming first and the
// deleted one second.
const std::string shares_before =
    kxtest::share_header() + kxtest::share_bytes(old_share()) + kxtest::share_bytes(gone_share());
// Mary carries a last value "09" that neither the form nor the commands are asked to change, so it
// has to survive both. The deleted record behind her has to vanish in a rewrite.
const std::string users_before = kxtest::file_of(
    {kxtest::header_bytes(96, 32), kxtest::user_bytes("MARY", "Mary", "PW", "", "09"),
     kxtest::user_bytes("OLD", "Gone", "X", "", "", 0xFFFF)});
const std::string uses_before = kxtest::header_bytes(80, 54) + kxtest::use_bytes("F:", "OLD", "GONE", "X");

// The comparing tests share one plan: drive the form, keep the bytes it wrote, put the starting
// file back, give kxctl the same steps in the same order, and compare. The starting contents are
// constants, so both writers begin from equal bytes.
class KxctlBesideKxcfg2 : public kxtest::editor_fixture {
protected:
    void SetUp() override
    {
        editor_fixture::SetUp();
        // The directory that the tests share as c:\apps.
        std::filesystem::create_directories(drive.host("APPS"));
        std::filesystem::create_directories(drive.host("KX/KXUSERS"));
        write_file(shares(), shares_before);
        write_file(users(), users_before);
        write_file(uses(), uses_before);
    }
    std::string shares() const { return drive.host("KX/KXSHARES.SYS"); }
    std::string users() const { return drive.host("KX/KXUSERS/KXUSERS.SYS"); }
    std::string uses() const { return drive.host("KX/KXUSES.SYS"); }

    void start(const char* option, const char* menu)
    {
        kxharness::launch how = editor_launch(KX_KXCFG2, {"C:\\KX", "C:\\KX\\KXCONFIG.SYS", option});
        how.term = dialect::xterm_256color;
        session_start(how);
        ASSERT_TRUE(demo->wait_text(menu)) << demo->dump();
    }
    void choose(const char* letter)
    {
        type(letter);
        press(key::ret);
    }
    void field(const std::string& text)
    {
        type(text);
        press(key::ret);
    }
    // F10 on the key line of an addition, or of browsing (whose line is closer set).
    void update(bool browsing = false)
    {
        // Neither key line contains the other, since they differ by the blank after F10. A wrong
        // flag therefore ends in a failed wait and not in a key sent to the wrong screen.
        ASSERT_TRUE(demo->wait_text(browsing ? "F10\xE2\x96\xBA Update" : "F10 \xE2\x96\xBA Update")) << demo->dump();
        press(key::f10);
        ASSERT_TRUE(demo->wait_text("Record has been updated. Press a key to continue.")) << demo->dump();
        press(key::ret);
    }
    void leave()
    {
        ASSERT_TRUE(demo->send_key(key::esc));
        ASSERT_TRUE(demo->wait_exit());
        EXPECT_EQ(demo->exit_code(), 0);
    }
    // Maps drive C to the temporary drive, so that kxctl and the editor reach the same files by
    // the same DOS paths.
    std::vector<std::string> kxctl_env() const { return {"KX_DRIVES=C=" + drive.root()}; }
    // For commands that have to succeed. Those expected to fail call run_program directly and
    // check the exit code themselves. input is what the command reads for --password-stdin, and
    // null when it needs none.
    void kxctl(const std::vector<std::string>& args, const char* input = nullptr)
    {
        kxtest::run_options how;
        how.input = input;
        kxtest::run_result r = kxtest::run_program("kxctl", args, kxctl_env(), how);
        EXPECT_EQ(r.exit_code, 0) << r.err;
    }
};

TEST_F(KxctlBesideKxcfg2, SharesWrittenByTheFormAndByKxctlAreTheSameBytes)
{
    start("-KXRESCFG:C:\\KX", "[ NetServer Resource Sharing ]");
    press(key::right);
    press(key::ret);  // Add
    ASSERT_TRUE(demo->wait_text("Shared Resource Definition"));
    field("c:\\apps");
    field("apps");
    ASSERT_TRUE(demo->wait_text("FULL ACCESS"));
    // Takes the first choice, FULL ACCESS. The kxctl command below names no rights for this share,
    // so its default has to be the same.
    press(key::ret);
    field("secret");
    update();
    // A printer name in place of a path makes the form go on to the printer fields after the
    // password.
    field("lpt1");
    field("laser");
    // End goes to the last choice of a list, and a bare Return takes the one offered.
    press(key::end);  // READ/WRITE
    press(key::ret);
    press(key::ret);  // no password
    ASSERT_TRUE(demo->wait_text("BANNER"));
    press(key::end);  // FF
    press(key::ret);
    press(key::ret);  // NONE
    press(key::end);  // SUPPRESS
    press(key::ret);
    field("8");  // the first key typed blanks the 00 offered
    press(key::end);  // PUBLIC
    press(key::ret);
    press(key::ret);  // NONE
    update();
    press(key::esc);
    // The old record's rights and password changed, the new directory deleted: the file is
    // rewritten without it, and without the record deleted before, when the mode ends.
    press(key::right);
    press(key::ret);
    ASSERT_TRUE(demo->wait_text("F7\xE2\x96\xBA Delete"));
    press(key::f9);
    // The two Returns pass over the path and the short name unchanged, to reach the rights.
    press(key::ret);
    press(key::ret);
    press(key::end);  // from READ ONLY on to WRITE ONLY
    press(key::ret);
    field("pw");
    update(true);
    press(key::f6);  // past the deleted record to APPS
    ASSERT_TRUE(demo->wait_text("APPS")) << demo->dump();
    press(key::f7);
    press(key::esc);
    ASSERT_TRUE(demo->wait_text("[ NetServer Resource Sharing ]"));
    // The file has to be read after this: until the mode ends, the deleted records are still in
    // it.
    leave();
    const std::string by_form = read_file(shares());
    // Five records of 167 bytes, with the header, shrink to three: 501 bytes. The check matters
    // because by_form is otherwise only compared with kxctl's file, and both could have kept too
    // much.
    ASSERT_EQ(by_form.size(), 3u * 167) << "record 0, the old record and the printer";

    write_file(shares(), shares_before);
    kxctl({"shares", "add", "C:\\KX", "path=c:\\apps", "short_name=apps", "--password-stdin"}, "secret\n");
    // Each value matches one choice made in the form above, in the same order, from the READ/WRITE
    // rights down to the direct print.
    kxctl({"shares", "add", "C:\\KX", "path=lpt1", "short_name=laser", "access_rights=RW", "print_header=FF",
           "print_trailer=NONE", "form_feeds=SUPPRESS", "tab_expansion=8", "job_setup=PUBLIC", "direct_print=NONE"});
    // The record is found by its name in small letters, although it is stored as OLDNAME.
    kxctl({"shares", "set", "C:\\KX", "oldname", "access_rights=W", "--password-stdin"}, "pw\n");
    // Last, as in the form session. The deletion rewrites the file, which also drops the record
    // that was deleted beforehand.
    kxctl({"shares", "delete", "C:\\KX", "apps"});
    EXPECT_EQ(read_file(shares()), by_form);
}

TEST_F(KxctlBesideKxcfg2, UsersWrittenByTheFormAndByKxctlAreTheSameBytes)
{
    start("-KXUSRCFG:C:\\KX\\KXUSERS", "[ Network User Registration Setup ]");
    press(key::ret);  // USER Setup
    ASSERT_TRUE(demo->wait_text("[ User Registration Setup ]"));
    choose("A");
    ASSERT_TRUE(demo->wait_text("User Registration Set-up"));
    field("john");
    field("John Smith");
    field("secret");
    field("john");
    update();
    field("ann");
    field("Ann");
    field("pw3");
    press(key::ret);
    update();
    press(key::esc);
    // Mary's name changed; Ann deleted, so that the file is rewritten when the mode ends.
    choose("C");
    ASSERT_TRUE(demo->wait_text("F7\xE2\x96\xBA Delete"));
    press(key::f9);
    // Passes over the user id. The two Returns after the name do the same for the password and the
    // use file, so only the name changes.
    press(key::ret);
    field("Mary Q. Jones");  // the first key typed blanks the name shown
    press(key::ret);
    press(key::ret);
    update(true);
    // From Mary to John and on to Ann: two steps, because the deleted record between Mary and John
    // is skipped.
    press(key::f6);
    press(key::f6);
    ASSERT_TRUE(demo->wait_text("ANN")) << demo->dump();
    press(key::f7);
    press(key::esc);
    press(key::esc);
    ASSERT_TRUE(demo->wait_text("[ Network User Registration Setup ]"));
    leave();
    const std::string by_form = read_file(users());

    write_file(users(), users_before);
    kxctl({"users", "add", "C:\\KX\\KXUSERS", "john", "user_name=John Smith", "use_file=john", "--password-stdin"},
          "secret\n");
    kxctl({"users", "add", "C:\\KX\\KXUSERS", "ann", "user_name=Ann", "--password-stdin"}, "pw3\n");
    // Only the name is given, so Mary's password and her "09" have to stay.
    kxctl({"users", "set", "C:\\KX\\KXUSERS", "mary", "user_name=Mary Q. Jones"});
    kxctl({"users", "delete", "C:\\KX\\KXUSERS", "ann"});
    EXPECT_EQ(read_file(users()), by_form);
    // Checked against bytes made by hand as well, since two writers that agree could still be
    // wrong in the same way.
    EXPECT_EQ(by_form, kxtest::header_bytes(96, 32) + kxtest::user_bytes("MARY", "Mary Q. Jones", "PW", "", "09") +
                           kxtest::user_bytes("JOHN", "John Smith", "SECRET", "JOHN"));
}

TEST_F(KxctlBesideKxcfg2, UseRecordsWrittenByTheScreensAndByKxctlAreTheSameBytes)
{
    start("-KXUSECFG:C:\\KX", "[ USE Data Set Maintenance ]");
    choose("A");
    ASSERT_TRUE(demo->wait_text("Network Resource Use - Data Set: General Machine"));
    field("server1");
    field("apps");
    field("k:");
    field("pw");
    update();
    press(key::esc);
    // The drive and the batch file are set after the use is added, and kxctl follows the same
    // order, because the order of the records is part of the comparison.
    choose("S");
    press(key::f9);
    field("d");
    update();
    choose("B");
    press(key::f9);
    field("start.bat");
    update();
    leave();
    const std::string by_form = read_file(uses());

    // Nothing is deleted in this test, so the old F: record stays in front in both files.
    write_file(uses(), uses_before);
    kxctl({"uses", "add", "C:\\KX\\KXUSES.SYS", "netserver=server1", "short_name=apps", "device=k:",
           "--password-stdin"},
          "pw\n");
    kxctl({"uses", "set-drive", "C:\\KX\\KXUSES.SYS", "d"});
    kxctl({"uses", "set-batch", "C:\\KX\\KXUSES.SYS", "start.bat"});
    EXPECT_EQ(read_file(uses()), by_form);
}

TEST_F(KxctlBesideKxcfg2, ADataSetMadeByCreateAndByKxctlIsTheSame)
{
    start("-KXUSRCFG:C:\\KX\\KXUSERS", "[ Network User Registration Setup ]");
    press(key::right);
    press(key::ret);  // USE Files
    ASSERT_TRUE(demo->wait_text("[ USE File Setup ]"));
    choose("S");
    field("john");
    ASSERT_TRUE(demo->wait_text("not found in current directory. Create ?")) << demo->dump();
    press(key::ret);
    ASSERT_TRUE(demo->wait_text("[current: JOHN]")) << demo->dump();
    press(key::esc);
    leave();
    const std::string by_form = read_file(drive.host("KX/KXUSERS/JOHN.USR"));
    kxctl({"uses", "create", "C:\\KX\\KXUSERS", "mary"});
    // The two data sets have different names and still have to be equal, so nothing of the name
    // may be stored inside.
    EXPECT_EQ(read_file(drive.host("KX/KXUSERS/MARY.USR")), by_form);
}

TEST_F(KxctlBesideKxcfg2, AShareCommandWaitsOutResourceMode)
{
    start("-KXRESCFG:C:\\KX", "[ NetServer Resource Sharing ]");
    // The editor is only showing its menu: resource mode holds the lock from its start, not just
    // while a form is open.
    kxtest::run_result r =
        kxtest::run_program("kxctl", {"shares", "add", "C:\\KX", "path=c:\\apps", "short_name=apps"}, kxctl_env());
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.err.find("cannot change C:\\KX\\KXSHARES.SYS: locked by another user"), std::string::npos) << r.err;
    r = kxtest::run_program("kxctl", {"shares", "delete", "C:\\KX", "OLDNAME"}, kxctl_env());
    EXPECT_EQ(r.exit_code, 2);
    // Both refused commands have to leave every byte alone, the deleted record included.
    EXPECT_EQ(read_file(shares()), shares_before);

    kxtest::spawned waiting("kxctl", {"shares", "add", "--wait", "C:\\KX", "path=c:\\apps", "short_name=apps"},
                            kxctl_env());
    // The editor must not leave before the command says that it is waiting. Otherwise the command
    // could start after the lock was gone, and the test would pass without any waiting.
    ASSERT_TRUE(waiting.wait_for_error("waiting for the editor")) << waiting.err();
    leave();
    EXPECT_EQ(waiting.wait(), 0) << waiting.err();
    kxtest::share_values apps;
    apps.name = "APPS";
    apps.path = "C:\\APPS";
    apps.rights = "RWC";
    apps.password = "";
    // An addition goes in at the end and rewrites nothing, so the deleted record is still there,
    // unlike after a deletion.
    EXPECT_EQ(read_file(shares()), shares_before + kxtest::share_bytes(apps));
}

// User registration holds no lock while it edits: kxctl's deletion goes ahead, and the
// editor that browses the file it had opened says so instead of writing into it.
TEST_F(KxctlBesideKxcfg2, AnEditorSeesThatKxctlReplacedTheFile)
{
    start("-KXUSRCFG:C:\\KX\\KXUSERS", "[ Network User Registration Setup ]");
    press(key::ret);
    ASSERT_TRUE(demo->wait_text("[ User Registration Setup ]"));
    choose("C");
    ASSERT_TRUE(demo->wait_text("MARY")) << demo->dump();
    // Ann is added only to be deleted again: the deletion makes kxctl replace the file while
    // Mary's record stays on the editor's screen.
    kxctl({"users", "add", "C:\\KX\\KXUSERS", "ann", "--password-stdin"}, "x\n");
    kxctl({"users", "delete", "C:\\KX\\KXUSERS", "ann"});
    // Tries to write the record on show, which came from the file as it was before kxctl replaced
    // it.
    press(key::f10);
    ASSERT_TRUE(demo->wait_text("Record NOT written: the file was replaced")) << demo->dump();
    press(key::ret);
    press(key::esc);
    press(key::esc);
    leave();
    // What kxctl left is intact: Mary as she was, with both deleted records gone.
    EXPECT_EQ(read_file(users()), kxtest::header_bytes(96, 32) + kxtest::user_bytes("MARY", "Mary", "PW", "", "09"));
}

// Asked at a terminal, the password is typed twice and never shows.
TEST_F(KxctlBesideKxcfg2, APasswordTypedAtThePromptNeverShows)
{
    kxharness::launch how;
    how.program = std::string(KX_BIN_DIR) + "/kxctl";
    how.args = {"users", "add", "C:\\KX\\KXUSERS", "ann", "user_name=Ann"};
    how.env = kxctl_env();
    how.sync = false;
    kxharness::session prompt(how);
    ASSERT_TRUE(prompt.started());
    ASSERT_TRUE(prompt.wait_text("Password for the user ann:"));
    // A terminal sends \r for the Return key, where the piped passwords above end in \n.
    prompt.send_text("hidden7\r");
    ASSERT_TRUE(prompt.wait_text("The same again:"));
    prompt.send_text("hidden7\r");
    ASSERT_TRUE(prompt.wait_exit());
    EXPECT_EQ(prompt.exit_code(), 0) << prompt.screen_text();
    // Searches everything the program sent and not just the final screen, so a password that was
    // shown and then wiped would be found too.
    EXPECT_EQ(prompt.output().find("hidden7"), std::string::npos) << prompt.output();
    EXPECT_EQ(read_file(users()), users_before + kxtest::user_bytes("ANN", "Ann", "HIDDEN7", ""));

    // args[3] is the user id. The rest of the command stays the same, and the two entries typed
    // for it differ.
    how.args[3] = "bob";
    kxharness::session differ(how);
    ASSERT_TRUE(differ.wait_text("Password for the user bob:"));
    differ.send_text("one1\r");
    ASSERT_TRUE(differ.wait_text("The same again:"));
    differ.send_text("two2\r");
    ASSERT_TRUE(differ.wait_exit());
    EXPECT_EQ(differ.exit_code(), 2);
    EXPECT_NE(differ.screen_text().find("the two passwords typed differ"), std::string::npos) << differ.screen_text();
    // Header, Mary, the deleted record and Ann make 4 x 96 = 384 bytes. A record for bob would
    // make it 480.
    EXPECT_EQ(read_file(users()).size(), 4u * 96);
}

}  // namespace
