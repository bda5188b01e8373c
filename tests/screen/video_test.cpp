/*
 * Checks the layer between windows and display hardware: adapter detection, cell output, default
 * attributes, bell and cursor. start() takes an equipment word and an EGA flag and resets the kit;
 * detection turns them into the mode, segment, port and palettes that later output depends on. The
 * other tests rely on the fixture's colour setup in mode 2.
 */
#include "screen/video.h"
#include "screen/video_private.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "tests/screen/kit_fixture.h"

namespace {

using namespace screen;
using kxtest::Kit;

TEST_F(Kit, AdapterDetectionSetsModeSegmentAndPalettes)
{
    // Bits 4-5 of the equipment word decide: both set means monochrome, one set means colour. With
    // neither, the result is negative and the EGA flag picks -2 or -1.
    struct { uint16_t equipment; uint8_t ega; int result, vc_vio; uint16_t segment, port; bool mono; } cases[] = {
        {0x30, 0, 0, 1, 0xB000, 0x3BA, true},
        {0x20, 0, 1, 2, 0xB800, 0x3DA, false},
        {0x10, 1, 1, 2, 0xB800, 0x3DA, false},
        {0x00, 1, -2, 1, 0xB800, 0x3DA, false},
        {0x00, 0, -1, 1, 0xB800, 0x3DA, true},
        {0x0F, 0, -1, 1, 0xB800, 0x3DA, true},  // only bits 4-5 count
    };
    for (const auto& c : cases) {
        start(c.equipment, c.ega);
        EXPECT_EQ(screen_detect_adapter(), c.result) << c.equipment;
        EXPECT_EQ(video.vc_vio, c.vc_vio) << c.equipment;
        EXPECT_EQ(video.segment, c.segment) << c.equipment;
        EXPECT_EQ(video.crt_port, c.port) << c.equipment;
        EXPECT_EQ(palettes[1].fill, c.mono ? 0x07 : 0x1E) << c.equipment;
    }
}

TEST_F(Kit, MonochromeAdapterGivesEveryWindowTheMonochromePalette)
{
    start(0x30, 0);
    int w = window_open_ex(2, 2, 6, 20, "T", 0x0006, 0, 0, 3, ' ');
    ASSERT_GT(w, 0);
    EXPECT_EQ(platform::headless_attr(2, 2), 0x0F);  // border
    EXPECT_EQ(platform::headless_attr(3, 3), 0x07);  // fill
}

TEST_F(Kit, RetraceWaitsOnePerCellInMode2)
{
    ASSERT_EQ(video.vc_vio, 2);
    platform::crt_retrace_reset();
    uint8_t cells[4000] = {};
    for (int r = 0; r < 25; ++r)
        video_write_run(r, 0, cells + r * 160, 80);
    // Each cell waits once: 25 rows of 80 cells make 2000.
    EXPECT_EQ(platform::crt_retrace_count(), 2000);

    start(0x00, 1);  // EGA class: block copy
    platform::crt_retrace_reset();
    video_write_run(0, 0, cells, 80);
    EXPECT_EQ(platform::crt_retrace_count(), 0);
}

TEST_F(Kit, DefaultAttributes)
{
    // Attribute 4 is out of range. A valid call returns the value it replaces, so the third call
    // gets back the 0x1F of the second.
    EXPECT_EQ(attr_set_default(4, 0x1F), -1);
    EXPECT_EQ(attr_set_default(3, 0x1F), 0x07);
    EXPECT_EQ(attr_set_default(3, 0x07), 0x1F);
    EXPECT_EQ(attr_set_default(1, 0x4F), 0x70);

    int w = window_open(1, 1, 5, 30, nullptr);
    // With a window open the call changes that window, so the old value comes from its palette.
    EXPECT_EQ(attr_set_default(3, 0x2F), palettes[w % 10].text);
    EXPECT_EQ(windows[w].text_attr, 0x2F);
    EXPECT_EQ(windows[0].text_attr, 0x07);  // the kit-wide one is left alone
}

TEST_F(Kit, BellFollowsItsFlag)
{
    beep();
    EXPECT_EQ(platform::headless_bell_count(), 1);
    bell_on = false;
    beep();
    EXPECT_EQ(platform::headless_bell_count(), 1);
}

TEST_F(Kit, HiddenCursorSitsPastTheLastColumn)
{
    window_open_flags(2, 2, 6, 20, nullptr, 0x0006, 0, 0);  // no cursor flag
    int row, col;
    platform::bios_cursor_get(&row, &col);
    EXPECT_EQ(row, 24);
    EXPECT_EQ(col, 80);
}

// Runs in the death test's child process, so the exit does not end the test program. Without the
// fixture it must start the platform itself.
void write_with_bad_mode()
{
    platform::headless_start();
    screen_kit_reset();
    video.vc_vio = 3;
    uint8_t cell[2] = {'A', 7};
    video_write_run(0, 0, cell, 1);
}

TEST(KitDeathTest, InvalidVideoModeStopsTheProgram)
{
    EXPECT_EXIT(write_with_bad_mode(), ::testing::ExitedWithCode(1), "");
}

}  // namespace
