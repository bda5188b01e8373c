// The editing machinery that KXCFG2's three modes share: the record kinds and their
// routines, the editing screen of one record, the add and change loops, the list screen
// and the small boxes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "frame/work_window.h"
#include "records/record_file.h"
#include "screen/form.h"

namespace resources {

// The record kinds: 1 shared resource, 2 use record, 3 registered user, 4 default
// drive record, 5 batch file record (the last two edit a single value).
inline constexpr int kind_count = 5;

// What a record kind supplies to the shared machinery.
struct kind_routines {
    records::record_file* file = nullptr;  // the file its records live in
    int top = 0, left = 0, bottom = 0, right = 0;  // the form window
    const char* title = nullptr;
    const frame::text_entry* labels = nullptr;
    void (*buffers_reset)() = nullptr;     // edit_buffers_reset
    void (*load)() = nullptr;              // record_load: the record buffer into the edit buffers
    platform::dos_error (*store)(int32_t at) = nullptr;  // record_store, then record_put at at
    void (*form_define)(int window) = nullptr;
    void (*show_values)() = nullptr;       // form_show_values, in the current window
    // After Return on the main fields: the rest of the form (the printer options of a
    // device); adding says whether Esc there cancels. Esc gives 1, else 0.
    int (*form_more)(int window, bool adding) = nullptr;
    // Whether a live record counts for this kind (a use record of kind 0, say); null: all.
    bool (*record_counts)(const unsigned char* record) = nullptr;
    // Called when a record is shown by record_step, before load.
    void (*shown)() = nullptr;
    // Kinds 4 and 5: their single value prepared before the screen opens.
    void (*prepare)() = nullptr;
};

// The kinds by number (index 0 unused); the record editors fill their entries.
extern kind_routines kinds[kind_count + 1];

// Program state of the editing screens.
struct editor_state {
    int screen_kind = 0;
    int form_window = 0;
    int key_window = 0;
};
extern editor_state editor;

// The editing screen for one record: purpose 0 adds, 1 browses, changes and deletes;
// kinds 4 and 5 edit their single record. 0 asks the caller to call again (a record was
// added or deleted), 1 means the user left.
int record_screen(int purpose, int kind);

// Moves to the next (2) or previous (1) record of the kind and shows it; 2 when there
// is none, and then nothing changes.
inline constexpr int step_prev = 1;
inline constexpr int step_next = 2;
int record_step(int direction);

// A fresh empty form after each stored record, until the user cancels.
void add_loop(int kind);

// Browsing from the first record; after a deletion the screen reopens on the next one.
void change_loop(int kind);

// "Record has been updated" until a key.
void updated_box();

// A failed write or deletion, with the reason, until a key.
void failure_box(const char* what, platform::dos_error err);

// The lines of a list screen, one at a time: false when there are no more.
using list_producer = bool (*)(char* line, int size);

struct list_layout {
    const char* title;
    const char* header;
    int header_col;
    int line_col;
    list_producer next_line;
    const char* empty_text;   // when no line came
    const char* end_text;
    const char* fatal_text;   // when a window cannot be opened
};
void list_screen(const list_layout& layout);

// A list of a kind's records: kind_line_next gives, from the first record on, the next
// live record that counts for the kind, loaded into the edit buffers and made a line by
// line_of.
void kind_list_start(int kind, void (*line_of)(char* line, std::size_t size));
bool kind_line_next(char* line, int size);

void editor_reset();

}  // namespace resources
