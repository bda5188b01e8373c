#include "frame/choice.h"

#include "frame/message.h"
#include "platform/console.h"
#include "platform/dos_keys.h"
#include "platform/mouse.h"
#include "screen/keyboard.h"
#include "screen/video.h"
#include "screen/window.h"

namespace frame {

const choice_key* choice_find(const choice_key* keys, int key)
{
    for (const choice_key* k = keys; k && k->key != 0; ++k)
        if (k->key == key)
            return k;
    return nullptr;
}

int choice_line_run(const char* text, const choice_key* keys)
{
    int w = choice_line_open(text);
    int result = choice_key_read(keys);
    screen::window_close(w);
    return result;
}

namespace {

// The key whose text ("F8 \x10 Cancel", up to the gap before the next key) a choice line
// shows at the screen cell, or 0.
int choice_key_at(int row, int col)
{
    if (row < 0 || row >= platform::video_rows || col < 0 || col >= platform::video_cols)
        return 0;
    char text[platform::video_cols + 1] = {};
    const uint8_t* cells = platform::video_memory() + row * platform::video_cols * 2;
    for (int c = 0; c < platform::video_cols; ++c)
        text[c] = static_cast<char>(cells[c * 2]);
    int found = 0;
    int start = -1;
    for (int c = 0; c + 3 < platform::video_cols; ++c) {
        if (text[c] != 'F' || (c > 0 && text[c - 1] > ' ' && text[c - 1] < 0x7F))
            continue;
        int n = 0, d = c + 1;
        while (d < platform::video_cols && text[d] >= '0' && text[d] <= '9')
            n = n * 10 + (text[d++] - '0');
        if (d < platform::video_cols && text[d] == ' ')
            ++d;  // "F8 \x10 Cancel" and "F5\x10 Prev"
        if (d == c + 1 || d >= platform::video_cols || text[d] != '\x10' || n < 1 || n > 12)
            continue;
        if (c > col)
            break;
        start = c;
        found = n;
    }
    if (!found)
        return 0;
    // The key's text ends at two blanks in a row.
    int end = start;
    while (end + 1 < platform::video_cols && !(text[end] == ' ' && text[end + 1] == ' '))
        ++end;
    if (col >= end)
        return 0;
    using namespace platform::dos_keys;
    return found <= 10 ? key_function[found - 1] : found == 11 ? key_f11 : key_f12;
}

}  // namespace

int choice_key_read(const choice_key* keys)
{
    for (;;) {
        int key = screen::key_get_mouse();
        if (key == platform::dos_keys::key_mouse) {
            // A click on a key's text is that key; anywhere else it is nothing.
            platform::mouse_event e = screen::key_mouse_last();
            key = e.action == platform::mouse_action::press ? choice_key_at(e.row, e.col) : 0;
            if (!key)
                continue;
        }
        if (const choice_key* k = choice_find(keys, key))
            return k->result;
        screen::beep();
    }
}

}  // namespace frame
