// The search along the DOS PATH, with a starter that only records what it was asked.
#include "frame/program_search.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using platform::dos_error;

// What the stand-in starter knows: the result of each name (not found for the others),
// and every name it was given, in order.
std::map<std::string, dos_error> outcomes;
std::vector<std::string> tried;
// Holds the vector handed to the latest call alone, since each call overwrites it; the test sets
// it back to null before a search so that a starter never reached would show.
const char* const* seen_argv = nullptr;

// Notes the name before looking up its result, so failed tries appear in the list as well. A name
// without an entry in outcomes answers dos_file_not_found, which lets the search go on to the next
// directory; a row therefore lists just the names that answer otherwise.
dos_error fake_start(const char* name, const char* const* argv)
{
    tried.emplace_back(name);
    seen_argv = argv;
    auto it = outcomes.find(name);
    return it == outcomes.end() ? platform::dos_file_not_found : it->second;
}

struct search_case {
    const char* what;
    const char* name;
    const char* path;  // nullptr: KX_PATH unset
    // Copied into the global outcomes before the search runs; an empty map means that no place has
    // the program.
    std::map<std::string, dos_error> outcomes;
    // The exact sequence of names, compared whole: a try too many, too few or out of order fails
    // the row.
    std::vector<std::string> tried;
    dos_error result;
};

// 133 characters long (3 + 130), so that this one element is already longer than the part of the
// PATH that is read.
const std::string long_dir = "C:\\" + std::string(130, 'D');

// Two results let the search continue, file not found and path not found; the others end it and
// become its result. With "C:\A;C:\B" and access denied in C:\A, the program waiting in C:\B is
// not tried.
const search_case search_cases[] = {
    {"the current directory comes first", "KXCFG3.EXE", "C:\\TOOLS",
     {{"KXCFG3.EXE", platform::dos_ok}}, {"KXCFG3.EXE"}, platform::dos_ok},
    {"an element with a backslash", "KXCFG3.EXE", "C:\\TOOLS\\",
     {{"C:\\TOOLS\\KXCFG3.EXE", platform::dos_ok}}, {"KXCFG3.EXE", "C:\\TOOLS\\KXCFG3.EXE"}, platform::dos_ok},
    {"an element without one", "KXCFG3.EXE", "C:\\TOOLS",
     {{"C:\\TOOLS\\KXCFG3.EXE", platform::dos_ok}}, {"KXCFG3.EXE", "C:\\TOOLS\\KXCFG3.EXE"}, platform::dos_ok},
    {"the elements in order, up to the first start", "KXCFG3.EXE", "C:\\A;D:\\B\\;Z:\\;E:\\C",
     {{"Z:\\KXCFG3.EXE", platform::dos_ok}}, {"KXCFG3.EXE", "C:\\A\\KXCFG3.EXE", "D:\\B\\KXCFG3.EXE", "Z:\\KXCFG3.EXE"},
     platform::dos_ok},
    {"a missing directory does not stop the search", "KXCFG3.EXE", "C:\\GONE;C:\\BIN",
     {{"C:\\GONE\\KXCFG3.EXE", platform::dos_path_not_found}, {"C:\\BIN\\KXCFG3.EXE", platform::dos_ok}},
     {"KXCFG3.EXE", "C:\\GONE\\KXCFG3.EXE", "C:\\BIN\\KXCFG3.EXE"}, platform::dos_ok},
    {"access denied stops it", "KXCFG3.EXE", "C:\\A;C:\\B",
     {{"C:\\A\\KXCFG3.EXE", platform::dos_access_denied}, {"C:\\B\\KXCFG3.EXE", platform::dos_ok}},
     {"KXCFG3.EXE", "C:\\A\\KXCFG3.EXE"}, platform::dos_access_denied},
    {"any other error stops it", "KXCFG3.EXE", "C:\\A;C:\\B",
     {{"C:\\A\\KXCFG3.EXE", platform::dos_other}}, {"KXCFG3.EXE", "C:\\A\\KXCFG3.EXE"}, platform::dos_other},
    {"an error in the current directory stops it before the PATH", "KXCFG3.EXE", "C:\\A",
     {{"KXCFG3.EXE", platform::dos_access_denied}}, {"KXCFG3.EXE"}, platform::dos_access_denied},
    {"the PATH exhausted", "KXCFG3.EXE", "C:\\A;C:\\B", {},
     {"KXCFG3.EXE", "C:\\A\\KXCFG3.EXE", "C:\\B\\KXCFG3.EXE"}, platform::dos_file_not_found},
    {"no PATH", "KXCFG3.EXE", nullptr, {}, {"KXCFG3.EXE"}, platform::dos_file_not_found},
    {"an empty PATH", "KXCFG3.EXE", "", {}, {"KXCFG3.EXE"}, platform::dos_file_not_found},
    {"empty elements name no directory", "KXCFG3.EXE", ";C:\\A;;", {}, {"KXCFG3.EXE", "C:\\A\\KXCFG3.EXE"},
     platform::dos_file_not_found},
    {"a name with a drive is not searched", "C:KXCFG3.EXE", "C:\\A", {}, {"C:KXCFG3.EXE"},
     platform::dos_file_not_found},
    {"nor a name from the root", "\\KX\\KXCFG3.EXE", "C:\\A", {}, {"\\KX\\KXCFG3.EXE"}, platform::dos_file_not_found},
    {"a name with a directory is", "KX\\KXCFG3.EXE", "C:\\A", {}, {"KX\\KXCFG3.EXE", "C:\\A\\KX\\KXCFG3.EXE"},
     platform::dos_file_not_found},
};

TEST(ProgramSearch, TriesThePlacesInOrder)
{
    const char* argv[] = {"KXCFG3", "KXCFG1.exe", "KXCFG1.exe", "C:\\KX", nullptr};
    for (const search_case& c : search_cases) {
        SCOPED_TRACE(c.what);
        outcomes = c.outcomes;
        tried.clear();
        seen_argv = nullptr;
        dos_error result = frame::program_search_start(c.name, argv, c.path, fake_start);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(tried, c.tried);
        // Compares the pointers, not the strings: the starter must be given the caller's own
        // array.
        EXPECT_EQ(seen_argv, argv) << "the argument vector must reach every try unchanged";
    }
}

TEST(ProgramSearch, ReadsAtMost127CharactersOfThePath)
{
    // 5 characters of "C:\A;", then an element cut at character 127 of the whole.
    std::string path = "C:\\A;" + long_dir + ";C:\\LAST";
    // The first element and its semicolon use 5 of the 127 characters, which leaves 122 for this
    // one: "C:\" and 119 of the 130 letters.
    std::string cut = long_dir.substr(0, frame::dos_path_limit - 5);
    outcomes = {};
    tried.clear();
    const char* argv[] = {"KXCFG3", nullptr};
    frame::program_search_start("KXCFG3.EXE", argv, path.c_str(), fake_start);
    // The cut element is still tried, with a backslash and the name joined to it, so the limit
    // applies to the PATH read and not to the name built from it. C:\LAST lies beyond the limit
    // and must not appear.
    std::vector<std::string> expected{"KXCFG3.EXE", "C:\\A\\KXCFG3.EXE", cut + "\\KXCFG3.EXE"};
    EXPECT_EQ(tried, expected);
}

TEST(ProgramSearch, ThePathIsKxPath)
{
    ::setenv("KX_PATH", "Z:\\;C:\\KX", 1);
    ASSERT_NE(frame::program_search_path(), nullptr);
    EXPECT_STREQ(frame::program_search_path(), "Z:\\;C:\\KX");
    ::unsetenv("KX_PATH");
    // An unset variable gives null, not an empty string.
    EXPECT_EQ(frame::program_search_path(), nullptr);
}

}  // namespace
