#include "frame/message.h"

#include <cstdio>
#include <cstring>

#include "platform/console.h"
#include "screen/keyboard.h"
#include "screen/output.h"
#include "screen/video.h"
#include "screen/window.h"

namespace frame {

namespace {

// The window of a one-line message centred on the bottom rows, under title.
int centred_message_open(const char* title, const char* text)
{
    int w = screen::window_open(22, 0, 24, 79, title);
    screen::screen_clear();
    // A text of 20 characters starts at column (80 - 20) / 2 = 30.
    screen::print_at(1, (80 - static_cast<int>(std::strlen(text))) / 2, text);
    return w;
}

}  // namespace

void message_box(const char* text)
{
    int w = centred_message_open(" Hit a key to continue ", text);
    screen::key_get_or_click();
    screen::window_close(w);
}

void message_box_beep(const char* text)
{
    int w = screen::window_open(20, 3, 22, 76, " Press a key to continue ");
    screen::beep();
    screen::print_at(0, 0, text);
    screen::key_get_or_click();
    screen::window_close(w);
}

int choice_line_open(const char* text)
{
    constexpr int flags =
        screen::wf_border | screen::wf_border_single | screen::wf_shown | screen::wf_controls;
    int w = screen::window_open_ex(22, 3, 24, 76, "", flags, 0, 0, 3, ' ');
    screen::screen_clear();
    screen::print_at(0, 0, text);
    return w;
}

namespace {

int wait_window = 0;

}  // namespace

void save_wait_notice(const char* target)
{
    // A null target ends the wait; if no notice is open, nothing is closed.
    if (!target) {
        if (wait_window)
            screen::window_close(wait_window);
        wait_window = 0;
        return;
    }
    // Repeated calls during one wait keep the first window.
    if (wait_window)
        return;
    const char* slash = std::strrchr(target, '/');
    char text[80];
    // The name is cut to 24 characters, which with the 43 fixed ones makes at most 67 and fits the
    // buffer.
    std::snprintf(text, sizeof text, "%.24s is being saved by another program: waiting", slash ? slash + 1 : target);
    wait_window = centred_message_open(" Please wait ", text);
    platform::console_flush();
}

}  // namespace frame
