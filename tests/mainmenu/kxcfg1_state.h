// What the unit tests of KXCFG1 share: the program's state as at its start, on a drive
// with the network directory C:\KX, and record 0 as the program writes it.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "config/params.h"
#include "frame/startup.h"
#include "mainmenu/record_files.h"
#include "records/password.h"
#include "tests/support/temp_drive.h"

namespace kxtest {

// KXCFG1 after its start-up on drive: C:\KX made, the defaults, nothing open.
inline void kxcfg1_state_start(const temp_drive& drive)
{
    std::filesystem::create_directories(drive.host("KX"));
    frame::startup_reset();
    std::strcpy(frame::startup.network_dir, "C:\\KX");
    std::strcpy(frame::startup.start_dir, "C:\\");
    config::config_model_reset();
    config::config_set_defaults("NO");
    mainmenu::record_files_reset();
}

// The record 0 that a file of a type holds with a password.
inline std::string header_with(int type, const char* password)
{
    const mainmenu::record_file_layout& l = mainmenu::record_layout(type);
    std::string bytes(static_cast<std::size_t>(l.length), '\0');
    records::password_scramble(password, reinterpret_cast<uint8_t*>(bytes.data()) + l.password_offset);
    return bytes;
}

}  // namespace kxtest
