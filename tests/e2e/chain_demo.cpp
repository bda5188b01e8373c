// kxchaindemo: a program on the frame, for the end-to-end tests of start-up and chaining.
//
//   kxchaindemo NETDIR CONFIG NAME TYPE
//
// Starts up as KXCFG1.OVL does (too few arguments: the refusal), shows its work window
// with the machine name and the start directory, and after one key chains to KXCFG1.exe
// as an editor does, with the machine name padded to 15 characters and an empty
// black-and-white switch among the arguments: (KXCFG1.exe, KXCFG1.exe, NETDIR, CONFIG,
// NAME + blanks, "", YES).
#include <string>

#include "config/params.h"
#include "frame/chain.h"
#include "frame/startup.h"
#include "frame/work_window.h"
#include "screen/keyboard.h"
#include "screen/output.h"

// Start-up, the work window, one key, the chain.
int main(int argc, char** argv)
{
    frame::program_start_up(frame::program_id::kxcfg1_ovl, argc, argv);
    frame::work_window_open(18);
    std::string name = std::string("Machine [") + config::model.name_display + "]";
    std::string start = std::string("Start directory ") + frame::startup.start_dir;
    const frame::text_entry labels[] = {
        {1, 2, "Chain demo: press a key to chain to KXCFG1.exe"},
        {3, 2, name.c_str()},
        {4, 2, start.c_str()},
        {frame::text_table_end, 0, nullptr},
    };
    frame::text_table_draw(labels);
    screen::key_get();
    frame::chain_start("KXCFG1.exe", "KXCFG1.exe", frame::startup.network_dir, frame::startup.config_path,
                       config::model.name_display, "", "YES", nullptr);
}
