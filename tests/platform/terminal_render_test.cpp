// The terminal's rendering without a terminal: attributes per colour mode, glyphs with
// and without UTF-8, and the small choices made at start.
#include "platform/terminal_render.h"

#include "platform/effect_length.h"
#include "platform/terminal_console.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace platform;

// Curses colour numbers, to read the tables below as colours.
constexpr short black = 0, red = 1, green = 2, yellow = 3, blue = 4, magenta = 5, cyan = 6,
                white = 7;

struct mode_case {
    int colours;
    int pairs;
    // A null pointer stands for an unset variable. An empty value counts as unset too, while 1 or
    // yes turns colour off.
    const char* no_color;
    terminal_colours mode;
    // Depends on the mode alone: 0x20 for both colour modes, 0x30 for monochrome.
    uint16_t equipment;
};

TEST(TerminalRender, ColourModeFollowsColoursPairsAndNoColor)
{
    // The rows sit on the limits. Full colour defines 128 pairs beside pair 0, so 129 pairs are
    // enough and 128 fall back to eight colours. Eight colours make 8 times 8 combinations, so 64
    // pairs are enough and 63 fall back to monochrome.
    const mode_case cases[] = {
        {256, 65536, nullptr, terminal_colours::full, 0x20},
        {16, 256, nullptr, terminal_colours::full, 0x20},
        {16, 129, nullptr, terminal_colours::full, 0x20},
        {16, 128, nullptr, terminal_colours::eight, 0x20},
        {8, 64, nullptr, terminal_colours::eight, 0x20},
        {256, 65536, "", terminal_colours::full, 0x20},
        {8, 63, nullptr, terminal_colours::mono, 0x30},
        {0, 0, nullptr, terminal_colours::mono, 0x30},
        {256, 65536, "1", terminal_colours::mono, 0x30},
        {8, 64, "yes", terminal_colours::mono, 0x30},
    };
    for (const mode_case& c : cases) {
        terminal_colours mode = terminal_colours_choose(c.colours, c.pairs, c.no_color);
        EXPECT_EQ(mode, c.mode) << c.colours << " colours, " << c.pairs << " pairs, NO_COLOR "
                                << (c.no_color ? c.no_color : "unset");
        // Uses the mode that was really chosen, so a wrong choice can show up in both checks.
        EXPECT_EQ(terminal_equipment_word(mode), c.equipment) << c.colours << " colours";
    }
}

TEST(TerminalRender, PcColoursSwapRedAndBlue)
{
    // The index is the PC colour, the value the curses one. Blue is bit 0 on the PC and bit 2 in
    // curses, and red the other way round, so 1 becomes 4 and 3, blue with green, becomes 6. The
    // bright bit 8 stays where it is: 9 becomes 12.
    const short expected[16] = {black, blue,  green, cyan,  red,   magenta, yellow, white,
                                8,     12,    10,    14,    9,     13,      11,     15};
    for (int pc = 0; pc < 16; ++pc)
        EXPECT_EQ(terminal_curses_colour(pc), expected[pc]) << "PC colour " << pc;
}

struct style_case {
    // Low four bits foreground, next three background, top bit blink. 0x4E is foreground 14 on
    // background 4, which in curses numbers is 11 on red.
    uint8_t attr;
    short fg;  // curses colours of the pair, -1 for monochrome (no pair)
    short bg;
    bool bold;
    bool reverse;
    bool underline;
    bool blink;
    // Set in the monochrome rows 0x00 and 0x08, black on black, where no colour pair can make the
    // text vanish.
    bool hidden;
};

// The colours a style's pair stands for, from the pairs the mode defines (pair 0 of the
// eight-colour mode is the default pair, light grey on black).
std::pair<short, short> pair_colours(terminal_colours mode, short pair)
{
    if (pair == 0)
        return {white, black};
    for (const terminal_pair& p : terminal_pairs(mode))
        if (p.pair == pair)
            return {p.fg, p.bg};
    // No row expects -2, so a style with an undefined pair fails both colour comparisons.
    return {-2, -2};
}

// Checks each case of a table against terminal_style_of in one mode.
void check_styles(terminal_colours mode, const style_case* cases, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        const style_case& c = cases[i];
        terminal_style s = terminal_style_of(c.attr, mode);
        std::string what = "attribute " + std::to_string(c.attr);
        // Monochrome rows have -1 here and must keep to pair 0, since that mode defines no pairs.
        if (c.fg >= 0) {
            // Compares the colours behind the pair and not its number, so the numbering may change
            // without touching the tables.
            auto [fg, bg] = pair_colours(mode, s.pair);
            EXPECT_EQ(fg, c.fg) << what;
            EXPECT_EQ(bg, c.bg) << what;
        } else {
            EXPECT_EQ(s.pair, 0) << what;
        }
        EXPECT_EQ(s.bold, c.bold) << what;
        EXPECT_EQ(s.reverse, c.reverse) << what;
        EXPECT_EQ(s.underline, c.underline) << what;
        EXPECT_EQ(s.blink, c.blink) << what;
        EXPECT_EQ(s.hidden, c.hidden) << what;
    }
}

TEST(TerminalRender, FullColourIsOnePairPerBackgroundAndForeground)
{
    // Bright foregrounds have colours of their own here, 8 to 15, so bold stays off throughout. In
    // 0x9F the top bit means blink: the background is plain blue, not a bright one.
    const style_case cases[] = {
        {0x07, white, black, false, false, false, false, false},
        {0x1F, 15, blue, false, false, false, false, false},
        {0x4E, 11, red, false, false, false, false, false},
        {0x30, black, cyan, false, false, false, false, false},
        {0x71, blue, white, false, false, false, false, false},
        {0x6C, 9, yellow, false, false, false, false, false},
        {0x9F, 15, blue, false, false, false, true, false},
        {0xF0, black, white, false, false, false, true, false},
        {0x00, black, black, false, false, false, false, false},
    };
    check_styles(terminal_colours::full, cases, std::size(cases));
}

TEST(TerminalRender, EightColoursShowBrightForegroundAsBold)
{
    // Without bright colours the foreground loses its bit 8 and gains bold: 0x2B is foreground 11,
    // so cyan, 3, in bold on green. 0x07 and 0x0F thus share their colours and differ in bold
    // alone.
    const style_case cases[] = {
        {0x07, white, black, false, false, false, false, false},
        {0x0F, white, black, true, false, false, false, false},
        {0x1F, white, blue, true, false, false, false, false},
        {0x14, red, blue, false, false, false, false, false},
        {0x2B, cyan, green, true, false, false, false, false},
        {0x70, black, white, false, false, false, false, false},
        {0xCE, yellow, red, true, false, false, true, false},
        {0x08, black, black, true, false, false, false, false},
    };
    check_styles(terminal_colours::eight, cases, std::size(cases));
}

TEST(TerminalRender, MonochromeAsTheMonochromeAdapterShowsIt)
{
    // Underline comes with foreground 1 on black, in 0x01 and 0x09, while 0x71 is reversed
    // instead. On a blue background the bright 0x1B is reversed and bold, but 0x13 and 0x17 look
    // like normal text.
    const style_case cases[] = {
        {0x07, -1, -1, false, false, false, false, false},
        {0x0F, -1, -1, true, false, false, false, false},
        {0x70, -1, -1, false, true, false, false, false},
        {0x78, -1, -1, true, true, false, false, false},
        {0x01, -1, -1, false, false, true, false, false},
        {0x09, -1, -1, true, false, true, false, false},
        {0x71, -1, -1, false, true, false, false, false},
        {0x1B, -1, -1, true, true, false, false, false},
        {0x13, -1, -1, false, false, false, false, false},
        {0x17, -1, -1, false, false, false, false, false},
        {0x87, -1, -1, false, false, false, true, false},
        {0xF0, -1, -1, false, true, false, true, false},
        {0x00, -1, -1, false, false, false, false, true},
        {0x08, -1, -1, true, false, false, false, true},
    };
    check_styles(terminal_colours::mono, cases, std::size(cases));
}

TEST(TerminalRender, PairsAreDistinctAndFitTheTerminal)
{
    struct pairs_case {
        terminal_colours mode;
        std::size_t count;
        // Pair numbers run up to this one, and pair 0 counts as well, which is why the mode choice
        // asks for 129 and 64 pairs.
        int highest;  // the terminal must have more pairs than this
    };
    // Full colour is 16 foregrounds times 8 backgrounds. Eight colours make 64 combinations, but
    // light grey on black is already pair 0, which leaves 63 to define.
    const pairs_case cases[] = {
        {terminal_colours::full, 128, 128},
        {terminal_colours::eight, 63, 63},
        {terminal_colours::mono, 0, 0},
    };
    for (const pairs_case& c : cases) {
        std::vector<terminal_pair> pairs = terminal_pairs(c.mode);
        EXPECT_EQ(pairs.size(), c.count);
        // Sets drop duplicates, so a size equal to the count proves that no number and no colour
        // combination occurs twice.
        std::set<short> numbers;
        std::set<std::pair<short, short>> colours;
        for (const terminal_pair& p : pairs) {
            // Pair 0 belongs to curses and cannot be set with init_pair.
            EXPECT_GT(p.pair, 0);
            EXPECT_LE(p.pair, c.highest);
            numbers.insert(p.pair);
            colours.insert({p.fg, p.bg});
        }
        EXPECT_EQ(numbers.size(), c.count);
        EXPECT_EQ(colours.size(), c.count);
    }
    // Every attribute of the colour modes lands on a defined pair or the default one.
    for (terminal_colours mode : {terminal_colours::full, terminal_colours::eight}) {
        std::set<short> defined;
        for (const terminal_pair& p : terminal_pairs(mode))
            defined.insert(p.pair);
        // All 256 values, so that blink and bright attributes are covered too.
        for (int a = 0; a < 256; ++a) {
            short pair = terminal_style_of(static_cast<uint8_t>(a), mode).pair;
            EXPECT_TRUE(pair == 0 || defined.count(pair)) << "attribute " << a;
        }
    }
}

struct glyph_case {
    unsigned char byte;
    wchar_t utf8;      // the character in a UTF-8 locale
    // With acs set this is no text but the key of a VT100 line-drawing character, such as q for
    // the horizontal line and x for the vertical one.
    wchar_t other;     // the character elsewhere
    bool acs;          // elsewhere taken from the line-drawing set
    char ascii;        // the ASCII stand-in
};

TEST(TerminalRender, GlyphsInUtf8AndElsewhere)
{
    const glyph_case cases[] = {
        {0x00, L' ', L' ', false, ' '},
        {0x41, L'A', L'A', false, 'A'},
        {0x20, L' ', L' ', false, ' '},
        {0x7E, L'~', L'~', false, '~'},
        {0x01, L'☺', L'o', false, 'o'},
        {0x10, L'►', L'+', true, '>'},
        {0x11, L'◄', L',', true, '<'},
        {0x18, L'↑', L'-', true, '^'},
        {0x19, L'↓', L'.', true, 'v'},
        {0x1A, L'→', L'+', true, '>'},
        {0x1E, L'▲', L'-', true, '^'},
        {0x1F, L'▼', L'.', true, 'v'},
        {0x7F, L'⌂', L'^', false, '^'},
        {0x82, L'é', L'e', false, 'e'},
        {0x8E, L'Ä', L'A', false, 'A'},
        {0x9A, L'Ü', L'U', false, 'U'},
        {0xA5, L'Ñ', L'N', false, 'N'},
        {0xE1, L'ß', L'B', false, 'B'},
        {0xB0, L'░', L'a', true, ':'},
        {0xB1, L'▒', L'a', true, '#'},
        {0xB3, L'│', L'x', true, '|'},
        {0xBA, L'║', L'x', true, '|'},
        {0xC4, L'─', L'q', true, '-'},
        {0xCD, L'═', L'q', true, '='},
        {0xDA, L'┌', L'l', true, '+'},
        {0xC9, L'╔', L'l', true, '+'},
        {0xD5, L'╒', L'l', true, '+'},
        {0xBF, L'┐', L'k', true, '+'},
        {0xBB, L'╗', L'k', true, '+'},
        {0xC0, L'└', L'm', true, '+'},
        {0xC8, L'╚', L'm', true, '+'},
        {0xD9, L'┘', L'j', true, '+'},
        {0xBC, L'╝', L'j', true, '+'},
        {0xC3, L'├', L't', true, '+'},
        {0xCC, L'╠', L't', true, '+'},
        {0xB4, L'┤', L'u', true, '+'},
        {0xB9, L'╣', L'u', true, '+'},
        {0xC2, L'┬', L'w', true, '+'},
        {0xCB, L'╦', L'w', true, '+'},
        {0xC1, L'┴', L'v', true, '+'},
        {0xCA, L'╩', L'v', true, '+'},
        {0xC5, L'┼', L'n', true, '+'},
        {0xCE, L'╬', L'n', true, '+'},
        {0xDB, L'█', L'0', true, '#'},
        {0xDF, L'▀', L'#', false, '#'},
        {0xF8, L'°', L'o', false, 'o'},
        {0xFE, L'■', L'#', false, '#'},
        {0xFF, L'\u00A0', L' ', false, ' '},
    };
    for (const glyph_case& c : cases) {
        std::string what = "byte " + std::to_string(c.byte);
        terminal_glyph u = terminal_glyph_of(c.byte, true);
        EXPECT_EQ(u.ch, c.utf8) << what;
        // In UTF-8 the character is sent as itself, so the line-drawing set is not used for any of
        // these bytes.
        EXPECT_FALSE(u.acs) << what;
        terminal_glyph o = terminal_glyph_of(c.byte, false);
        EXPECT_EQ(o.ch, c.other) << what;
        EXPECT_EQ(o.acs, c.acs) << what;
        EXPECT_EQ(terminal_ascii_of(c.byte), c.ascii) << what;
    }
}

TEST(TerminalRender, EveryByteHasAPrintableStandIn)
{
    // Counts in an unsigned, because an unsigned char would wrap from 255 to 0 and the loop would
    // not end.
    for (unsigned b = 0; b < 256; ++b) {
        auto byte = static_cast<unsigned char>(b);
        char a = terminal_ascii_of(byte);
        EXPECT_TRUE(a >= 0x20 && a < 0x7F) << "byte " << b;
        // Printable ASCII must come through unchanged, or ordinary text would be altered.
        if (b >= 0x20 && b < 0x7F) {
            EXPECT_EQ(a, static_cast<char>(b)) << "byte " << b;
        }
        terminal_glyph o = terminal_glyph_of(byte, false);
        EXPECT_TRUE(o.ch >= 0x20 && o.ch < 0x7F) << "byte " << b;
        if (!o.acs) {
            EXPECT_EQ(o.ch, static_cast<wchar_t>(a)) << "byte " << b;
        }
    }
}

TEST(TerminalRender, SmallChoices)
{
    struct codeset_case {
        const char* codeset;
        bool utf8;
    };
    const codeset_case codesets[] = {
        {"UTF-8", true},      {"utf8", true}, {"utf-8", true}, {"ANSI_X3.4-1968", false},
        {"ISO-8859-1", false}, {"", false},    {nullptr, false},
    };
    for (const codeset_case& c : codesets)
        EXPECT_EQ(terminal_codeset_is_utf8(c.codeset), c.utf8) << (c.codeset ? c.codeset : "null");

    struct delay_case {
        const char* env;
        int ms;
    };
    // The whole text must be a number that is not negative: 10ms and -5 fall back to 50, while 0
    // is valid and means no wait.
    const delay_case delays[] = {
        {nullptr, 50}, {"", 50}, {"25", 25}, {"0", 0}, {"200", 200}, {"abc", 50}, {"-5", 50},
        {"10ms", 50},
    };
    for (const delay_case& c : delays)
        EXPECT_EQ(terminal_esc_delay(c.env), c.ms) << (c.env ? c.env : "unset");

    // KX_EFFECTS: the pause of a ring of 1400 and of 2000 loops, in microseconds; the
    // default pauses not at all, so an effect is its last frame.
    struct effects_case {
        const char* env;
        effect_pace pace;
        long us_1400, us_2000;
    };
    // A number is in milliseconds, so 5 gives 5000 microseconds whatever the loop count. One too
    // large to represent ends at 2000 ms and does not fall back to the default, unlike -5 and 5ms.
    // The word off counts in lower case only.
    const effects_case effects[] = {
        {nullptr, effect_pace::brief, 0, 0},      {"", effect_pace::brief, 0, 0},
        {"off", effect_pace::none, 0, 0},          {"0", effect_pace::none, 0, 0},
        {"5", effect_pace::paced, 5000, 5000},     {"2000", effect_pace::paced, 2000000, 2000000},
        {"99999999999999999999", effect_pace::paced, 2000000, 2000000},
        {"-5", effect_pace::brief, 0, 0},         {"5ms", effect_pace::brief, 0, 0},
        {"OFF", effect_pace::brief, 0, 0},
    };
    for (const effects_case& c : effects) {
        effect_length e = effect_length_parse(c.env);
        const char* name = c.env ? c.env : "unset";
        EXPECT_EQ(e.pace, c.pace) << name;
        EXPECT_EQ(effect_ring_us(e, 1400), c.us_1400) << name;
        EXPECT_EQ(effect_ring_us(e, 2000), c.us_2000) << name;
    }
    // A large window's loop count is below zero, and no count may stretch the default or
    // a set pace:
    EXPECT_EQ(effect_ring_us(effect_length_parse(nullptr), -400), 0);
    EXPECT_EQ(effect_ring_us(effect_length_parse(nullptr), 100000), 0);
    EXPECT_EQ(effect_ring_us(effect_length_parse("5"), -400), 5000);

    // Pins the order of the arguments as well as the wording: columns first, then rows.
    EXPECT_EQ(terminal_enlarge_message(60, 20),
              "Please enlarge the terminal to at least 80x25 (now 60x20); Esc goes back");

    struct wrap_case {
        const char* text;
        int width;
        std::vector<std::string> lines;
    };
    // A line may fill the width exactly: one two is seven characters and fits in 7. Two spaces in
    // a row make no empty line, and an empty text gives no lines at all, not a single empty one.
    const wrap_case wraps[] = {
        {"one two three", 80, {"one two three"}},
        {"one two three", 7, {"one two", "three"}},
        {"one two three", 3, {"one", "two", "thr", "ee"}},  // a word longer than the line
        {"one  two", 4, {"one", "two"}},
        {"", 10, {}},
    };
    for (const wrap_case& c : wraps)
        EXPECT_EQ(terminal_text_wrap(c.text, c.width), c.lines) << c.text << " at " << c.width;

    // Half of the space left over, rounded down: (40 - 25) / 2 is 7, and a single spare column
    // gives 0. A screen that is too small also gives 0, as a negative offset would start outside
    // it.
    EXPECT_EQ(terminal_offset(40, 25), 7);
    EXPECT_EQ(terminal_offset(120, 80), 20);
    EXPECT_EQ(terminal_offset(81, 80), 0);
    EXPECT_EQ(terminal_offset(25, 25), 0);
    EXPECT_EQ(terminal_offset(20, 25), 0);
}

}  // namespace
