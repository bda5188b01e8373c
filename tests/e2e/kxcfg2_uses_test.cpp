// KXCFG2.EXE in user registration mode and machine use mode, in a pseudo-terminal on a
// temporary drive: users registered, refused, deleted and listed; use data sets
// selected, created and edited; KXUSES.SYS edited with its record 0 kept; the header
// lock of KXUSERS.SYS against a second editor. Every run ends with the files compared
// with files made byte by byte.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/dos_drive.h"
#include "platform/dos_file.h"
#include "tests/e2e/chain_support.h"
#include "tests/e2e/editor_fixture.h"
#include "tests/harness/snapshot.h"
#include "tests/harness/term_session.h"
#include "tests/records/use_fixture.h"
#include "tests/support/file_time.h"
#include "tests/support/run_program.h"

namespace {

using kxharness::dialect;
using kxharness::key;
using kxtest::read_file;

// The name is given without directory or extension: "kxcfg2_select" becomes
// tests/resources/golden/kxcfg2_select.golden under KX_SOURCE_DIR, a string that the build has to
// define.
std::string golden_path(const char* name)
{
    return std::string(KX_SOURCE_DIR) + "/tests/resources/golden/" + name + ".golden";
}

// text padded with blanks to width.
std::string pad(const std::string& text, std::size_t width)
{
    // The sizes are unsigned, so the test comes before the subtraction: a text longer than width
    // would wrap round to a huge count. Such a text comes back whole, not cut. pad("MARY", 16)
    // adds 12 blanks.
    return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
}

// The first argument is the record size: 96 bytes for a user file, 80 for a use file. Record 0 of
// each file is this header, and the records that the tests expect follow it directly.
const std::string users_header = kxtest::header_bytes(96, 32);
const std::string uses_header = kxtest::header_bytes(80, 54);

// Each test starts from a user file and a use file that hold record 0 alone, unless it writes more
// itself. The helpers drive the session in demo. The files are mostly compared after leave(),
// because deleted records go only when the editor rewrites the file.
class Kxcfg2Uses : public kxtest::editor_fixture {
protected:
    void SetUp() override
    {
        // GoogleTest calls only the overriding SetUp, so the base fixture has to be set up by
        // hand, and before its drive is filled.
        editor_fixture::SetUp();
        std::filesystem::create_directories(drive.host("KX/KXUSERS"));
        kxtest::write_file(users(), users_header);
        kxtest::write_file(drive.host("KX/KXUSES.SYS"), uses_header);
    }
    std::string users() const { return drive.host("KX/KXUSERS/KXUSERS.SYS"); }

    // Kept apart from start() because the lock test needs the same launch without waiting for a
    // menu that a refused editor does not show. The option picks the mode and carries its
    // directory after the colon.
    kxharness::launch launch_of(const char* option) const
    {
        kxharness::launch how = editor_launch(KX_KXCFG2, {"C:\\KX", "C:\\KX\\KXCONFIG.SYS", option});
        how.term = dialect::xterm_256color;
        return how;
    }
    // Waits for the menu so that no key is sent before the editor is ready. A failed ASSERT
    // returns from this helper only and the test runs on, so the first failure reported is the one
    // to read.
    void start(const char* option, const char* menu)
    {
        session_start(launch_of(option));
        ASSERT_TRUE(demo->wait_text(menu)) << demo->dump();
    }
    void golden(const char* name)
    {
        // An EXPECT, so that a screen that differs still lets the test go on to compare the files.
        kxharness::golden_result g = demo->check_golden(golden_path(name));
        EXPECT_TRUE(g.ok) << g.message << "\n" << demo->dump();
    }
    // The letter moves the bar and Return runs the item under it. A letter that moves nothing
    // therefore runs the item where the bar already stands.
    void choose(const char* letter)
    {
        type(letter);
        press(key::ret);
    }
    // F10 on the key line, then the update box dismissed.
    void update()
    {
        // The bytes E2 96 BA are the UTF-8 form of the arrowhead on the key line. The blank after
        // them also ends the hex escape, which would otherwise swallow a following letter such as
        // D.
        ASSERT_TRUE(demo->wait_text("F10 \xE2\x96\xBA Update")) << demo->dump();
        press(key::f10);
        ASSERT_TRUE(demo->wait_text("Record has been updated. Press a key to continue.")) << demo->dump();
        // The box waits for a key. Without this Return the next key meant for the form would be
        // spent on closing it.
        press(key::ret);
    }
    // Typed into the current field, then Return.
    void field(const std::string& text)
    {
        type(text);
        press(key::ret);
    }
    // Looks at the screen as it stands and does not wait, so it belongs after a wait_text, or
    // where a text has to be absent.
    bool showing(const std::string& text) const { return demo->screen_text().find(text) != std::string::npos; }
    // Works from the outermost menu of the mode, where one Esc ends the program. Submenus have to
    // be closed first.
    void leave()
    {
        ASSERT_TRUE(demo->send_key(key::esc));
        ASSERT_TRUE(demo->wait_exit());
        EXPECT_EQ(demo->exit_code(), 0);
    }

};

TEST_F(Kxcfg2Uses, RegisterRefuseDeleteAndListUsers)
{
    start("-KXUSRCFG:C:\\KX\\KXUSERS", "[ Network User Registration Setup ]");
    press(key::ret);  // USER Setup
    ASSERT_TRUE(demo->wait_text("[ User Registration Setup ]"));
    choose("A");
    ASSERT_TRUE(demo->wait_text("User Registration Set-up"));
    // Typed in small letters on purpose: the id, the password and the use file are expected in
    // capitals below, while the user name keeps its case.
    field("john");
    field("John Smith");
    press(key::ret);  // a blank password is refused without a word
    EXPECT_TRUE(showing("Enter the password to assign to this user.")) << demo->dump();
    // Typed without Return, so that the field is still open when its mask is read. Six letters
    // give six asterisks, and the seventh cell has to be blank.
    type("secret");
    EXPECT_EQ(cells(10, 31, 7), "****** ");
    press(key::ret);
    field("john");
    golden("kxcfg2_user_form");
    update();

    // The form stays open after an update and takes the next user at once, so there is no new
    // choice from the menu here.
    field("JOHN");  // taken
    ASSERT_TRUE(demo->wait_text(" User Id is already in use. Select another")) << demo->dump();
    press(key::ret);
    field("mary");
    field("Mary Q. Jones");
    field("pw2");
    press(key::ret);  // no use file: allowed
    update();
    press(key::esc);

    // Change: John first; deleted, the screen reopens on Mary.
    choose("C");
    ASSERT_TRUE(demo->wait_text("F7\xE2\x96\xBA Delete"));
    EXPECT_EQ(cells(6, 31, 5), "JOHN ");
    EXPECT_EQ(cells(8, 31, 11), "John Smith ");
    press(key::f7);
    // Mary showing up proves that the deletion moved on to the next record, with no key pressed
    // for it.
    ASSERT_TRUE(demo->wait_text("MARY"));
    press(key::esc);

    // The id of a deleted user is free again before the rewrite.
    choose("A");
    // This John goes in behind Mary as a new record, which is why the list and the file below have
    // Mary first.
    field("john");
    field("Johnny");
    field("new");
    field("john");
    update();
    press(key::esc);

    choose("D");
    ASSERT_TRUE(demo->wait_text("End of file reached")) << demo->dump();
    // id, name, the untitled column and the use file, from column 1 of the list
    const std::string gap = std::string(3, ' '), before_file = std::string(5 + 2 + 8, ' ');
    // 16 + 3 + 31 + 15 + 8 makes the 73 cells compared, so a column that is shifted by one fails.
    // Mary has no use file, and her last eight cells are blank.
    EXPECT_EQ(cells(4, 2, 73), pad("MARY", 16) + gap + pad("Mary Q. Jones", 31) + before_file + pad("", 8));
    EXPECT_EQ(cells(5, 2, 73), pad("JOHN", 16) + gap + pad("Johnny", 31) + before_file + pad("JOHN", 8));
    // Passwords are stored in capitals, so that is how they are looked for. The blank in "NEW "
    // keeps a longer word that starts with these letters from matching.
    EXPECT_FALSE(showing("SECRET") || showing("NEW ") || showing("PW2"));
    press(key::ret);
    press(key::esc);
    ASSERT_TRUE(demo->wait_text("[ Network User Registration Setup ]"));
    leave();

    // The header is unchanged, Mary has moved up to record 1, and of the two Johns only the second
    // is left.
    EXPECT_EQ(read_file(users()), users_header + kxtest::user_bytes("MARY", "Mary Q. Jones", "PW2", "") +
                                      kxtest::user_bytes("JOHN", "Johnny", "NEW", "JOHN"));
    EXPECT_EQ(drive.entry_count(), 1u);
    kxtest::expect_back_to_kxcfg1(record.read());

    // The directory is passed as a host path, so kxctl needs no drive map in its environment here.
    kxtest::run_result listed = kxtest::run_program("kxctl", {"users", "list", drive.host("KX/KXUSERS")}, {});
    EXPECT_EQ(listed.exit_code, 0) << listed.err;
    // Empty columns keep their tabs: three tabs stand between Mary's name and YES, and John's use
    // file fills the first of those two gaps.
    EXPECT_EQ(listed.out, "MARY\tMary Q. Jones\t\t\tYES\nJOHN\tJohnny\tJOHN\t\tYES\n");
}

TEST_F(Kxcfg2Uses, SelectCreateAndEditAUseDataSet)
{
    kxtest::write_file(drive.host("KX/KXUSERS/mary.usr"), kxtest::header_bytes(80));
    // A fixed time makes the list below predictable: 2026-03-05 12:15 has to show as 03/05/26 and
    // 12:15 pm, with the noon hour counted as pm.
    ASSERT_TRUE(kxtest::file_time_set(drive.host("KX/KXUSERS/mary.usr"), 2026, 3, 5, 12, 15));
    start("-KXUSRCFG:C:\\KX\\KXUSERS", "[ Network User Registration Setup ]");
    press(key::right);
    press(key::ret);  // USE Files
    ASSERT_TRUE(demo->wait_text("[ USE File Setup ]"));
    EXPECT_TRUE(showing("Display list of USR files"));

    // Edit is disabled before a selection: its letter does not reach it.
    choose("E");
    ASSERT_TRUE(demo->wait_text("[ Netserver Security Server USER Files List ]")) << demo->dump();
    // 4 + 13 + 13 + 12 + 16 + 12 makes 70 cells. The name is listed in the small letters that it
    // has on the host.
    EXPECT_EQ(cells(4, 2, 70),
              "    " + pad("mary.usr", 13) + std::string(13, ' ') + pad("03/05/26", 12) + std::string(16, ' ') +
                  pad("12:15 pm", 12));
    press(key::ret);

    choose("S");
    ASSERT_TRUE(demo->wait_text("Enter USE Data Set File name :"));
    field("john");
    ASSERT_TRUE(demo->wait_text("not found in current directory. Create ?")) << demo->dump();
    golden("kxcfg2_select");
    press(key::ret);  // YES
    ASSERT_TRUE(demo->wait_text("[current: JOHN]")) << demo->dump();
    // Read while the editor is still running: the new file is on disk as soon as it is created, as
    // a record 0 of 80 zero bytes and nothing else.
    EXPECT_EQ(read_file(drive.host("KX/KXUSERS/JOHN.USR")), std::string(80, '\0'));

    choose("E");
    ASSERT_TRUE(demo->wait_text("[ USE Data Set Maintenance ]"));
    choose("A");
    ASSERT_TRUE(demo->wait_text("Network Resource Use - Data Set: JOHN"));
    field("host");
    field("dos_dir");
    field("k");  // no colon: refused without a word
    EXPECT_TRUE(showing("for assignment followed by a colon.")) << demo->dump();
    // The refusal left the cursor in the device field, so this answers the same question again.
    field("k:");
    press(key::ret);  // no password
    golden("kxcfg2_use_form");
    update();
    EXPECT_EQ(cells(6, 43, 5), "HOST ");  // the next one starts with the NetServer typed last
    // Return keeps the HOST that is offered, so the second record gets its NetServer without any
    // typing.
    press(key::ret);
    field("laser");
    field("lpt1");
    // Two letters give two asterisks; the third cell, still blank, shows that the mask is no
    // longer than the password.
    type("pw");
    EXPECT_EQ(cells(12, 43, 3), "** ");
    press(key::ret);
    update();
    press(key::esc);

    choose("S");  // Select Drive
    ASSERT_TRUE(demo->wait_text("USES Start Up Default Drive - Data Set: JOHN"));
    // F9 comes before the value on the drive and batch screens, whereas the add form takes typing
    // at once.
    press(key::f9);
    field("e");
    update();
    choose("B");
    ASSERT_TRUE(demo->wait_text("USES Start Up Batch File - Data Set: JOHN"));
    press(key::f9);
    field("start.bat");
    update();
    // Opened a second time to see that the name was stored, in capitals, before it is blanked.
    choose("B");
    ASSERT_TRUE(demo->wait_text("START.BAT"));
    press(key::f9);
    field(" ");  // an empty name deletes the batch file record
    update();

    choose("D");
    ASSERT_TRUE(demo->wait_text("End of file reached -- Press any key to Exit")) << demo->dump();
    // device, NetServer and short name, from column 9 of the list
    const std::string gap = std::string(11, ' ');
    // 5 + 11 + 15 + 11 + 15 makes 57 cells, starting at column 10.
    EXPECT_EQ(cells(4, 10, 57), pad("K:", 5) + gap + pad("HOST", 15) + gap + pad("DOS_DIR", 15));
    EXPECT_EQ(cells(5, 10, 57), pad("LPT1", 5) + gap + pad("HOST", 15) + gap + pad("LASER", 15));
    // The row after the two uses has to be blank: the start-up drive is in the data set too, but
    // this list leaves it out.
    EXPECT_EQ(cells(6, 10, 57), std::string(57, ' '));
    press(key::ret);
    choose("Q");
    ASSERT_TRUE(demo->wait_text("[ USE File Setup ]"));

    // The data set is closed, and rewritten, by the next selection; NO opens nothing.
    choose("S");
    field("nobody");
    ASSERT_TRUE(demo->wait_text("NOBODY.USR"));
    type("no");
    press(key::ret);
    // Answering NO does not bring JOHN back: that data set was closed when the new selection
    // began, so none is current.
    ASSERT_TRUE(demo->wait_text("[current: None]")) << demo->dump();
    EXPECT_FALSE(std::filesystem::exists(drive.host("KX/KXUSERS/NOBODY.USR")));
    // The two uses and the drive remain in the order they were entered. The batch file record was
    // emptied above and is gone.
    EXPECT_EQ(read_file(drive.host("KX/KXUSERS/JOHN.USR")),
              kxtest::header_bytes(80) + kxtest::use_bytes("K:", "HOST", "DOS_DIR", "") +
                  kxtest::use_bytes("LPT1", "HOST", "LASER", "PW") + kxtest::drive_bytes("E"));
    press(key::right);  // past the disabled Edit to Quit
    EXPECT_TRUE(showing("Exit back to previous menu")) << demo->dump();

    press(key::left);
    choose("D");
    ASSERT_TRUE(demo->wait_text("JOHN.USR"));
    // The date is still the one set at the start, so work on JOHN.USR has not touched its
    // neighbour.
    EXPECT_TRUE(showing("mary.usr                  03/05/26"));
    press(key::ret);
    press(key::esc);
    leave();
    kxtest::expect_back_to_kxcfg1(record.read());
    // Work on use data sets leaves the user file as it was, although the same mode looks after
    // both.
    EXPECT_EQ(read_file(users()), users_header);
}

// A name that is no DOS file name of its own is refused with the bell and the rule, a
// device name with the bell and why.
TEST_F(Kxcfg2Uses, ARefusedDataSetNameRingsAndSaysWhatIsAllowed)
{
    start("-KXUSRCFG:C:\\KX\\KXUSERS", "[ Network User Registration Setup ]");
    press(key::right);
    press(key::ret);  // USE Files
    ASSERT_TRUE(demo->wait_text("[ USE File Setup ]"));
    choose("S");
    ASSERT_TRUE(demo->wait_text("Enter USE Data Set File name :"));
    // Taken just before the name is typed, so that bells rung earlier in the session do not count.
    // The checks ask for more bells, not for an exact number.
    int bells = demo->bells();
    field("a+b");
    ASSERT_TRUE(demo->wait_text("A data set name is 1 to 8 characters, without blanks or dots,")) << demo->dump();
    EXPECT_TRUE(showing("and without any of these: \"*+,/:;<=>?[\\]|")) << demo->dump();
    EXPECT_GT(demo->bells(), bells);
    press(key::ret);
    ASSERT_TRUE(demo->wait_text("[current: None]")) << demo->dump();
    EXPECT_FALSE(std::filesystem::exists(drive.host("KX/KXUSERS/A+B.USR")));

    // A DOS device name fits the rule, but no file can have it.
    choose("S");
    ASSERT_TRUE(demo->wait_text("Enter USE Data Set File name :"));
    bells = demo->bells();
    field("con");
    ASSERT_TRUE(demo->wait_text("CON is a DOS device name, which no file or directory can have")) << demo->dump();
    EXPECT_GT(demo->bells(), bells);
    // The name is refused before the question whether to create the file, so there is no YES that
    // could make it.
    EXPECT_FALSE(showing("Create ?"));
    press(key::ret);
    ASSERT_TRUE(demo->wait_text("[current: None]")) << demo->dump();
    // Both spellings are looked for, because the host may tell capitals from small letters.
    for (const char* made : {"KX/KXUSERS/CON.USR", "KX/KXUSERS/con.usr"})
        EXPECT_FALSE(std::filesystem::exists(drive.host(made))) << made;
    press(key::esc);
    leave();
}

TEST_F(Kxcfg2Uses, MachineUseModeKeepsRecordZero)
{
    // A record to delete is put in beforehand: its deletion makes the editor rewrite the file, and
    // the rewrite is what could lose record 0.
    kxtest::write_file(drive.host("KX/KXUSES.SYS"), uses_header + kxtest::use_bytes("F:", "OLD", "GONE", "X"));
    start("-KXUSECFG:C:\\KX", "[ USE Data Set Maintenance ]");
    choose("A");
    ASSERT_TRUE(demo->wait_text("Network Resource Use - Data Set: General Machine"));
    field("server1");
    field("apps");
    // A printer name is taken without a colon, unlike the drive letter in the test before. The
    // form asks for NetServer and short name first, while the record bytes start with the device.
    field("prn");
    field("*");
    update();
    press(key::esc);
    choose("C");
    ASSERT_TRUE(demo->wait_text("OLD"));
    press(key::f7);
    ASSERT_TRUE(demo->wait_text("SERVER1"));
    press(key::esc);
    choose("S");
    press(key::f9);
    field("d");
    update();
    // This mode opens on the maintenance menu itself, so the single Esc in leave() is enough.
    leave();

    // With OLD gone, SERVER1 moves up to record 1 and the drive becomes record 2, the numbers that
    // kxctl prints below.
    EXPECT_EQ(read_file(drive.host("KX/KXUSES.SYS")),
              uses_header + kxtest::use_bytes("PRN", "SERVER1", "APPS", "*") + kxtest::drive_bytes("D"));
    EXPECT_EQ(drive.entry_count(), 1u);
    kxtest::expect_back_to_kxcfg1(record.read());

    // A DOS path this time, so kxctl has to be told which host directory is C.
    kxtest::run_result listed = kxtest::run_program("kxctl", {"uses", "list", "C:\\KX\\KXUSES.SYS", "--json"},
                                                    {"KX_DRIVES=C=" + drive.root()});
    EXPECT_EQ(listed.exit_code, 0) << listed.err;
    // The password "*" is reported only as true; its text is not printed.
    EXPECT_EQ(listed.out, "[\n  {\"record\": 1, \"kind\": \"use\", \"device\": \"PRN\", \"netserver\": \"SERVER1\", "
                          "\"short_name\": \"APPS\", \"password\": true},\n"
                          "  {\"record\": 2, \"kind\": \"drive\", \"drive\": \"D\"}\n]\n");
}

TEST_F(Kxcfg2Uses, LockedUserFileKeepsASecondEditorOut)
{
    // The test itself plays the first editor through the DOS file layer, so this process needs its
    // own map of drive C.
    platform::drives_reset();
    platform::drive_map_set('C', drive.root().c_str());
    int editor = -1;
    ASSERT_EQ(platform::dos_open("C:\\KX\\KXUSERS\\KXUSERS.SYS", platform::dos_read_write, &editor),
              platform::dos_ok);
    // Bytes 0 to 95 are record 0, the header. Locking them is enough to keep another editor out.
    ASSERT_EQ(platform::dos_lock(editor, 0, 96), platform::dos_ok);

    kxharness::session second(launch_of("-KXUSRCFG:C:\\KX\\KXUSERS"));
    ASSERT_TRUE(second.started());
    ASSERT_TRUE(second.wait_exit());
    EXPECT_EQ(second.exit_code(), 2);
    // The terminal turns each newline into \r\n, so the same message reads differently here and in
    // the error file below.
    EXPECT_NE(second.output().find("\r\nUser configuration file locked by another user\r\n"), std::string::npos)
        << second.output();
    EXPECT_FALSE(record.read().found) << "a refused editor must not chain on";
    // The lines are the program's error output.
    kxtest::temp_drive scratch;
    kxharness::session third(kxtest::errors_to_file(launch_of("-KXUSRCFG:C:\\KX\\KXUSERS"), scratch.host("errors")));
    ASSERT_TRUE(third.wait_exit());
    EXPECT_EQ(third.exit_code(), 2);
    // Compared whole: the message with its blank lines is everything written as error output, and
    // the next check shows that none of it went to the terminal.
    EXPECT_EQ(read_file(scratch.host("errors")), "\nUser configuration file locked by another user\n\n");
    EXPECT_EQ(third.output().find("locked by another user"), std::string::npos) << third.output();
    // Held until here, so that both sessions met the lock.
    platform::dos_close(editor);
    EXPECT_EQ(read_file(users()), users_header);
}

}  // namespace
