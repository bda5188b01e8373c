// The one loop of an editor screen: its fields are edited, the key that ended the form
// (or the choice line after Return) decides an end state, and the screen's save may
// refuse that state, which edits again. A screen is a table of the steps it needs.
#pragma once

#include <span>

#include "frame/choice.h"
#include "frame/screen_rows.h"

namespace frame {

// The end state of a round that edits again; a screen's other states are its own.
inline constexpr int screen_edit = 0;

// How the form of a screen ends.
struct screen_ending {
    const choice_key* at_once = nullptr;  // keys that end the form in a state without the choice line
    const char* choice_text = nullptr;    // Return: the choice line, whose keys give the state
    const choice_key* choice_keys = nullptr;
    int otherwise = screen_edit;          // any other key, and Return without a choice line
    // A key line of the screen's own in place of the choice line, open with the text until
    // the save is done; null: the frame's choice line (choice_line_run).
    int (*line_open)(const char* text) = nullptr;
};

// The steps of a screen; a step that a screen does not need is null.
struct editor_screen {
    void (*draw)() = nullptr;               // once, before the labels of the rows
    std::span<const screen_row> rows = {};  // labels drawn once, fields added every round
    // Every round, before the rows' fields: a state other than screen_edit ends the round
    // in it without the form.
    int (*fields)(int window) = nullptr;
    const screen_ending* ending = nullptr;
    // Return past the last field, before the choice line: a state other than
    // screen_edit ends the round in it.
    int (*after_return)() = nullptr;
    void (*after_edit)(int state) = nullptr;  // after every round's decision
    bool (*save)(int state) = nullptr;        // the end state's save: false refuses it, and the screen edits again
};

// Runs the screen, the rows' fields in window (-1: the current one, as the kit takes it),
// until a round ends in a state other than screen_edit that its save takes; that state.
int screen_run(const editor_screen& screen, int window);

}  // namespace frame
