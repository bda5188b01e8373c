#include "frame/choice.h"

#include "frame/message.h"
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

int choice_key_read(const choice_key* keys)
{
    for (;;) {
        if (const choice_key* k = choice_find(keys, screen::key_get()))
            return k->result;
        screen::beep();
    }
}

}  // namespace frame
