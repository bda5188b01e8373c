// A machine made through the editors, exported with kxctl and applied to an empty
// network directory: the same files. And kxctl apply while KXCFG2 works in resource mode.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/editor_fixture.h"
#include "tests/harness/term_session.h"
#include "tests/kxctl/machine_support.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_drive.h"

namespace {

using kxharness::dialect;
using kxharness::key;
using kxtest::run_result;
using kxtest::tree_of;

// Both tests call machine_make first and then drive kxctl over the result. The inherited drive is
// the machine's own C:, and scratch holds the JSON documents outside it, so writing a document
// cannot alter the tree that is being compared.
class MachineOfTheEditors : public kxtest::editor_fixture {
protected:
    // The drive is a parameter because the same DOS paths must reach different host directories:
    // KX_DRIVES maps C: to whichever temp_drive is passed, so C:\KX is the edited machine in one
    // call and the empty one in another.
    run_result kxctl(const kxtest::temp_drive& d, std::vector<std::string> args)
    {
        return kxtest::run_program("kxctl", args, {"KX_DRIVES=C=" + d.root()});
    }
    // Returns with KXCFG2 still running at its menu. The caller ends it with Esc and wait_exit.
    void resource_mode_start()
    {
        kxharness::launch how = editor_launch(KX_KXCFG2, {"C:\\KX", "C:\\KX\\KXCONFIG.SYS", "-kxrescfg:C:\\KX"});
        how.term = dialect::xterm_256color;
        session_start(how);
        ASSERT_TRUE(demo->wait_text("[ NetServer Resource Sharing ]"));
    }
    // The record files as KXCFG1 makes them at its password prompt, then two shares
    // added in KXCFG2's resource mode.
    void machine_make()
    {
        std::filesystem::create_directories(drive.host("APPS"));
        // SES=8 is the value the second test looks for in the export and later reads back as "was
        // 8".
        ASSERT_EQ(kxctl(drive, {"config", "set", "C:\\KX\\KXCONFIG.SYS", "CONFIG=NS", "NAME=SERVER1", "SECURE=YES",
                                "SES=8"})
                      .exit_code,
                  0);
        kxharness::launch menu = editor_launch(KX_KXCFG1, {"C:\\KX", "C:\\KX\\KXCONFIG.SYS"});
        session_start(menu);
        ASSERT_TRUE(demo->wait_text("[ Network Configuration ]"));
        ASSERT_TRUE(demo->send_key(key::esc));
        // The first program has to be gone before demo is used for the next session.
        ASSERT_TRUE(demo->wait_exit());

        resource_mode_start();
        press(key::right);
        press(key::ret);
        ASSERT_TRUE(demo->wait_text("Shared Resource Definition"));
        type("c:\\apps");
        press(key::ret);
        type("apps");
        press(key::ret);
        ASSERT_TRUE(demo->wait_text("FULL ACCESS"));
        // Return takes the offered FULL ACCESS, which the export gives as access_rights RWC.
        press(key::ret);
        // This password is part of the record files, so the exports below ask for --with-secrets.
        type("secret");
        press(key::ret);
        ASSERT_TRUE(demo->wait_text("F10 \xE2\x96\xBA Update"));
        press(key::f10);
        ASSERT_TRUE(demo->wait_text("Record has been updated. Press a key to continue."));
        // Return answers the "Press a key" message, and the form then takes the next share at
        // once.
        press(key::ret);
        type("lpt1");
        press(key::ret);
        type("laser");
        press(key::ret);
        press(key::end);  // READ/WRITE
        press(key::ret);
        press(key::ret);  // no password
        ASSERT_TRUE(demo->wait_text("BANNER"));
        for (int field = 0; field < 6; ++field)
            press(key::ret);
        press(key::f10);
        ASSERT_TRUE(demo->wait_text("Record has been updated."));
        press(key::ret);
        // Esc leaves the form for the menu, and a second Esc at the menu ends the program.
        press(key::esc);
        ASSERT_TRUE(demo->wait_text("[ NetServer Resource Sharing ]"));
        ASSERT_TRUE(demo->send_key(key::esc));
        ASSERT_TRUE(demo->wait_exit());
    }
    kxtest::temp_drive scratch;
};

TEST_F(MachineOfTheEditors, ItsExportAppliedToAnEmptyDirectoryGivesTheSameFiles)
{
    machine_make();
    auto made = kxtest::bytes_of(tree_of(drive.host("KX")));
    // Fixing the count keeps the comparison at the end from passing on two empty or partial trees.
    ASSERT_EQ(made.size(), 4u);  // KXCONFIG.SYS and the three record files

    run_result r = kxctl(drive, {"export", "C:\\KX", "--with-secrets"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    std::string doc = scratch.host("server1.json");
    kxtest::write_file(doc, r.out);
    EXPECT_EQ(kxtest::schema_errors(doc), "") << r.out;
    // The name was typed as "laser", and the document holds it in upper case.
    EXPECT_NE(r.out.find("\"short_name\": \"LASER\""), std::string::npos) << r.out;

    kxtest::temp_drive other;
    std::filesystem::create_directories(other.host("KX"));
    std::filesystem::create_directories(other.host("APPS"));
    r = kxctl(other, {"apply", "C:\\KX", doc});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(kxtest::bytes_of(tree_of(other.host("KX"))), made);
}

TEST_F(MachineOfTheEditors, ApplyIsRefusedWhileResourceModeHoldsTheShares)
{
    machine_make();
    run_result r = kxctl(drive, {"export", "C:\\KX", "--with-secrets"});
    std::string doc = r.out;
    // The lengths are those of the search texts, 10 and 22 characters. If either text is absent,
    // find gives npos and replace throws, so the test cannot go on with an unchanged document.
    doc.replace(doc.find("\"SES\": \"8\""), 10, "\"SES\": \"9\"");
    doc.replace(doc.find("\"access_rights\": \"RWC\""), 22, "\"access_rights\": \"R\"");
    kxtest::write_file(scratch.host("changed.json"), doc);
    auto before = tree_of(drive.host("KX"));

    resource_mode_start();
    r = kxctl(drive, {"apply", "C:\\KX", scratch.host("changed.json")});
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.err.find("cannot change C:\\KX\\KXSHARES.SYS: locked by another user"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("--wait"), std::string::npos) << "apply has no --wait: " << r.err;
    // The document also changes SES in KXCONFIG.SYS, so an unchanged tree shows that the lock on
    // KXSHARES.SYS stops the whole apply, not just the shares.
    EXPECT_EQ(tree_of(drive.host("KX")), before);
    ASSERT_TRUE(demo->send_key(key::esc));
    ASSERT_TRUE(demo->wait_exit());

    // The same document goes through once KXCFG2 has exited, so the refusal came from the running
    // program and not from the document.
    r = kxctl(drive, {"apply", "C:\\KX", scratch.host("changed.json")});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, "C:\\KX\\KXCONFIG.SYS: SES=9 (was 8)\nC:\\KX\\KXSHARES.SYS: change APPS: access_rights\nchanged\n");
}

}  // namespace
