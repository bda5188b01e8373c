/*
 * Checks where key_get finds its next key and what it does with it. Keys put back with key_push
 * come out before those of the headless console, and key_get also sets key_extended, may take F1
 * for the help hook and calls the idle hook while it has nothing to return.
 */
#include "screen/keyboard.h"
#include "screen/keyboard_private.h"

#include <gtest/gtest.h>

#include "tests/screen/kit_fixture.h"

namespace {

using namespace screen;
using kxtest::Kit;

TEST_F(Kit, PushedKeysComeFirst)
{
    platform::headless_push_key('k');
    EXPECT_EQ(key_push('A'), 0);
    EXPECT_EQ(key_push('B'), 0);
    EXPECT_EQ(key_ready(), 1);
    EXPECT_EQ(key_get(), 'A');
    EXPECT_EQ(key_get(), 'B');
    EXPECT_EQ(key_get(), 'k');
    EXPECT_FALSE(key_extended);
}

TEST_F(Kit, TypeAheadHoldsNinetyNine)
{
    for (int i = 0; i < 99; ++i)
        ASSERT_EQ(key_push(i + 1), 0);
    // The refused 500 must leave the full queue as it was, which the loop below shows by reading 1
    // to 99 in order.
    EXPECT_EQ(key_push(500), -1);
    for (int i = 0; i < 99; ++i)
        ASSERT_EQ(key_get(), i + 1);
    EXPECT_EQ(key_get(), key_esc);  // the headless console's fallback: the queue is empty
}

TEST_F(Kit, ExtendedKeys)
{
    key_push(0x148);
    EXPECT_EQ(key_get(), 0x148);
    EXPECT_TRUE(key_extended);
    platform::headless_push_key(0x175);  // from the console: 0, then the scan code
    platform::headless_push_key('a');
    EXPECT_EQ(key_get(), key_ctrl_end);
    EXPECT_TRUE(key_extended);
    EXPECT_EQ(key_get(), 'a');
    EXPECT_FALSE(key_extended);
}

TEST_F(Kit, MoveKeyZeroPassesF2)
{
    window_open(2, 2, 8, 20, "W");
    EXPECT_EQ(key_set_move_key(0), 0);  // the fixture already switched it off
    platform::headless_push_key(key_f2);
    EXPECT_EQ(key_get(), key_f2);
    EXPECT_EQ(key_set_move_key(key_f2), 0);
}

int help_calls = 0;
void count_help() { ++help_calls; }

TEST_F(Kit, HelpHookTakesF1OnlyWithAContext)
{
    help_calls = 0;
    key_help_hook = count_help;
    platform::headless_push_key(key_f1);
    platform::headless_push_key('x');
    EXPECT_EQ(key_get(), key_f1);  // no help context
    static const int context = 1;
    key_help_context = &context;
    platform::headless_push_key(key_f1);
    platform::headless_push_key('y');
    // The second F1 went to the hook, so key_get passes on to the key behind it.
    EXPECT_EQ(key_get(), 'x');
    EXPECT_EQ(key_get(), 'y');
    EXPECT_EQ(help_calls, 1);
}

int idle_calls = 0;
void idle_then_key()
{
    // Two calls bring no key, so key_get has to keep calling the hook until the third one supplies
    // it.
    if (++idle_calls == 3)
        platform::headless_push_key('i');
}

TEST_F(Kit, IdleHookRunsWhileWaiting)
{
    idle_calls = 0;
    key_idle_hook = idle_then_key;
    EXPECT_EQ(key_get(), 'i');
    EXPECT_EQ(idle_calls, 3);
}

}  // namespace
