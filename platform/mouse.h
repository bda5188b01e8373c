// A mouse report from the terminal, in screen cells: what the kit turns into keys.
#pragma once

namespace platform {

enum class mouse_button { none, left, middle, right, wheel_up, wheel_down };
enum class mouse_action { press, release, drag, wheel };

struct mouse_event {
    int row = 0;  // 0-based; the terminal's cell in the decoder, the screen's after the console
    int col = 0;
    mouse_button button = mouse_button::none;
    mouse_action action = mouse_action::press;
};

}  // namespace platform
