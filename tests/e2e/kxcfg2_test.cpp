// KXCFG2.EXE in resource mode, in a pseudo-terminal on a temporary drive: adding,
// refusing, listing, changing and deleting shared resources, the header lock against a
// second editor, and the return to KXCFG1.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/dos_drive.h"
#include "platform/dos_file.h"
#include "tests/e2e/chain_support.h"
#include "tests/e2e/editor_fixture.h"
#include "tests/harness/snapshot.h"
#include "tests/harness/term_session.h"
#include "tests/records/share_fixture.h"
#include "tests/support/run_program.h"
#include "tests/support/sparse_file.h"

namespace {

using kxharness::dialect;
using kxharness::key;
using kxtest::read_file;
using kxtest::share_bytes;
using kxtest::share_values;

std::string golden_path(const char* name)
{
    return std::string(KX_SOURCE_DIR) + "/tests/resources/golden/" + name + ".golden";
}

// A record another program made: no password (all zeros), bytes 104-129 of its own.
share_values old_share()
{
    share_values s;
    s.name = "OLDNAME";
    s.path = "C:\\APPS";
    s.rights = "R";
    for (int i = 0; i < 26; ++i)
        s.reserved += static_cast<char>(0x30 + i);
    return s;
}

share_values gone_share()
{
    share_values s;
    s.status = 0xFFFF;
    s.name = "GONE";
    s.path = "C:\\OLD";
    s.rights = "RWC";
    return s;
}

class Kxcfg2 : public kxtest::editor_fixture {
protected:
    void SetUp() override
    {
        editor_fixture::SetUp();
        std::filesystem::create_directories(drive.host("APPS"));
        kxtest::write_file(shares(), kxtest::share_header() + share_bytes(old_share()) + share_bytes(gone_share()));
    }
    std::string shares() const { return drive.host("KX/KXSHARES.SYS"); }

    kxharness::launch launch_of(std::vector<std::string> env = {}) const
    {
        kxharness::launch how =
            editor_launch(KX_KXCFG2, {"C:\\KX", "C:\\KX\\KXCONFIG.SYS", "-kxrescfg:C:\\KX"});
        how.term = dialect::xterm_256color;
        how.env.insert(how.env.end(), env.begin(), env.end());
        return how;
    }
    void start(std::vector<std::string> env = {})
    {
        session_start(launch_of(std::move(env)));
        ASSERT_TRUE(demo->wait_text("[ NetServer Resource Sharing ]"));
    }
    void golden(const char* name)
    {
        kxharness::golden_result g = demo->check_golden(golden_path(name));
        EXPECT_TRUE(g.ok) << g.message << "\n" << demo->dump();
    }
    void expect_bell(int before, const char* what)
    {
        EXPECT_TRUE(demo->wait_until([&] { return demo->bells() > before; }, what));
    }
    // The message box of a refused value, dismissed.
    void refused(const char* text)
    {
        ASSERT_TRUE(demo->wait_text(text)) << demo->dump();
        press(key::ret);
    }
};

TEST_F(Kxcfg2, AddListChangeDeleteAndLeave)
{
    start();
    // Add: the empty form with the help of its first field.
    press(key::right);
    press(key::ret);
    ASSERT_TRUE(demo->wait_text("Shared Resource Definition"));
    golden("kxcfg2_form");

    type("c:\\missing");
    press(key::ret);
    refused(" Given Dos name does not exist. Select another");
    type("c:\\apps");
    press(key::ret);
    type("oldname");
    press(key::ret);
    refused(" Short name is already in use. Select another");
    type("gone");  // the name of a deleted record is free
    press(key::ret);
    ASSERT_TRUE(demo->wait_text("FULL ACCESS"));
    press(key::ret);
    type("secret");
    EXPECT_EQ(cells(7, 28, 7), "****** ");
    press(key::ret);
    ASSERT_TRUE(demo->wait_text("F10 \xE2\x96\xBA Update"));
    press(key::f10);
    ASSERT_TRUE(demo->wait_text("Record has been updated. Press a key to continue."));
    press(key::ret);

    // A printer: its options follow, the tab expansion given as 00.
    type("lpt1");
    press(key::ret);
    type("laser");
    press(key::ret);
    press(key::end);  // READ/WRITE
    press(key::ret);
    press(key::ret);  // no password
    ASSERT_TRUE(demo->wait_text("BANNER"));
    EXPECT_EQ(cells(11, 28, 3), "00 ");
    golden("kxcfg2_printer_form");
    for (int field = 0; field < 3; ++field)
        press(key::ret);  // NONE, NONE, ALLOW
    press(key::ret);      // tab expansion 00
    press(key::ret);      // PRIVATE
    press(key::ret);      // NONE
    press(key::f10);
    ASSERT_TRUE(demo->wait_text("Record has been updated."));
    press(key::ret);
    press(key::esc);  // the empty form that follows, then the menu

    // Display: both new records and the old one, passwords as YES or NO.
    press(key::left);
    press(key::ret);
    ASSERT_TRUE(demo->wait_text("End of file reached -- Press any key to Exit"));
    golden("kxcfg2_list");
    EXPECT_EQ(demo->screen_text().find("SECRET"), std::string::npos);
    press(key::ret);

    // Change: the first record; F5 there beeps and keeps it.
    press(key::right);
    press(key::right);
    press(key::ret);
    ASSERT_TRUE(demo->wait_text("F7\xE2\x96\xBA Delete"));
    EXPECT_EQ(cells(5, 28, 8), "OLDNAME ");
    int bells = demo->bells();
    press(key::f5);
    expect_bell(bells, "F5 on the first record");
    EXPECT_EQ(cells(5, 28, 8), "OLDNAME ");
    press(key::f9);
    press(key::ret);  // the path stays
    press(key::ret);  // its own short name is accepted
    press(key::home);  // the list starts on the record's READ ONLY: up to READ/WRITE
    press(key::ret);
    type("pw");
    press(key::ret);
    press(key::f10);
    ASSERT_TRUE(demo->wait_text("Record has been updated."));
    press(key::ret);
    press(key::f6);
    EXPECT_EQ(cells(5, 28, 5), "GONE ");
    press(key::f7);  // deleted; the screen reopens on the record after it
    ASSERT_TRUE(demo->wait_text("LASER"));
    bells = demo->bells();
    press(key::f6);
    expect_bell(bells, "F6 on the last record");
    EXPECT_EQ(cells(5, 28, 6), "LASER ");
    press(key::esc);

    // Quit: the file is rewritten without the deleted records, and KXCFG1 comes next.
    ASSERT_TRUE(demo->wait_text("[ NetServer Resource Sharing ]"));
    ASSERT_TRUE(demo->send_key(key::esc));
    ASSERT_TRUE(demo->wait_exit());

    share_values changed = old_share();
    changed.rights = "RW";
    changed.password = "PW";
    share_values laser = kxtest::share_printer("LASER", "LPT1", "RW", {"NONE", "NONE", "ALLOW", "00", "PRIVATE", "NONE"});
    laser.password = "";  // none typed: the scrambled empty text
    EXPECT_EQ(read_file(shares()), kxtest::share_header() + share_bytes(changed) + share_bytes(laser));
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(drive.host("KX")))
        ++entries;
    EXPECT_EQ(entries, 1u) << "a temporary file was left";

    // kxctl reads the same file: the passwords only as present or absent.
    kxtest::run_result listed = kxtest::run_program("kxctl", {"shares", "list", drive.host("KX")}, {});
    EXPECT_EQ(listed.exit_code, 0) << listed.err;
    EXPECT_EQ(listed.out, "OLDNAME\tC:\\APPS\tRW\tYES\n"
                          "LASER\tLPT1\tRW\tNO\tNONE\tNONE\tALLOW\t00\tPRIVATE\tNONE\n");
    listed = kxtest::run_program("kxctl", {"shares", "list", drive.host("KX"), "--json"}, {});
    EXPECT_NE(listed.out.find("\"short_name\": \"OLDNAME\", \"path\": \"C:\\\\APPS\", \"device\": false, "
                              "\"access_rights\": \"RW\", \"password\": true}"),
              std::string::npos)
        << listed.out;
    EXPECT_EQ(listed.out.find("PW\""), std::string::npos);

    kxtest::expect_back_to_kxcfg1(record.read());
}

TEST_F(Kxcfg2, LeavingShowsTheMainMenuWithoutThePassword)
{
    kxtest::program_place(KX_KXCFG1, programs.host("BIN/KXCFG1.EXE"));
    kxtest::write_file(drive.host("KX/KXCONFIG.SYS"), " /CONFIG:NS\r\n /NAME:SERVER1\r\n /SYS:C:\\KX\r\n");
    start();
    ASSERT_TRUE(demo->send_key(key::esc));
    ASSERT_TRUE(demo->wait_text("Share Resources")) << demo->dump();
    EXPECT_NE(demo->screen_text().find("[ Network Configuration ]"), std::string::npos);
    EXPECT_EQ(demo->screen_text().find("password"), std::string::npos) << demo->dump();
}

TEST_F(Kxcfg2, HeaderLockKeepsASecondEditorOut)
{
    platform::drives_reset();
    platform::drive_map_set('C', drive.root().c_str());
    int editor = -1;
    ASSERT_EQ(platform::dos_open("C:\\KX\\KXSHARES.SYS", platform::dos_read_write, &editor), platform::dos_ok);
    ASSERT_EQ(platform::dos_lock(editor, 0, 167), platform::dos_ok);

    kxharness::session second(launch_of());
    ASSERT_TRUE(second.started());
    ASSERT_TRUE(second.wait_exit());
    EXPECT_EQ(second.exit_code(), 2);
    EXPECT_NE(second.output().find("KXSHARES.SYS\r\n  -- Resource configuration file locked by another user"),
              std::string::npos)
        << second.output();
    EXPECT_FALSE(record.read().found) << "a refused editor must not chain on";
    // Here the lines are the program's standard output, as other programs read them.
    kxtest::temp_drive scratch;
    kxharness::session third(kxtest::errors_to_file(launch_of(), scratch.host("errors")));
    ASSERT_TRUE(third.wait_exit());
    EXPECT_EQ(third.exit_code(), 2);
    EXPECT_NE(third.output().find("KXSHARES.SYS\r\n  -- Resource configuration file locked by another user"),
              std::string::npos)
        << third.output();
    EXPECT_EQ(read_file(scratch.host("errors")), "");

    // Without the server part of the network software no lock is taken.
    {
        start({"KX_NETSTATE=1"});
        ASSERT_TRUE(demo->send_key(key::esc));
        ASSERT_TRUE(demo->wait_exit());
        EXPECT_EQ(demo->exit_code(), 0);
    }
    platform::dos_close(editor);
    start();
    ASSERT_TRUE(demo->send_key(key::esc));
    ASSERT_TRUE(demo->wait_exit());
    EXPECT_TRUE(record.read().found);
}

TEST_F(Kxcfg2, AModeDirectoryThatCannotBeEnteredEndsAsAMissingFile)
{
    for (const char* option : {"-KXRESCFG:C:\\NOWHERE", "-KXRESCFG:"}) {
        kxharness::launch how = launch_of();
        how.args[2] = option;
        kxharness::session s(how);
        ASSERT_TRUE(s.started());
        ASSERT_TRUE(s.wait_exit());
        EXPECT_EQ(s.exit_code(), 1) << option;
        EXPECT_NE(s.output().find("No such file or directory"), std::string::npos) << option << s.output();
    }
    std::filesystem::remove(shares());
    kxharness::session s(launch_of());
    ASSERT_TRUE(s.wait_exit());
    EXPECT_EQ(s.exit_code(), 1);
    EXPECT_NE(s.output().find("No such file or directory"), std::string::npos) << s.output();
}

// A file longer than DOS can address ends the mode at its opening, saying so, instead of
// a list of no records and additions refused for an unknown error.
TEST_F(Kxcfg2, AFileLongerThanDosCanAddressIsRefusedAtTheStart)
{
    kxtest::sparse_file(shares(), read_file(shares()), kxtest::past_dos_limit);
    kxharness::session s(launch_of());
    ASSERT_TRUE(s.started());
    ASSERT_TRUE(s.wait_exit());
    EXPECT_EQ(s.exit_code(), 1);
    EXPECT_NE(s.output().find("KXSHARES.SYS is larger than DOS can address (2 GiB or more)"), std::string::npos)
        << s.output();
    EXPECT_FALSE(record.read().found) << "a refused editor must not chain on";
    EXPECT_EQ(std::filesystem::file_size(shares()), kxtest::past_dos_limit);
}

}  // namespace
