// Find first / find next: DOS patterns, 8.3 names only, attributes, date and time words.
#include "platform/dos_find.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos_drive.h"
#include "tests/support/temp_drive.h"

namespace {

using namespace platform;
namespace fs = std::filesystem;
using names = std::vector<std::string>;

// Checks the DOS file search from whole directory scans down to the rules beneath them. The
// fixture fills a fresh temporary drive for each test with names that fit 8.3 and names that do
// not, and its list helper runs find first and find next to the end, so a test compares whole
// listings in order. Date, time, size and attribute words are read from single finds. The plain
// tests after the fixture call the pattern, name and device functions directly, with no drive.
class Find : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directory(drive.host("KX"));
        // Only the first five names fit 8.3. The others break it by length, a second or leading
        // dot, a trailing dot, or a space, plus or semicolon, and must stay out of every listing.
        // Each file holds four bytes, which the size check relies on.
        for (const char* file : {"KXUSERS.SYS", "JOHN.USR", "mary.usr", "Mixed.Usr", "README", "LONGFILENAME.USR",
                                 "A.B.C", ".hidden", ".HID.USR", "with space.usr", "TOOLONG.USRX", "PLUS+.USR",
                                 "TRAIL.", "semi;.usr"})
            kxtest::write_file(drive.host(std::string("KX/") + file), "data");
        fs::create_directory(drive.host("KX/SUBDIR"));
        // A directory whose name matches *.USR, so that pattern shows whether the directory
        // attribute adds to the files found.
        fs::create_directory(drive.host("KX/SUB.USR"));
    }

    // The names that find first and next give.
    names list(const char* pattern, uint8_t attr, dos_error* first = nullptr)
    {
        names out;
        dos_find_data data;
        dos_error err = dos_find_first(pattern, attr, &data);
        if (first)
            *first = err;
        // Any error ends the loop, but the check after it accepts only file not found. A search
        // expected to fail with path not found must therefore call dos_find_first itself.
        for (; err == dos_ok; err = dos_find_next(&data))
            out.emplace_back(data.name);
        EXPECT_EQ(err, dos_file_not_found) << pattern;
        return out;
    }

    kxtest::temp_drive drive;
};

TEST_F(Find, PatternsAttributesAndOrder)
{
    struct find_case {
        const char* pattern;
        uint8_t attr;
        names want;
    };
    // Expected names stand in order without regard to case, so mary.usr falls between KXUSERS.SYS
    // and Mixed.Usr. The directory attribute adds directories to the plain files rather than
    // selecting them alone.
    const find_case cases[] = {
        {"C:\\KX\\*.USR", 0, {"JOHN.USR", "mary.usr", "Mixed.Usr"}},
        {"c:\\kx\\*.usr", dos_attr_directory, {"JOHN.USR", "mary.usr", "Mixed.Usr", "SUB.USR"}},
        {"C:\\KX\\*.*", 0, {"JOHN.USR", "KXUSERS.SYS", "mary.usr", "Mixed.Usr", "README"}},
        {"C:\\KX\\*.*", dos_attr_directory,
         {"JOHN.USR", "KXUSERS.SYS", "mary.usr", "Mixed.Usr", "README", "SUB.USR", "SUBDIR"}},
        {"C:\\KX\\*", 0, {"README"}},          // "*" stops at the dot
        {"C:\\KX\\????.USR", 0, {"JOHN.USR", "mary.usr"}},
        {"C:\\KX\\M*.U?R", 0, {"mary.usr", "Mixed.Usr"}},
        {"C:\\KX\\kxusers.sys", 0, {"KXUSERS.SYS"}},
        {"C:\\KX\\SUBDIR", 0, {}},             // a directory needs the attribute
        {"C:\\KX\\SUBDIR", dos_attr_directory, {"SUBDIR"}},
        {"C:\\KX\\NOPE.*", 0, {}},
        {"C:\\KX\\", 0, {}},
    };
    for (const find_case& c : cases) {
        dos_error first = dos_other;
        EXPECT_EQ(list(c.pattern, c.attr, &first), c.want) << c.pattern << " attr " << int(c.attr);
        // An empty result must already fail in find first; success there followed by no names
        // would not do.
        EXPECT_EQ(first, c.want.empty() ? dos_file_not_found : dos_ok) << c.pattern;
    }
}

TEST_F(Find, RelativePatternsAndMissingDirectories)
{
    // The patterns below lean on this current directory: C:*.SYS has no backslash after the colon,
    // so it searches KX and not the root.
    ASSERT_EQ(dos_dir_change("C:\\KX"), dos_ok);
    EXPECT_EQ(list("J*.*", 0), (names{"JOHN.USR"}));
    EXPECT_EQ(list("C:*.SYS", 0), (names{"KXUSERS.SYS"}));
    EXPECT_EQ(list("..\\KX\\*.SYS", 0), (names{"KXUSERS.SYS"}));

    dos_find_data data;
    // A missing directory, or a file used as one, is path not found, unlike a pattern that merely
    // matches nothing.
    EXPECT_EQ(dos_find_first("C:\\NODIR\\*.*", 0, &data), dos_path_not_found);
    EXPECT_EQ(dos_find_first("C:\\KX\\README\\*.*", 0, &data), dos_path_not_found);
    EXPECT_EQ(dos_find_first("R:\\*.*", 0, &data), dos_path_not_found);
}

TEST_F(Find, DateTimeSizeAndReadOnly)
{
    struct tm when = {};
    when.tm_year = 2023 - 1900;
    when.tm_mon = 7 - 1;
    when.tm_mday = 15;
    when.tm_hour = 13;
    when.tm_min = 45;
    when.tm_sec = 59;
    // A negative value lets mktime work out daylight saving, so the local hour stays 13.
    when.tm_isdst = -1;
    timespec times[2] = {{mktime(&when), 0}, {mktime(&when), 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, drive.host("KX/JOHN.USR").c_str(), times, 0), 0);
    // The new contents go in before the write permission is taken away.
    kxtest::write_file(drive.host("KX/KXUSERS.SYS"), std::string(300, 'u'));
    fs::permissions(drive.host("KX/KXUSERS.SYS"), fs::perms(0444));

    dos_find_data data;
    ASSERT_EQ(dos_find_first("C:\\KX\\JOHN.USR", 0, &data), dos_ok);
    EXPECT_STREQ(data.name, "JOHN.USR");
    // The year counts from 1980, so 2023 is 43, and the word is 22016 + 224 + 15 = 22255.
    EXPECT_EQ(data.date, (43 << 9) | (7 << 5) | 15);
    EXPECT_EQ(data.time, (13 << 11) | (45 << 5) | 29);  // two-second units
    EXPECT_EQ(data.size, 4u);
    EXPECT_EQ(data.attr & dos_attr_read_only, 0);

    ASSERT_EQ(dos_find_first("C:\\KX\\KXUSERS.SYS", 0, &data), dos_ok);
    EXPECT_EQ(data.size, 300u);
    EXPECT_NE(data.attr & dos_attr_read_only, 0);
    EXPECT_EQ(data.attr & dos_attr_directory, 0);

    ASSERT_EQ(dos_find_first("C:\\KX\\SUBDIR", dos_attr_directory, &data), dos_ok);
    EXPECT_NE(data.attr & dos_attr_directory, 0);
}

TEST(DosPattern, EightDotThreeMatching)
{
    struct match_case {
        const char* pattern;
        const char* name;
        int want;
    };
    // A star takes the rest of its own part only, so whatever follows it there is ignored: AB*Z.X
    // matches ABCD.X. A question mark may also stand for no character at the end of a part, so
    // A?.TXT matches A.TXT, but a literal may not: *.USR refuses JOHN.US.
    const match_case cases[] = {
        {"*.*", "README", 1},      {"*.*", "A.B", 1},        {"*", "README", 1},
        {"*", "A.B", 0},           {"*.", "README", 1},      {"A?.TXT", "A.TXT", 1},
        {"A?.TXT", "AB.TXT", 1},   {"A?.TXT", "ABC.TXT", 0}, {"*.US?", "X.US", 1},
        {"ab*.x", "ABCD.X", 1},    {"AB*Z.X", "ABCD.X", 1},  {"?", "AB", 0},
        {"*.USR", "john.usr", 1},  {"*.USR", "JOHN.US", 0},  {"KX*.SYS", "KXUSERS.SYS", 1},
        {"????????.???", "ABCDEFGH.IJK", 1},
    };
    for (const match_case& c : cases) {
        EXPECT_EQ(dos_pattern_match(c.pattern, c.name), c.want) << c.pattern << " vs " << c.name;
    }
}

TEST(DosName, FileNamesOnlyNeverPaths)
{
    struct name_case {
        const char* name;
        int want;
    };
    // Valid means one to eight characters, then optionally a dot with one to three more. Bytes
    // above 127 pass. The literal "\x81" "BER" is split because B and E would otherwise be read as
    // further hex digits.
    const name_case cases[] = {
        {"JOHN", 1},       {"JOHN.USR", 1},     {"ABCDEFGH.IJK", 1}, {"A", 1},
        {"john_1", 1},     {"", 0},             {"ABCDEFGHI", 0},    {"A.BCDE", 0},
        {".USR", 0},       {"..", 0},           {"A.", 0},           {"A.B.C", 0},
        {"A/B", 0},        {"A\\B", 0},         {"C:", 0},           {"C:JOHN", 0},
        {"JO HN", 0},      {"JOHN\t", 0},       {"\x7f", 0},         {"*.USR", 0},
        {"J?HN", 0},       {"A|B", 0},          {"A;B", 0},          {"\x81" "BER", 1},
    };
    for (const name_case& c : cases) {
        EXPECT_EQ(dos_name_valid(c.name), c.want) << '"' << c.name << '"';
    }
}

TEST(DosName, DeviceNamesWithOrWithoutAnExtensionInAnyCase)
{
    struct device_case {
        const char* name;
        const char* device;  // nullptr: no device name
    };
    // Only the part before the dot counts, so con.usr is a device and JOHN.CON is not. Numbers run
    // from COM1 to COM4 and LPT1 to LPT3.
    const device_case cases[] = {
        {"CON", "CON"},        {"con.usr", "CON"},  {"Prn", "PRN"},    {"AUX.X", "AUX"},
        {"nul.sys", "NUL"},    {"COM1", "COM1"},    {"com4.txt", "COM4"}, {"LPT1.TXT", "LPT1"},
        {"lpt3", "LPT3"},      {"CON.", "CON"},     {"COM5", nullptr},  {"COM0", nullptr},
        {"LPT4", nullptr},     {"CONS", nullptr},   {"CO", nullptr},    {"XCON", nullptr},
        {"NULL.SYS", nullptr}, {"COM", nullptr},    {"LPT", nullptr},   {"", nullptr},
        {".CON", nullptr},     {"JOHN.CON", nullptr},
    };
    for (const device_case& c : cases) {
        const char* got = dos_device_of(c.name);
        if (c.device) {
            EXPECT_STREQ(got, c.device) << '"' << c.name << '"';
        } else {
            EXPECT_EQ(got, nullptr) << '"' << c.name << '"' << " taken for " << got;
        }
    }
}

}  // namespace
