// The demo scene as each terminal dialect shows it: glyphs, palettes and colour modes.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>

#include "tests/e2e/e2e_support.h"

namespace {

using kxharness::colour_mode;
using kxharness::dialect;
using kxtest::Demo;

struct scene_case {
    const char* name;
    dialect term;
    bool no_color;
    const char* golden;  // colour terminals share one, monochrome ones another
};

const scene_case scene_cases[] = {
    {"xterm_256color", dialect::xterm_256color, false, "frames_colour"},
    {"linux", dialect::linux_console, false, "frames_colour"},
    {"screen", dialect::screen, false, "frames_colour"},
    {"xterm_NO_COLOR", dialect::xterm_256color, true, "frames_mono"},
    {"vt100", dialect::vt100, false, "frames_mono"},
};

void PrintTo(const scene_case& c, std::ostream* os) { *os << c.name; }

class Scene : public Demo, public ::testing::WithParamInterface<scene_case> {};

TEST_P(Scene, MatchesTheGoldenScreen)
{
    const scene_case& c = GetParam();
    ASSERT_TRUE(start(c.term, c.no_color));
    kxharness::golden_result r = demo().check_golden(kxtest::e2e_golden(c.golden));
    EXPECT_TRUE(r.ok) << r.message;
}

// Cells whose meaning the kit fixes, checked one by one beside the golden screen.
struct cell_case {
    int row, col;
    uint8_t ch;
    uint8_t colour_attr;  // as a colour adapter shows it
    uint8_t mono_attr;    // as the monochrome palette and adapter show it
    const char* what;
};

const cell_case cell_cases[] = {
    {0, 0, 'V', 0x07, 0x07, "background line, no window open"},
    {0, 24, 0x10, 0x07, 0x07, "triangle glyph on the background"},
    {1, 0, 'b', 0x0E, 0x0F, "bright yellow on black"},
    {1, 31, 'b', 0x8B, 0x8F, "blink bit"},
    {3, 2, 0xC9, 0x70, 0x0F, "palette 1 window: double top-left corner in the border colour"},
    {3, 15, 'P', 0x70, 0x0F, "palette 1 title, centred"},
    {11, 2, 0xC8, 0x70, 0x0F, "palette 1 window: bottom-left corner"},
    {4, 4, 'T', 0x1E, 0x07, "palette 1 text"},
    {6, 4, 'A', 0x70, 0x70, "palette 1 active field"},
    {9, 11, 0x01, 0x1E, 0x07, "control-range glyph (smiley)"},
    {9, 19, 0x81, 0x1E, 0x07, "national letter"},
    {7, 30, 0xDA, 0x1F, 0x0F, "palette 3 window: single top-left corner, bright white on blue"},
    {7, 48, 'P', 0x71, 0x0F, "palette 3 title"},
    {8, 32, 'B', 0x0B, 0x07, "palette 3 text, bright cyan"},
    {10, 32, 'A', 0x1E, 0x70, "palette 3 active field"},
    {13, 33, 0xDA, 0x0B, 0x07, "single-line box corner"},
    {21, 0, 0xC9, 0x0B, 0x0F, "key line window"},
};

TEST_P(Scene, CellsHaveTheKitsGlyphsAndAttributes)
{
    const scene_case& c = GetParam();
    ASSERT_TRUE(start(c.term, c.no_color));
    bool mono = demo().mode() == colour_mode::mono;
    for (const cell_case& x : cell_cases) {
        kxharness::cell got = demo().cell_at(x.row, x.col);
        EXPECT_EQ(got.ch, x.ch) << x.what << " at " << x.row << "," << x.col;
        EXPECT_EQ(got.attr, mono ? x.mono_attr : x.colour_attr)
            << x.what << " at " << x.row << "," << x.col << "\n" << demo().dump();
    }
}

INSTANTIATE_TEST_SUITE_P(Dialects, Scene, ::testing::ValuesIn(scene_cases),
                         [](const auto& p) { return std::string(p.param.name); });

// The key line after a key, as a rectangle of the screen: the kit's update of one window.
TEST_F(Demo, KeyLineShowsTheCodeOfTheLastKey)
{
    ASSERT_TRUE(start(dialect::xterm_256color));
    ASSERT_TRUE(demo().send_key(kxharness::key::f10));
    ASSERT_TRUE(demo().wait_sync(1));
    kxharness::rect key_window{21, 0, 3, 80};
    kxharness::golden_result r = demo().check_golden(kxtest::e2e_golden("keyline_f10"), key_window);
    EXPECT_TRUE(r.ok) << r.message;
}

// How a bright foreground reaches the terminal: its own colour, or bold in 8 colours.
struct bright_case {
    const char* name;
    dialect term;
    int fg;  // colour index the terminal got for bright yellow (curses order)
    bool bold;
};

const bright_case bright_cases[] = {
    {"xterm_256color", dialect::xterm_256color, 11, false},
    {"linux", dialect::linux_console, 3, true},
    {"screen", dialect::screen, 3, true},
};

void PrintTo(const bright_case& c, std::ostream* os) { *os << c.name; }

class Bright : public Demo, public ::testing::WithParamInterface<bright_case> {};

TEST_P(Bright, ForegroundIsItsOwnColourOrBold)
{
    const bright_case& c = GetParam();
    ASSERT_TRUE(start(c.term));
    kxharness::cell_style s = demo().style_at(1, 0);  // "bright yellow", 0x0E
    EXPECT_EQ(s.fg, c.fg);
    EXPECT_EQ(s.bold, c.bold);
    kxharness::cell_style plain = demo().style_at(4, 4);  // palette 1 text 0x1E: bright too
    EXPECT_EQ(plain.bold, c.bold);
    kxharness::cell_style grey = demo().style_at(0, 0);  // 0x07: neither
    EXPECT_FALSE(grey.bold);
}

// Where the first erase (ECH, EL, ED) sent while bold is on begins, or npos. The Linux
// console fills an erase at normal intensity, as libvterm does from 0.2 on.
std::size_t erase_in_bold(const std::string& out)
{
    bool bold = false;
    for (std::size_t i = 0; i + 1 < out.size(); ++i) {
        if (out[i] != '\x1b' || out[i + 1] != '[')
            continue;
        std::size_t end = i + 2;
        while (end < out.size() && (out[end] < 0x40 || out[end] > 0x7E))
            ++end;
        if (end == out.size())
            break;
        std::string params = out.substr(i + 2, end - i - 2);
        char final = out[end];
        if (final == 'm') {
            std::istringstream list(params);
            std::string p;
            if (params.empty())
                bold = false;
            while (std::getline(list, p, ';')) {
                if (p == "38" || p == "48") {  // a colour by number: its own parameters
                    std::string how, skipped;
                    std::getline(list, how, ';');
                    for (int n = how == "2" ? 3 : 1; n > 0; --n)
                        std::getline(list, skipped, ';');
                } else if (p.empty() || p == "0" || p == "22") {
                    bold = false;
                } else if (p == "1") {
                    bold = true;
                }
            }
        } else if (bold && (final == 'X' || final == 'K' || final == 'J')) {
            return i;
        }
        i = end;
    }
    return std::string::npos;
}

// A blank is as bright as its attribute says: the cursor on it takes its colour.
TEST_P(Bright, BlanksKeepTheirBrightness)
{
    const bright_case& c = GetParam();
    ASSERT_TRUE(start(c.term));
    EXPECT_EQ(demo().style_at(5, 4).bold, c.bold) << "a blank of palette 1 text, 0x1E";
    EXPECT_EQ(demo().style_at(9, 40).bold, c.bold) << "a blank of palette 3 text, 0x0B";
    std::string out = demo().output();
    std::size_t at = erase_in_bold(out);
    if (at != std::string::npos) {
        std::string shown;
        for (char ch : out.substr(at, 12))
            shown += ch == '\x1b' ? std::string("\\e") : std::string(1, ch);
        ADD_FAILURE() << "an erase in bold at byte " << at << ": " << shown;
    }
}

INSTANTIATE_TEST_SUITE_P(Dialects, Bright, ::testing::ValuesIn(bright_cases),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
