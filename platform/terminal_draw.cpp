// Screen memory onto the terminal: the colour and glyph tables, the changed cells and the
// cursor, and the request to enlarge a terminal smaller than 80x25.
#include <langinfo.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/dos_keys.h"
#include "platform/terminal_console.h"
#include "platform/terminal_parts.h"
#include "platform/terminal_render.h"

namespace platform::terminal_parts {

namespace {

// Whether the terminal cannot hold the 80x25 screen.
bool too_small()
{
    return LINES < video_rows || COLS < video_cols;
}

// Shows the request to enlarge and waits until the terminal is 80x25: true then. Keys are
// discarded, except Esc, which is passed on (false): it writes no file on any screen, so
// it is a safe way out of a terminal that cannot be enlarged.
bool wait_until_large()
{
    std::size_t keep = t.keys.size();
    t.redraw_all = true;
    while (too_small()) {
        ::werase(stdscr);
        std::vector<std::string> request = terminal_text_wrap(terminal_enlarge_message(COLS, LINES), COLS);
        for (int i = 0; i < static_cast<int>(request.size()) && i < LINES; ++i)
            ::mvwaddnstr(stdscr, i, 0, request[static_cast<std::size_t>(i)].c_str(), COLS);
        ::leaveok(stdscr, TRUE);
        ::curs_set(0);
        t.cursor_visible = 0;
        ::clearok(curscr, TRUE);
        ::wrefresh(stdscr);
        curses_out();
        write_marker();
        t.resized = false;
        while (!t.resized) {
            pump(true);
            bool esc = false;
            while (t.keys.size() > keep) {
                esc = esc || t.keys.back() == dos_keys::key_esc;
                t.keys.pop_back();
            }
            if (esc) {
                t.keys.push_back(dos_keys::key_esc);
                return false;
            }
        }
    }
    ::werase(stdscr);
    return true;
}

// One cell of screen memory as curses shows it.
cchar_t cell_of(uint8_t ch, uint8_t attr)
{
    terminal_glyph g = t.glyphs[ch];
    attr_t a = t.attrs[attr];
    wchar_t text[2] = {g.ch, 0};
    if (t.hidden[attr])
        text[0] = L' ';
    else if (g.acs)
        a |= A_ALTCHARSET;
    // Curses erases a run of blanks (ECH, EL, ED) that carry nothing beyond bold, dim,
    // blink and italic, and the Linux console fills an erase at normal intensity: a blank
    // that bold makes bright would turn dark, as the cursor on it shows. A_PROTECT, which
    // the common terminals' sgr leaves out, makes curses write such a blank instead.
    if (text[0] == L' ' && (a & A_BOLD))
        a |= A_PROTECT;
    cchar_t cell{};
    ::setcchar(&cell, text, a, t.pairs[attr], nullptr);
    return cell;
}

}  // namespace

// Sends the changes of screen memory and the cursor; false when there were none. A
// terminal too small waits in the request to enlarge only where the program is about to
// wait for a key (wait_large); elsewhere nothing is drawn, so that a program that has
// taken Esc from the request can go on to its end.
bool draw(bool wait_large)
{
    if (t.st == state::suspended)
        resume();
    if (t.st != state::taken)
        return false;
    take_signals();
    if (t.resized) {
        t.resized = false;
        t.redraw_all = true;
    }
    if (too_small() && (!wait_large || !wait_until_large()))
        return false;
    if (t.redraw_all) {
        // Whatever lies around the screen (an earlier place, the request) goes.
        t.top = terminal_offset(LINES, video_rows);
        t.left = terminal_offset(COLS, video_cols);
        ::werase(stdscr);
        ::clearok(curscr, TRUE);
    }

    bool changed = false;
    const uint8_t* memory = video_memory();
    for (int r = 0; r < video_rows; ++r) {
        const uint8_t* now = memory + r * video_cols * 2;
        uint8_t* was = t.shown + r * video_cols * 2;
        int first = 0;
        int last = video_cols - 1;
        if (!t.redraw_all) {
            while (first < video_cols && now[first * 2] == was[first * 2] &&
                   now[first * 2 + 1] == was[first * 2 + 1])
                ++first;
            if (first == video_cols)
                continue;
            while (now[last * 2] == was[last * 2] && now[last * 2 + 1] == was[last * 2 + 1])
                --last;
        }
        cchar_t cells[video_cols];
        for (int c = first; c <= last; ++c)
            cells[c - first] = cell_of(now[c * 2], now[c * 2 + 1]);
        ::mvwadd_wchnstr(stdscr, t.top + r, t.left + first, cells, last - first + 1);
        std::memcpy(was + first * 2, now + first * 2,
                    static_cast<std::size_t>(last - first + 1) * 2);
        changed = true;
    }

    int row = 0;
    int col = 0;
    bios_cursor_get(&row, &col);
    int visible = row >= 0 && row < video_rows && col >= 0 && col < video_cols ? 1 : 0;
    if (visible != t.cursor_visible)
        changed = true;
    if (visible) {
        int y = 0;
        int x = 0;
        y = ::getcury(stdscr);
        x = ::getcurx(stdscr);
        if (y != t.top + row || x != t.left + col)
            changed = true;
        ::leaveok(stdscr, FALSE);
        ::wmove(stdscr, t.top + row, t.left + col);
    } else {
        // A hidden cursor need not come back after an update: fewer bytes per change.
        ::leaveok(stdscr, TRUE);
    }
    if (!visible && visible != t.cursor_visible)
        ::curs_set(0);
    if (changed && t.redraw_all) {
        // A whole screen takes several writes: terminals that know synchronized output
        // show it at once (the others ignore the mode), so a program start shows no blank.
        curses_out();
        write_all(tty_fd, sync_begin, sizeof sync_begin - 1);
        ::wrefresh(stdscr);
        curses_out();
        write_all(tty_fd, sync_end, sizeof sync_end - 1);
    } else if (changed) {
        ::wrefresh(stdscr);
    }
    if (visible && visible != t.cursor_visible)
        ::curs_set(1);
    t.cursor_visible = visible;
    t.redraw_all = false;
    if (t.modes_pending) {
        // After the first update, which is when curses enters the alternate screen: a
        // terminal may keep these modes per screen.
        curses_out();
        write_all(tty_fd, key_modes_on, sizeof key_modes_on - 1);
        if (t.mouse)
            write_all(tty_fd, mouse_modes_on, sizeof mouse_modes_on - 1);
        t.modes_pending = false;
    }
    curses_out();
    return changed;
}

// Colour mode, pairs and the per-attribute and per-byte tables.
void setup_rendering()
{
    const char* no_color = std::getenv("NO_COLOR");
    int colours = 0;
    int pairs = 0;
    if (!(no_color && *no_color) && ::has_colors() && ::start_color() == OK) {
        colours = COLORS;
        pairs = COLOR_PAIRS;
    }
    t.colours = terminal_colours_choose(colours, pairs, no_color);
    // Pair 0 serves only outside the 80x25 cells in the full mode: the terminal's own
    // default then costs the fewest bytes after each update.
    if (t.colours == terminal_colours::full)
        ::use_default_colors();
    else if (t.colours == terminal_colours::eight)
        ::assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    for (const terminal_pair& p : terminal_pairs(t.colours))
        ::init_pair(p.pair, p.fg, p.bg);
    for (int a = 0; a < 256; ++a) {
        terminal_style s = terminal_style_of(static_cast<uint8_t>(a), t.colours);
        attr_t attrs = A_NORMAL;
        if (s.bold)
            attrs |= A_BOLD;
        if (s.reverse)
            attrs |= A_REVERSE;
        if (s.underline)
            attrs |= A_UNDERLINE;
        if (s.blink)
            attrs |= A_BLINK;
        t.attrs[a] = attrs;
        t.pairs[a] = s.pair;
        t.hidden[a] = s.hidden;
    }
    t.utf8 = terminal_codeset_is_utf8(::nl_langinfo(CODESET));
    for (int b = 0; b < 256; ++b)
        t.glyphs[b] = terminal_glyph_of(static_cast<unsigned char>(b), t.utf8);
}

}  // namespace platform::terminal_parts
