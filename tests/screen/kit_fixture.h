// The kit on the headless console, freshly started for every test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/console.h"
#include "platform/headless_console.h"
#include "screen/keyboard.h"
#include "screen/kit_state.h"
#include "screen/output.h"
#include "screen/video.h"
#include "screen/window.h"

namespace kxtest {

// The screen text of a row from col on, length characters.
inline std::string screen_text(int row, int col = 0, int length = 80)
{
    std::string s;
    for (int c = col; c < col + length; ++c)
        s += static_cast<char>(platform::headless_char(row, c));
    return s;
}

inline std::string whole_screen()
{
    std::string s;
    for (int r = 0; r < 25; ++r)
        s += screen_text(r) + "\n";
    return s;
}

class Kit : public ::testing::Test {
protected:
    void SetUp() override { start(0x20, 0); }
    // Starts the kit on an adapter described by the equipment word and EGA byte.
    static void start(uint16_t equipment, uint8_t ega)
    {
        platform::console_reset();
        platform::headless_start(equipment, ega);
        screen::screen_kit_reset();
        screen::screen_init(0);
        screen::key_set_move_key(0);
    }
};

}  // namespace kxtest
