// kxctl export and apply on real files: a machine made from a document, exported and
// applied to an empty network directory; a second apply, --check, refused values and a
// record file that an editor holds.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos_drive.h"
#include "platform/dos_file.h"
#include "tests/kxctl/machine_support.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_drive.h"

namespace {

using kxtest::read_file;
using kxtest::run_result;
using kxtest::tree_of;
using kxtest::write_file;

// A NetServer with a security server: every part a document has.
// The text with its first from replaced by to.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    std::size_t at = text.find(from);
    if (at == std::string::npos)
        ADD_FAILURE() << "no " << from;
    else
        text.replace(at, from.size(), to);
    return text;
}

const char* const machine_document = R"({
  "format": {"name": "velmora-machine", "version": 1},
  "config": {"CONFIG": "NS", "NAME": "server1", "SECURE": "YES", "SES": "8", "TSA": "20,6,0"},
  "config_password": "tulip",
  "shares": [
    {"short_name": "DATA", "path": "C:\\DATA", "access_rights": "RW"},
    {"short_name": "laser", "path": "lpt1", "password": "secret", "print_header": "BANNER",
     "print_trailer": "FF", "form_feeds": "ALLOW", "job_setup": "PUBLIC", "direct_print": "NONE"}
  ],
  "users": [{"user_id": "alice", "user_name": "Alice Liddell", "password": "wonder", "use_file": "alice"}],
  "uses": {
    "KXUSES": [{"kind": "use", "device": "K:", "netserver": "SERVER1", "short_name": "DATA"},
               {"kind": "drive", "drive": "k"}],
    "ALICE": [{"kind": "use", "device": "LPT1", "netserver": "SERVER1", "short_name": "LASER", "password": "*"},
              {"kind": "batch", "batch_file": "start.bat"},
              {"kind": "other", "bytes": "0000070041424300000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"}]
  },
  "terminal_tables": {"ADAPTER0": [{"port": "3f8", "baud": 9600, "type": "KT-220"}, {"baud": 38400}]}
})";

class MachineApply : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (kxtest::temp_drive* d : {&first, &second}) {
            std::filesystem::create_directories(d->host("KX"));
            std::filesystem::create_directories(d->host("DATA"));
        }
        doc = scratch.host("machine.json");
        write_file(doc, machine_document);
        chmod(doc.c_str(), 0600);
    }
    run_result kxctl(const kxtest::temp_drive& d, std::vector<std::string> args)
    {
        return kxtest::run_program("kxctl", args, {"KX_DRIVES=C=" + d.root()});
    }
    run_result apply(const kxtest::temp_drive& d, const std::string& document, std::vector<std::string> more = {})
    {
        std::vector<std::string> args{"apply", "C:\\KX", document};
        args.insert(args.end(), more.begin(), more.end());
        return kxctl(d, args);
    }
    std::string kx(const kxtest::temp_drive& d) { return d.host("KX"); }

    kxtest::temp_drive first, second, scratch;
    std::string doc;
};

TEST_F(MachineApply, ExportAppliedToAnEmptyDirectoryGivesTheSameFiles)
{
    run_result r = apply(first, doc);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("C:\\KX\\KXUSERS\\ALICE.USR: create\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("SECRET"), std::string::npos) << r.out;

    for (bool secrets : {false, true}) {
        std::vector<std::string> args{"export", "C:\\KX"};
        if (secrets)
            args.push_back("--with-secrets");
        r = kxctl(first, args);
        ASSERT_EQ(r.exit_code, 0) << r.err;
        std::string exported = scratch.host(secrets ? "secrets.json" : "plain.json");
        write_file(exported, r.out);
        EXPECT_EQ(kxtest::schema_errors(exported), "") << r.out;
        for (const char* clear : {"TULIP", "SECRET", "WONDER"})
            EXPECT_EQ(r.out.find(clear), std::string::npos) << clear;
        for (const char* part : {"\"NAME\": \"SERVER1\"", "\"short_name\": \"LASER\"", "\"tab_expansion\": \"00\"",
                                 "\"user_name\": \"Alice Liddell\"", "\"batch_file\": \"START.BAT\"",
                                 "\"drive\": \"K\"", "\"port\": \"3F8\"", "\"baud\": 38400"})
            EXPECT_NE(r.out.find(part), std::string::npos) << part;
        EXPECT_EQ(r.out.find("\"scrambled\""), secrets ? r.out.find("\"scrambled\"") : std::string::npos);
    }
    EXPECT_NE(read_file(scratch.host("plain.json")).find("\"config_password\": true"), std::string::npos);

    // The export with secrets makes the same machine from nothing, byte for byte.
    r = apply(second, scratch.host("secrets.json"));
    ASSERT_EQ(r.exit_code, 0) << r.err;
    auto made = kxtest::bytes_of(tree_of(kx(second)));
    EXPECT_EQ(made, kxtest::bytes_of(tree_of(kx(first))));
    EXPECT_EQ(made.size(), 6u);

    // Without the secrets a new record's password is not known: refused, nothing made.
    kxtest::temp_drive third;
    std::filesystem::create_directories(third.host("KX"));
    std::filesystem::create_directories(third.host("DATA"));
    r = apply(third, scratch.host("plain.json"));
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.err.find("shares[1].password: refused: true keeps the password there is, but the record is new"),
              std::string::npos)
        << r.err;
    EXPECT_TRUE(tree_of(third.host("KX")).empty());
}

TEST_F(MachineApply, ASecondApplyChangesNothingAndCheckWritesNothing)
{
    // --check on the empty directory plans everything and makes nothing.
    run_result r = apply(first, doc, {"--check", "--json"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.out.find("\"changed\": true"), std::string::npos) << r.out;
    EXPECT_TRUE(tree_of(kx(first)).empty());

    ASSERT_EQ(apply(first, doc).exit_code, 0);
    auto before = tree_of(kx(first));
    r = apply(first, doc, {"--json"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, "{\n  \"changed\": false,\n  \"changes\": []\n}\n");
    r = apply(first, doc);
    EXPECT_EQ(r.out, "no change\n");
    EXPECT_EQ(tree_of(kx(first)), before) << "a file was written or touched";

    // The machine's own export, applied back, is no change either.
    r = kxctl(first, {"export", "C:\\KX", "--with-secrets"});
    write_file(scratch.host("own.json"), r.out);
    r = apply(first, scratch.host("own.json"), {"--json"});
    EXPECT_NE(r.out.find("\"changed\": false"), std::string::npos) << r.out;

    // A change planned with --check and --diff: said, shown, not made.
    std::string changed = replaced(replaced(replaced(machine_document, "\"SES\": \"8\"", "\"SES\": \"9\""),
                                            "\"access_rights\": \"RW\"", "\"access_rights\": \"R\""),
                                   "\"password\": \"wonder\"", "\"password\": \"looking\"");
    write_file(scratch.host("changed.json"), changed);
    chmod(scratch.host("changed.json").c_str(), 0600);
    r = apply(first, scratch.host("changed.json"), {"--check", "--diff"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    for (const char* line : {"C:\\KX\\KXCONFIG.SYS: SES=9 (was 8)\n", "C:\\KX\\KXSHARES.SYS: change DATA: access_rights\n",
                             "C:\\KX\\KXUSERS\\KXUSERS.SYS: change ALICE: password\n", "\n-SES=8\n+SES=9\n",
                             "\n-short_name=DATA path=C:\\DATA device=NO access_rights=RW password=NO\n"
                             "+short_name=DATA path=C:\\DATA device=NO access_rights=R password=NO\n",
                             "security_level= password=YES (new)\n",
                             "would change; nothing was written (--check)\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n---\n" << r.out;
    EXPECT_EQ(r.out.find("LOOKING"), std::string::npos);
    EXPECT_EQ(tree_of(kx(first)), before);

    r = apply(first, scratch.host("changed.json"), {"--json"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.out.find("\"fields\": [\n        \"access_rights\"\n      ]"), std::string::npos) << r.out;
    auto after = tree_of(kx(first));
    EXPECT_NE(after["KXCONFIG.SYS"].bytes, before["KXCONFIG.SYS"].bytes);
    EXPECT_EQ(after["ADAPTER0.DAT"], before["ADAPTER0.DAT"]) << "a file without a change was touched";
}

TEST_F(MachineApply, DeletesWhatARecordFileNamedLacksAndLeavesWhatIsNotNamed)
{
    ASSERT_EQ(apply(first, doc).exit_code, 0);
    auto before = tree_of(kx(first));
    write_file(scratch.host("less.json"), R"({"format": {"name": "velmora-machine", "version": 1},
        "shares": [{"short_name": "LASER", "access_rights": "R"}], "uses": {"ALICE": []}})");
    run_result r = apply(first, scratch.host("less.json"));
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, "C:\\KX\\KXSHARES.SYS: change LASER: access_rights\nC:\\KX\\KXSHARES.SYS: delete DATA\n"
                     "C:\\KX\\KXUSERS\\ALICE.USR: delete record 0000070041424300000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000\n"
                     "C:\\KX\\KXUSERS\\ALICE.USR: delete batch file\nC:\\KX\\KXUSERS\\ALICE.USR: delete device LPT1\n"
                     "changed\n");
    auto after = tree_of(kx(first));
    EXPECT_EQ(after["KXSHARES.SYS"].bytes.size(), 2u * 167);  // compacted: record 0 and LASER
    EXPECT_EQ(after["KXUSERS/ALICE.USR"].bytes, std::string(80, '\0'));
    for (const char* kept : {"KXCONFIG.SYS", "KXUSES.SYS", "KXUSERS/KXUSERS.SYS", "ADAPTER0.DAT"})
        EXPECT_EQ(after[kept], before[kept]) << kept;
    r = kxctl(first, {"shares", "list", "C:\\KX"});
    EXPECT_EQ(r.out, "LASER\tLPT1\tR\tYES\tBANNER\tFF\tALLOW\t00\tPUBLIC\tNONE\n");
}

TEST_F(MachineApply, ARefusedValueChangesNothing)
{
    ASSERT_EQ(apply(first, doc).exit_code, 0);
    auto before = tree_of(kx(first));
    // Each case is the machine's document with one part replaced; the earlier parts would
    // change the machine if the refused one did not stop the whole apply.
    struct refusal {
        const char* part;
        const char* replacement;
        const char* says;
    } cases[] = {
        {"\"SES\": \"8\"", "\"SES\": \"3\"", "SES=3: refused: a number from 4 to 255"},
        {"\"SES\": \"8\"", "\"SES\": \"9\", \"FOO\": \"1\"", "FOO=1: refused: no such parameter"},
        {"\"SES\": \"8\"", "\"SES\": 9", "config.SES: refused: a value is a text"},
        {"\"path\": \"C:\\\\DATA\"", "\"path\": \"C:\\\\NOWHERE\"", "shares[0].path=C:\\NOWHERE: refused: Given Dos name does not exist"},
        {"\"access_rights\": \"RW\"", "\"access_rights\": \"RX\"", "shares[0].access_rights=RX: refused: RWC, RW, R or W"},
        {"\"short_name\": \"laser\"", "\"short_name\": \"data\"", "shares[1]: refused: DATA is listed twice"},
        {"\"print_header\": \"BANNER\"", "\"print_header\": \"HUGE\"", "shares[1].print_header=HUGE: refused: NONE, FF or BANNER"},
        {"\"access_rights\": \"RW\"", "\"access_rights\": \"RW\", \"print_header\": \"FF\"", "shares[0].print_header=FF: refused: only a device"},
        {"\"password\": \"wonder\"", "\"password\": \"\"", "users[0].password: refused: not blank"},
        {"\"password\": \"wonder\"", "\"password\": \"wonder-and-more-too\"", "users[0].password: refused: at most 15 characters"},
        {"\"user_id\": \"alice\"", "\"user_id\": \"alice\", \"group\": \"x\"", "users[0].group: refused: no such field here"},
        {"\"device\": \"K:\"", "\"device\": \"COM1\"", "uses.KXUSES[0].device=COM1: refused: A: to Z:, PRN, LPT1, LPT2 or LPT3"},
        {"\"ALICE\": [", "\"CON\": [], \"ALICE\": [", "uses.CON: refused: CON is a DOS device name"},
        {"\"ALICE\": [", "\"alice\": [], \"ALICE\": [", "uses.alice: refused: a data set name is written in capitals"},
        {"\"config_password\": \"tulip\"", "\"config_password\": \"abc\"", "config_password: refused: 4 to 15 characters"},
        {"\"config_password\": \"tulip\"", "\"config_password\": false", "config_password: refused: false, but C:\\KX\\KXSHARES.SYS holds one"},
        {"\"baud\": 38400", "\"baud\": 1234", "terminal_tables.ADAPTER0[1].baud=1234: refused: 19200, 9600"},
        {"\"port\": \"3f8\"", "\"port\": \"1000\"", "terminal_tables.ADAPTER0[0].port=1000: refused: 1 to 3 hexadecimal digits"},
        {"\"format\": {\"name\": \"velmora-machine\", \"version\": 1}", "\"format\": {\"name\": \"velmora-machine\", \"version\": 2}",
         "format: refused: version 2 is not the version this kxctl reads"},
        {"\"terminal_tables\"", "\"terminals\"", ": terminals: refused: no such part of a document"},
        {"\"SES\": \"8\",", "\"SES\": \"8\"", "not a JSON document: parse error at line 3"},
    };
    for (const refusal& c : cases) {
        // An earlier part that would be a change by itself.
        std::string text = replaced(replaced(machine_document, c.part, c.replacement), "\"TSA\": \"20,6,0\"",
                                    "\"TSA\": \"21,6,0\"");
        write_file(scratch.host("refused.json"), text);
        chmod(scratch.host("refused.json").c_str(), 0600);
        run_result r = apply(first, scratch.host("refused.json"));
        EXPECT_EQ(r.exit_code, 2) << c.says << "\n" << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.says << "\n---\n" << r.err;
        EXPECT_EQ(r.out, "") << c.says;
        EXPECT_EQ(tree_of(kx(first)), before) << c.says;
    }
}

TEST_F(MachineApply, AClearPasswordInAFileOthersMayReadIsWarnedOf)
{
    chmod(doc.c_str(), 0644);
    run_result r = apply(first, doc, {"--check"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.err.find("warning: " + doc + " holds a password in clear and other users may read it"),
              std::string::npos)
        << r.err;
    chmod(doc.c_str(), 0600);
    EXPECT_EQ(apply(first, doc, {"--check"}).err, "");
    // The scrambled form alone is no clear password.
    ASSERT_EQ(apply(first, doc).exit_code, 0);
    std::string exported = kxctl(first, {"export", "C:\\KX", "--with-secrets"}).out;
    write_file(scratch.host("secrets.json"), exported);
    chmod(scratch.host("secrets.json").c_str(), 0644);
    EXPECT_EQ(apply(first, scratch.host("secrets.json")).err, "");
}

// A record apply adds or changes is the record the record commands write for the same
// values: the same words of the pick lists, the same pictures, the same defaults.
TEST_F(MachineApply, ItsRecordsAreTheRecordCommandsRecords)
{
    const std::string head = R"({"format": {"name": "velmora-machine", "version": 1}, "config_password": "tulip", )";
    write_file(scratch.host("empty.json"), head + R"("shares": []})");
    for (kxtest::temp_drive* d : {&first, &second})
        ASSERT_EQ(apply(*d, scratch.host("empty.json")).exit_code, 0);

    struct step {
        const char* shares;                   // the document's shares
        std::vector<std::vector<std::string>> commands;  // the same through the record commands
    };
    const step steps[] = {
        {R"([{"short_name": "apps", "path": "c:\\data", "access_rights": "write"},
             {"short_name": "laser", "path": "lpt2", "print_header": "banner", "print_trailer": "ff",
              "form_feeds": "suppress", "job_setup": "private", "direct_print": "self"}])",
         {{"shares", "add", "C:\\KX", "short_name=apps", "path=c:\\data", "access_rights=write"},
          {"shares", "add", "C:\\KX", "short_name=laser", "path=lpt2", "print_header=banner", "print_trailer=ff",
           "form_feeds=suppress", "job_setup=private", "direct_print=self"}}},
        {R"([{"short_name": "APPS", "access_rights": "full"},
             {"short_name": "LASER", "path": "c:\\data", "print_header": ""}])",
         {{"shares", "set", "C:\\KX", "APPS", "access_rights=full"}, {"shares", "set", "C:\\KX", "LASER", "path=c:\\data"}}},
    };
    for (const step& s : steps) {
        write_file(scratch.host("step.json"), head + "\"shares\": " + s.shares + "}");
        run_result r = apply(first, scratch.host("step.json"));
        if (std::string(s.shares).find("\"print_header\": \"\"") != std::string::npos) {
            // A directory takes no print option, not even an empty one, as shares set refuses it.
            EXPECT_EQ(r.exit_code, 2);
            EXPECT_NE(r.err.find("print_header=: refused: only a device"), std::string::npos) << r.err;
            write_file(scratch.host("step.json"),
                       replaced(head + "\"shares\": " + s.shares + "}", R"(, "print_header": "")", ""));
            r = apply(first, scratch.host("step.json"));
        }
        ASSERT_EQ(r.exit_code, 0) << r.err;
        for (const std::vector<std::string>& c : s.commands) {
            run_result by_command = kxctl(second, c);
            ASSERT_EQ(by_command.exit_code, 0) << by_command.err;
        }
        EXPECT_EQ(read_file(kx(first) + "/KXSHARES.SYS"), read_file(kx(second) + "/KXSHARES.SYS")) << s.shares;
    }
}

TEST_F(MachineApply, ARecordFileAnEditorHoldsRefusesTheApply)
{
    ASSERT_EQ(apply(first, doc).exit_code, 0);
    auto before = tree_of(kx(first));
    std::string changed = replaced(replaced(machine_document, "\"SES\": \"8\"", "\"SES\": \"9\""),
                                   "\"access_rights\": \"RW\"", "\"access_rights\": \"R\"");
    write_file(scratch.host("changed.json"), changed);
    chmod(scratch.host("changed.json").c_str(), 0600);

    // The header lock of resource mode, as KXCFG2 takes it.
    platform::drives_reset();
    platform::drive_map_set('C', first.root().c_str());
    int editor = -1;
    ASSERT_EQ(platform::dos_open("C:\\KX\\KXSHARES.SYS", platform::dos_read_write, &editor), platform::dos_ok);
    ASSERT_EQ(platform::dos_lock(editor, 0, 167), platform::dos_ok);
    run_result r = apply(first, scratch.host("changed.json"));
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.err.find("cannot change C:\\KX\\KXSHARES.SYS: locked by another user"), std::string::npos) << r.err;
    EXPECT_EQ(tree_of(kx(first)), before);
    platform::dos_close(editor);

    r = apply(first, scratch.host("changed.json"));
    EXPECT_EQ(r.exit_code, 0) << r.err;
}

}  // namespace
