/*
 * Hands out key codes one at a time, taking pushed codes before those of the console. A reading
 * loop deals with some input itself, running the help hook, dragging windows and turning wheel
 * steps into keys, and returns only what is left for the caller. A mouse event arrives as the code
 * key_mouse, with its details kept in the shared kit state until the next one replaces them, so
 * they must be read before another key is fetched.
 */
#include "screen/keyboard.h"

#include <algorithm>

#include "platform/console.h"
#include "platform/mouse.h"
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

// Pushed codes come out in the order they went in; a full queue refuses the code with -1 and stays
// unchanged.
int key_push(int key)
{
    if (queue_count >= key_queue_size)
        return -1;
    queue[queue_count++] = key;
    return 0;
}

// 0 turns off dragging by key and by title row alike.
int key_set_move_key(int key)
{
    int previous = keyboard_move_key;
    keyboard_move_key = key;
    return previous;
}

namespace {

// The next code from the queue or the console.
int key_next()
{
    // The hook is called again and again until a code is ready; one it pushes itself also ends the
    // wait.
    if (key_idle_hook)
        while (!key_ready())
            key_idle_hook();
    int code;
    if (queue_count > 0) {
        code = queue[0];
        // With 5, 6, 7 queued, 5 is returned and 6, 7 move to the front.
        std::copy(queue + 1, queue + queue_count, queue);
        --queue_count;
        key_extended = (code & key_extended_base) != 0;
    } else {
        code = platform::dos_key_read();
        key_extended = code == 0;
        // A console code of 0 announces an extended key, whose number is the second read: 0 then
        // 72 gives key_extended_base + 72.
        if (code == 0)
            code = key_extended_base + platform::dos_key_read();
    }
    if (code == key_mouse)
        kit.keys.mouse = platform::console_mouse_last();
    return code;
}

// Whether a press is on the title row of a window the move key could drag.
bool on_movable_title(const platform::mouse_event& e)
{
    if (open_count == 0 || keyboard_drag_running || keyboard_move_key == 0)
        return false;
    const window_record& w = windows[current_window];
    return !(w.flags & wf_fixed) && window_is_shown(current_window) && e.row == w.top &&
           e.col >= w.left && e.col <= w.right;
}

int key_read(bool mouse_wanted)
{
    for (;;) {
        int code = key_next();
        if (code == key_mouse) {
            const platform::mouse_event& e = kit.keys.mouse;
            if (e.action == platform::mouse_action::wheel) {
                int wheel = e.button == platform::mouse_button::wheel_up ? kit.keys.wheel_up
                          : e.button == platform::mouse_button::wheel_down ? kit.keys.wheel_down : 0;
                // A mapped wheel step reaches even callers that want no mouse codes.
                if (wheel)
                    return wheel;
                if (mouse_wanted)
                    return code;
                continue;
            }
            // During a title drag releases and movements must get through too; otherwise only left
            // presses do.
            if (kit.keys.mouse_drag && mouse_wanted)
                return code;
            if (e.action != platform::mouse_action::press || e.button != platform::mouse_button::left)
                continue;
            if (on_movable_title(e)) {
                kit.keys.mouse_drag = true;
                window_drag(current_window);
                kit.keys.mouse_drag = false;
                const window_record& w = windows[current_window];
                cursor_set(w.cursor_row, w.cursor_col);
                continue;
            }
            if (mouse_wanted)
                return code;
            continue;
        }
        // While the hook runs, the help key is returned as a plain code, so help cannot start
        // inside itself.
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

}  // namespace

int key_get()
{
    return key_read(false);
}

int key_get_mouse()
{
    return key_read(true);
}

int key_get_or_click()
{
    for (;;) {
        int key = key_get_mouse();
        // Unmapped wheel steps also come as key_mouse and are dropped here.
        if (key != key_mouse || kit.keys.mouse.action == platform::mouse_action::press)
            return key;
    }
}

platform::mouse_event key_mouse_last()
{
    return kit.keys.mouse;
}

void key_set_wheel_keys(int up, int down, int* previous)
{
    // previous needs room for two codes, up then down, saved before they are overwritten.
    if (previous) {
        previous[0] = kit.keys.wheel_up;
        previous[1] = kit.keys.wheel_down;
    }
    kit.keys.wheel_up = up;
    kit.keys.wheel_down = down;
}

}  // namespace screen
