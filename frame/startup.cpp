#include "frame/startup.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "config/params.h"
#include "config/reader.h"
#include "frame/banner.h"
#include "frame/bw_mode.h"
#include "frame/directory.h"
#include "frame/message.h"
#include "frame/text.h"
#include "platform/dos_drive.h"
#include "platform/host.h"
#include "platform/save_lock.h"
#include "platform/terminal_console.h"
#include "screen/keyboard.h"
#include "screen/output.h"
#include "screen/video.h"
#include "screen/window.h"

namespace frame {

const char* const mode_prefixes[3] = {"-KXRESCFG:", "-KXUSECFG:", "-KXUSRCFG:"};

startup_state startup;

namespace {

constexpr char refusal[] = "You must run kxconfig.exe to access this program.\n";

// The start directory keeps at most this many characters.
constexpr std::size_t start_dir_limit = 79;

// Whether a and b agree in their first n characters, letters without regard to case.
bool equal_folded(const char* a, const char* b, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        unsigned char x = char_upper(static_cast<unsigned char>(a[i]));
        unsigned char y = char_upper(static_cast<unsigned char>(b[i]));
        if (x != y)
            return false;
        if (x == 0)
            return true;
    }
    return true;
}

// The name the messages of a program use.
const char* program_name(program_id program)
{
    switch (program) {
    case program_id::kxcfg1:
        return "KXCFG1";
    case program_id::kxcfg1_ovl:
        return "KXCFG1.OVL";
    case program_id::kxcfg2:
        return "KXCFG2";
    case program_id::kxcfg4:
        return "KXCFG4";
    }
    return "KXCFG";
}

// Step 0: the drive map and the terminal. The terminal is optional until the argument
// test is made, so that a refusal works from any shell.
bool host_and_terminal_start()
{
    if (platform::host_start() != 0) {
        std::fprintf(stderr, "KX_DRIVES: %s\n", platform::drives_error().c_str());
        std::exit(1);
    }
    return platform::terminal_start() == 0;
}

// After the argument test: a program that has passed it needs the screen.
void terminal_require(program_id program, bool have_terminal)
{
    if (have_terminal)
        return;
    std::fprintf(stderr, "%s: %s\n", program_name(program), platform::terminal_refusal().c_str());
    std::exit(1);
}

// Step 1.
void screen_start()
{
    screen::screen_init(0);
    screen::key_set_move_key(0);
    screen::screen_clear();
}

// KXCFG2's start-up: its options are its argument test.
void kxcfg2_start_up(int argc, const char* const* argv)
{
    bool have_terminal = host_and_terminal_start();
    screen_start();
    start_dir_save();
    if (!args_accepted(program_id::kxcfg2, argc, argv))
        args_refuse(program_id::kxcfg2, argc > 0 ? argv[0] : "");
    terminal_require(program_id::kxcfg2, have_terminal);
    args_copy(program_id::kxcfg2, argc, argv);
    mode_dir_enter();
    bw_mode_apply(program_id::kxcfg2);
}

}  // namespace

// As a program finds it before its start-up.
void startup_reset()
{
    startup = startup_state{};
    std::strcpy(startup.bw_switch, "-BW80");
}

// Missing and overlong arguments both fit the buffer afterwards.
void arg_copy(char* buf, std::size_t size, int argc, const char* const* argv, int index)
{
    text_copy(buf, size, index < argc && argv && argv[index] ? argv[index] : "");
}

// Positions 1 and 2 are the network directory and the configuration path, never options.
int kxcfg2_options_read(int argc, const char* const* argv)
{
    for (int i = 3; i < argc; ++i) {
        const char* a = argv[i];
        if (!a)
            continue;
        if (equal_folded(a, "-BW80", sizeof "-BW80")) {
            startup.bw_mode = true;
            continue;
        }
        for (int m = 0; m < 3; ++m)
            if (strnlen(a, mode_prefix_length) == mode_prefix_length &&
                equal_folded(a, mode_prefixes[m], mode_prefix_length)) {
                startup.mode = m + 1;
                text_copy(startup.mode_dir, sizeof startup.mode_dir, a + mode_prefix_length);
            }
    }
    return startup.mode;
}

// The test each program makes first; argc counts argv[0].
bool args_accepted(program_id program, int argc, const char* const* argv)
{
    switch (program) {
    case program_id::kxcfg1:
        return argc >= 3;
    case program_id::kxcfg1_ovl:
    case program_id::kxcfg4:
        return argc >= 4;
    case program_id::kxcfg2:
        return kxcfg2_options_read(argc, argv) != mode_none;
    }
    return false;
}

// KXCFG2 has windows by then; the others write onto the cleared screen.
void args_refuse(program_id program, const char* argv0)
{
    if (program == program_id::kxcfg2)
        screen::window_close_all(1);
    std::puts(refusal);
    banner_exit(argv0 ? argv0 : "");
}

// Step 3: the arguments a program keeps.
void args_copy(program_id program, int argc, const char* const* argv)
{
    arg_copy(startup.network_dir, sizeof startup.network_dir, argc, argv, 1);
    arg_copy(startup.config_path, sizeof startup.config_path, argc, argv, 2);
    switch (program) {
    case program_id::kxcfg1:
        arg_copy(startup.password_flag, sizeof startup.password_flag, argc, argv, 3);
        break;
    case program_id::kxcfg1_ovl:
    case program_id::kxcfg4:
        arg_copy(startup.machine_name, sizeof startup.machine_name, argc, argv, 3);
        arg_copy(startup.config_type, sizeof startup.config_type, argc, argv, 4);
        break;
    case program_id::kxcfg2:
        kxcfg2_options_read(argc, argv);
        break;
    }
}

// Step 5: "C:\" and the DOS current directory.
void start_dir_save()
{
    platform::dos_cwd_get(startup.start_dir, start_dir_limit + 1);
}

// The mode directory names its drive in its first two characters.
int mode_dir_enter()
{
    startup.mode_dir_entered = false;
    if (!startup.mode_dir[0])
        return -1;
    if (platform::dos_drive_select(char_upper(static_cast<unsigned char>(startup.mode_dir[0])) - 'A') != 0)
        return -1;
    if (std::strlen(startup.mode_dir) > 2 && platform::dos_dir_change(startup.mode_dir + 2) != platform::dos_ok)
        return -1;
    startup.mode_dir_entered = true;
    return 0;
}

// Steps 1 to 8, in their order.
void program_start_up(program_id program, int argc, const char* const* argv)
{
    startup_reset();
    platform::save_lock_set_wait_notice(save_wait_notice);
    if (program == program_id::kxcfg2) {
        kxcfg2_start_up(argc, argv);
        return;
    }
    bool have_terminal = host_and_terminal_start();
    screen_start();
    if (!args_accepted(program, argc, argv))
        args_refuse(program, argc > 0 ? argv[0] : "");
    terminal_require(program, have_terminal);
    args_copy(program, argc, argv);
    config::config_set_defaults("NO");
    start_dir_save();
    dir_enter(startup.network_dir);
    config::config_read(startup.config_path);
    if (program == program_id::kxcfg1_ovl || program == program_id::kxcfg4) {
        // The arguments override what the file said.
        text_copy(config::model.machine_name, sizeof config::model.machine_name, startup.machine_name);
        text_copy(config::model.name_display, sizeof config::model.name_display, startup.machine_name);
        text_pad_blanks(config::model.name_display, sizeof config::model.name_display);
        text_copy(config::model.machine_type, sizeof config::model.machine_type, startup.config_type);
    }
    bw_mode_apply(program);
}

}  // namespace frame
