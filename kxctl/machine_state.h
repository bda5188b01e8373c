// A whole machine as its files hold it: the configuration, the record files, the use
// data sets and the terminal tables, found where the suite's programs find them.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "records/terminal_record.h"

namespace kxctl {

// One live record of a record file.
struct record_copy {
    int32_t number = 0;  // its place in the file, record 0 being the header
    std::vector<uint8_t> bytes;
};

// A record file: KXSHARES.SYS, KXUSERS.SYS, KXUSES.SYS or a use data set.
struct record_file_copy {
    std::string path;  // a DOS path
    int length = 0;
    int password_offset = -1;  // of record 0's configuration password; -1 for a .USR data set
    bool exists = false;
    std::vector<uint8_t> header;  // record 0, empty when the file lacks a whole one
    std::vector<record_copy> records;
};

// A record file not read yet.
inline record_file_copy record_file_at(std::string path, int length, int password_offset)
{
    record_file_copy f;
    f.path = std::move(path);
    f.length = length;
    f.password_offset = password_offset;
    return f;
}

// ADAPTER0.DAT or ADAPTER1.DAT.
struct terminal_file_copy {
    std::string path;
    bool exists = false;
    records::terminal_table_data table;
};

// A use data set under its document name: "KXUSES" for KXUSES.SYS, else the .USR name.
struct data_set_copy {
    std::string name;
    record_file_copy file;
};

struct machine_copy {
    std::string netdir;       // a DOS path
    std::string config_path;  // the KXCONFIG.SYS, as given or beside netdir
    std::string config_dos;   // the same as a DOS path
    bool config_exists = false;
    std::vector<std::pair<std::string, std::string>> config;  // as config show names them, code page 437
    record_file_copy shares;
    record_file_copy users;
    std::vector<data_set_copy> uses;  // KXUSES first, then the .USR data sets by name
    terminal_file_copy terminals[2];
};

// The network directory as a DOS path, for every file of the machine: a host directory
// is mapped to one spare drive letter. false after saying why.
bool machine_netdir(const std::string& netdir, std::string& dos_dir);

// The DOS path of a file in a DOS directory.
std::string dos_file_in(const std::string& dos_dir, const std::string& name);

// Where the record files of the configuration now in config::model are, in out (the
// paths, lengths and password offsets; nothing read).
void machine_places(const std::string& netdir_dos, machine_copy& out);

// Reads one record file into f (its path and length set): whether it exists, record 0 and
// the live records. 0, or 1 after naming the file and the reason on standard error.
int record_file_take(record_file_copy& f);

// Reads the terminal table at f.path when it exists. 0, or 1 after saying why.
int terminal_file_take(terminal_file_copy& f);

// The use data sets in the directory of KXUSERS.SYS (the .USR files, names upper-cased
// and without extension), by name.
std::vector<std::string> machine_data_set_names(const std::string& ssv_dir);

// Reads the whole machine: config_path is the KXCONFIG.SYS named on the command line
// ("" for the one in netdir). The model holds the configuration afterwards (the defaults
// when the file is missing). 0, or the exit status after saying why.
int machine_read(const std::string& netdir, const std::string& config_path, machine_copy& out);

}  // namespace kxctl
