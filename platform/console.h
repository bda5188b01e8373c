// The PC behind the screen kit: the 80x25 screen memory, the BIOS video and equipment
// services, the CRT status port, and the DOS console (keys and the bell).
//
// The operations forward to one backend: the terminal (ncursesw) for the programs, or a
// headless one for tests (keys from a queue, cells read back). Until a backend is chosen
// the headless one serves, so nothing above ever meets a missing platform.
#pragma once

#include <cstdint>

#include "platform/effect_length.h"
#include "platform/mouse.h"

namespace platform {

inline constexpr int video_rows = 25;
inline constexpr int video_cols = 80;
inline constexpr int video_bytes = video_rows * video_cols * 2;

// What a backend provides; the rest (screen memory, the BIOS services on it) is common.
struct console_backend {
    uint16_t equipment_word;    // bits 4-5: 01/10 colour, 11 monochrome
    uint8_t ega_info;           // the EGA information byte
    void (*flush)();            // show the changes of screen memory and the cursor
    // The pause between the rings of a window effect; false when it was not (or not
    // fully) taken, because a key is waiting or effects are off: the rest of the effect
    // is then drawn without pauses, as one frame.
    bool (*pause)(long loops);
    effect_pace (*pace)();      // how effects are wanted
    int (*key_waiting)();       // nonzero when a key can be read without waiting
    uint16_t (*key_wait)();     // waits for the next key code (character or 0x100 + scan)
    void (*bell)();
    void (*suspend)();          // hand the terminal over before a program start
};

// Selects the backend that the operations below forward to.
void console_use(const console_backend* backend);

// --- Screen memory (segment 0xB800 or 0xB000: one memory, as one adapter is present) ---
void video_write(uint16_t segment, uint16_t offset, const uint8_t* src, unsigned n);
void video_read(uint16_t segment, uint16_t offset, uint8_t* dst, unsigned n);
void video_poke_word(uint16_t segment, uint16_t offset, uint16_t cell);  // char low, attr high
uint16_t video_peek_word(uint16_t segment, uint16_t offset);
// The 4000 bytes of screen memory, for backends and tests.
const uint8_t* video_memory();

// --- CRT status port: bit 0 alternates, so each wait for a retrace ends at once. ---
uint8_t crt_status_read(uint16_t port);
// Retraces waited for (reads that found bit 0 set), since the last reset.
long crt_retrace_count();
void crt_retrace_reset();

// --- BIOS ---
uint16_t bios_equipment_word();
uint8_t bios_ega_info();
// Video service 2: the cursor at (row, col); row 24, col 80 hides it.
void bios_cursor_set(int row, int col);
void bios_cursor_get(int* row, int* col);
// Video services 6 and 7: scroll the region up or down by lines (0 clears it), filling
// with blanks in attr.
void bios_scroll_up(int lines, uint8_t attr, int top, int left, int bottom, int right);
void bios_scroll_down(int lines, uint8_t attr, int top, int left, int bottom, int right);

// --- DOS console ---
// Function 0Bh: nonzero when a character is waiting.
int dos_key_waiting();
// Function 07h: one character without echo; an extended key gives 0, then its scan code.
int dos_key_read();
// The event of the last dos_keys::key_mouse that dos_key_read gave, in screen cells.
mouse_event console_mouse_last();
// For backends: the event of the key_mouse they hand out now.
void console_mouse_post(const mouse_event& e);
// Function 02h: one character to the console; only the bell (7) is used.
void dos_console_out(char ch);

// Shows what screen memory holds now (before a pause, a wait or a program start).
void console_flush();
// The pause of a window effect (a few milliseconds on a terminal, none headless); false
// when the rest of the effect is to be drawn at once (see console_backend::pause).
bool console_pause(long loops);
// How window effects are wanted on the current backend.
effect_pace console_effect_pace();
// What must reach screen memory before it is read or shown: a window effect the kit holds
// back. Called before every flush, pause, key read and suspend and every read of screen
// memory; null for none.
void console_set_before_show(void (*hook)());
// Before a program start: hand the terminal over without restoring the shell screen.
void console_suspend();

// Clears screen memory, the cursor and the console state (for tests).
void console_reset();

}  // namespace platform
