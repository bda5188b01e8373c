#include "screen/keyboard.h"

#include <algorithm>

#include "platform/console.h"
#include "screen/keyboard_private.h"
#include "screen/kit_state.h"
#include "screen/output.h"
#include "screen/output_private.h"
#include "screen/window_private.h"

namespace screen {

const void* key_help_context = nullptr;
void (*key_help_hook)() = nullptr;
void (*key_idle_hook)() = nullptr;

namespace {

int (&queue)[key_queue_size] = kit.keys.queue;
int& queue_count = kit.keys.queue_count;
bool& help_running = kit.keys.help_running;

}  // namespace

int key_ready()
{
    return queue_count > 0 || platform::dos_key_waiting() ? 1 : 0;
}

int key_push(int key)
{
    if (queue_count >= key_queue_size)
        return -1;
    queue[queue_count++] = key;
    return 0;
}

int key_set_move_key(int key)
{
    int previous = keyboard_move_key;
    keyboard_move_key = key;
    return previous;
}

int key_get()
{
    for (;;) {
        if (key_idle_hook)
            while (!key_ready())
                key_idle_hook();
        int code;
        if (queue_count > 0) {
            code = queue[0];
            std::copy(queue + 1, queue + queue_count, queue);
            --queue_count;
            key_extended = (code & key_extended_base) != 0;
        } else {
            code = platform::dos_key_read();
            key_extended = code == 0;
            if (code == 0)
                code = key_extended_base + platform::dos_key_read();
        }
        if (key_help_context && key_help_hook && !help_running && code == key_help_key) {
            int row, col;
            output_screen_cursor_get(&row, &col);
            help_running = true;
            key_help_hook();
            help_running = false;
            cursor_set(row, col);
            continue;
        }
        if (open_count > 0 && !keyboard_drag_running && keyboard_move_key != 0 &&
            code == keyboard_move_key) {
            window_drag(current_window);
            const window_record& w = windows[current_window];
            cursor_set(w.cursor_row, w.cursor_col);
            continue;
        }
        return code;
    }
}

}  // namespace screen
