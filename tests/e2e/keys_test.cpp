// Keys typed on each terminal dialect arrive in the program as their DOS key codes.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "tests/e2e/e2e_support.h"
#include "tests/harness/term_keys.h"

namespace {

using kxharness::dialect;
using kxharness::key;
using kxtest::Demo;

// The code is the number the demo prints after reading the key. The bytes are not stored here
// because they depend on the dialect and are worked out when the test runs.
struct named_key {
    key k;
    int code;
};

// Keys without a character of their own have codes from 0x100 up, and the others stay below it: F1
// is 0x13B, Tab is 9. The keys are sent in this order to one running demo, so an entry also shows
// that the key before it left nothing behind in the input.
const named_key named_keys[] = {
    {key::f1, 0x13B}, {key::f2, 0x13C}, {key::f3, 0x13D}, {key::f4, 0x13E},
    {key::f5, 0x13F}, {key::f6, 0x140}, {key::f7, 0x141}, {key::f8, 0x142},
    {key::f9, 0x143}, {key::f10, 0x144},
    {key::up, 0x148}, {key::down, 0x150}, {key::left, 0x14B}, {key::right, 0x14D},
    {key::home, 0x147}, {key::end, 0x14F}, {key::pgup, 0x149}, {key::pgdn, 0x151},
    {key::ins, 0x152}, {key::del, 0x153},
    {key::ctrl_home, 0x177}, {key::ctrl_end, 0x175},
    {key::ret, 13}, {key::ctrl_j, 10}, {key::ctrl_return, 10}, {key::ctrl_return_u, 10},
    {key::esc, 27},  // after the Esc delay: nothing follows it
    {key::tab, 9}, {key::backspace, 8},
};

// What the demo's key line shows for a code.
std::string key_line_for(int code)
{
    // At most "key ", eight hex digits and the closing zero are written, 13 bytes in all. Code
    // 0x13B gives "key 013B" and code 13 gives "key 000D", the eight characters that key_line
    // reads back.
    char s[16];
    std::snprintf(s, sizeof s, "key %04X", static_cast<unsigned>(code));
    return s;
}

// The first characters of the key line, as code page 437.
std::string key_line(const kxharness::session& s)
{
    // The demo opens its key window at row 21, column 0 and prints at row 0, column 1 inside the
    // frame, which is screen row 22, column 2. Eight cells hold "key " and four digits; the blanks
    // printed after them are left out.
    std::string out;
    for (int c = 2; c < 10; ++c)
        out += static_cast<char>(s.cell_at(22, c).ch);
    return out;
}


class KeyReader : public Demo {
protected:
    // Sends bytes and checks that they were read as one key with the given code.
    void expect_key(const std::string& bytes, int code, const std::string& what)
    {
        // The marker is awaited before the screen is read, otherwise the line of the previous key
        // could be compared. A missing marker ends this helper, while a wrong code is only
        // recorded and lets the caller go on.
        demo().send_bytes(bytes);
        ++keys_;
        ASSERT_TRUE(demo().wait_sync(keys_)) << what << " (" << kxharness::visible_bytes(bytes) << ")";
        EXPECT_EQ(key_line(demo()), key_line_for(code)) << what << " (" << kxharness::visible_bytes(bytes) << ")";
    }
    // Keys read since the demo started, not since the last call. Input that the demo reads as a
    // key must go through expect_key, or later waits are out of step.
    long keys_ = 0;
};

}  // namespace

namespace kxharness {
// Dialects print as their TERM names in test output.
void PrintTo(dialect d, std::ostream* os) { *os << dialect_term(d); }
}  // namespace kxharness

namespace {

class Keys : public KeyReader, public ::testing::WithParamInterface<dialect> {};

TEST_P(Keys, NamedKeysArriveAsTheirCodes)
{
    ASSERT_TRUE(start(GetParam()));
    for (const named_key& n : named_keys) {
        // The cursor key mode is asked for again before each key, since it takes part in choosing
        // the bytes.
        std::string bytes = kxharness::key_bytes(GetParam(), n.k, demo().cursor_keys_app());
        if (bytes.empty())
            continue;  // the terminal cannot send it
        expect_key(bytes, n.code, kxharness::key_name(n.k));
        // A fatal failure inside expect_key returns from that helper only. Without this check the
        // loop would go on sending keys to a demo that no longer answers in step.
        if (HasFatalFailure())
            return;
    }
}

TEST_P(Keys, EscDigitIsAFunctionKey)
{
    ASSERT_TRUE(start(GetParam()));
    for (int digit : {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}) {
        // The codes of F1 to F10 follow one another, so digit 1 gives 0x13B and digit 9 gives
        // 0x143. Digit 0 stands for F10, where the sum would give 0x13A instead of 0x144.
        int code = digit == 0 ? 0x144 : 0x13A + digit;
        expect_key(kxharness::key_esc_digit(digit), code, "Esc " + std::to_string(digit));
        if (HasFatalFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(Dialects, Keys,
                         ::testing::Values(dialect::xterm_256color, dialect::linux_console,
                                           dialect::screen, dialect::vt100),
                         [](const auto& p) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, so the hyphen of a name like xterm-256color has to be
                             // replaced.
                             std::string s = kxharness::dialect_term(p.param);
                             for (char& c : s)
                                 if (c == '-')
                                     c = '_';
                             return s;
                         });

// Byte forms that terminals send whatever their mode, and typed text.
struct raw_key {
    // Turned into a std::string up to its closing zero, so a sequence containing a zero byte
    // cannot be listed here.
    const char* bytes;
    int code;
    const char* what;
};

// Several sequences share a code on purpose: four forms of Home besides the Ctrl one must all end
// as 0x147 or the table fails. A UTF-8 character of two or three bytes must count as one key, as
// with C3 A9, which arrives as 0x82.
const raw_key raw_keys[] = {
    {"\033[A", 0x148, "Up, CSI form"},
    {"\033OA", 0x148, "Up, SS3 form"},
    {"\033[D", 0x14B, "Left, CSI form"},
    {"\033OC", 0x14D, "Right, SS3 form"},
    {"\033[H", 0x147, "Home, CSI H"},
    {"\033OH", 0x147, "Home, SS3 H"},
    {"\033[1~", 0x147, "Home, VT220"},
    {"\033[7~", 0x147, "Home, rxvt"},
    {"\033[F", 0x14F, "End, CSI F"},
    {"\033[4~", 0x14F, "End, VT220"},
    {"\033[8~", 0x14F, "End, rxvt"},
    {"\033[1;5H", 0x177, "Ctrl-Home, xterm"},
    {"\033[1;5F", 0x175, "Ctrl-End, xterm"},
    {"\033[27;5;13~", 10, "Ctrl-Return, modifyOtherKeys"},
    {"\033[13;5u", 10, "Ctrl-Return, CSI u"},
    {"\033[11~", 0x13B, "F1, VT220"},
    {"\033[[A", 0x13B, "F1, Linux console"},
    {"\r", 13, "Return"},
    {"\n", 10, "Ctrl-J"},
    {"\010", 8, "Backspace as BS"},
    {"\177", 8, "Backspace as DEL"},
    {"\003", 3, "Ctrl-C is a key"},
    {"a", 0x61, "a letter"},
    {"\xC3\xA9", 0x82, "e acute typed as UTF-8"},
    {"\xC3\xBC", 0x81, "u umlaut typed as UTF-8"},
    {"\xE2\x96\x91", 0xB0, "light shade typed as UTF-8"},
};

using RawKeys = KeyReader;

TEST_F(RawKeys, BuiltInFormsAndTextOnXterm)
{
    ASSERT_TRUE(start(dialect::xterm_256color));
    for (const raw_key& r : raw_keys) {
        expect_key(r.bytes, r.code, r.what);
        if (HasFatalFailure())
            return;
    }
}

TEST_F(RawKeys, CharacterWithoutACodeIsRefusedWithTheBell)
{
    ASSERT_TRUE(start(dialect::xterm_256color));
    // Counted before the character is sent, so that a bell rung during start-up is not taken for
    // the refusal.
    int bells = demo().bells();
    demo().send_text("\xE2\x82\xAC");  // the euro sign: not in code page 437
    ASSERT_TRUE(demo().wait_until([&] { return demo().bells() > bells; }, "the bell"));
    // The refused character was not added to keys_, so "z" is awaited as key number 1 and must be
    // the code on the key line.
    expect_key("z", 0x7A, "the next key after the refused one");
}

}  // namespace
