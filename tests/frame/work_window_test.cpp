// The work window, the entry colours and black-and-white mode on the headless console.
#include "frame/work_window.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "frame/bw_mode.h"
#include "frame/startup.h"
#include "platform/console.h"
#include "platform/headless_console.h"
#include "screen/video.h"
#include "screen/kit_state.h"
#include "screen/window.h"

namespace {

// The two values differ in bit 4 only. kit_start hands them to the headless console as its
// equipment.
constexpr uint16_t colour_adapter = 0x20;
constexpr uint16_t mono_adapter = 0x30;

// The kit freshly started on an adapter.
void kit_start(uint16_t equipment)
{
    // The console is started on its adapter before screen_init runs, so the kit sets itself up for
    // that adapter. Resetting startup last drops a black-and-white flag left by an earlier case.
    platform::console_reset();
    platform::headless_start(equipment, 0);
    screen::screen_kit_reset();
    screen::screen_init(0);
    frame::startup_reset();
}

// Colours are text attributes: background in the high four bits, foreground in the low four. 0x1E
// is yellow on blue, 0x4F bright white on red.
struct colours_case {
    const char* what;
    uint16_t adapter;
    bool bw;
    int text, active, inactive;
};

const colours_case colours_cases[] = {
    {"colour", colour_adapter, false, 0x1E, 0x4F, 0x1D},
    {"monochrome", mono_adapter, false, 0x07, 0x70, 0x0F},
    {"colour in black and white", colour_adapter, true, 0x0F, 0x7F, 0x0F},
};

TEST(WorkWindow, EntryColours)
{
    for (const colours_case& c : colours_cases) {
        SCOPED_TRACE(c.what);
        kit_start(c.adapter);
        // Must come before entry_colours_set, which picks its colours by the mode in force. The
        // first and third rows use the same adapter and differ by this call alone.
        if (c.bw)
            frame::bw_mode_on();
        frame::entry_colours_set();
        // attr_set_default gives back what was set.
        EXPECT_EQ(screen::attr_set_default(3, 0), c.text);
        EXPECT_EQ(screen::attr_set_default(1, 0), c.active);
        EXPECT_EQ(screen::attr_set_default(2, 0), c.inactive);
    }
    screen::screen_kit_reset();
}

TEST(WorkWindow, BlackAndWhiteRewritesTheColourVariables)
{
    kit_start(colour_adapter);
    frame::bw_mode_on();
    const screen::colour_variables& c = screen::colours;
    // Blue becomes black, the other colours grey, and the bright bit stays. This fits the table
    // above: yellow on blue, 0x1E, becomes 0 behind 7 + 8, which is 0x0F, and 0x4F becomes 0x7F.
    EXPECT_EQ(c.blue, 0);
    for (int v : {c.green, c.cyan, c.red, c.magenta, c.brown})
        EXPECT_EQ(v, 7);
    EXPECT_EQ(c.white, 7);
    EXPECT_EQ(c.bright, 8);
    EXPECT_TRUE(frame::startup.bw_mode);
    for (int p = 0; p < screen::palette_count; ++p)
        EXPECT_EQ(screen::palettes[p].text, screen::mono_palette.text) << "palette " << p;
    screen::screen_kit_reset();
}

TEST(WorkWindow, OpensTheFullWidthWindowAndDrawsATable)
{
    kit_start(colour_adapter);
    int w = frame::work_window_open(18);
    // Stops the test here on failure, because w is used as an index into windows below.
    ASSERT_GT(w, 0);
    EXPECT_EQ(frame::work_window, w);
    const screen::window_record& r = screen::windows[w];
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.bottom, 18);
    EXPECT_EQ(r.right, 79);
    // The mask leaves bit 0 out of the comparison; all the other flags must match exactly.
    EXPECT_EQ(r.flags & 0xFFFE, 0x8C);
    EXPECT_EQ(r.text_attr, 0x1E) << "the entry colours are set on the work window";

    // The table ends at the row value text_table_end, not at the array's size. The entry after it
    // is there to show that drawing stops.
    const frame::text_entry table[] = {
        {2, 5, "Machine Name :"},
        {4, 5, "Type (NS/WS) :"},
        {frame::text_table_end, 0, "never drawn"},
        {6, 5, "after the end"},
    };
    frame::text_table_draw(table);
    // The cells are read back from the headless console, so what was drawn is flushed to it first.
    platform::console_flush();
    auto text_at = [](int row, int col, std::size_t n) {
        std::string s;
        for (std::size_t i = 0; i < n; ++i)
            s += static_cast<char>(platform::headless_char(row, col + static_cast<int>(i)));
        return s;
    };
    EXPECT_EQ(text_at(2, 5, 14), "Machine Name :");
    EXPECT_EQ(platform::headless_attr(2, 5), 0x1E);
    EXPECT_EQ(text_at(4, 5, 14), "Type (NS/WS) :");
    // Thirteen blanks, the length of "after the end", where that entry would have stood.
    EXPECT_EQ(text_at(6, 5, 13), std::string(13, ' '));
    screen::screen_kit_reset();
}

}  // namespace
