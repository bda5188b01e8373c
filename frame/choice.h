// The decision line that ends an editor's screen: the keys it takes and what each means.
#pragma once

namespace frame {

// One key of a choice line and the caller's result for it. A table of them ends with an
// entry of key 0.
struct choice_key {
    int key;
    int result;
};

// Opens the choice line with text (choice_line_open), reads keys until one of the table
// comes, beeping at every other, closes the line and returns that key's result.
int choice_line_run(const char* text, const choice_key* keys);

// Reads keys until one of the table comes, beeping at every other, and returns its
// result: for a screen whose key line stays open while it reads.
int choice_key_read(const choice_key* keys);

// What the key that ended a screen's form decides: Return opens the choice line (text,
// choices) and takes its result; a key of at_once (Ctrl-Return, Esc) decides without it;
// any other key gives otherwise.
int form_end_decision(int key, const choice_key* at_once, const char* text, const choice_key* choices,
                      int otherwise);

}  // namespace frame
