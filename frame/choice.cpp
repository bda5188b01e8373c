/*
 * Turns a pressed key into the caller's result by searching a table in order, with
 * form_end_decision choosing between the table that acts at once and the one behind the choice
 * line.
 */
#include "frame/choice.h"

#include "frame/message.h"
#include "screen/keyboard.h"
#include "screen/video.h"
#include "screen/window.h"

namespace frame {

namespace {

// The entry of key in a table ended by key 0, or null.
const choice_key* choice_of(const choice_key* keys, int key)
{
    // The entry of key 0 is the only bound, so every table needs it; of duplicate keys the first
    // wins.
    for (const choice_key* k = keys; k->key != 0; ++k)
        if (k->key == key)
            return k;
    return nullptr;
}

}  // namespace

int choice_line_run(const char* text, const choice_key* keys)
{
    int w = choice_line_open(text);
    int result = choice_key_read(keys);
    screen::window_close(w);
    return result;
}

int choice_key_read(const choice_key* keys)
{
    for (;;) {
        if (const choice_key* k = choice_of(keys, screen::key_get()))
            return k->result;
        screen::beep();
    }
}

int form_end_decision(int key, const choice_key* at_once, const char* text, const choice_key* choices,
                      int otherwise)
{
    // Tested first, so an entry for Return in at_once is never reached.
    if (key == screen::key_return)
        return choice_line_run(text, choices);
    const choice_key* k = choice_of(at_once, key);
    return k ? k->result : otherwise;
}

}  // namespace frame
