// KXCFG2, the resource editor: its start-up, the menus of its three modes, and the
// return to KXCFG1.
#pragma once

namespace resources {

[[noreturn]] void resource_main(int argc, const char* const* argv);

// The menus of the mode, built once (mode 1 the first, mode 2 the last, mode 3 all
// but the first).
void menus_build(int mode);

// Runs the mode on its file: opens it (a failure ends the program with its texts and
// exit code), runs the top menu, closes it with its rewrite.
void mode_run(int mode);

// What a mode's action does for the record kinds and lists of the next modes; the
// record editors of those modes set them.
struct mode_actions {
    void (*use_list)() = nullptr;
    void (*user_list)() = nullptr;
    void (*dataset_list)() = nullptr;
    int (*dataset_select)() = nullptr;  // 1 when a data set is open afterwards
    bool (*dataset_open)() = nullptr;
    void (*dataset_title_update)() = nullptr;
    void (*users_mode_end)() = nullptr;  // closes the open data set with its rewrite
    void (*mode_start)(int mode) = nullptr;  // once the mode's file is open
};
extern mode_actions actions;

void resource_main_reset();

}  // namespace resources
