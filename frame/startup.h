// The start-up of a program of the suite: its command line, the state it keeps from it,
// the start directory, and the common start-up steps. A program's main begins
//
//     frame::program_start_up(frame::program_id::kxcfg4, argc, argv);
//
// and ends by starting KXCFG1 again (frame/chain.h) or with program_exit (frame/ending.h).
#pragma once

#include <cstddef>

namespace frame {

// The programs of the suite, each with its own command line.
enum class program_id { kxcfg1, kxcfg1_ovl, kxcfg2, kxcfg4 };

// The modes of KXCFG2 and their option prefixes (mode n is mode_prefixes[n - 1]).
enum kxcfg2_mode : int { mode_none = 0, mode_resources = 1, mode_uses = 2, mode_users = 3 };
inline constexpr std::size_t mode_prefix_length = 10;
extern const char* const mode_prefixes[3];

// What a program keeps from its command line and its start; every text NUL-terminated.
struct startup_state {
    char network_dir[128];
    char config_path[80];
    char password_flag[6];   // KXCFG1: "YES" when the password was given
    char machine_name[16];   // KXCFG1.OVL, KXCFG4: argument 3
    char config_type[3];     // KXCFG1.OVL, KXCFG4: argument 4, "NS" or "WS"
    int mode;                // KXCFG2: a kxcfg2_mode
    char mode_dir[80];       // KXCFG2: the mode option's directory
    bool mode_dir_entered;   // KXCFG2: the mode directory is current
    char start_dir[128];     // the drive and directory current at start
    char bw_switch[6];       // KXCFG1: "-BW80", emptied when black-and-white mode is off
    bool bw_mode;            // black-and-white mode is on
};

extern startup_state startup;

// The state of a program that has not started yet (for tests).
void startup_reset();

// Copies argv[index] into buf, cut to size - 1 characters; a missing argument is empty.
void arg_copy(char* buf, std::size_t size, int argc, const char* const* argv, int index);

// Reads the options of KXCFG2 from position 3 on: "-BW80" sets startup.bw_mode, a mode
// option sets startup.mode and startup.mode_dir (a later one wins). Returns the mode.
int kxcfg2_options_read(int argc, const char* const* argv);

// The argument test a program makes before anything else.
bool args_accepted(program_id program, int argc, const char* const* argv);

// The refusal of a command line: the message and the banner on standard output, exit 0.
[[noreturn]] void args_refuse(program_id program, const char* argv0);

// Copies the arguments a program keeps into the start-up state.
void args_copy(program_id program, int argc, const char* const* argv);

// Keeps the current drive and directory as the start directory (at most 79 characters).
void start_dir_save();

// Makes KXCFG2's mode directory current: its drive, then the rest after the drive and
// colon. 0, or -1 when the directory is empty, its drive does not exist or it cannot be
// entered (startup.mode_dir_entered tells the mode afterwards).
int mode_dir_enter();

// The common start-up steps 1 to 8 of a program: host and terminal, screen kit, argument
// test (refusal and exit 0), arguments kept, parameter defaults, start directory, network
// directory, KXCONFIG.SYS with the arguments over it, black-and-white mode. KXCFG2 takes
// its own order: start directory, options, mode directory, black-and-white mode. Without
// a usable terminal the program ends with exit code 1 after the argument test.
void program_start_up(program_id program, int argc, const char* const* argv);

}  // namespace frame
