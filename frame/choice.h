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

// The entry of key in a table (null: no table), or null.
const choice_key* choice_find(const choice_key* keys, int key);

}  // namespace frame
