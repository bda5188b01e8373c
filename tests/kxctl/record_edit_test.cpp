// kxctl's commands that change record files, run as the real binary on real files: each
// command with values the forms take and values they refuse, the bytes it writes
// composed independently from the layouts, and dry runs that write nothing.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/records/share_fixture.h"
#include "tests/records/use_fixture.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_drive.h"

namespace {

namespace fs = std::filesystem;
using namespace kxtest;

// A text field as a store leaves it: the text and its NUL over what the field held.
std::string text_put(std::string record, std::size_t at, const std::string& text)
{
    record.replace(at, text.size() + 1, text + '\0');
    return record;
}

// The print options of a share record emptied as a store empties them: a NUL each.
std::string options_emptied(std::string record)
{
    for (std::size_t at : {130u, 137u, 142u, 151u, 154u, 162u})
        record[at] = '\0';
    return record;
}

share_values apps_share()
{
    share_values s;
    s.name = "APPS";
    s.path = "C:\\APPS";
    s.rights = "R";
    s.password = "PW";
    for (int i = 0; i < 26; ++i)
        s.reserved += static_cast<char>('a' + i);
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

// A printer that another program wrote: no password field at all (zeros).
share_values laser_share()
{
    return share_printer("LASER", "LPT1", "RW", {"NONE", "FF", "ALLOW", "08", "PUBLIC", "ALL"});
}

share_values dir_share(const char* name, const char* path, const char* rights = "RWC", const char* password = "")
{
    share_values s;
    s.name = name;
    s.path = path;
    s.rights = rights;
    s.password = password;
    return s;
}

const std::string shares_before =
    share_header() + share_bytes(apps_share()) + share_bytes(gone_share()) + share_bytes(laser_share());
const std::string john = user_bytes("JOHN", "John Smith", "SECRET", "JOHN", "07");
const std::string users_before =
    file_of({header_bytes(96, 32), john, user_bytes("OLD", "Gone", "X", "", "", 0xFFFF)});
const std::string uses_before =
    file_of({header_bytes(80, 54), use_bytes("K:", "HOST", "DOS_DIR", "PW"), drive_bytes("K"), batch_bytes("GO.BAT")});
const std::string usr_before = header_bytes(80);

class KxctlEdit : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(drive.host("KX/KXUSERS"));
        fs::create_directories(drive.host("APPS"));
        fs::create_directories(drive.host("DATA"));
        files_reset();
    }
    void files_reset()
    {
        write_file(shares(), shares_before);
        write_file(users(), users_before);
        write_file(uses(), uses_before);
        write_file(usr(), usr_before);
        fs::remove(drive.host("KX/KXUSERS/MARY.USR"));
    }
    std::string shares() const { return drive.host("KX/KXSHARES.SYS"); }
    std::string users() const { return drive.host("KX/KXUSERS/KXUSERS.SYS"); }
    std::string uses() const { return drive.host("KX/KXUSES.SYS"); }
    std::string usr() const { return drive.host("KX/KXUSERS/JOHN.USR"); }
    run_result kxctl(const std::vector<std::string>& args, const char* input = nullptr,
                     std::vector<std::string> env = {})
    {
        env.push_back("KX_DRIVES=C=" + drive.root());
        run_options how;
        how.input = input;
        return run_program("kxctl", args, env, how);
    }
    // Every file as it is now.
    std::vector<std::string> all_files() const
    {
        return {read_file(shares()), read_file(users()), read_file(uses()), read_file(usr())};
    }
    // The names in the directories of the files: no temporary file or lock file stays.
    std::size_t names() const
    {
        std::size_t n = 0;
        for (const char* dir : {"KX", "KX/KXUSERS"})
            for ([[maybe_unused]] const auto& e : fs::directory_iterator(drive.host(dir)))
                ++n;
        return n;
    }
    temp_drive drive;
};

// A command the forms would take, and the file it leaves.
struct good_case {
    const char* what;
    std::vector<std::string> args;
    const char* input;  // standard input (the password), or null
    int file;           // 0 shares, 1 users, 2 uses, 3 the .USR data set
    std::string after;
};

TEST_F(KxctlEdit, EveryCommandWritesWhatItsFormWrites)
{
    const std::string laser = share_bytes(laser_share());
    share_values apps_rw = apps_share();
    apps_rw.rights = "RW";
    share_values printer = share_printer("PRINTS", "LPT2", "RWC", {"BANNER", "NONE", "SUPPRESS", "00", "PRIVATE", "SELF"});
    printer.password = "INK";
    share_values com = share_printer("COM", "COM1:", "W", {"FF", "FF", "ALLOW", "8", "PUBLIC", "NONE"});
    com.password = "";
    // LASER made a directory: a store leaves each option's NUL over its old text.
    std::string laser_dir = options_emptied(laser);
    laser_dir = text_put(laser_dir, 20, "C:\\DATA");
    laser_dir[2] = 0;
    share_password_put(laser_dir, "");
    std::string laser_renamed = laser;
    laser_renamed = text_put(laser_renamed, 4, "LASER2");
    share_password_put(laser_renamed, "NEWPW");
    std::string mary = user_bytes("MARY", "Mary Q. Jones", "PW2", "MARY", "");
    std::string johnny = text_put(john, 16, "JOHNNY");
    std::string john_pw = john;
    std::memset(&john_pw[32], 0, 16);
    password_put(john_pw, 32, "NEW");
    const good_case cases[] = {
        {"a directory, its letters upper-cased, FULL access by default",
         {"shares", "add", "C:\\KX", "path=c:\\data", "short_name=data"}, nullptr, 0,
         shares_before + share_bytes(dir_share("DATA", "C:\\DATA"))},
        {"a relative path, taken from the file's directory as the editor takes it",
         {"shares", "add", "C:\\KX", "path=..\\data", "short_name=up", "access_rights=read only"}, nullptr, 0,
         shares_before + share_bytes(dir_share("UP", "..\\DATA", "R"))},
        {"the short name of a deleted record is free, no password option: the input is not read",
         {"shares", "add", "C:\\KX", "path=C:\\", "short_name=GONE", "access_rights=FULL"}, "secret\n", 0,
         shares_before + share_bytes(dir_share("GONE", "C:\\"))},
        {"a printer with its options and a password",
         {"shares", "add", "C:\\KX", "path=lpt2", "short_name=prints", "print_header=banner", "print_trailer=none",
          "form_feeds=suppress", "job_setup=private", "direct_print=self", "--password-stdin"},
         "ink\n", 0, shares_before + share_bytes(printer)},
        {"a serial port, a tab expansion of one digit, an empty password line",
         {"shares", "add", "--password-stdin", "C:\\KX", "path=com1:", "short_name=com", "access_rights=w",
          "print_header=FF", "print_trailer=FF", "form_feeds=ALLOW", "tab_expansion=8", "job_setup=PUBLIC",
          "direct_print=NONE"},
         "\r\n", 0, shares_before + share_bytes(com)},
        {"a change keeps the bytes no field covers", {"shares", "set", "C:\\KX", "apps", "access_rights=rw"}, nullptr,
         0, share_header() + share_bytes(apps_rw) + share_bytes(gone_share()) + laser},
        {"a printer made a directory loses its options",
         {"shares", "set", "C:\\KX", "LASER", "path=c:\\data"}, nullptr, 0,
         share_header() + share_bytes(apps_share()) + share_bytes(gone_share()) + laser_dir},
        {"a new short name and password", {"shares", "set", "C:\\KX", "LASER", "short_name=laser2", "--password-stdin"},
         "newpw\n", 0, share_header() + share_bytes(apps_share()) + share_bytes(gone_share()) + laser_renamed},
        {"a deletion rewrites the file without the records",
         {"shares", "delete", "C:\\KX", "apps", "LASER", "apps"}, nullptr, 0, share_header()},
        {"a user, the name's case kept", {"users", "add", "C:\\KX\\KXUSERS", "mary", "user_name=Mary Q. Jones",
                                          "use_file=mary", "--password-stdin"},
         "pw2\n", 1, users_before + mary},
        {"the id of a deleted user is free", {"users", "add", "C:\\KX\\KXUSERS", "OLD", "--password-stdin"}, "x\n", 1,
         users_before + user_bytes("OLD", "", "X", "")},
        {"a new id, the rest kept", {"users", "set", "C:\\KX\\KXUSERS", "john", "user_id=johnny"}, nullptr, 1,
         file_of({header_bytes(96, 32), johnny, user_bytes("OLD", "Gone", "X", "", "", 0xFFFF)})},
        {"a new password", {"users", "set", "C:\\KX\\KXUSERS", "JOHN", "--password-stdin"}, "new\n", 1,
         file_of({header_bytes(96, 32), john_pw, user_bytes("OLD", "Gone", "X", "", "", 0xFFFF)})},
        {"the security level, which no field shows", {"users", "set", "C:\\KX\\KXUSERS", "JOHN", "security_level=9"},
         nullptr, 1, file_of({header_bytes(96, 32), text_put(john, 48, "9"), user_bytes("OLD", "Gone", "X", "", "", 0xFFFF)})},
        {"a user deleted", {"users", "delete", "C:\\KX\\KXUSERS", "john"}, nullptr, 1, header_bytes(96, 32)},
        {"a use record", {"uses", "add", "C:\\KX\\KXUSES.SYS", "netserver=server1", "short_name=apps", "device=m:"},
         nullptr, 2, uses_before + use_bytes("M:", "SERVER1", "APPS", "")},
        {"a printer used, a password that asks", {"uses", "add", "C:\\KX\\KXUSERS\\JOHN.USR", "device=lpt1",
                                                  "netserver=SERVER1", "short_name=LASER", "--password-stdin"},
         "*\n", 3, usr_before + use_bytes("LPT1", "SERVER1", "LASER", "*")},
        {"the default drive changed where it is", {"uses", "set-drive", "C:\\KX\\KXUSES.SYS", "z"}, nullptr, 2,
         file_of({header_bytes(80, 54), use_bytes("K:", "HOST", "DOS_DIR", "PW"), drive_bytes("Z"),
                  batch_bytes("GO.BAT")})},
        {"a default drive record made", {"uses", "set-drive", "C:\\KX\\KXUSERS\\JOHN.USR", "k"}, nullptr, 3,
         usr_before + drive_bytes("K")},
        {"no default drive", {"uses", "set-drive", "C:\\KX\\KXUSES.SYS", ""}, nullptr, 2,
         file_of({header_bytes(80, 54), use_bytes("K:", "HOST", "DOS_DIR", "PW"), text_put(drive_bytes("K"), 16, ""),
                  batch_bytes("GO.BAT")})},
        {"a batch file made", {"uses", "set-batch", "C:\\KX\\KXUSERS\\JOHN.USR", "start.bat"}, nullptr, 3,
         usr_before + batch_bytes("START.BAT")},
        {"an emptied batch file removes its record", {"uses", "set-batch", "C:\\KX\\KXUSES.SYS", ""}, nullptr, 2,
         file_of({header_bytes(80, 54), use_bytes("K:", "HOST", "DOS_DIR", "PW"), drive_bytes("K")})},
        {"a use record deleted by its number", {"uses", "delete", "C:\\KX\\KXUSES.SYS", "1"}, nullptr, 2,
         file_of({header_bytes(80, 54), drive_bytes("K"), batch_bytes("GO.BAT")})},
        {"a host path works too", {"uses", "add", uses(), "netserver=s", "short_name=x", "device=prn"}, nullptr, 2,
         uses_before + use_bytes("PRN", "S", "X", "")},
    };
    for (const good_case& c : cases) {
        SCOPED_TRACE(c.what);
        files_reset();
        std::vector<std::string> before = all_files();
        auto r = kxctl(c.args, c.input);
        EXPECT_EQ(r.exit_code, 0) << r.err;
        EXPECT_EQ(r.out, "");
        std::vector<std::string> after = all_files();
        EXPECT_EQ(after[static_cast<std::size_t>(c.file)], c.after);
        for (std::size_t f = 0; f < after.size(); ++f) {
            if (f != static_cast<std::size_t>(c.file)) {
                EXPECT_EQ(after[f], before[f]) << "file " << f << " changed";
            }
        }
        EXPECT_EQ(names(), 5u) << "a temporary file or a lock file was left";
    }
}

TEST_F(KxctlEdit, UseDataSetsAreMadeNewAndNeverReplaceAFile)
{
    auto r = kxctl({"uses", "create", "C:\\KX\\KXUSERS", "mary"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(read_file(drive.host("KX/KXUSERS/MARY.USR")), std::string(80, '\0'));
    write_file(drive.host("KX/KXUSERS/mary.usr.keep"), "");
    for (const char* name : {"mary", "John"}) {
        r = kxctl({"uses", "create", drive.host("KX/KXUSERS"), name});
        EXPECT_EQ(r.exit_code, 2) << name;
        EXPECT_NE(r.err.find("exists already: a new use data set never replaces a file"), std::string::npos) << r.err;
    }
    EXPECT_EQ(read_file(usr()), usr_before);
}

// A command the forms would refuse: refused with the form's reason, and no file changed.
struct refused_case {
    std::vector<std::string> args;
    const char* input;
    const char* says;
    int code = 2;
};

TEST_F(KxctlEdit, RefusedValuesLeaveEveryFileAsItWas)
{
    const std::string K = "C:\\KX", U = "C:\\KX\\KXUSERS", S = "C:\\KX\\KXUSES.SYS";
    const refused_case cases[] = {
        {{"shares", "add", K, "short_name=x"}, nullptr, "path is needed: not blank"},
        {{"shares", "add", K, "path=c:\\data"}, nullptr, "short_name is needed: not blank"},
        {{"shares", "add", K, "path=c:\\missing", "short_name=x"}, nullptr,
         "path=c:\\missing: refused: Given Dos name does not exist. Select another"},
        {{"shares", "add", K, "path=c:\\data", "short_name=apps"}, nullptr,
         "short_name=apps: refused: Short name is already in use. Select another"},
        {{"shares", "add", K, "path=c:\\data", "short_name=" + std::string(16, 'N')}, nullptr,
         "at most 15 characters"},
        {{"shares", "add", K, "path=c:\\data", "short_name=a\x01"}, nullptr, "characters of code page 437 below 0xA9"},
        {{"shares", "add", K, "path=c:\\data", "short_name=\xE2\x82\xAC"}, nullptr, "only characters of code page 437"},
        {{"shares", "add", K, "path=c:\\data", "short_name=x", "access_rights=read"}, nullptr,
         "access_rights=read: refused: RWC, RW, R or W"},
        {{"shares", "add", K, "path=c:\\data", "short_name=x", "form_feeds=ALLOW"}, nullptr,
         "form_feeds=ALLOW: refused: only a device (LPT1, LPT2, LPT3, COM1 or COM2) has print options"},
        {{"shares", "add", K, "path=lpt3", "short_name=x", "print_header=NONE"}, nullptr,
         "print_trailer is needed for a device: NONE or FF"},
        {{"shares", "add", K, "path=lpt3", "short_name=x", "print_header=NONE", "print_trailer=NONE",
          "form_feeds=ALLOW", "job_setup=PUBLIC", "direct_print=ALL", "tab_expansion=ab"},
         nullptr, "tab_expansion=ab: refused: at most 2 digits"},
        {{"shares", "add", K, "path=c:\\data", "short_name=x", "password=secret"}, nullptr,
         "password=...: refused: a password is never an argument"},
        {{"shares", "add", K, "path=c:\\data", "short_name=x", "device=1"}, nullptr, "the device follows from the path"},
        {{"shares", "add", K, "path=c:\\data", "short_name=x", "colour=red"}, nullptr,
         "colour=red: refused: no such field (the fields: path, short_name, access_rights, print_header"},
        {{"shares", "add", K, "path=c:\\data", "x"}, nullptr, "not an assignment: x"},
        {{"shares", "add", K, "path=c:\\data", "short_name=x", "--password-stdin", "--password"}, "a\n", "both"},
        {{"shares", "add", K, "path=c:\\data", "short_name=x", "--password-stdin"}, "", "no line could be read", 1},
        {{"shares", "add", K, "path=c:\\data", "short_name=x", "--password"}, nullptr, "standard input is none"},
        {{"shares", "add", "C:\\NONE", "path=c:\\data", "short_name=x"}, nullptr,
         "cannot write C:\\NONE\\KXSHARES.SYS", 1},
        {{"shares", "set", K, "nobody", "access_rights=R"}, nullptr, "has the short name nobody"},
        {{"shares", "set", K, "apps"}, nullptr, "shares set needs what to change"},
        {{"shares", "set", K, "apps", "short_name=laser"}, nullptr, "Short name is already in use"},
        {{"shares", "delete", K, "apps", "nobody"}, nullptr, "has the short name nobody"},
        {{"shares", "delete", K, "gone"}, nullptr, "has the short name gone"},
        {{"users", "add", U, "john", "--password-stdin"}, "x\n", "user_id=john: refused: User Id is already in use"},
        {{"users", "add", U, "mary"}, nullptr, "the user mary needs a password: --password-stdin"},
        {{"users", "add", U, "mary", "--password-stdin"}, "   \n", "password: refused: not blank"},
        {{"users", "add", U, "mary", "--password-stdin"}, "sixteen_letters_\n", "password: refused: at most 15"},
        {{"users", "add", U, "", "--password-stdin"}, "x\n", "user_id=: refused: not blank"},
        {{"users", "add", U, "mary", "user_name=" + std::string(32, 'm'), "--password-stdin"}, "x\n",
         "at most 31 characters"},
        {{"users", "add", U, "mary", "use_file=ninechars", "--password-stdin"}, "x\n", "at most 8 characters"},
        {{"users", "add", U, "mary", "security_level=123", "--password-stdin"}, "x\n", "at most 2 characters"},
        {{"users", "add", U, "mary", "user_id=ann", "--password-stdin"}, "x\n", "not also as user_id="},
        {{"users", "set", U, "old", "user_name=x"}, nullptr, "no user of C:\\KX\\KXUSERS\\KXUSERS.SYS has the user id old"},
        {{"users", "set", U, "john", "user_id="}, nullptr, "user_id=: refused: not blank"},
        {{"uses", "add", S, "netserver=s", "short_name=x", "device=k"}, nullptr,
         "device=k: refused: A: to Z:, PRN, LPT1, LPT2 or LPT3"},
        {{"uses", "add", S, "short_name=x", "device=k:"}, nullptr, "netserver is needed: not blank"},
        {{"uses", "add", S, "netserver=s", "short_name=", "device=k:"}, nullptr, "short_name=: refused: not blank"},
        {{"uses", "add", "C:\\KX\\NONE.USR", "netserver=s", "short_name=x", "device=k:"}, nullptr,
         "kxctl uses create makes a use data set", 1},
        {{"uses", "set-drive", S, "k:"}, nullptr, "k:: refused: one letter A to Z"},
        {{"uses", "set-batch", S, std::string(16, 'B')}, nullptr, "at most 15 characters"},
        {{"uses", "delete", S, "0"}, nullptr, "a record number as uses list shows it"},
        {{"uses", "delete", S, "1", "x"}, nullptr, "x: refused: a record number"},
        {{"uses", "delete", S, "2"}, nullptr, "is the default drive: uses set-drive changes it"},
        {{"uses", "delete", S, "3"}, nullptr, "is the batch file: uses set-batch with an empty NAME removes it"},
        {{"uses", "delete", S, "1", "4"}, nullptr, "record 4 of C:\\KX\\KXUSES.SYS is no live record"},
        {{"uses", "create", U, "con"}, nullptr, "CON is a DOS device name"},
        {{"uses", "create", U, "a.b"}, nullptr, "without blanks or dots"},
        {{"uses", "create", U, "ninechars"}, nullptr, "at most 8 characters"},
        {{"password", "set", K, "--password-stdin"}, "abc\n", "refused: at least 4 characters"},
        {{"password", "set", K, "--password-stdin"}, "\xE2\x96\x91" "abcd\n", "below 0xA9"},
    };
    for (const refused_case& c : cases) {
        std::string what;
        for (const std::string& a : c.args)
            what += a + " ";
        SCOPED_TRACE(what);
        files_reset();
        std::vector<std::string> before = all_files();
        auto r = kxctl(c.args, c.input);
        EXPECT_EQ(r.exit_code, c.code) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(all_files(), before);
        EXPECT_EQ(names(), 5u) << "a file was made";
        if (c.input && std::strlen(c.input) > 6) {
            EXPECT_EQ(r.err.find(std::string(c.input, std::strcspn(c.input, "\r\n"))), std::string::npos)
                << "the password was said";
        }
    }
}

// The form checks the path at every change: a record whose directory has gone cannot be
// changed until its path is.
TEST_F(KxctlEdit, AChangeChecksThePathTheRecordHas)
{
    fs::remove(drive.host("APPS"));
    auto r = kxctl({"shares", "set", "C:\\KX", "apps", "access_rights=RW"});
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.err.find("path (as the record has it, C:\\APPS): refused: Given Dos name does not exist"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(read_file(shares()), shares_before);
    r = kxctl({"shares", "set", "C:\\KX", "apps", "access_rights=RW", "path=C:\\DATA"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
}

TEST_F(KxctlEdit, ADryRunPrintsWhatWouldBeWrittenAndWritesNothing)
{
    struct dry_case {
        std::vector<std::string> args;
        const char* input;
        const char* prints;
    };
    const dry_case cases[] = {
        {{"shares", "add", "C:\\KX", "path=lpt2", "short_name=p", "print_header=FF", "print_trailer=FF",
          "form_feeds=ALLOW", "job_setup=PUBLIC", "direct_print=ALL", "--password-stdin", "--dry-run"},
         "hidden\n",
         "add record 4: short_name=P path=LPT2 device=YES access_rights=RWC password=YES print_header=FF "
         "print_trailer=FF form_feeds=ALLOW tab_expansion=00 job_setup=PUBLIC direct_print=ALL\n"},
        {{"shares", "set", "--dry-run", "C:\\KX", "apps", "access_rights=W"}, nullptr,
         "change record 1: short_name=APPS path=C:\\APPS device=NO access_rights=W password=YES\n"},
        {{"shares", "delete", "C:\\KX", "laser", "apps", "--dry-run"}, nullptr,
         "delete record 3: short_name=LASER path=LPT1 device=YES access_rights=RW password=NO print_header=NONE "
         "print_trailer=FF form_feeds=ALLOW tab_expansion=08 job_setup=PUBLIC direct_print=ALL\n"
         "delete record 1: short_name=APPS path=C:\\APPS device=NO access_rights=R password=YES\n"},
        {{"users", "add", "C:\\KX\\KXUSERS", "ann", "user_name=Ann", "--dry-run", "--password-stdin"}, "hidden\n",
         "add record 3: user_id=ANN user_name=Ann use_file= security_level= password=YES\n"},
        {{"users", "delete", "C:\\KX\\KXUSERS", "john", "--dry-run"}, nullptr,
         "delete record 1: user_id=JOHN user_name=John Smith use_file=JOHN security_level=07 password=YES\n"},
        {{"uses", "add", "C:\\KX\\KXUSES.SYS", "netserver=s", "short_name=x", "device=prn", "--dry-run"}, nullptr,
         "add record 4: kind=use device=PRN netserver=S short_name=X password=NO\n"},
        {{"uses", "set-drive", "C:\\KX\\KXUSERS\\JOHN.USR", "d", "--dry-run"}, nullptr,
         "add record 1: kind=drive drive=D\n"},
        {{"uses", "set-batch", "C:\\KX\\KXUSES.SYS", "", "--dry-run"}, nullptr, "delete record 3: kind=batch batch_file=GO.BAT\n"},
        {{"uses", "delete", "C:\\KX\\KXUSES.SYS", "1", "--dry-run"}, nullptr,
         "delete record 1: kind=use device=K: netserver=HOST short_name=DOS_DIR password=YES\n"},
        {{"uses", "create", "C:\\KX\\KXUSERS", "ann", "--dry-run"}, nullptr, "create C:\\KX\\KXUSERS\\ANN.USR\n"},
        {{"password", "set", "C:\\KX", "--password-stdin", "--dry-run"}, "hidden\n",
         "write the password into C:\\KX\\KXUSES.SYS\n"},
    };
    for (const dry_case& c : cases) {
        SCOPED_TRACE(c.prints);
        std::vector<std::string> before = all_files();
        auto r = kxctl(c.args, c.input);
        EXPECT_EQ(r.exit_code, 0) << r.err;
        EXPECT_EQ(r.out, c.prints);
        EXPECT_EQ(r.out.find("HIDDEN"), std::string::npos);
        EXPECT_EQ(all_files(), before);
        EXPECT_EQ(names(), 5u);
    }
}

}  // namespace
