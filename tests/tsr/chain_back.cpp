// kxchainback: a stand-in KXCFG1.EXE that starts the TSR editor again, for the tests that
// follow a whole chain of programs.
//
//   kxchainback NETDIR CONFIG [YES]
//
// Starts up as KXCFG1 does, shows its arguments and the machine of the configuration
// file, and after one key starts KXCFG4.EXE through KXCFG3.EXE as the main menu starts an
// editor: (NETDIR, CONFIG, machine name, machine type).
#include <string>

#include "config/params.h"
#include "frame/chain.h"
#include "frame/startup.h"
#include "frame/work_window.h"
#include "frame/text.h"
#include "screen/keyboard.h"

int main(int argc, char** argv)
{
    frame::program_start_up(frame::program_id::kxcfg1, argc, argv);
    frame::work_window_open(18);
    std::string args = std::string("Stand-in KXCFG1 ") + frame::startup.network_dir + " " +
                       frame::startup.config_path + " " + frame::startup.password_flag;
    std::string machine = std::string("Machine ") + config::model.machine_name + " " +
                          config::model.machine_type;
    const frame::text_entry labels[] = {
        {1, 2, args.c_str()},
        {2, 2, machine.c_str()},
        {frame::text_table_end, 0, nullptr},
    };
    frame::text_table_draw(labels);
    screen::key_get();
    frame::chain_start("KXCFG4.EXE", "KXCFG4.EXE", frame::startup.network_dir, frame::startup.config_path,
                       config::model.machine_name, config::model.machine_type);
}
