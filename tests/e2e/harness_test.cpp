// The harness's own pure parts: attributes read back per colour mode, snapshots, keys.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/harness/snapshot.h"
#include "tests/harness/term_keys.h"

namespace {

using kxharness::cell_style;
using kxharness::colour_mode;

// Checks harness parts that need no running program, in three independent groups. A table of
// terminal styles is turned into PC attribute bytes, snapshots are built, formatted, parsed and
// held against a golden file, and the key bytes of each dialect are searched for duplicates. The
// golden test changes an environment variable of the whole process, so it saves the value first
// and puts it back.
struct attr_case {
    colour_mode mode;
    cell_style style;  // fg, bg (curses order, -1 default), bold, underline, blink, reverse
    // Background in the high four bits with blink as bit 7, foreground in the low four. Curses
    // counts red as 1 and blue as 4, the PC the reverse: foreground 15 on background 1 with blink
    // gives 0xCF.
    uint8_t attr;
    const char* what;
};

// With eight colours bold supplies the bright bit, so yellow 3 becomes 6 + 8 = 0x0E. In mono,
// underline gives 1 and bold adds 8, hence 0x09.
const attr_case attr_cases[] = {
    {colour_mode::full, {-1, -1, false, false, false, false}, 0x07, "default colours"},
    {colour_mode::full, {11, 4, false, false, false, false}, 0x1E, "bright yellow on blue"},
    {colour_mode::full, {1, 0, false, false, false, false}, 0x04, "curses red is PC red"},
    {colour_mode::full, {4, 0, false, false, false, false}, 0x01, "curses blue is PC blue"},
    {colour_mode::full, {15, 1, false, false, true, false}, 0xCF, "blink over red"},
    {colour_mode::full, {7, 0, false, false, false, true}, 0x70, "reverse swaps"},
    {colour_mode::eight, {3, 0, true, false, false, false}, 0x0E, "bold is bright"},
    {colour_mode::eight, {7, 1, true, false, false, false}, 0x4F, "bright white on red"},
    {colour_mode::eight, {6, 4, false, false, false, false}, 0x13, "cyan is cyan, blue is blue"},
    {colour_mode::mono, {-1, -1, false, false, false, false}, 0x07, "normal"},
    {colour_mode::mono, {-1, -1, false, false, false, true}, 0x70, "reverse is light background"},
    {colour_mode::mono, {-1, -1, true, false, false, false}, 0x0F, "bold is bright"},
    {colour_mode::mono, {-1, -1, false, true, false, false}, 0x01, "underline is foreground 1"},
    {colour_mode::mono, {-1, -1, true, true, false, false}, 0x09, "bright underline"},
    {colour_mode::mono, {-1, -1, false, false, true, true}, 0xF0, "blinking reverse"},
};

TEST(HarnessAttributes, TerminalStylesBecomePcAttributes)
{
    for (const attr_case& c : attr_cases)
        EXPECT_EQ(kxharness::snapshot_attr_of(c.style, c.mode), c.attr) << c.what;
}

TEST(HarnessSnapshot, GoldenFormRoundTrips)
{
    kxharness::rect area{2, 3, 2, 4};
    // Two rows of four cells, row by row.
    std::vector<kxharness::cell> cells = {
        {0xC9, 0x70}, {0xCD, 0x70}, {'A', 0x1E}, {' ', 0x07},
        {0x01, 0x0F}, {0x10, 0x8B}, {' ', 0x07}, {' ', 0x07},
    };
    kxharness::snapshot s = kxharness::snapshot_make(area, cells);
    // The trailing blank is dropped from the text, while the attributes below keep two hex digits
    // for all four cells.
    EXPECT_EQ(s.text[0], "\u2554\u2550A");
    EXPECT_EQ(s.text[1], "\u263A\u25BA");
    EXPECT_EQ(s.attrs[0], "70701E07");
    kxharness::snapshot back;
    ASSERT_TRUE(kxharness::snapshot_parse(kxharness::snapshot_format(s), back));
    EXPECT_EQ(back.text, s.text);
    EXPECT_EQ(back.attrs, s.attrs);
    EXPECT_EQ(back.area.top, 2);
    EXPECT_EQ(back.area.cols, 4);
    EXPECT_FALSE(kxharness::snapshot_parse("not a snapshot\n", back));
}

// A golden file is never made up: a missing one fails, a different one names the rows.
TEST(HarnessSnapshot, MissingOrDifferentGoldenFails)
{
    // Copied before unsetenv, which may invalidate the pointer getenv returned. Unset and empty
    // both become "" and end as unset.
    std::string saved = std::getenv("KX_GOLDEN_UPDATE") ? std::getenv("KX_GOLDEN_UPDATE") : "";
    unsetenv("KX_GOLDEN_UPDATE");
    std::string dir = (std::filesystem::temp_directory_path() / "kxgolden.XXXXXX").string();
    // mkdtemp replaces the X's in place, so the path can only be built afterwards.
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    std::string path = dir + "/g.golden";
    kxharness::rect area{0, 0, 1, 2};
    kxharness::snapshot a = kxharness::snapshot_make(area, {{'A', 0x07}, {'B', 0x1E}});
    // Same text as the first snapshot, so only the attribute row can differ.
    kxharness::snapshot b = kxharness::snapshot_make(area, {{'A', 0x07}, {'B', 0x1F}});

    kxharness::golden_result missing = kxharness::snapshot_check_golden(a, path);
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(std::filesystem::exists(path));

    // The temporary stream closes at the end of this statement, so the file is complete before the
    // next check reads it.
    std::ofstream(path) << kxharness::snapshot_format(a);
    EXPECT_TRUE(kxharness::snapshot_check_golden(a, path).ok);
    kxharness::golden_result differs = kxharness::snapshot_check_golden(b, path);
    EXPECT_FALSE(differs.ok);
    EXPECT_NE(differs.message.find("attributes row 0"), std::string::npos) << differs.message;

    // In update mode a mismatch passes: the file still holds the first snapshot, yet the second is
    // accepted.
    setenv("KX_GOLDEN_UPDATE", "1", 1);
    EXPECT_TRUE(kxharness::snapshot_check_golden(b, path).ok);
    if (saved.empty())
        unsetenv("KX_GOLDEN_UPDATE");
    else
        setenv("KX_GOLDEN_UPDATE", saved.c_str(), 1);
    EXPECT_TRUE(kxharness::snapshot_check_golden(b, path).ok) << "the update did not write";
    std::filesystem::remove_all(dir);
}

// A typo in the key tables would make two keys look alike and a test prove nothing.
TEST(HarnessKeys, EveryDialectSendsDistinctBytes)
{
    using kxharness::dialect;
    using kxharness::key;
    for (dialect d : {dialect::xterm_256color, dialect::linux_console, dialect::screen, dialect::vt100}) {
        for (bool app : {false, true}) {
            // A new set for each dialect and cursor mode, since different terminals may share
            // sequences.
            std::set<std::string> seen;
            // Relies on backspace being the last enumerator; a key added after it would go
            // unchecked.
            for (int k = 0; k <= static_cast<int>(key::backspace); ++k) {
                std::string bytes = kxharness::key_bytes(d, static_cast<key>(k), app);
                // Keys without bytes are skipped, or two of them would count as duplicates.
                if (bytes.empty())
                    continue;
                EXPECT_TRUE(seen.insert(bytes).second)
                    << kxharness::dialect_term(d) << ": " << kxharness::key_name(static_cast<key>(k));
            }
        }
    }
}

}  // namespace
