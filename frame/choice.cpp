#include "frame/choice.h"

#include "frame/message.h"
#include "screen/keyboard.h"
#include "screen/video.h"
#include "screen/window.h"

namespace frame {

int choice_line_run(const char* text, const choice_key* keys)
{
    int w = choice_line_open(text);
    for (;;) {
        int key = screen::key_get();
        for (const choice_key* k = keys; k->key != 0; ++k) {
            if (k->key == key) {
                screen::window_close(w);
                return k->result;
            }
        }
        screen::beep();
    }
}

}  // namespace frame
