// Keys handed to the kit one at a time, each when the kit waits for it, with a copy of
// the screen taken just before. When the script runs out the kit gets Esc, so a loop
// under test ends instead of waiting for ever.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/headless_console.h"
#include "platform/mouse.h"
#include "screen/keyboard.h"
#include "screen/keyboard_private.h"

namespace kxtest {

// The screen as the kit left it while waiting for a key.
struct screen_shot {
    uint8_t ch[25][80];
    uint8_t at[25][80];
    const void* help_context;
    int cursor_row, cursor_col;  // the hardware cursor

    std::string text(int row, int col, int length) const
    {
        return std::string(reinterpret_cast<const char*>(&ch[row][col]), static_cast<std::size_t>(length));
    }
    // True when length cells from (row, col) all have attr.
    bool painted(int row, int col, int length, int attr) const
    {
        for (int c = col; c < col + length; ++c)
            if (at[row][c] != attr)
                return false;
        return true;
    }
    // True when no cell of the screen holds ch.
    bool nowhere(uint8_t c) const
    {
        for (const auto& row : ch)
            for (uint8_t cell : row)
                if (cell == c)
                    return false;
        return true;
    }
};

// What the headless screen shows now, with the help context and the hardware cursor.
inline screen_shot screen_shot_take()
{
    screen_shot shot{};
    for (int r = 0; r < 25; ++r)
        for (int c = 0; c < 80; ++c) {
            shot.ch[r][c] = platform::headless_char(r, c);
            shot.at[r][c] = platform::headless_attr(r, c);
        }
    shot.help_context = screen::key_help_context;
    platform::bios_cursor_get(&shot.cursor_row, &shot.cursor_col);
    return shot;
}

class key_script {
public:
    // In a script: a turn of the mouse wheel in place of a key.
    static constexpr int wheel_up = -1, wheel_down = -2;

    // Installs the script as the kit's idle hook; the keys go out in order.
    static void play(const std::vector<int>& keys)
    {
        pending() = std::deque<int>(keys.begin(), keys.end());
        shots().clear();
        screen::key_idle_hook = next;
    }

    static std::vector<screen_shot>& shots()
    {
        static std::vector<screen_shot> s;
        return s;
    }

private:
    static std::deque<int>& pending()
    {
        static std::deque<int> p;
        return p;
    }

    static void next()
    {
        shots().push_back(screen_shot_take());
        int key = screen::key_esc;
        if (!pending().empty()) {
            key = pending().front();
            pending().pop_front();
        }
        if (key == wheel_up || key == wheel_down)
            platform::headless_push_mouse({0, 0, key == wheel_up ? platform::mouse_button::wheel_up
                                                                 : platform::mouse_button::wheel_down,
                                           platform::mouse_action::wheel});
        else
            platform::headless_push_key(static_cast<uint16_t>(key));
    }
};

}  // namespace kxtest
