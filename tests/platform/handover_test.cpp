/*
 * Sends a handover through its text form and back and compares the result with what went in, field
 * by field. Over-long type-ahead comes back shortened, and malformed text is refused with no keys
 * left in the result. A last test asks from a tty's local-mode flags alone whether the tty was
 * handed over.
 */
#include "platform/handover.h"

#include <gtest/gtest.h>

#include <termios.h>

#include <string>

namespace {

using platform::handover;

TEST(Handover, ModesKeysAndPendingBytesComeBackAsTheyWent)
{
    handover h;
    h.has_shell_modes = true;
    h.shell_modes.c_iflag = ICRNL | IXON;
    h.shell_modes.c_oflag = OPOST | ONLCR;
    h.shell_modes.c_cflag = CS8 | CREAD;
    h.shell_modes.c_lflag = ICANON | ECHO | ISIG | IEXTEN;
    h.shell_modes.c_cc[VINTR] = 3;
    h.shell_modes.c_cc[VMIN] = 1;
    ::cfsetispeed(&h.shell_modes, B38400);
    ::cfsetospeed(&h.shell_modes, B9600);
    // 0x13B and 0xFFFF do not fit in a byte, so the text has to carry the full 16 bits of a key.
    h.keys = {'c', 13, 0x13B, 3, 0xFFFF};
    // Four bytes with a NUL at the end. The encoded text is read back through c_str(), so a NUL
    // stored raw would cut it short.
    h.pending = std::string("\x1b[1", 3) + std::string(1, '\0');

    handover back;
    ASSERT_TRUE(platform::handover_decode(platform::handover_encode(h).c_str(), back));
    ASSERT_TRUE(back.has_shell_modes);
    EXPECT_EQ(back.shell_modes.c_iflag, h.shell_modes.c_iflag);
    EXPECT_EQ(back.shell_modes.c_oflag, h.shell_modes.c_oflag);
    EXPECT_EQ(back.shell_modes.c_cflag, h.shell_modes.c_cflag);
    EXPECT_EQ(back.shell_modes.c_lflag, h.shell_modes.c_lflag);
    for (int i = 0; i < NCCS; ++i)
        EXPECT_EQ(back.shell_modes.c_cc[i], h.shell_modes.c_cc[i]) << i;
    EXPECT_EQ(::cfgetispeed(&back.shell_modes), ::cfgetispeed(&h.shell_modes));
    EXPECT_EQ(::cfgetospeed(&back.shell_modes), ::cfgetospeed(&h.shell_modes));
    EXPECT_EQ(back.keys, h.keys);
    EXPECT_EQ(back.pending, h.pending);

    // back still holds the first hand-over, so this also checks that decoding replaces old
    // contents.
    handover empty;
    ASSERT_TRUE(platform::handover_decode(platform::handover_encode(empty).c_str(), back));
    EXPECT_FALSE(back.has_shell_modes);
    EXPECT_TRUE(back.keys.empty());
    EXPECT_TRUE(back.pending.empty());
}

TEST(Handover, MoreTypeAheadThanKeptIsCutNotRefused)
{
    handover h;
    // Ten past each limit: the surplus is lost, but the decode still succeeds.
    h.keys.assign(platform::handover_keys_max + 10, 'x');
    h.pending.assign(platform::handover_pending_max + 10, 'y');
    handover back;
    ASSERT_TRUE(platform::handover_decode(platform::handover_encode(h).c_str(), back));
    EXPECT_EQ(back.keys.size(), platform::handover_keys_max);
    EXPECT_EQ(back.pending.size(), platform::handover_pending_max);
}

// Whatever else the variable holds is no hand-over: nothing of it is used.
TEST(Handover, TextsThatAreNoHandOverGiveNothing)
{
    const char* cases[] = {
        "", "1", "1;;", "2;;;", "1;;;;", "1;zz;;", "1;;006;", "1;;00zz;", "1;;;7", "1;;;gg",
        "1;0000000000000000000000000000000000000000000000000;;",
    };
    for (const char* text : cases) {
        handover back;
        // A key from before the call shows that a failed decode empties the list.
        back.keys = {1};
        EXPECT_FALSE(platform::handover_decode(text, back)) << text;
        EXPECT_TRUE(back.keys.empty()) << text;
    }
    handover back;
    EXPECT_FALSE(platform::handover_decode(nullptr, back));
}

TEST(Handover, OnlyATtyInTheProgramsModeWasHandedOver)
{
    termios raw{};
    EXPECT_TRUE(platform::handover_tty_is_handed_over(raw));
    // One flag at a time, as each of the three is enough for a no.
    for (tcflag_t flag : {tcflag_t{ICANON}, tcflag_t{ECHO}, tcflag_t{ISIG}}) {
        termios shell{};
        shell.c_lflag = flag;
        EXPECT_FALSE(platform::handover_tty_is_handed_over(shell)) << flag;
    }
}

}  // namespace
