/*
 * Runs the built kxctl program as a child process and judges it from outside: by exit code,
 * standard output, standard error and the bytes left in the files. Two fixtures map a temporary
 * directory as drive C:, one for the config commands and one for share lists built from records.
 * Exit code 0 is success, 1 a file or stream that cannot be read or written, 2 a mistake in the
 * arguments or in KX_DRIVES. Tests of a refusal also compare the file with its earlier contents
 * and count the drive's entries, so a partial write or a leftover file is noticed.
 */
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "frame/banner.h"
#include "platform/dos_file.h"
#include "tests/records/share_fixture.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_drive.h"

namespace {

using kxtest::read_file;
using kxtest::run_program;

// The source directory is a string literal joined in at compile time, so the reference files are
// found whatever the working directory is.
std::string golden(const char* name)
{
    return read_file(std::string(KX_SOURCE_DIR "/tests/config/golden/") + name);
}

// GoogleTest makes a new fixture object for each test, so every test starts with an empty drive.
// Within one test the runs share it.
class Kxctl : public ::testing::Test {
protected:
    // The file lies in the root of the drive, so this host path and C:\KXCONFIG.SYS name the same
    // file.
    std::string file() { return drive.host("KXCONFIG.SYS"); }
    kxtest::run_result kxctl(std::vector<std::string> args)
    {
        return run_program("kxctl", args, {"KX_DRIVES=C=" + drive.root()});
    }
    kxtest::temp_drive drive;
};

TEST_F(Kxctl, SetOnAMissingFileWritesTheReferenceFile)
{
    auto r = kxctl({"config", "set", file(), "CONFIG=NS", "NAME=SERVER1"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // Two assignments give the whole reference file: the parameters not named are written with
    // their defaults.
    EXPECT_EQ(read_file(file()), golden("netserver_defaults.sys"));

    // The same file through a DOS path on the drive map, and as a WorkStation.
    r = kxctl({"config", "set", "C:\\kxconfig.sys", "config=ws"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // The path, the keyword and the value were all in lower case, and still the existing file was
    // changed and CONFIG understood.
    EXPECT_EQ(read_file(file()), golden("workstation_defaults.sys"));
}

TEST_F(Kxctl, ShowPrintsWhatTheProgramsSee)
{
    kxtest::write_file(file(), golden("netserver_defaults.sys"));
    auto r = kxctl({"config", "show", file()});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // The texts begin and end with a line feed so that a keyword matches as a whole line; CONFIG
    // has none in front because it opens the output. A parameter with two parts shows as two
    // lines, such as APN and APN.STRING, and LPT is shown whole and then by printer.
    for (const char* line : {"CONFIG=NS\nNAME=SERVER1\nTSA=10,5,40\nNRV=NO\n", "\nBRD=\n",
                             "\nAPN=NO\nAPN.STRING=6\n", "\nNOTE=BEEP ONLY\n", "\nLPT=NNNNN\nLPT1=N\n",
                             "\nSSV=C:\\KX\\KXUSERS\nMSV=NO\nMSV.DIRECTORY=C:\\KX\\KXMAIL\n",
                             "\nOBR=6,4144,20,8,8\nOTU=8,4,2,4,4\nXMEM=NO\nXMEM.STRING=\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n---\n" << r.out;
    // The keyword that begins with a semicolon is not shown, just as set refuses ;GN=1 as no such
    // parameter.
    EXPECT_EQ(r.out.find(";GN"), std::string::npos);

    // Byte 0x81 is the u with two dots in code page 437, and the JSON must hold it as UTF-8, the
    // bytes C3 BC. The literal is split after \x81 because a hex escape would otherwise take in
    // the b and e that follow.
    kxtest::write_file(file(), " /CONFIG:WS\r\n /NAME:\x81" "ber\r\n /SYS:D:\\NET\r\n");
    r = kxctl({"config", "show", file(), "--json"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // SYS moves the directories that the file does not name: with D:\NET the messages go to
    // D:\NET\KXMAIL and the users to D:\NET\KXUSERS. SES is missing in the file and shows its
    // default 4.
    for (const char* part : {"\"machine_type\": \"WS\"", "\"machine_name\": \"\xC3\xBC" "ber\"",
                             "\"message_directory\": \"D:\\\\NET\\\\KXMAIL\"",
                             "\"security_directory\": \"D:\\\\NET\\\\KXUSERS\"", "\"SES\": \"4\""})
        EXPECT_NE(r.out.find(part), std::string::npos) << part << "\n---\n" << r.out;
}

TEST_F(Kxctl, SetAppliesCheckedValues)
{
    auto r = kxctl({"config", "set", file(), "CONFIG=NS", "NAME=\xC3\xBC" "BER", "SES=8",
                    "NRV=yes", "NOTE=2", "ICKEY=F", "PCKEY=44", "BRD=arcmaster", "TSA=20,6,0",
                    "LPT=7PNNN", "L=100", "APN=Y", "APN.STRING=12", "MSV=YES", "MSV.DIRECTORY=D:\\MAIL"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // What is typed is not always what is stored: NRV=yes becomes a bare /NRV, ICKEY=F becomes 33
    // and arcmaster becomes ARCM. APN=Y and APN.STRING=12 join into /APN:12, and MSV with its
    // directory likewise. The single L=100 shows up as both /NLK:100 and /L:100.
    std::string f = read_file(file());
    // The name field upper-cases what is typed: the u with two dots becomes its capital.
    for (const char* line : {"\r\n /NAME:\x9A" "BER ", "\r\n /SES:8 ", "\r\n /NRV ", "\r\n /NOTE:2 ",
                             "\r\n /ICKEY:33 ", "\r\n /PCKEY:44 ", "\r\n /BRD:ARCM ", "\r\n /TSA:20,6,0 ",
                             "\r\n /LPT:7PNNN ", "\r\n /NLK:100 ", "\r\n /L:100 ", "\r\n /APN:12 ",
                             "\r\n /MSV:D:\\MAIL "})
        EXPECT_NE(f.find(line), std::string::npos) << line;
}

TEST_F(Kxctl, RefusedAssignmentsLeaveTheFileAlone)
{
    kxtest::write_file(file(), golden("netserver_defaults.sys"));
    // Each row is one command, and its last assignment is the one at fault. Where there are
    // several, the earlier ones set the scene: LQ=5 makes LS need exactly 5 characters, while
    // LQ=31 asks for more stations than LS can list. The text is a part of the message, so some
    // rows check the words of the rule alone.
    struct { std::vector<std::string> assignments; const char* says; } cases[] = {
        {{"FOO=1"}, "FOO=1: refused: no such parameter"},
        {{";GN=1"}, "no such parameter"},
        {{"SES=3"}, "SES=3: refused: a number from 4 to 255"},
        {{"SES=256"}, "a number from 4 to 255"},
        {{"SES=12AB"}, "a number from 4 to 255"},
        {{"SES="}, "a number from 4 to 255"},
        {{"RQB=2095"}, "a number from 2096 to 9999"},
        {{"NRV=MAYBE"}, "NRV=MAYBE: refused: YES or NO"},
        {{"LFL="}, "YES or NO"},
        {{"NAME=ABCDEFGHIJKLMNOP"}, "at most 15 characters"},
        {{"NAME=TWO WORDS"}, "blanks"},
        // The name form's rule: a name that the command tail and the file pass on whole.
        {{"NAME="}, "NAME=: refused: a machine name of at most 15 characters, not empty, without blanks, "
                    "';' or control characters, and not beginning with '?'"},
        {{"NAME= "}, "NAME= : refused: a machine name"},
        {{"NAME=A;B"}, "NAME=A;B: refused: a machine name"},
        {{"NAME=?PC"}, "not beginning with '?'"},
        {{"CONFIG="}, "CONFIG=: refused: NS (NetServer) or WS (WorkStation)"},
        {{"CONFIG=N"}, "NS (NetServer) or WS (WorkStation)"},
        {{"CONFIG=NSX"}, "NS (NetServer) or WS (WorkStation)"},
        {{"CONFIG=N S"}, "NS (NetServer) or WS (WorkStation)"},
        {{"CONFIG=XS"}, "NS (NetServer) or WS (WorkStation)"},
        {{"TSA=10,5"}, "3 numbers separated by commas"},
        {{"TSA=41,5,40"}, "item 1: a number from 5 to 40"},
        {{"OBR=6,1023,20,8,8"}, "item 2: a number from 1024 to 65535"},
        {{"OBR=6,70000,20,8,8"}, "item 2: a number from 1024 to 65535"},  // not cut to 4464
        {{"LPT=NNNN"}, "five characters"},
        {{"LPT1=8"}, "N (no printer), P (polled) or an interrupt 1 to 7"},
        {{"APN.STRING=17"}, "the digits 1 to 6"},
        {{"NOTE=LOUD"}, "BEEP ONLY"},
        {{"ICKEY=99"}, "ALT KEY list"},
        {{"BRD=NE2000"}, "a board type of the list"},
        {{"SYS=C:\\" + std::string(40, 'A')}, "at most 32 characters"},
        {{"SPL=C:\\A;B"}, "';'"},
        {{"NAME=\xE2\x82\xAC"}, "code page 437"},
        {{"BRD=ADC", "LQ=31", "LS=AA"}, "at most 30 stations"},
        {{"BRD=ADC", "LQ=5", "LS=AA"}, "exactly 5 characters"},
        {{"SES=8", "NRV=BAD"}, "NRV=BAD"},  // one refusal refuses all
    };
    for (const auto& c : cases) {
        // The assignments follow the file in one argument list, so kxctl gets them together and
        // has to refuse or take them as a whole.
        std::vector<std::string> args{"config", "set", file()};
        args.insert(args.end(), c.assignments.begin(), c.assignments.end());
        auto r = kxctl(args);
        EXPECT_EQ(r.exit_code, 2) << c.assignments.back();
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.assignments.back() << ": " << r.err;
        EXPECT_EQ(read_file(file()), golden("netserver_defaults.sys")) << c.assignments.back();
    }
    // After all these refusals the drive holds the configuration file alone, with no temporary or
    // lock file beside it.
    EXPECT_EQ(drive.entry_count(), 1u);
}

// A value the field's picture could not hold is refused in the words of the picture, as
// a value its check refuses is; what the field upper-cases is upper-cased.
TEST_F(Kxctl, PicturesOfTheFieldsApplyToo)
{
    kxtest::write_file(file(), golden("netserver_defaults.sys"));
    // The message gives the width or the kind of character, and for a list also the item: in
    // TSA=010,5,40 the first item has three digits where two fit, although 10 itself is in range.
    const std::pair<const char*, const char*> refused[] = {
        {"LI=NO", "LI=NO: refused: at most 2 digits"},
        {"1LI=5A", "1LI=5A: refused: at most 2 digits"},
        {"MXD=5", "MXD=5: refused: one letter A to Z"},
        {"MXD=ZZ", "MXD=ZZ: refused: one letter A to Z"},
        {"LD=A", "LD=A: refused: one digit"},
        {"SES=0004", "SES=0004: refused: at most 3 digits"},  // its number is in range
        {"TSA=010,5,40", "TSA=010,5,40: refused: item 1: at most 2 digits"},
        {"NRV=YESS", "NRV=YESS: refused: at most 3 letters A to Z"},
        {"BSV.CARD=12", "BSV.CARD=12: refused: one character of code page 437 below 0xA9"},
        {"LP=12\xC2\xBD", "refused: at most 4 characters of code page 437 below 0xA9"},  // 1/2
        {"NAME=PC\xE2\x96\x91", "refused: at most 15 characters of code page 437 below 0xA9"},
    };
    // The rows are copied into strings because the last case is put together at run time and a
    // table of plain pointers could not own its text.
    std::vector<std::pair<std::string, std::string>> cases(std::begin(refused), std::end(refused));
    // The buffer holds 42 characters, the field 32.
    std::string long_spool = "SPL=C:\\SPOOL\\" + std::string(30, 'A');
    cases.emplace_back(long_spool, long_spool + ": refused: at most 32 characters");
    for (const auto& [assignment, says] : cases) {
        // SES=8 is valid and comes first. That the file stays the same shows that nothing is
        // written until every assignment has passed.
        auto r = kxctl({"config", "set", file(), "SES=8", assignment});
        EXPECT_EQ(r.exit_code, 2) << assignment;
        EXPECT_NE(r.err.find(says), std::string::npos) << assignment << ": " << r.err;
        EXPECT_EQ(read_file(file()), golden("netserver_defaults.sys")) << assignment;
    }

    // The same pictures turn lower case into upper case on the way in, for names and paths as well
    // as for single letters.
    auto r = kxctl({"config", "set", file(), "MXD=q", "NAME=server2", "SYS=c:\\net", "LB=d000", "XMEM=yes",
                    "XMEM.STRING=/x:ems"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    std::string f = read_file(file());
    for (const char* line : {"\r\n /MXD:Q ", "\r\n /NAME:SERVER2 ", "\r\n /SYS:C:\\NET ", "\r\n /LB:D000 ",
                             "\r\n /XMEM:/X:EMS "})
        EXPECT_NE(f.find(line), std::string::npos) << line << "\n---\n" << f;
}

// A file that holds no configuration line and is not text is something else named by
// mistake: set leaves it as it was unless --force says to replace it.
TEST_F(Kxctl, SetReplacesNoBinaryFileWithoutForce)
{
    // A fixed seed and a simple generator give the same 100 KB on every run, so a failure can be
    // repeated. The unsigned arithmetic may wrap, and the byte is taken from bit 16 up.
    std::string random(100 * 1024, '\0');
    unsigned seed = 20240601;
    for (char& c : random) {
        seed = seed * 1103515245u + 12345u;
        c = static_cast<char>(seed >> 16);
    }
    // The bytes run through 1 to 8 over and over, 600 in all, so this case must be refused for its
    // control bytes and not for a NUL.
    std::string controls;
    for (int i = 0; i < 600; ++i)
        controls += static_cast<char>(1 + i % 8);  // no NUL, but no text either
    // The length 13 is given because a string made from the literal alone would end at the NUL: 5
    // letters, the NUL, 5 letters, CR and LF. One configuration line on a line of its own is
    // enough to allow the write, even amid binary bytes, and so is mere text with a few control
    // bytes.
    struct { const char* what; std::string bytes; bool replaced; } cases[] = {
        {"100 KB of random bytes", random, false},
        {"control bytes", controls + "some words\r\n", false},
        {"a NUL in words", std::string("words\0words\r\n", 13), false},
        {"text without a configuration line", "notes of the administrator\r\n\tindented\r\n\x1a", true},
        {"an empty file", "", true},
        {"binary bytes around a configuration line", random.substr(0, 500) + "\r\n /SES:6\r\n" + random.substr(500, 500), true},
        {"a few control bytes in text", "words\x0c\r\n" + std::string(40, 'W') + "\x1b[1m\r\n", true},
    };
    for (const auto& c : cases) {
        kxtest::write_file(file(), c.bytes);
        auto r = kxctl({"config", "set", file(), "SES=8"});
        if (c.replaced) {
            EXPECT_EQ(r.exit_code, 0) << c.what << ": " << r.err;
            EXPECT_NE(read_file(file()).find("\r\n /SES:8 "), std::string::npos) << c.what;
            // The checks from here on are for the refused files alone.
            continue;
        }
        EXPECT_EQ(r.exit_code, 1) << c.what;
        EXPECT_NE(r.err.find("kxctl: cannot write " + file() + ": it holds no configuration line and is not text ("),
                  std::string::npos) << c.what << ": " << r.err;
        EXPECT_NE(r.err.find("--force replaces it"), std::string::npos) << c.what << ": " << r.err;
        EXPECT_EQ(read_file(file()), c.bytes) << c.what;
        EXPECT_EQ(drive.entry_count(), 1u) << c.what;  // no lock companion left either

        // The same file and the same assignment now go through, so --force is what makes the
        // difference.
        r = kxctl({"config", "set", "--force", file(), "SES=8"});
        EXPECT_EQ(r.exit_code, 0) << c.what << ": " << r.err;
        EXPECT_NE(read_file(file()).find("\r\n /SES:8 "), std::string::npos) << c.what;
    }
    kxtest::write_file(file(), random);
    auto random_case = kxctl({"config", "set", file(), "SES=8"});
    // The reason in brackets depends on the bytes: random data is refused for its NUL bytes, while
    // the next file has none and is refused for its share of control bytes, 600 of 600.
    EXPECT_NE(random_case.err.find(" NUL bytes)"), std::string::npos) << random_case.err;
    kxtest::write_file(file(), controls);
    auto control_case = kxctl({"config", "set", file(), "SES=8"});
    EXPECT_NE(control_case.err.find("(600 of its 600 bytes are control bytes)"), std::string::npos) << control_case.err;
    auto help = kxctl({"config", "set", "--help"});
    EXPECT_NE(help.out.find("--force"), std::string::npos) << help.out;
}

// Every numeric row kxctl can set, with the range its parameter table states: a value
// above it is refused with that range in words, the bounds are taken.
TEST_F(Kxctl, EveryRangeIsRefusedInTheWordsOfItsBounds)
{
    kxtest::write_file(file(), golden("netserver_defaults.sys"));
    // Item 0 means that the keyword takes a single number; from 1 on it is the place in a list
    // separated by commas. The ranges are written out here a second time on purpose of comparison,
    // so a change of a range in the program has to be made here too.
    struct stated { const char* keyword; int item; unsigned min, max; } rows[] = {
        {"SES", 0, 4, 255},     {"1SES", 0, 4, 255},   {"LBC", 0, 2, 64},      {"1LBC", 0, 2, 64},
        {"FIL", 0, 5, 127},     {"SCT", 0, 0, 255},    {"SRV", 0, 1, 31},      {"ASG", 0, 1, 32},
        {"NBC", 0, 2, 10},      {"NBS", 0, 512, 8192}, {"PCNP", 0, 1, 31},     {"NFL", 0, 20, 255},
        {"NLK", 0, 20, 255},    {"RDR", 0, 2, 255},    {"REQ", 0, 2, 8},       {"RQB", 0, 2096, 9999},
        {"SHR", 0, 1, 255},     {"F", 0, 2048, 9999},  {"L", 0, 20, 255},
        {"TSA", 1, 5, 40},      {"TSA", 2, 2, 255},    {"TSA", 3, 0, 255},
        {"FCB", 1, 4, 128},     {"FCB", 2, 8, 32},
        {"OBR", 1, 4, 254},     {"OBR", 2, 1024, 65535}, {"OBR", 3, 1, 254},   {"OBR", 4, 4, 32},
        {"OBR", 5, 4, 32},
        {"OTU", 1, 0, 32},      {"OTU", 2, 2, 32},     {"OTU", 3, 2, 16},      {"OTU", 4, 2, 16},
        {"OTU", 5, 2, 16},
    };
    struct list_row { const char* keyword; std::vector<std::string> items; };
    // Valid values for the lists. One item at a time is replaced, so a refusal can only be about
    // that item.
    const list_row lists[] = {
        {"TSA", {"10", "5", "40"}}, {"FCB", {"16", "8"}}, {"OBR", {"6", "4144", "20", "8", "8"}},
        {"OTU", {"8", "4", "2", "4", "4"}},
    };
    // Builds the assignment for one row. For SES it is the number itself, SES=256; for item 1 of
    // TSA with 41 the valid list 10,5,40 becomes TSA=41,5,40.
    auto assignment = [&](const stated& r, unsigned value) {
        std::string v = std::to_string(value);
        for (const list_row& l : lists) {
            if (r.item == 0 || l.keyword != std::string(r.keyword))
                continue;
            std::vector<std::string> items = l.items;
            items[static_cast<std::size_t>(r.item - 1)] = v;
            v.clear();
            for (const std::string& item : items)
                v += (v.empty() ? "" : ",") + item;
        }
        return std::string(r.keyword) + "=" + v;
    };
    for (const stated& r : rows) {
        std::string says = "a number from " + std::to_string(r.min) + " to " + std::to_string(r.max);
        if (r.item)
            says = "item " + std::to_string(r.item) + ": " + says;
        // One above the upper bound, so a check that is off by one fails here: 256 for SES, 65536
        // for item 2 of OBR. The error must repeat the assignment and give both bounds.
        std::string refused = assignment(r, r.max + 1);
        auto result = kxctl({"config", "set", file(), refused});
        EXPECT_EQ(result.exit_code, 2) << refused;
        EXPECT_NE(result.err.find(refused + ": refused: " + says), std::string::npos) << result.err;
    }
    // The bounds themselves, every row in one command for each end.
    for (bool upper : {false, true}) {
        // On boards that have LAN buffers, so that the file keeps LBC and 1LBC.
        std::vector<std::string> args{"config", "set", file(), "BRD=PT-ARC", "1BRD=PT-ARC"};
        // The rows of one list are gathered here first and then joined into a single assignment.
        // For the lower bounds TSA becomes TSA=5,2,0, for the upper ones TSA=40,255,255.
        std::vector<std::string> list_items[std::size(lists)];
        for (std::size_t i = 0; i < std::size(lists); ++i)
            list_items[i] = lists[i].items;
        for (const stated& r : rows) {
            unsigned bound = upper ? r.max : r.min;
            // Single numbers go straight into the command; the list rows wait until their items
            // are complete.
            if (r.item == 0) {
                args.push_back(std::string(r.keyword) + "=" + std::to_string(bound));
                continue;
            }
            for (std::size_t i = 0; i < std::size(lists); ++i)
                if (lists[i].keyword == std::string(r.keyword))
                    list_items[i][static_cast<std::size_t>(r.item - 1)] = std::to_string(bound);
        }
        for (std::size_t i = 0; i < std::size(lists); ++i) {
            std::string v;
            for (const std::string& item : list_items[i])
                v += (v.empty() ? "" : ",") + item;
            args.push_back(std::string(lists[i].keyword) + "=" + v);
        }
        auto result = kxctl(args);
        // One value refused would refuse the whole command, so exit code 0 covers every bound of
        // this end at once.
        EXPECT_EQ(result.exit_code, 0) << result.err;
    }
}

TEST_F(Kxctl, UsageAndFileErrors)
{
    // The codes separate two kinds of error: 2 for a command line that is wrong in itself, 1 for
    // one that is well formed but meets a file that is missing or cannot be made. X.SYS and A need
    // not exist, because the arguments are refused first.
    struct { std::vector<std::string> args; int code; const char* says; } cases[] = {
        {{}, 2, "Usage"},
        {{"frobnicate"}, 2, "unknown command"},
        {{"config"}, 2, "show, set or rewrite"},
        {{"config", "show"}, 2, "config show needs FILE"},
        {{"config", "show", "A", "B"}, 2, "config show takes FILE, not also \"B\""},
        {{"config", "set", "X.SYS"}, 2, "KEYWORD=VALUE"},
        {{"config", "set", "X.SYS", "SES"}, 2, "not an assignment"},
        {{"config", "rewrite", "A"}, 2, "IN OUT"},
        {{"config", "show", "C:\\MISSING.SYS"}, 1, "cannot read C:\\MISSING.SYS"},
        {{"config", "rewrite", "C:\\MISSING.SYS", "C:\\OUT.SYS"}, 1, "cannot read"},
        {{"config", "set", "C:\\NODIR\\KXCONFIG.SYS", "SES=8"}, 1, "cannot write C:\\NODIR\\KXCONFIG.SYS"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        auto r = kxctl(args);
        // The first row has no arguments, and back() on an empty vector is undefined, hence the
        // test for empty.
        EXPECT_EQ(r.exit_code, c.code) << (args.empty() ? "" : args.back());
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    auto help = kxctl({"--help"});
    EXPECT_EQ(help.exit_code, 0);
    EXPECT_NE(help.out.find("kxctl config show [--json] FILE"), std::string::npos);
    auto version = kxctl({"--version"});
    EXPECT_EQ(version.exit_code, 0);
    EXPECT_NE(version.out.find("kxctl"), std::string::npos);
    // The programs' banner and the launcher say the same, release letter included.
    std::string number = std::string(" ") + frame::banner_version + frame::banner_release + "\n";
    // The expected text is made from the banner's own constants, so a new release changes both
    // sides together.
    EXPECT_NE(version.out.find(number), std::string::npos) << version.out;
}

// A new file is never given a DOS device name, which DOS would open the device for; a
// file of such a name that is there already is the user's own and may be written.
TEST_F(Kxctl, NoNewFileTakesADeviceName)
{
    kxtest::write_file(drive.host("IN.SYS"), " /CONFIG:NS\r\n /NAME:SERVER1\r\n");
    // An extension does not help: CON.SYS and lpt1.txt count as the devices CON and LPT1. The
    // error keeps the path as it was typed but gives the device in capitals. Host paths and the
    // output of rewrite follow the same rule.
    struct { std::vector<std::string> args; const char* says; } cases[] = {
        {{"config", "set", "C:\\CON.SYS", "SES=8"}, "cannot write C:\\CON.SYS: CON is a DOS device name"},
        {{"config", "set", "c:\\nul", "SES=8"}, "cannot write c:\\nul: NUL is a DOS device name"},
        {{"config", "set", drive.host("lpt1.txt"), "SES=8"}, ": LPT1 is a DOS device name, which no file"},
        {{"config", "rewrite", "C:\\IN.SYS", "C:\\Com1.Sys"}, "cannot write C:\\Com1.Sys: COM1 is a DOS device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[2]);
        auto r = kxctl(c.args);
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    // The one entry is IN.SYS: the refusal comes before a lock file or a temporary file is made.
    EXPECT_EQ(drive.entry_count(), 1u) << "a file or lock file was made";

    // Made by the test itself, so that kxctl finds a regular file of that name on the drive
    // instead of having to create one.
    kxtest::write_file(drive.host("AUX.SYS"), " /CONFIG:NS\r\n /NAME:SERVER1\r\n");
    auto r = kxctl({"config", "set", "C:\\AUX.SYS", "SES=8"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(read_file(drive.host("AUX.SYS")).find("\r\n /SES:8 "), std::string::npos);
}

TEST_F(Kxctl, RewriteWritesWhatASaveWrites)
{
    // The input has a comment, blanks around the colon and only some parameters. The output must
    // be the same reference file that set writes from CONFIG and NAME: the comment is gone, the
    // spacing is regular and the defaults are filled in.
    kxtest::write_file(drive.host("IN.SYS"),
                       ";a comment\r\n /CONFIG:NS\r\n /NAME:SERVER1\r\n /SES : 4 ;sessions\r\n");
    auto r = kxctl({"config", "rewrite", drive.host("IN.SYS"), "C:\\out.sys"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(read_file(drive.host("out.sys")), golden("netserver_defaults.sys"));
}

// kxctl as a shell user meets it: values the file would drop, options where users put
// them, file errors that say why and where, nothing made by a look, values safe to print.
struct shell_case {
    const char* what;
    std::vector<std::string> args;  // {F} the file's host path, {R} the drive, {H} a fresh home
    // Exit code 0 can go together with texts in err_has: a set that succeeds may still warn of
    // values the file no longer keeps.
    int code;
    // Parts of the messages, in which {F}, {R} and {H} are filled in as in the arguments.
    std::vector<std::string> err_has;
    std::vector<std::string> out_has = {};
    const char* file_text = nullptr;  // the file before (null: the reference NetServer file)
    bool file_kept = true;            // the file and its directory as they were
    std::vector<std::string> env = {};  // "NAME=VALUE", or "NAME" to unset
    // What the test prepares before the run: the kind of file in place, its mode, its size or the
    // mount. full_output changes no file; it sends standard output to a device that takes nothing.
    enum { plain, dir_in_place, unreadable, read_only_file, read_only_mount, full_output, fifos, oversized } how =
        plain;
    bool home_empty = false;  // nothing made in {H}
    // Searched for as written, without filling in the marks, and so is out_has.
    std::vector<std::string> err_lacks = {};
};

std::string replaced(std::string s, const std::string& file, const std::string& root, const std::string& home)
{
    // Replaces until the mark is no longer found, so a value must not contain its own mark or the
    // loop would not end. "{R}/PIPES" becomes the drive's host path followed by /PIPES.
    for (auto [key, value] : {std::pair<std::string, std::string>{"{F}", file}, {"{R}", root}, {"{H}", home}})
        for (std::size_t at; (at = s.find(key)) != std::string::npos;)
            s.replace(at, key.size(), value);
    return s;
}

TEST_F(Kxctl, AsAShellUserExpects)
{
    const std::string reference = golden("netserver_defaults.sys");
    // Fields left out keep the defaults of shell_case, so a row without more says that the
    // reference file is in place and stays as it was. Rows that do change the file set file_kept
    // to false. The backslashes of control bytes are doubled in the expected texts: the file holds
    // a real ESC and the output must hold the four characters \x1b. In the last row the ESC
    // follows the backslash of C:\, so two backslashes meet there.
    const shell_case cases[] = {
        // Values the file would not keep are refused with the reason.
        {"SSV without SECURE", {"config", "set", "{F}", "SSV=C:\\X"}, 2,
         {"SSV=C:\\X: refused: SSV is kept only with SECURE=YES"}},
        {"APN.STRING without APN", {"config", "set", "{F}", "APN.STRING=12"}, 2,
         {"APN.STRING is kept only with APN=YES"}},
        {"XMEM.STRING without XMEM", {"config", "set", "{F}", "XMEM.STRING=ABC"}, 2,
         {"XMEM.STRING is kept only with XMEM=YES"}},
        {"MSV.DIRECTORY without MSV", {"config", "set", "{F}", "MSV.DIRECTORY=D:\\MAIL"}, 2,
         {"MSV.DIRECTORY is kept only with MSV=YES"}},
        {"a NetServer value with CONFIG=WS", {"config", "set", "{F}", "NLK=99", "CONFIG=WS"}, 2,
         {"NLK=99: refused: NLK is kept only with CONFIG=NS"}},
        {"LBC without a PT-ARC board", {"config", "set", "{F}", "LBC=5"}, 2, {"LBC is kept only with a PT-ARC"}},
        {"CONFIG alone is made and names what goes", {"config", "set", "{F}", "CONFIG=WS"}, 0,
         {"CONFIG=WS: the file no longer keeps NLK=99"}, {}, " /CONFIG:NS\r\n /NLK:99\r\n", false},
        {"SSV with SECURE=YES", {"config", "set", "{F}", "SECURE=YES", "SSV=C:\\X"}, 0, {}, {}, nullptr, false},
        // Options where users put them.
        {"show --help", {"config", "show", "--help"}, 0, {}, {"kxctl config show [--json] FILE\n"}},
        {"config --help", {"config", "--help"}, 0, {}, {"kxctl config show", "kxctl config set", "kxctl config rewrite"}},
        {"help config", {"help", "config"}, 0, {}, {"kxctl config rewrite IN OUT"}},
        {"help config set", {"help", "config", "set"}, 0, {}, {"kxctl config set [--force] FILE KEYWORD=VALUE..."}},
        {"an unknown long option", {"config", "show", "{F}", "--JSON"}, 2, {"kxctl: unknown option --JSON\n"}},
        {"an unknown short option", {"config", "show", "-j", "{F}"}, 2, {"unknown option -j\n"}},
        {"a flag given a value", {"config", "show", "--json=1", "{F}"}, 2, {"unknown option --json=1"}},
        {"-- ends the options", {"config", "show", "--", "-nofile.sys"}, 1, {"cannot read -nofile.sys"}},
        {"an option before --", {"config", "show", "--json", "--", "{F}"}, 0, {}, {"\"machine_type\": \"NS\""}},
        // File errors: the DOS path, the host path, the drive map and the reason.
        {"a missing file", {"config", "show", "C:\\MISSING.SYS"}, 1,
         {"kxctl: cannot read C:\\MISSING.SYS: no such file or directory (C:\\MISSING.SYS is {R}/MISSING.SYS; "
          "drive C: is {R}, from KX_DRIVES)"}},
        {"a missing directory", {"config", "set", "C:\\NODIR\\NEW.SYS", "SES=8"}, 1,
         {"cannot write C:\\NODIR\\NEW.SYS: no such directory C:\\NODIR (C:\\NODIR is {R}/NODIR; drive C: is {R}"},
         {}, nullptr, true, {}, shell_case::plain, false, {"left as it was"}},
        {"an empty name", {"config", "show", ""}, 1, {"kxctl: an empty name is no file or directory\n"}},
        {"an empty directory name", {"shares", "list", ""}, 1, {"kxctl: an empty name is no file or directory\n"}},
        {"an unmapped drive", {"config", "show", "Q:\\X.SYS"}, 1,
         {"cannot read Q:\\X.SYS: drive Q: is not in the drive map (KX_DRIVES=C={R})"}},
        {"the default drive", {"config", "show", "C:\\KX\\X.SYS"}, 1,
         {"cannot read C:\\KX\\X.SYS: no such directory C:\\KX", "from the default (KX_DRIVES is not set)"}, {},
         nullptr, true, {"KX_DRIVES", "XDG_DATA_HOME", "HOME={H}"}},
        {"an empty KX_DRIVES", {"config", "show", "C:\\KX\\X.SYS"}, 1,
         {"cannot read C:\\KX\\X.SYS: no such directory C:\\KX", "from the default (KX_DRIVES is empty)"}, {},
         nullptr, true, {"KX_DRIVES=", "XDG_DATA_HOME", "HOME={H}"}, shell_case::plain, false, {"not set"}},
        {"a drive an empty KX_DRIVES does not map", {"config", "show", "Q:\\X.SYS"}, 1,
         {"cannot read Q:\\X.SYS: drive Q: is not mapped (KX_DRIVES is empty: only the default drive C: exists)"},
         {}, nullptr, true, {"KX_DRIVES=", "XDG_DATA_HOME", "HOME={H}"}, shell_case::plain, false, {"not set"}},
        {"a wildcard in the name", {"config", "show", "C:\\KX\\*.SYS"}, 1,
         {"kxctl: cannot read C:\\KX\\*.SYS: the name holds a wildcard (* or ?), which names no one file: name "
          "the file itself\n"}},
        {"a wildcard in the name to set", {"config", "set", "C:\\KXCONF?G.SYS", "SES=8"}, 1,
         {"cannot read C:\\KXCONF?G.SYS: the name holds a wildcard (* or ?)"}},
        {"a wildcard in the file written", {"config", "rewrite", "{F}", "C:\\*.*"}, 1,
         {"cannot write C:\\*.*: the name holds a wildcard"}},
        {"a bare drive", {"config", "show", "C:"}, 1, {"kxctl: cannot read \"C:\": is a directory (C:\\ is {R}; "},
         {}, nullptr, true, {}, shell_case::plain, false, {"C::"}},
        {"a bare drive to set", {"config", "set", "c:", "SES=8"}, 1, {"kxctl: cannot read \"c:\": is a directory"},
         {}, nullptr, true, {}, shell_case::plain, false, {"c::"}},
        {"a directory in place of the file", {"config", "show", "C:\\DIR.SYS"}, 1,
         {"cannot read C:\\DIR.SYS: is a directory (C:\\DIR.SYS is {R}/DIR.SYS"}, {}, nullptr, true, {},
         shell_case::dir_in_place},
        {"no permission", {"config", "show", "{F}"}, 1, {"cannot read {F}: permission denied ("}, {}, nullptr,
         true, {}, shell_case::unreadable},
        {"a read-only file", {"config", "set", "{F}", "SES=8"}, 1,
         {"cannot write {F}: the file is read-only (", "; the file was left as it was"}, {}, nullptr, true, {},
         shell_case::read_only_file},
        {"a read-only file system", {"config", "set", "{F}", "SES=8"}, 1,
         {"cannot write {F}: read-only file system (", "; the file was left as it was"}, {},
         nullptr, true, {}, shell_case::read_only_mount},
        {"a full output", {"config", "show", "{F}"}, 1,
         {"kxctl: cannot write to standard output: no space left on device"}, {}, nullptr, true, {},
         shell_case::full_output},
        {"a bad KX_DRIVES", {"config", "show", "{F}"}, 2, {"kxctl: KX_DRIVES: \"C=relative\" is not"}, {},
         nullptr, true, {"KX_DRIVES=C=relative"}},
        // Nothing is made by a look.
        {"--help", {"--help"}, 0, {}, {"Usage: kxctl"}, nullptr, true, {"KX_DRIVES", "XDG_DATA_HOME", "HOME={H}"},
         shell_case::plain, true},
        {"--version", {"--version"}, 0, {}, {"kxctl (VELMORA"}, nullptr, true,
         {"KX_DRIVES", "XDG_DATA_HOME", "HOME={H}"}, shell_case::plain, true},
        {"a host path", {"config", "show", "{F}"}, 0, {}, {"CONFIG=NS\n"}, nullptr, true,
         {"KX_DRIVES", "XDG_DATA_HOME", "HOME={H}"}, shell_case::plain, true},
        {"a missing home", {"config", "show", "C:\\KX\\X.SYS"}, 1,
         {"the home directory {H}/gone does not exist"}, {}, nullptr, true,
         {"KX_DRIVES", "XDG_DATA_HOME", "HOME={H}/gone"}, shell_case::plain, true},
        // Values as the file holds them, safe to print.
        {"control bytes and a leading empty item", {"config", "show", "{F}"}, 0, {},
         {"\nNAME=\\x1b[2J\n", "\nICKEY=\\x1b\\x07\n", "\nTSA=,5,40\n"},
         " /NAME:\x1b[2J\r\n /ICKEY:\x1b\x07\r\n /TSA:,5,40\r\n"},
        {"the same in JSON", {"config", "show", "{F}", "--json"}, 0, {},
         {"\"NAME\": \"\\u001b[2J\"", "\"TSA\": \",5,40\""}, " /NAME:\x1b[2J\r\n /TSA:,5,40\r\n"},
        {"each printer at its own place", {"config", "show", "{F}"}, 0, {}, {"\nLPT=N7NNN\nLPT1=\nLPT2=7\n"},
         " /CONFIG:NS\r\n /LPT1:x\r\n /LPT2:x7\r\n"},
        // Nothing but a regular file is read or written, and a configuration of a sane size.
        {"a device as the configuration", {"config", "show", "/dev/zero"}, 1,
         {"kxctl: cannot read /dev/zero: a character device, not a regular file (", " is /dev/zero; "}},
        {"a device as the file to set", {"config", "set", "/dev/zero", "SES=8"}, 1,
         {"cannot read /dev/zero: a character device, not a regular file"}},
        {"a device as a use data set", {"uses", "list", "/dev/zero"}, 1,
         {"cannot read /dev/zero: a character device, not a regular file"}},
        {"a FIFO as the shares file", {"shares", "list", "{R}/PIPES"}, 1,
         {"cannot read {R}/PIPES/KXSHARES.SYS: a FIFO (named pipe), not a regular file ("}, {}, nullptr, true, {},
         shell_case::fifos},
        {"a FIFO as the users file", {"users", "list", "{R}/PIPES"}, 1,
         {"cannot read {R}/PIPES/KXUSERS.SYS: a FIFO (named pipe), not a regular file"}, {}, nullptr, true, {},
         shell_case::fifos},
        {"a FIFO as the file written", {"config", "rewrite", "{F}", "{R}/PIPES/KXUSERS.SYS"}, 1,
         {"cannot write {R}/PIPES/KXUSERS.SYS: a FIFO (named pipe), not a regular file"}, {}, nullptr, true, {},
         shell_case::fifos},
        {"an oversized configuration", {"config", "show", "{F}"}, 1,
         {"cannot read {F}: too large: 1048577 bytes (at most 1048576) ("}, {}, nullptr, true, {},
         shell_case::oversized},
        {"an oversized configuration to set", {"config", "set", "{F}", "SES=8"}, 1, {"cannot read {F}: too large"},
         {}, nullptr, true, {}, shell_case::oversized},
        // Arguments and the environment are named safely in every message.
        {"a command with control bytes", {"\x1b]0;x\x07"}, 2, {"kxctl: unknown command: \\x1b]0;x\\x07\n"}},
        {"an option with control bytes", {"config", "show", "--\x1b[2J", "{F}"}, 2,
         {"unknown option --\\x1b[2J\n"}},
        {"a file name with control bytes", {"config", "show", "{R}/\x1b[2J.SYS"}, 1,
         {"cannot read {R}/\\x1b[2J.SYS: no such file or directory (", " is {R}/\\x1b[2J.SYS; "}},
        {"an assignment with control bytes", {"config", "set", "{F}", "NAME=\x1b[2J"}, 2,
         {"NAME=\\x1b[2J: refused: a machine name"}},
        {"a KX_DRIVES with control bytes", {"config", "show", "{F}"}, 2, {"KX_DRIVES: \"C=rel\\x1b[2J\""}, {},
         nullptr, true, {"KX_DRIVES=C=rel\x1b[2J"}},
        {"a value lost to CONFIG, named safely", {"config", "set", "{F}", "CONFIG=WS"}, 0,
         {"the file no longer keeps NLK=99, L=99, SSV=C:\\\\x1b[2JX"}, {},
         " /CONFIG:NS\r\n /SECURE\r\n /SSV:C:\\\x1b[2JX\r\n /NLK:99\r\n", false, {}, shell_case::plain, false,
         {"\x1b"}},
    };
    kxtest::temp_drive scratch;  // the home directory, outside the drive
    std::string home = scratch.host("home");
    for (const shell_case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one drive and one home path, so what a case before has made is removed
        // first. The configuration file is written again below for the same reason.
        std::filesystem::remove_all(home);
        std::filesystem::remove_all(drive.host("DIR.SYS"));
        std::filesystem::remove_all(drive.host("PIPES"));
        std::filesystem::create_directory(home);
        std::string before = c.file_text ? c.file_text : reference;
        kxtest::write_file(file(), before);
        // Puts the mode back to the usual one before the case sets its own.
        chmod(file().c_str(), 0644);
        bool mounted = false;
        switch (c.how) {
        case shell_case::dir_in_place: std::filesystem::create_directory(drive.host("DIR.SYS")); break;
        // The mode stops ordinary users but not root, which is why the run below gives up its
        // privileges for this case.
        case shell_case::unreadable: chmod(file().c_str(), 0); break;
        // A rename over a file asks for write permission on the directory, not on the file, so a
        // program that saves this way has to look at the mode itself to refuse.
        case shell_case::read_only_file: chmod(file().c_str(), 0444); break;
        case shell_case::fifos:
            std::filesystem::create_directory(drive.host("PIPES"));
            // Opening a FIFO to read normally waits for a writer. A kxctl that opened these like
            // plain files would hang instead of naming the cause.
            for (const char* name : {"KXSHARES.SYS", "KXUSERS.SYS"})
                ASSERT_EQ(mkfifo(drive.host("PIPES/" + std::string(name)).c_str(), 0644), 0);
            break;
        case shell_case::oversized:
            // One byte above the limit of 1048576, which is the 1048577 in the expected message.
            // before grows by the same zero bytes that resize_file adds, so the later comparison
            // of the contents still holds.
            before.resize(1024 * 1024 + 1, '\0');
            std::filesystem::resize_file(file(), before.size());
            break;
        case shell_case::read_only_mount:
            // It takes two calls: a bind mount of the directory on itself, then a remount that
            // makes that mount read-only, as the first call does not apply the flag. If the second
            // fails the first is undone, so no mount stays behind.
            mounted = mount(drive.root().c_str(), drive.root().c_str(), nullptr, MS_BIND, nullptr) == 0;
            if (mounted && mount(nullptr, drive.root().c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
                umount2(drive.root().c_str(), MNT_DETACH);
                mounted = false;
            }
            if (!mounted)
                continue;  // no read-only bind mount here
            break;
        default: break;
        }
        // The case's own entries come after the general KX_DRIVES, so a case can give it another
        // value, empty it or take it away with the bare name.
        std::vector<std::string> args, env{"KX_DRIVES=C=" + drive.root()};
        for (const std::string& a : c.args)
            args.push_back(replaced(a, file(), drive.root(), home));
        for (const std::string& e : c.env)
            env.push_back(replaced(e, file(), drive.root(), home));
        // Counted after the surroundings are ready, so a directory made for the case is not taken
        // for something kxctl left.
        std::size_t entries = drive.entry_count();
        // The child runs as nobody where it must be refused a read: it needs a way in.
        chmod(drive.root().c_str(), 0755);
        kxtest::run_options how;
        // Each write to /dev/full fails for want of space, which shows whether kxctl notices that
        // its output was lost.
        how.out_path = c.how == shell_case::full_output ? "/dev/full" : "";
        how.unprivileged = c.how == shell_case::unreadable;  // root reads anything
        auto r = kxtest::run_at(KX_BIN_DIR "/kxctl", args, env, how);
        // The mount has to go before the checks, which change the file's mode, and before the next
        // case, which writes the file again.
        if (mounted)
            umount2(drive.root().c_str(), MNT_DETACH);

        EXPECT_EQ(r.exit_code, c.code) << r.err << r.out;
        for (const std::string& e : c.err_has)
            EXPECT_NE(r.err.find(replaced(e, file(), drive.root(), home)), std::string::npos) << e << "\n---\n" << r.err;
        for (const std::string& e : c.err_lacks)
            EXPECT_EQ(r.err.find(e), std::string::npos) << e << "\n---\n" << r.err;
        for (const std::string& o : c.out_has)
            EXPECT_NE(r.out.find(o), std::string::npos) << o << "\n---\n" << r.out;
        // Holds for all cases, not just those with control bytes: nothing that comes from a file
        // or an argument may reach the terminal as a raw escape.
        EXPECT_EQ(r.out.find('\x1b'), std::string::npos) << "a raw ESC reached the terminal";
        // The cast is needed because char can be signed: a byte of UTF-8 such as 0xC3 would count
        // as negative and fail the comparison. A line feed is the one control byte allowed.
        EXPECT_TRUE(std::all_of(r.err.begin(), r.err.end(),
                                [](char ch) { return static_cast<unsigned char>(ch) >= 0x20 || ch == '\n'; }))
            << "a raw control byte on standard error";
        if (c.how == shell_case::fifos) {
            // The write to the FIFO is refused, and the FIFO must still be one: a save that
            // renamed a new file over it would have left a regular file.
            struct stat st {};
            EXPECT_TRUE(stat(drive.host("PIPES/KXUSERS.SYS").c_str(), &st) == 0 && S_ISFIFO(st.st_mode))
                << "the FIFO was replaced";
        }
        if (c.file_kept) {
            // The case may have taken the read permission away, so it is given back before the
            // contents are compared.
            chmod(file().c_str(), 0644);
            EXPECT_EQ(read_file(file()), before);
            EXPECT_EQ(drive.entry_count(), entries);
            // The set into the missing directory C:\NODIR must not create it.
            EXPECT_FALSE(std::filesystem::exists(drive.host("NODIR")));
        }
        // These cases leave C: at its default, below the home directory, so a program that
        // prepared its drive at every start would leave something here.
        if (c.home_empty) {
            EXPECT_TRUE(std::filesystem::is_empty(home)) << "made in the home directory";
            // A home directory that does not exist is reported and not made.
            EXPECT_FALSE(std::filesystem::exists(home + "/gone"));
        }
    }
}

}  // namespace

namespace {

using kxtest::share_bytes;
using kxtest::share_values;

// Gives every test a KXSHARES.SYS with one record of each sort that matters to a listing, and maps
// the drive's root as C:, so that the file can be reached by host path and by DOS path.
class KxctlShares : public ::testing::Test {
protected:
    void SetUp() override
    {
        share_values dir;
        dir.name = "APPS";
        dir.path = "C:\\APPS";
        dir.rights = "RW";
        // The password is there to be kept back: a listing may say that there is one but must not
        // show it.
        dir.password = "TOPSECRET";
        share_values gone;
        // The status marks this record as one that a listing leaves out, though it keeps its place
        // in the file.
        gone.status = 0xFFFF;
        gone.name = "OLD";
        gone.path = "C:\\OLD";
        // A printer share carries six values more than a directory, and the listing adds them as
        // further columns.
        share_values printer =
            kxtest::share_printer("LASER", "LPT1", "RWC", {"BANNER", "FF", "ALLOW", "08", "PUBLIC", "ALL"});
        // The four bytes at the end are too few for a record. The listing must pass over them and
        // still succeed.
        kxtest::write_file(drive.host("KXSHARES.SYS"), kxtest::share_header() + share_bytes(dir) +
                                                          share_bytes(gone) + share_bytes(printer) + "torn");
    }
    kxtest::run_result kxctl(std::vector<std::string> args)
    {
        return run_program("kxctl", args, {"KX_DRIVES=C=" + drive.root()});
    }
    kxtest::temp_drive drive;
};

TEST_F(KxctlShares, ListInTextAndJsonWithoutThePassword)
{
    // An editor holds the header lock meanwhile: the listing does not wait for it.
    int editor = -1;
    // The test's own process plays the editor and locks the first 167 bytes. A listing that asked
    // for the same lock would be held up or fail.
    ASSERT_EQ(platform::dos_open("C:\\KXSHARES.SYS", platform::dos_read_write, &editor), platform::dos_ok);
    ASSERT_EQ(platform::dos_lock(editor, 0, 167), platform::dos_ok);

    auto r = kxctl({"shares", "list", drive.root()});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // Two lines from three records: OLD is left out. The fourth column is YES or NO for the
    // password.
    EXPECT_EQ(r.out, "APPS\tC:\\APPS\tRW\tYES\nLASER\tLPT1\tRWC\tNO\tBANNER\tFF\tALLOW\t08\tPUBLIC\tALL\n");

    r = kxctl({"shares", "list", "c:\\", "--json"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // record is the place in the file and not in the list, so LASER stays 3 although the second
    // record is not shown. The printer fields are written for the device alone.
    EXPECT_EQ(r.out,
              "[\n"
              "  {\"record\": 1, \"short_name\": \"APPS\", \"path\": \"C:\\\\APPS\", \"device\": false, "
              "\"access_rights\": \"RW\", \"password\": true},\n"
              "  {\"record\": 3, \"short_name\": \"LASER\", \"path\": \"LPT1\", \"device\": true, "
              "\"access_rights\": \"RWC\", \"password\": false, \"print_header\": \"BANNER\", "
              "\"print_trailer\": \"FF\", \"form_feeds\": \"ALLOW\", \"tab_expansion\": \"08\", "
              "\"job_setup\": \"PUBLIC\", \"direct_print\": \"ALL\"}\n"
              "]\n");
    EXPECT_EQ(r.out.find("TOPSECRET"), std::string::npos);
    // Closing gives the lock up, and the file can then be written again below.
    platform::dos_close(editor);

    kxtest::write_file(drive.host("KXSHARES.SYS"), kxtest::share_header());
    r = kxctl({"shares", "list", drive.root(), "--json"});
    // A file with a header and no records is valid: the result is an empty list and not an error.
    EXPECT_EQ(r.out, "[]\n");
}

// A crafted record cannot send the terminal a command: its control bytes are shown
// escaped, and a tab in a field cannot pass for a field separator.
TEST_F(KxctlShares, ControlBytesInAFieldAreEscaped)
{
    share_values odd;
    odd.name = "A\x1b[2J";
    // The path holds a tab and a bell. The tab is the dangerous one for a script, since it would
    // add a column to the line.
    odd.path = "C:\\X\tY\a";
    odd.rights = "R";
    kxtest::write_file(drive.host("KXSHARES.SYS"), kxtest::share_header() + share_bytes(odd));
    auto r = kxctl({"shares", "list", drive.root()});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // There are three real tabs, between the four columns. The tab of the path is shown as \x09
    // and the bell as \x07, so the line still splits into name, path, rights and password.
    EXPECT_EQ(r.out, "A\\x1b[2J\tC:\\X\\x09Y\\x07\tR\tNO\n");
}

TEST_F(KxctlShares, AFileThatCannotBeReadIsNamed)
{
    std::filesystem::create_directory(drive.host("EMPTY"));
    auto r = kxctl({"shares", "list", drive.host("EMPTY")});
    EXPECT_EQ(r.exit_code, 1);
    // The host directory is reached through a drive letter, Y:, that the user never typed, so the
    // message has to say which host path stands behind it.
    EXPECT_NE(r.err.find("KXSHARES.SYS: no such file or directory (Y:\\KXSHARES.SYS is " + drive.host("EMPTY")),
              std::string::npos)
        << r.err;
    // An unknown subcommand and an unknown option are usage errors, unlike the missing file above,
    // which gives 1.
    EXPECT_EQ(kxctl({"shares", "show", drive.root()}).exit_code, 2);
    EXPECT_EQ(kxctl({"shares", "list", drive.root(), "--xml"}).exit_code, 2);
    // The general help names the JSON fields, so that a script's author can find them without
    // running a listing.
    EXPECT_NE(kxctl({"--help"}).out.find("short_name, path, device"), std::string::npos);
}

}  // namespace
