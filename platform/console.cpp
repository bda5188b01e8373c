/*
 * Keeps one 4000-byte array of character and attribute pairs as the screen, and does the video,
 * cursor and scroll calls directly on it. Keys, the bell, pauses and showing the screen go to the
 * backend that console_use chose, or to the headless one when the first such call finds none.
 * Drawing may be held back by a hook, so whatever reads or shows the array runs settle() first,
 * while writes do not. All state is static to the process and has no locking.
 */
#include "platform/console.h"

#include <algorithm>
#include <cstring>

#include "platform/headless_console.h"

namespace platform {

namespace {

uint8_t memory[video_bytes];
const console_backend* backend = nullptr;
int cursor_row = 0;
int cursor_col = 0;
int pending_scan = -1;  // the scan code that follows a 0 from dos_key_read
mouse_event last_mouse;
void (*before_show)() = nullptr;  // see console_set_before_show
uint8_t crt_phase = 1;
long retraces = 0;

const console_backend& current()
{
    if (!backend)
        headless_start();
    return *backend;
}

// Brings held-back drawing into screen memory before it is read or shown.
void settle()
{
    // The hook stays set while it runs, so one that calls video_read or console_flush would come
    // back in here.
    if (before_show)
        before_show();
}

// Offsets past the end of the 4000 bytes go nowhere, as on a real adapter.
unsigned clip(uint16_t offset, unsigned n)
{
    // With 4000 bytes, offset 3998 and n 4 give 2; offset 4000 gives 0.
    return offset >= video_bytes ? 0 : std::min<unsigned>(n, video_bytes - offset);
}

void fill_row(int row, int left, int right, uint8_t attr)
{
    for (int c = left; c <= right; ++c) {
        memory[(row * video_cols + c) * 2] = ' ';
        memory[(row * video_cols + c) * 2 + 1] = attr;
    }
}

void copy_row(int to, int from, int left, int right)
{
    std::memmove(memory + (to * video_cols + left) * 2, memory + (from * video_cols + left) * 2,
                 static_cast<std::size_t>(right - left + 1) * 2);
}

// The region as the BIOS takes it: corners cut to the screen.
bool region(int& top, int& left, int& bottom, int& right)
{
    // The corners are changed in place, so callers work with the cut region; false means that
    // nothing of it is on the screen.
    top = std::max(top, 0);
    left = std::max(left, 0);
    bottom = std::min(bottom, video_rows - 1);
    right = std::min(right, video_cols - 1);
    return top <= bottom && left <= right;
}

}  // namespace

void console_use(const console_backend* b)
{
    backend = b;
}

void video_write(uint16_t, uint16_t offset, const uint8_t* src, unsigned n)
{
    std::memcpy(memory + offset, src, clip(offset, n));
}

void video_read(uint16_t, uint16_t offset, uint8_t* dst, unsigned n)
{
    settle();
    unsigned k = clip(offset, n);
    std::memcpy(dst, memory + offset, k);
    // The part past the end reads as zeros, so dst is filled for all n bytes.
    std::memset(dst + k, 0, n - k);
}

void video_poke_word(uint16_t, uint16_t offset, uint16_t cell)
{
    // A cell is stored whole or not at all: offset 3999 has room for one byte only and changes
    // nothing.
    if (clip(offset, 2) == 2) {
        memory[offset] = static_cast<uint8_t>(cell & 0xFF);
        memory[offset + 1] = static_cast<uint8_t>(cell >> 8);
    }
}

uint16_t video_peek_word(uint16_t, uint16_t offset)
{
    settle();
    if (clip(offset, 2) != 2)
        return 0;
    return static_cast<uint16_t>(memory[offset] | memory[offset + 1] << 8);
}

const uint8_t* video_memory()
{
    settle();
    return memory;
}

uint8_t crt_status_read(uint16_t)
{
    // After a reset the reads give 0, 1, 0, 1, and each 1 counts as a retrace.
    crt_phase ^= 1;
    if (crt_phase)
        ++retraces;
    return crt_phase;
}

long crt_retrace_count()
{
    return retraces;
}

void crt_retrace_reset()
{
    retraces = 0;
    crt_phase = 1;  // the next read finds no retrace in progress
}

uint16_t bios_equipment_word()
{
    return current().equipment_word;
}

uint8_t bios_ega_info()
{
    return current().ega_info;
}

void bios_cursor_set(int row, int col)
{
    cursor_row = row;
    cursor_col = col;
}

void bios_cursor_get(int* row, int* col)
{
    *row = cursor_row;
    *col = cursor_col;
}

void bios_scroll_up(int lines, uint8_t attr, int top, int left, int bottom, int right)
{
    if (!region(top, left, bottom, right))
        return;
    int height = bottom - top + 1;
    // A full clear: with lines equal to height the copy loop has no rows, and the fill covers the
    // region.
    if (lines <= 0 || lines >= height)
        lines = height;
    // Runs from the top so that each row is copied before it is overwritten. Rows 2 to 6 scrolled
    // by 2: rows 2 to 4 take 4 to 6, then 5 and 6 are blanked.
    for (int r = top; r + lines <= bottom; ++r)
        copy_row(r, r + lines, left, right);
    for (int r = bottom - lines + 1; r <= bottom; ++r)
        fill_row(r, left, right, attr);
}

void bios_scroll_down(int lines, uint8_t attr, int top, int left, int bottom, int right)
{
    if (!region(top, left, bottom, right))
        return;
    int height = bottom - top + 1;
    if (lines <= 0 || lines >= height)
        lines = height;
    // Runs from the bottom for the same reason, as the rows move the other way.
    for (int r = bottom; r - lines >= top; --r)
        copy_row(r, r - lines, left, right);
    for (int r = top; r < top + lines; ++r)
        fill_row(r, left, right, attr);
}

int dos_key_waiting()
{
    settle();
    // The second half of an extended key counts as waiting, so a caller that polls before each
    // read still gets it.
    return pending_scan >= 0 || current().key_waiting() ? 1 : 0;
}

int dos_key_read()
{
    if (pending_scan >= 0) {
        int scan = pending_scan;
        pending_scan = -1;
        return scan;
    }
    settle();
    uint16_t code = current().key_wait();
    // Code 0x13B gives 0 now and 0x3B on the next call, which returns without asking the backend.
    if (code >= 0x100) {
        pending_scan = code & 0xFF;
        return 0;
    }
    return code;
}

mouse_event console_mouse_last()
{
    return last_mouse;
}

void console_mouse_post(const mouse_event& e)
{
    last_mouse = e;
}

void dos_console_out(char ch)
{
    if (ch == '\a')
        current().bell();
}

void console_flush()
{
    settle();
    current().flush();
}

bool console_pause(long loops)
{
    settle();
    return current().pause(loops);
}

effect_pace console_effect_pace()
{
    return current().pace();
}

void console_set_before_show(void (*hook)())
{
    before_show = hook;
}

void console_suspend()
{
    settle();
    current().suspend();
}

void console_reset()
{
    // The chosen backend and the before-show hook stay as they are.
    std::memset(memory, 0, sizeof memory);
    cursor_row = cursor_col = 0;
    pending_scan = -1;
    last_mouse = {};
    crt_retrace_reset();
}

}  // namespace platform
