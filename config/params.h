// The parameter table of KXCONFIG.SYS and the value buffers it points at.
#pragma once

#include <cstddef>
#include <cstdint>

#include "config/choices.h"
#include "config/help_texts.h"

namespace config {

// What the editors and kxctl accept as a row's value.
enum class check_kind : uint8_t {
    none,               // anything the picture lets through (or the row's pick list)
    range,              // a decimal number from min to max
    yes_no,             // "Y..." or "N...", stored as YES or NO
    node_digits,        // the digits 1 to 6
    printer_interrupt,  // N, P or an interrupt 1 to 7
    machine_name,       // a name the command tail and the file pass on whole
    machine_type,       // exactly NS or WS
};

struct param_check {
    check_kind kind = check_kind::none;
    uint16_t min = 0, max = 0;
};

// How a row stands in the file: the kind of its line, which the reader and the writer go by.
enum class line_form : uint8_t {
    none,        // no line of its own: sub-values, the working board record, LPT's devices
    box,         // a section: a box with the description as its title
    value,       // " /KEY:value"
    flag,        // " /KEY"; an active line sets the value opposite to the default
    flag_value,  // " /KEY:sub-value"; an active line sets the flag to YES and the sub-value
    list,        // " /KEY:a,b,..." from the sub-values, split at the commas when read
};

// When a row's line is written commented out, ";/" in place of " /".
enum class commented_when : uint8_t {
    never,
    at_default,   // the value without its trailing blanks is the default as stored
    off,          // the flag is NO: the row's own value, or that of the row depends_on names
    workstation,  // the machine type is WS
};

// The most sub-values one line carries.
inline constexpr int config_max_subs = 5;

// One line of the file, NUL included.
inline constexpr std::size_t config_line_size = 128;

struct config_param;

// A special row's reading of its line's value, in place of its form's.
using config_read_hook = void (*)(const config_param& row, const char* value);

// A special row's text for its line in place of its value buffer, made in out
// (config_line_size bytes) where it is not kept anywhere; nullptr for the bare line " /KEY:",
// commented out, whatever the form.
using config_line_hook = const char* (*)(const config_param& row, char* out);

// One row of the table. The order of the rows is the order of the lines in the file.
struct config_param {
    const char* keyword = "";             // ";.." section header, "" sub-value row
    const char* description = "";         // line comment or section box title
    uint16_t identifier = 0;              // thousands group the rows, see param_id
    char* value = nullptr;                // the row's buffer, or nullptr
    uint16_t width = 0;                   // buffer size with NUL; 0 = not managed by the table
    const char* help = nullptr;           // the help shown for the row's field, or nullptr
    const char* default_text = nullptr;   // copied by config_set_defaults
    param_check check = {};               // what the row's field accepts (none: its pick list or anything)
    const char* picture = nullptr;        // the editors' picture of the field, or nullptr
    const choice_list* list = nullptr;    // the pick list the field offers instead, or nullptr
    line_form form = line_form::none;     // the kind of the row's line
    commented_when commented = commented_when::never;
    bool netserver_only = false;          // a NetServer row: its line stands only in a NetServer's file
    uint16_t depends_on = 0;              // the flag of an `off` rule, a LAN buffer row's board type
    uint16_t subs[config_max_subs] = {};  // the sub-value rows the line carries, 0 after the last
    const char* sys_subdir = nullptr;     // read: without a line of its own, SYS followed by this
    config_read_hook read = nullptr;      // a special row's own reading, or nullptr
    config_line_hook line = nullptr;      // a special row's own line text, or nullptr
    const char* help_text = nullptr;      // what help is set to: every row with a value has one
    bool tsr_help = false;                // the text is the TSR editor's; the others carry ""
};

inline constexpr uint16_t config_table_count = 104;
extern config_param config_table[config_table_count];

// The ten values of one network card, in this order, copied as one unit.
struct board_record {
    char type[10];
    char dma[2];
    char irq[3];
    char segment[5];
    char stations[3];
    char station_string[65];
    char port[5];
    char buffer_count[3];
    char flow_control[4];
    char sessions[4];
};

// Every value buffer of the table and the machine's type and name.
struct config_model {
    char machine_type[3] = {' ', ' ', '\0'};  // "NS", "WS" or two blanks
    char machine_name[16];  // at most 15 characters
    char name_display[16];  // the NAME row's buffer, filled by the editors

    char nrv[4], secure[4];
    board_record board0;
    char ncd[4];
    board_record board1;
    char mxd[2], fil[4], sct[4], srv[3], asg[3], gn[4], nbc[3], nbs[5], apn[4], log[4];
    char mail[4], ickey[3], duzo[4], didi[4], pckey[3], qckey[3], note[20], pcnp[3], bw80[4];
    char nfl[4], nlk[4];  // nlk is also L's buffer
    char rdr[4], req[2], rqb[5], shr[4], bsv[4];
    char lpt1[2], lpt2[2], lpt3[2], com1[2], com2[2];
    char sys[33], spl[43], f[5], ssv[43], msv[4], brdg[4], ubrdg[4];
    board_record work;
    char tsa_interval[4], tsa_server[4], tsa_key_poll[4];
    char fcb_files[4], fcb_dirs[3];
    char apn_string[7], bsv_card[3], msv_dir[43];
    char obr[5][6];  // widths 4, 6, 4, 3, 3
    char otu[5][3];
    char xmem[4], xmem_string[64];
};

extern config_model model;

// The identifiers: the rows are looked up by them (their treatment is in the row itself).
enum param_id : uint16_t {
    id_gn = 1000, id_config = 1010, id_name = 1020, id_tsa = 1030, id_nrv = 1040, id_secure = 1050,
    id_nb = 2000, id_ses = 2010, id_lp = 2020, id_ld = 2030, id_li = 2040, id_lb = 2050, id_ncd = 2060,
    id_brd = 2070, id_ls = 2080, id_lq = 2090, id_lbc = 2092, id_lfl = 2094,
    id_1nb = 6000, id_1ses = 6010, id_1lp = 6020, id_1ld = 6030, id_1li = 6040, id_1lb = 6050,
    id_1brd = 6070, id_1ls = 6080, id_1lq = 6090, id_1lbc = 6092, id_1lfl = 6094,
    id_rd = 3000, id_mxd = 3010, id_fil = 3020, id_sct = 3030, id_srv = 3040, id_asg = 3050,
    id_fcb = 3060, id_gn_flag = 3070, id_nbc = 3080, id_nbs = 3085, id_apn = 3090, id_log = 3100,
    id_mail = 3110, id_ickey = 3112, id_duzo = 3115, id_didi = 3116, id_pckey = 3117, id_qckey = 3118,
    id_note = 3120, id_pcnp = 3125, id_bw80 = 3130,
    id_sv = 4000, id_nfl = 4010, id_nlk = 4020, id_rdr = 4030, id_req = 4040, id_rqb = 4050,
    id_shr = 4060, id_bsv = 4070, id_lpt = 4075, id_lpt1 = 4080, id_lpt2 = 4090, id_lpt3 = 4100,
    id_com1 = 4110, id_com2 = 4120, id_sys = 4130, id_spl = 4140, id_f = 4150, id_l = 4160,
    id_ssv = 4170, id_msv = 4180, id_brdg = 4300, id_ubrdg = 4310,
    id_work_ses = 10010, id_work_lp = 10020, id_work_ld = 10030, id_work_li = 10040,
    id_work_lb = 10050, id_work_brd = 10070, id_work_ls = 10080, id_work_lq = 10090,
    id_work_lbc = 10092, id_work_lfl = 10094,
    id_tsa_interval = 11000, id_tsa_server = 11010, id_tsa_key_poll = 11020,
    id_fcb_files = 11030, id_fcb_dirs = 11040, id_apn_string = 11050, id_bsv_card = 11060,
    id_msv_dir = 11070,
    id_obr = 12000, id_obr_1 = 12100, id_obr_2 = 12200, id_obr_3 = 12300, id_obr_4 = 12400,
    id_obr_5 = 12500,
    id_otu = 13000, id_otu_1 = 13100, id_otu_2 = 13200, id_otu_3 = 13300, id_otu_4 = 13400,
    id_otu_5 = 13500,
    id_xmem = 14000, id_xmem_string = 14100,
};

// Puts the help texts of a program's copy into the table; each program calls it once at
// start (the table comes up with the general edition).
void config_table_use_help(help_edition edition);

// The row of an identifier, or nullptr.
config_param* config_row(uint16_t identifier);

// The first row, in table order, whose keyword is keyword (case-sensitive), or nullptr.
config_param* config_row_for_keyword(const char* keyword);

// How many sub-value rows the row names.
int config_sub_count(const config_param& row);

// The first row, in table order, whose value buffer is buf, or nullptr.
config_param* config_row_for_value(const char* buf);

// Fills every managed buffer with its default ("NO") or only re-pads it ("YES": the
// first character of keep is 'Y').
void config_set_defaults(const char* keep);

// Empties every buffer, the machine type becomes two blanks and the name empty; the
// state of a program that has not yet started (for tests).
void config_model_reset();

// The kinds of board that need more than the common settings.
enum board_kind_bit : int { board_adc = 1, board_kslave = 2, board_cubix = 4, board_ptarc = 8 };

// 1 ADC, 2 K-SLAVE, 4 CUBIX, 8 PT-ARC, else 0; prefixes compared ignoring case.
int board_kind(const char* board_type);

}  // namespace config
