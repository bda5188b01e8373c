/*
 * Stands in for a real screen and keyboard: the console calls the functions in the backend table,
 * which take keys from a queue and count what was asked for. Tests fill the queue, run the code,
 * then read the counts and screen memory. The state is shared by the whole program, so
 * headless_start comes first and clears it.
 */
#include "platform/headless_console.h"

#include <deque>

#include "platform/console.h"
#include "platform/dos_keys.h"

namespace platform {

namespace {

std::deque<uint16_t> keys;
std::deque<mouse_event> mice;  // one for each key_mouse in keys
uint16_t fallback = 27;
long pauses = 0;
long pause_loops = 0;
long bells = 0;
long flushes = 0;

void headless_flush() { ++flushes; }
effect_pace pace = effect_pace::paced;

bool headless_pause(long loops)
{
    if (pace == effect_pace::none)
        return false;
    ++pauses;
    pause_loops += loops;
    return true;
}
effect_pace headless_pace() { return pace; }
int headless_key_waiting() { return keys.empty() ? 0 : 1; }
uint16_t headless_key_wait()
{
    // Never blocks: the fallback is not queued, so it can be returned again and again.
    if (keys.empty())
        return fallback;
    uint16_t code = keys.front();
    keys.pop_front();
    // The event is posted before the code is returned, so it is there when the caller sees the
    // key. A key_mouse pushed as a plain key may have no event.
    if (code == dos_keys::key_mouse && !mice.empty()) {
        console_mouse_post(mice.front());
        mice.pop_front();
    }
    return code;
}
void headless_bell() { ++bells; }
void headless_suspend() {}

console_backend backend = {0x20, 0, headless_flush, headless_pause, headless_pace,
                           headless_key_waiting, headless_key_wait, headless_bell,
                           headless_suspend};

}  // namespace

void headless_start(uint16_t equipment_word, uint8_t ega_info)
{
    // Resets pace and fallback too, so a test sets its own after this call.
    backend.equipment_word = equipment_word;
    backend.ega_info = ega_info;
    keys.clear();
    mice.clear();
    fallback = 27;
    pauses = pause_loops = bells = flushes = 0;
    pace = effect_pace::paced;
    console_use(&backend);
}

void headless_push_key(uint16_t code) { keys.push_back(code); }
void headless_push_mouse(const mouse_event& e)
{
    keys.push_back(dos_keys::key_mouse);
    mice.push_back(e);
}
void headless_set_fallback_key(uint16_t code) { fallback = code; }
void headless_set_pace(effect_pace p) { pace = p; }
long headless_pause_count() { return pauses; }
long headless_pause_loops() { return pause_loops; }
long headless_bell_count() { return bells; }
long headless_flush_count() { return flushes; }

uint8_t headless_char(int row, int col)
{
    // A cell is two bytes, character then attribute: with 80 columns, row 1, column 2 is at 164
    // and its attribute at 165.
    return video_memory()[(row * video_cols + col) * 2];
}

uint8_t headless_attr(int row, int col)
{
    return video_memory()[(row * video_cols + col) * 2 + 1];
}

}  // namespace platform
