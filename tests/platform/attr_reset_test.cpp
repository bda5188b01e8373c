// The attribute reset curses ends an update with, held back while the next update does
// not need it; every case is curses' own output for xterm-256color.
#include "platform/attr_reset.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::attr_reset_filter;
using platform::attr_reset_pass;
using platform::attr_reset_release;

const std::string sgr0 = "\x1b(B\x1b[m";
const std::string reset = "\x1b[39;49m" + sgr0;

attr_reset_filter filter_after_start()
{
    attr_reset_filter f;
    f.resets = {reset, sgr0};
    // curses starts with a reset: the terminal's state is known from then on.
    EXPECT_EQ(attr_reset_pass(f, sgr0 + "\x1b[H\x1b[2J"), sgr0 + "\x1b[H\x1b[2J");
    return f;
}

TEST(AttrReset, HeldWhileTheNextUpdateSetsBothColours)
{
    struct update_case {
        const char* what;
        std::string second;  // the update after "B" in yellow on blue and the reset
        std::string sent;
    };
    const update_case cases[] = {
        {"other colours: the reset goes, the colours stay", "\x1b[2;3H\x1b[31m\x1b[47mC" + reset,
         "\x1b[2;3H\x1b[31m\x1b[47mC"},
        {"the same colours: both go", "\x1b[2;3H\x1b[93m\x1b[44mC" + reset, "\x1b[2;3HC"},
        {"cursor moves and modes first", "\r\x1b[?25l\x1b[5d\x1b[93m\x1b[44mC" + reset,
         "\r\x1b[?25l\x1b[5dC"},
        {"a cell in normal colours needs it", "\x1b[2;3HC", "\x1b[2;3H" + reset + "C"},
        {"an erase paints with the colours", "\x1b[2;3H\x1b[38X", "\x1b[2;3H" + reset + "\x1b[38X"},
        {"one colour is not enough", "\x1b[2;3H\x1b[31mC" + reset, "\x1b[2;3H" + reset + "\x1b[31mC"},
        {"blink set from plain: the reset after it stays", "\x1b[2;3H\x1b[93m\x1b[44m\x1b[5mC" + sgr0,
         "\x1b[2;3H\x1b[93m\x1b[44m\x1b[5mC" + sgr0},
        {"a line feed may scroll", "\n", reset + "\n"},
    };
    for (const update_case& c : cases) {
        attr_reset_filter f = filter_after_start();
        EXPECT_EQ(attr_reset_pass(f, "\x1b[1;1H\x1b[93m\x1b[44mB" + reset), "\x1b[1;1H\x1b[93m\x1b[44mB")
            << c.what;
        EXPECT_EQ(attr_reset_pass(f, c.second), c.sent) << c.what;
        // Whatever was held comes out when the terminal is given back.
        std::string rest = attr_reset_release(f);
        EXPECT_TRUE(rest.empty() || rest == reset || rest == sgr0) << c.what;
        EXPECT_TRUE(attr_reset_release(f).empty()) << c.what;
    }
}

TEST(AttrReset, PassedWhenTheTerminalIsNotPlain)
{
    // Nothing known yet: no reset seen.
    attr_reset_filter unknown;
    unknown.resets = {reset, sgr0};
    EXPECT_EQ(attr_reset_pass(unknown, "\x1b[93m\x1b[44mB" + reset), "\x1b[93m\x1b[44mB" + reset);

    struct plain_case {
        const char* what;
        std::string update;
    };
    const plain_case cases[] = {
        {"blink on before the reset", "\x1b[93m\x1b[44m\x1b[5mB" + reset},
        {"the line-drawing set", "\x1b(0\x1b[93m\x1b[44mq" + reset},
        {"the G1 set shifted in", "\x0e\x1b[93m\x1b[44mq" + reset},
        {"direct colour", "\x1b[38;2;1;2;3m\x1b[44mB" + reset},
        {"a restored cursor", "\x1b[93m\x1b[44m\x1b" "8B" + reset},
    };
    for (const plain_case& c : cases) {
        attr_reset_filter f = filter_after_start();
        EXPECT_EQ(attr_reset_pass(f, c.update), c.update) << c.what;
        EXPECT_TRUE(attr_reset_release(f).empty()) << c.what;
    }
}

}  // namespace
