// The listing of use data set files: the pattern, names in any case, date and time texts.
#include "records/user_files.h"

#include <gtest/gtest.h>


#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/file_time.h"
#include "tests/support/temp_drive.h"

namespace {

using namespace records;

// A bare "C:" gets no backslash, because "C:*.usr" searches the drive's current directory and
// "C:\*.usr" its root.
TEST(UserFiles, PatternHasOneBackslash)
{
    EXPECT_EQ(user_files_pattern("C:\\KX\\KXUSERS"), "C:\\KX\\KXUSERS\\*.usr");
    EXPECT_EQ(user_files_pattern("C:\\"), "C:\\*.usr");
    EXPECT_EQ(user_files_pattern("C:"), "C:*.usr");
}

// Collects lines until the search reports something other than 0. The search object carries the
// position from call to call, so each listing starts with a new one.
std::vector<std::string> listing(const char* dir)
{
    std::vector<std::string> lines;
    user_files_search search;
    char line[100];
    while (user_files_line_next(search, dir, line, sizeof line) == 0)
        lines.emplace_back(line);
    EXPECT_EQ(user_files_line_next(search, dir, line, sizeof line), -1);  // stays at the end
    return lines;
}

// Of the five entries only two are listed: KXUSERS.SYS has another extension, long_name has nine
// characters before the dot, and DIR.USR is a directory.
TEST(UserFiles, LinesOfEveryUsrFileInAnyCase)
{
    kxtest::temp_drive drive;
    std::filesystem::create_directories(drive.host("KX/KXUSERS"));
    kxtest::write_file(drive.host("KX/KXUSERS/JOHN.USR"), std::string(80, '\0'));
    kxtest::write_file(drive.host("KX/KXUSERS/mary.usr"), std::string(80, '\0'));
    kxtest::write_file(drive.host("KX/KXUSERS/KXUSERS.SYS"), std::string(96, '\0'));
    kxtest::write_file(drive.host("KX/KXUSERS/long_name.usr"), "");  // not a DOS name
    std::filesystem::create_directories(drive.host("KX/KXUSERS/DIR.USR"));
    ASSERT_TRUE(kxtest::file_time_set(drive.host("KX/KXUSERS/JOHN.USR"), 1989, 3, 5, 14, 7));
    ASSERT_TRUE(kxtest::file_time_set(drive.host("KX/KXUSERS/mary.usr"), 2026, 3, 5, 12, 15));

    std::vector<std::string> lines = listing("C:\\KX\\KXUSERS");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "    JOHN.USR                  03/05/89                    02:07 pm    ");
    EXPECT_EQ(lines[1], "    mary.usr                  03/05/26                    12:15 pm    ");

    // This directory holds only the subdirectory KXUSERS. Having no match and having no directory
    // both end the search at once.
    EXPECT_TRUE(listing("C:\\KX").empty());
    EXPECT_TRUE(listing("C:\\MISSING").empty());
}

}  // namespace
