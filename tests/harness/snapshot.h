// Screens as the PC saw them: (code page 437 character, attribute byte) per cell, taken
// back from what a terminal shows, and golden files of them (text rows, then hex
// attribute rows).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kxharness {

// How the program under test was expected to show attributes on its terminal.
enum class colour_mode {
    full,   // 16 indexed colours, curses order (red and blue swapped)
    eight,  // 8 colours, bright foreground as bold
    mono,   // monochrome adapter: reverse, bold, underline
};

// What a terminal cell shows, independent of the emulator library.
struct cell_style {
    int fg = 7;  // colour index as the terminal got it (curses order), or -1 for default
    int bg = 0;
    bool bold = false;
    bool underline = false;
    bool blink = false;
    bool reverse = false;
};

struct cell {
    uint8_t ch = ' ';
    uint8_t attr = 0x07;
};

// The PC attribute a terminal style stands for in a colour mode.
uint8_t snapshot_attr_of(const cell_style& s, colour_mode mode);

// The PC colour of a curses colour 0..15 (and back: the swap is its own inverse).
int snapshot_pc_colour(int curses_colour);

struct rect {
    int top = 0;
    int left = 0;
    int rows = 25;
    int cols = 80;
};

// A rectangle of cells in text form: one UTF-8 row per screen row (code page 437 shown
// as Unicode, trailing blanks dropped) and one row of two hex digits per cell.
struct snapshot {
    rect area;
    std::vector<std::string> text;
    std::vector<std::string> attrs;
};

// A snapshot of cells, given row by row (cells.size() == area.rows * area.cols).
snapshot snapshot_make(const rect& area, const std::vector<cell>& cells);

// The golden-file form: a header line, the text rows, "attributes", the attribute rows.
std::string snapshot_format(const snapshot& s);

// Reads the golden-file form; false when it is not one.
bool snapshot_parse(const std::string& file, snapshot& out);

struct golden_result {
    bool ok = false;
    std::string message;  // what differs (or what was written), for the failure output
};

// Compares a snapshot with the golden file at path. With KX_GOLDEN_UPDATE=1 in the
// environment the file is (re)written instead and the result says so.
golden_result snapshot_check_golden(const snapshot& actual, const std::string& path);

// UTF-8 of a code page 437 byte as a screen shows it (0x00 as a blank).
std::string snapshot_glyph(uint8_t ch);

}  // namespace kxharness
