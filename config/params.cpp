#include "config/params.h"

#include <strings.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "config/choices.h"
#include "frame/text.h"

namespace config {

config_model model;

namespace {

constexpr const char* no = "NO";
constexpr const char* yes = "YES";
constexpr const char* board_type_blank = "         ";

constexpr param_check yes_no = {check_kind::yes_no, 0, 0};
constexpr param_check node_digits = {check_kind::node_digits, 0, 0};
constexpr param_check printer_interrupt = {check_kind::printer_interrupt, 0, 0};
constexpr param_check machine_name = {check_kind::machine_name, 0, 0};
constexpr param_check machine_type = {check_kind::machine_type, 0, 0};
constexpr param_check range(uint16_t min, uint16_t max) { return {check_kind::range, min, max}; }

// Set only while config_set_defaults runs.
uint16_t keep_switch = 0;

// The special rows: what their form alone does not say.

// The machine type and name stand outside the table; a type is only ever NS, WS or blank.
void read_machine_type(const config_param&, const char* value)
{
    std::memcpy(model.machine_type, "  ", 3);
    if (std::strcmp(value, "WS") == 0 || std::strcmp(value, "NS") == 0)
        frame::text_copy(model.machine_type, sizeof model.machine_type, value);
}

const char* line_machine_type(const config_param&, char*)
{
    return model.machine_type;
}

// "?" is the name not yet given.
void read_machine_name(const config_param&, const char* value)
{
    frame::text_copy(model.machine_name, sizeof model.machine_name, value[0] == '?' ? "" : value);
}

const char* line_machine_name(const config_param&, char*)
{
    return model.machine_name;
}

// The file holds the notification as its code, the row as the text of the pick list.
void read_note(const config_param& row, const char* value)
{
    frame::text_copy(row.value, row.width, note_text(value));
}

const char* line_note(const config_param& row, char*)
{
    const char* code = note_code(row.value);
    return code ? code : "";
}

// One character per printer device, in the order of the sub-values.
void read_printers(const config_param& row, const char* value)
{
    // Devices past the end of a short value keep "N": no printer.
    std::size_t length = std::strlen(value);
    for (std::size_t i = 0; i < static_cast<std::size_t>(config_sub_count(row)); ++i) {
        char device[2] = {i < length ? value[i] : 'N', '\0'};
        const config_param& sub = *config_row(row.subs[i]);
        frame::text_copy(sub.value, sub.width, device);
    }
}

const char* line_printers(const config_param& row, char* out)
{
    // An empty device is no printer, or the devices after it would move up.
    int n = config_sub_count(row);
    for (int i = 0; i < n; ++i) {
        char c = config_row(row.subs[i])->value[0];
        out[i] = c != '\0' && c != ' ' ? c : 'N';
    }
    out[n] = '\0';
    return out;
}

// A device's own line: its value after the first character.
void read_printer(const config_param& row, const char* value)
{
    frame::text_copy(row.value, row.width, value[0] ? value + 1 : value);
}

// Only PT-ARC boards have a LAN buffer count and flow control; the lines of the others are bare.
const char* line_lan_buffers(const config_param& row, char*)
{
    return board_kind(config_row(row.depends_on)->value) & board_ptarc ? row.value : nullptr;
}

}  // namespace

#define KX_BUF(field) .value = model.field, .width = static_cast<uint16_t>(sizeof(model.field))

config_param config_table[config_table_count] = {
    {.keyword = ";GN", .description = " General Parameters", .identifier = id_gn,
     .form = line_form::box},
    {.keyword = "CONFIG", .description = "NS for NetServer or WS for WorkStation", .identifier = id_config,
     .check = machine_type, .picture = "AA",
     .form = line_form::value, .read = read_machine_type, .line = line_machine_type},
    {.keyword = "NAME", .description = "Machine name", .identifier = id_name,
     .value = model.name_display, .check = machine_name, .picture = "XXXXXXXXXXXXXXX",
     .form = line_form::value, .read = read_machine_name, .line = line_machine_name},
    {.keyword = "TSA", .description = "Server/user time slice allocation", .identifier = id_tsa,
     .form = line_form::list, .commented = commented_when::workstation,
     .subs = {id_tsa_interval, id_tsa_server, id_tsa_key_poll}},
    {.keyword = "NRV", .description = "Inhibit use of interrupt vectors 68 to 6F hex", .identifier = id_nrv,
     KX_BUF(nrv), .default_text = no, .check = yes_no, .picture = "AAA",
     .form = line_form::flag, .commented = commented_when::at_default},
    {.keyword = "SECURE", .description = "Enable Security server mode on this server", .identifier = id_secure,
     KX_BUF(secure), .default_text = no, .check = yes_no, .picture = "AAA",
     .form = line_form::flag, .commented = commented_when::at_default},

    {.keyword = ";NB", .description = " Net BIOS Parameters for Board 0", .identifier = id_nb,
     .form = line_form::box},
    {.keyword = "SES", .description = "Max number of sessions", .identifier = id_ses,
     KX_BUF(board0.sessions), .default_text = "4", .check = range(4, 255), .picture = "999",
     .form = line_form::value},
    {.keyword = "LP", .description = "I/O port address in hex used by LAN card", .identifier = id_lp,
     KX_BUF(board0.port), .default_text = "0000", .picture = "XXXX",
     .form = line_form::value, .commented = commented_when::at_default},
    {.keyword = "LD", .description = "DMA channel used by LAN card", .identifier = id_ld,
     KX_BUF(board0.dma), .default_text = "9", .picture = "9",
     .form = line_form::value, .commented = commented_when::at_default},
    {.keyword = "LI", .description = "Interrupt (IRQ) number used by LAN card", .identifier = id_li,
     KX_BUF(board0.irq), .default_text = "00", .picture = "99",
     .form = line_form::value, .commented = commented_when::at_default},
    {.keyword = "LB", .description = "Memory buffer segment in hex used by LAN card", .identifier = id_lb,
     KX_BUF(board0.segment), .default_text = "0000", .picture = "XXXX",
     .form = line_form::value, .commented = commented_when::at_default},
    {.keyword = "NCD", .description = "Inhibit network I/O when floppy active", .identifier = id_ncd,
     KX_BUF(ncd), .default_text = yes, .check = yes_no, .picture = "AAA",
     .form = line_form::flag, .commented = commented_when::at_default},
    {.keyword = "BRD", .description = "Board Type ", .identifier = id_brd,
     KX_BUF(board0.type), .default_text = board_type_blank, .picture = "XXXXXXXXX",
     .list = &board_type_list,
     .form = line_form::value, .commented = commented_when::at_default},
    {.keyword = "LS", .description = "Diskless Workstation Description String", .identifier = id_ls,
     KX_BUF(board0.station_string), .default_text = "",
     .form = line_form::value, .commented = commented_when::at_default},
    {.keyword = "LQ", .description = "Number of Diskless Workstations", .identifier = id_lq,
     KX_BUF(board0.stations), .default_text = "", .picture = "99",
     .form = line_form::value, .commented = commented_when::at_default},
    {.keyword = "LBC", .description = "Lan Buffer Count", .identifier = id_lbc,
     KX_BUF(board0.buffer_count), .default_text = "2", .check = range(2, 64), .picture = "99",
     .form = line_form::value, .commented = commented_when::at_default, .depends_on = id_brd,
     .line = line_lan_buffers},
    {.keyword = "LFL", .description = "Lan Flow Control", .identifier = id_lfl,
     KX_BUF(board0.flow_control), .default_text = no, .check = yes_no, .picture = "AAA",
     .form = line_form::flag, .commented = commented_when::at_default, .depends_on = id_brd,
     .line = line_lan_buffers},

    {.keyword = ";1NB", .description = " Net BIOS Parameters for Board 1", .identifier = id_1nb,
     .form = line_form::box},
    {.keyword = "1SES", .description = "Max number of sessions", .identifier = id_1ses,
     KX_BUF(board1.sessions), .default_text = "4", .check = range(4, 255), .picture = "999",
     .form = line_form::value},
    {.keyword = "1LP", .description = "I/O port address in hex used by LAN card", .identifier = id_1lp,
     KX_BUF(board1.port), .default_text = "0000", .picture = "XXXX",
     .form = line_form::value, .commented = commented_when::at_default},
    {.keyword = "1LD", .description = "DMA channel used by LAN card", .identifier = id_1ld,
     KX_BUF(board1.dma), .default_text = "9", .picture = "9",
     .form = line_form::value, .commented = commented_when::at_default},
    {.keyword = "1LI", .description = "Interrupt (IRQ) number used by LAN card", .identifier = id_1li,
     KX_BUF(board1.irq), .default_text = "00", .picture = "99",
     .form = line_form::value, .commented = commented_when::at_default},
    {.keyword = "1LB", .description = "Memory buffer segment in hex used by LAN card", .identifier = id_1lb,
     KX_BUF(board1.segment), .default_text = "0000", .picture = "XXXX",
     .form = line_form::value, .commented = commented_when::at_default},
    {.keyword = "1BRD", .description = "Board Type ", .identifier = id_1brd,
     KX_BUF(board1.type), .default_text = board_type_blank, .picture = "XXXXXXXXX",
     .list = &board_type_list,
     .form = line_form::value, .commented = commented_when::at_default},
    {.keyword = "1LS", .description = "Diskless Workstation Description String", .identifier = id_1ls,
     KX_BUF(board1.station_string), .default_text = "",
     .form = line_form::value, .commented = commented_when::at_default},
    {.keyword = "1LQ", .description = "Number of Diskless Workstations", .identifier = id_1lq,
     KX_BUF(board1.stations), .default_text = "", .picture = "99",
     .form = line_form::value, .commented = commented_when::at_default},
    {.keyword = "1LBC", .description = "Lan Buffer Count", .identifier = id_1lbc,
     KX_BUF(board1.buffer_count), .default_text = "2", .check = range(2, 64), .picture = "99",
     .form = line_form::value, .commented = commented_when::at_default, .depends_on = id_1brd,
     .line = line_lan_buffers},
    {.keyword = "1LFL", .description = "Lan Flow Control", .identifier = id_1lfl,
     KX_BUF(board1.flow_control), .default_text = no, .check = yes_no, .picture = "AAA",
     .form = line_form::flag, .commented = commented_when::at_default, .depends_on = id_1brd,
     .line = line_lan_buffers},

    {.keyword = ";RD", .description = " Redirector Options", .identifier = id_rd,
     .form = line_form::box},
    {.keyword = "MXD", .description = "Highest drive that may be redirected", .identifier = id_mxd,
     KX_BUF(mxd), .default_text = "Z", .picture = "A",
     .form = line_form::value},
    {.keyword = "FIL", .description = "Number of remote file handles available", .identifier = id_fil,
     KX_BUF(fil), .default_text = "20", .check = range(5, 127), .picture = "999",
     .form = line_form::value},
    {.keyword = "SCT", .description = "Spool file auto close timer value", .identifier = id_sct,
     KX_BUF(sct), .default_text = "2", .check = range(0, 255), .picture = "999",
     .form = line_form::value},
    {.keyword = "SRV", .description = "Number of servers that can be accessed", .identifier = id_srv,
     KX_BUF(srv), .default_text = "4", .check = range(1, 31), .picture = "99",
     .form = line_form::value},
    {.keyword = "ASG", .description = "Number of remote resources that can be accessed", .identifier = id_asg,
     KX_BUF(asg), .default_text = "10", .check = range(1, 32), .picture = "99",
     .form = line_form::value},
    {.keyword = "FCB", .description = "Buffers for FCB type opens", .identifier = id_fcb,
     .form = line_form::list, .subs = {id_fcb_files, id_fcb_dirs}},
    {.keyword = "GN", .description = "Additional buffering of messages for non-supplied NetBIOS", .identifier = id_gn_flag,
     KX_BUF(gn), .default_text = no, .check = yes_no, .picture = "AAA",
     .form = line_form::flag, .commented = commented_when::at_default},
    {.keyword = "NBC", .description = "Number of buffers in redirector", .identifier = id_nbc,
     KX_BUF(nbc), .default_text = "3", .check = range(2, 10), .picture = "99",
     .form = line_form::value},
    {.keyword = "NBS", .description = "Size of redirector buffers", .identifier = id_nbs,
     KX_BUF(nbs), .default_text = "4096", .check = range(512, 8192), .picture = "9999",
     .form = line_form::value},
    {.keyword = "APN", .description = "Append node number to name", .identifier = id_apn,
     KX_BUF(apn), .default_text = no, .check = yes_no, .picture = "AAA",
     .form = line_form::flag_value, .commented = commented_when::off, .subs = {id_apn_string}},
    {.keyword = "LOG", .description = "User registration enabled", .identifier = id_log,
     KX_BUF(log), .default_text = no, .check = yes_no, .picture = "AAA",
     .form = line_form::flag, .commented = commented_when::at_default},
    {.keyword = "MAIL", .description = "Install the DADU program upon VEVIZAD", .identifier = id_mail,
     KX_BUF(mail), .default_text = no, .check = yes_no, .picture = "AAA",
     .form = line_form::flag, .commented = commented_when::at_default},
    {.keyword = "ICKEY", .description = "Scan Code for TSR installation of DADU program ", .identifier = id_ickey,
     KX_BUF(ickey), .default_text = "1 ", .picture = "XX", .list = &alt_key_list,
     .form = line_form::value},
    {.keyword = "DUZO", .description = "Install the DUZO program upon VEVIZAD", .identifier = id_duzo,
     KX_BUF(duzo), .default_text = no, .check = yes_no, .picture = "AAA",
     .form = line_form::flag, .commented = commented_when::at_default},
    {.keyword = "DIDI", .description = "Install the DIDI program upon VEVIZAD", .identifier = id_didi,
     KX_BUF(didi), .default_text = no, .check = yes_no, .picture = "AAA",
     .form = line_form::flag, .commented = commented_when::at_default},
    {.keyword = "PCKEY", .description = "Scan Code for TSR installation of DUZO program ", .identifier = id_pckey,
     KX_BUF(pckey), .default_text = "25", .picture = "XX", .list = &alt_key_list,
     .form = line_form::value},
    {.keyword = "QCKEY", .description = "Scan Code for TSR installation of DIDI program ", .identifier = id_qckey,
     KX_BUF(qckey), .default_text = "16", .picture = "XX", .list = &alt_key_list,
     .form = line_form::value},
    {.keyword = "NOTE", .description = "Type of Notification for DADU Program", .identifier = id_note,
     KX_BUF(note), .default_text = note_beep_only, .picture = "XXXXXXXXXXXXXXXXXXX", .list = &note_list,
     .form = line_form::value, .read = read_note, .line = line_note},
    {.keyword = "PCNP", .description = "DUZO Number of Default Print Servers to Check", .identifier = id_pcnp,
     KX_BUF(pcnp), .default_text = "4", .check = range(1, 31), .picture = "99",
     .form = line_form::value},
    {.keyword = "BW80", .description = "Display all network software in Black and White mode", .identifier = id_bw80,
     KX_BUF(bw80), .default_text = no, .check = yes_no, .picture = "AAA",
     .form = line_form::flag, .commented = commented_when::at_default},

    {.keyword = ";SV", .description = " NetServer Parameters", .identifier = id_sv,
     .form = line_form::box, .netserver_only = true},
    {.keyword = "NFL", .description = "Max number of open files", .identifier = id_nfl,
     KX_BUF(nfl), .default_text = "255", .check = range(20, 255), .picture = "999",
     .form = line_form::value, .netserver_only = true},
    {.keyword = "NLK", .description = "Max number of locked records", .identifier = id_nlk,
     KX_BUF(nlk), .default_text = "64", .check = range(20, 255), .picture = "999",
     .form = line_form::value, .netserver_only = true},
    {.keyword = "RDR", .description = "Max number of users (including local)", .identifier = id_rdr,
     KX_BUF(rdr), .default_text = "16", .check = range(2, 255), .picture = "999",
     .form = line_form::value, .netserver_only = true},
    {.keyword = "REQ", .description = "Number of request buffers", .identifier = id_req,
     KX_BUF(req), .default_text = "2", .check = range(2, 8), .picture = "9",
     .form = line_form::value, .netserver_only = true},
    {.keyword = "RQB", .description = "Size of request buffers", .identifier = id_rqb,
     KX_BUF(rqb), .default_text = "4144", .check = range(2096, 9999), .picture = "9999",
     .form = line_form::value, .netserver_only = true},
    {.keyword = "SHR", .description = "Max number of shared resources", .identifier = id_shr,
     KX_BUF(shr), .default_text = "8", .check = range(1, 255), .picture = "999",
     .form = line_form::value, .netserver_only = true},
    {.keyword = "BSV", .description = "Enable diskless boot service", .identifier = id_bsv,
     KX_BUF(bsv), .default_text = no, .check = yes_no, .picture = "AAA",
     .form = line_form::flag_value, .commented = commented_when::off, .netserver_only = true,
     .subs = {id_bsv_card}},
    {.keyword = "LPT", .description = "Specify interrupt (IRQ) number for spool on all printers", .identifier = id_lpt,
     .default_text = "N",
     .form = line_form::value, .netserver_only = true,
     .subs = {id_lpt1, id_lpt2, id_lpt3, id_com1, id_com2}, .read = read_printers, .line = line_printers},
    {.keyword = "LPT1", .description = "Specify interrupt (IRQ) number for spool", .identifier = id_lpt1,
     KX_BUF(lpt1), .default_text = "N", .check = printer_interrupt, .picture = "X",
     .netserver_only = true, .read = read_printer},
    {.keyword = "LPT2", .description = "devices (P for polled)", .identifier = id_lpt2,
     KX_BUF(lpt2), .default_text = "N", .check = printer_interrupt, .picture = "X",
     .netserver_only = true, .read = read_printer},
    {.keyword = "LPT3", .identifier = id_lpt3,
     KX_BUF(lpt3), .default_text = "N", .check = printer_interrupt, .picture = "X",
     .netserver_only = true, .read = read_printer},
    {.keyword = "COM1", .identifier = id_com1,
     KX_BUF(com1), .default_text = "N", .check = printer_interrupt, .picture = "X",
     .netserver_only = true, .read = read_printer},
    {.keyword = "COM2", .identifier = id_com2,
     KX_BUF(com2), .default_text = "N", .check = printer_interrupt, .picture = "X",
     .netserver_only = true, .read = read_printer},
    {.keyword = "SYS", .description = "Miscellaneous system files subdirectory", .identifier = id_sys,
     KX_BUF(sys), .default_text = "C:\\KX", .picture = "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
     .form = line_form::value, .netserver_only = true},
    {.keyword = "SPL", .description = "Print spooler subdirectory", .identifier = id_spl,
     KX_BUF(spl), .default_text = "C:\\KX\\SPOOL", .picture = "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
     .form = line_form::value, .netserver_only = true},
    {.keyword = "F", .description = "SHARE.EXE size of file names buffer", .identifier = id_f,
     KX_BUF(f), .default_text = "2048", .check = range(2048, 9999), .picture = "9999",
     .form = line_form::value, .netserver_only = true},
    {.keyword = "L", .description = "SHARE.EXE number of locks", .identifier = id_l,
     KX_BUF(nlk), .default_text = "64", .check = range(20, 255), .picture = "999",
     .form = line_form::value, .netserver_only = true},
    {.keyword = "SSV", .description = "Security Server option", .identifier = id_ssv,
     KX_BUF(ssv), .default_text = "C:\\KX\\KXUSERS", .picture = "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
     .form = line_form::value, .commented = commented_when::off, .netserver_only = true,
     .depends_on = id_secure, .sys_subdir = "\\KXUSERS"},
    {.keyword = "MSV", .description = "Message Server option", .identifier = id_msv,
     KX_BUF(msv), .default_text = no, .check = yes_no, .picture = "AAA",
     .form = line_form::flag_value, .commented = commented_when::off, .netserver_only = true,
     .subs = {id_msv_dir}},
    {.keyword = "BRDG", .description = "Bridge Server Connected", .identifier = id_brdg,
     KX_BUF(brdg), .default_text = no, .check = yes_no, .picture = "AAA",
     .form = line_form::flag, .commented = commented_when::off},
    {.keyword = "UBRDG", .description = "Bridge Participant", .identifier = id_ubrdg,
     KX_BUF(ubrdg), .default_text = no, .check = yes_no, .picture = "AAA",
     .form = line_form::flag, .commented = commented_when::at_default},

    {.identifier = id_work_ses,
     KX_BUF(work.sessions), .default_text = "4", .check = range(4, 255), .picture = "999"},
    {.identifier = id_work_lp,
     KX_BUF(work.port), .default_text = "0000", .picture = "XXXX"},
    {.identifier = id_work_ld,
     KX_BUF(work.dma), .default_text = "9", .picture = "9"},
    {.identifier = id_work_li,
     KX_BUF(work.irq), .default_text = "00", .picture = "99"},
    {.identifier = id_work_lb,
     KX_BUF(work.segment), .default_text = "0000", .picture = "XXXX"},
    {.identifier = id_work_brd,
     KX_BUF(work.type), .default_text = board_type_blank, .picture = "XXXXXXXXX",
     .list = &board_type_list},
    {.identifier = id_work_ls,
     KX_BUF(work.station_string), .default_text = ""},
    {.identifier = id_work_lq,
     KX_BUF(work.stations), .default_text = "", .picture = "99"},
    {.identifier = id_work_lbc,
     KX_BUF(work.buffer_count), .default_text = "2", .check = range(2, 64), .picture = "99"},
    {.identifier = id_work_lfl,
     KX_BUF(work.flow_control), .default_text = no, .check = yes_no, .picture = "AAA"},

    {.identifier = id_tsa_interval,
     KX_BUF(tsa_interval), .default_text = "10", .check = range(5, 40), .picture = "99"},
    {.identifier = id_tsa_server,
     KX_BUF(tsa_server), .default_text = "5", .check = range(2, 255), .picture = "999"},
    {.identifier = id_tsa_key_poll,
     KX_BUF(tsa_key_poll), .default_text = "40", .check = range(0, 255), .picture = "999"},
    {.identifier = id_fcb_files,
     KX_BUF(fcb_files), .default_text = "16", .check = range(4, 128), .picture = "999"},
    {.identifier = id_fcb_dirs,
     KX_BUF(fcb_dirs), .default_text = "8", .check = range(8, 32), .picture = "99"},
    {.identifier = id_apn_string,
     KX_BUF(apn_string), .default_text = "6", .check = node_digits, .picture = "999999"},
    {.identifier = id_bsv_card,
     KX_BUF(bsv_card), .default_text = "0", .picture = "X", .list = &nic_list},
    {.identifier = id_msv_dir,
     KX_BUF(msv_dir), .default_text = "C:\\KX\\KXMAIL", .picture = "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
     .sys_subdir = "\\KXMAIL"},

    {.keyword = "OBR", .description = "HOPNET.EXE parameters", .identifier = id_obr,
     .form = line_form::list, .commented = commented_when::workstation,
     .subs = {id_obr_1, id_obr_2, id_obr_3, id_obr_4, id_obr_5}},
    {.identifier = id_obr_1,
     .value = model.obr[0], .width = 4, .default_text = "6", .check = range(4, 254), .picture = "999"},
    {.identifier = id_obr_2,
     .value = model.obr[1], .width = 6, .default_text = "4144", .check = range(1024, 65535),
     .picture = "99999"},
    {.identifier = id_obr_3,
     .value = model.obr[2], .width = 4, .default_text = "20", .check = range(1, 254), .picture = "999"},
    {.identifier = id_obr_4,
     .value = model.obr[3], .width = 3, .default_text = "8", .check = range(4, 32), .picture = "99"},
    {.identifier = id_obr_5,
     .value = model.obr[4], .width = 3, .default_text = "8", .check = range(4, 32), .picture = "99"},

    {.keyword = "OTU", .description = "HOPUSER.EXE parameters", .identifier = id_otu,
     .form = line_form::list, .subs = {id_otu_1, id_otu_2, id_otu_3, id_otu_4, id_otu_5}},
    {.identifier = id_otu_1,
     KX_BUF(otu[0]), .default_text = "8", .check = range(0, 32), .picture = "99"},
    {.identifier = id_otu_2,
     KX_BUF(otu[1]), .default_text = "4", .check = range(2, 32), .picture = "99"},
    {.identifier = id_otu_3,
     KX_BUF(otu[2]), .default_text = "2", .check = range(2, 16), .picture = "99"},
    {.identifier = id_otu_4,
     KX_BUF(otu[3]), .default_text = "4", .check = range(2, 16), .picture = "99"},
    {.identifier = id_otu_5,
     KX_BUF(otu[4]), .default_text = "4", .check = range(2, 16), .picture = "99"},

    {.keyword = "XMEM", .description = "Install Network Software into High Memory", .identifier = id_xmem,
     KX_BUF(xmem), .default_text = no, .check = yes_no, .picture = "AAA",
     .form = line_form::flag_value, .commented = commented_when::off, .subs = {id_xmem_string}},
    {.identifier = id_xmem_string,
     KX_BUF(xmem_string), .default_text = "",
     .picture = "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"},
};

#undef KX_BUF

void config_table_use_help(help_edition edition)
{
    for (config_param& row : config_table)
        row.help = row.value ? help_text_for(row.identifier, edition) : nullptr;
}

namespace {
// The table comes up with the general edition's texts.
const bool help_ready = (config_table_use_help(help_edition::general), true);

// The rows sorted by identifier and by keyword, table order kept among equals: the
// reader looks a row up for every line and value, and a walk through the whole table
// each time costs most where every comparison is instrumented (the fuzz targets).
struct row_index {
    std::array<config_param*, config_table_count> by_id;
    std::array<config_param*, config_table_count> by_keyword;
};

bool id_less(const config_param* a, uint16_t identifier) { return a->identifier < identifier; }
bool keyword_less(const config_param* a, const char* keyword) { return std::strcmp(a->keyword, keyword) < 0; }

const row_index& rows()
{
    static const row_index index = [] {
        row_index built;
        for (std::size_t i = 0; i < config_table_count; ++i)
            built.by_id[i] = built.by_keyword[i] = &config_table[i];
        std::stable_sort(built.by_id.begin(), built.by_id.end(),
                         [](const config_param* a, const config_param* b) { return id_less(a, b->identifier); });
        std::stable_sort(built.by_keyword.begin(), built.by_keyword.end(),
                         [](const config_param* a, const config_param* b) { return keyword_less(a, b->keyword); });
        return built;
    }();
    return index;
}

}  // namespace

config_param* config_row(uint16_t identifier)
{
    const auto& by_id = rows().by_id;
    auto at = std::lower_bound(by_id.begin(), by_id.end(), identifier, id_less);
    return at != by_id.end() && (*at)->identifier == identifier ? *at : nullptr;
}

config_param* config_row_for_keyword(const char* keyword)
{
    const auto& by_keyword = rows().by_keyword;
    auto at = std::lower_bound(by_keyword.begin(), by_keyword.end(), keyword, keyword_less);
    return at != by_keyword.end() && std::strcmp((*at)->keyword, keyword) == 0 ? *at : nullptr;
}

int config_sub_count(const config_param& row)
{
    int n = 0;
    while (n < config_max_subs && row.subs[n])
        ++n;
    return n;
}

config_param* config_row_for_value(const char* buf)
{
    for (config_param& row : config_table)
        if (row.value && row.value == buf)
            return &row;
    return nullptr;
}

void config_set_defaults(const char* keep)
{
    keep_switch = keep[0] == 'Y' ? 1 : 0;
    for (config_param& row : config_table) {
        if (!row.value || row.width == 0)
            continue;
        if (!keep_switch) {
            std::strncpy(row.value, row.default_text, row.width - 1u);
            row.value[row.width - 1] = '\0';
        }
        frame::text_pad_blanks(row.value, row.width);
    }
    keep_switch = 0;
}

void config_model_reset()
{
    model = config_model{};
}

int board_kind(const char* board_type)
{
    struct prefix { const char* text; std::size_t length; int kind; };
    static constexpr prefix prefixes[] = {
        {"ADC", 3, 1}, {"K-SLAVE", 7, 2}, {"CUBIX", 5, 4}, {"PT-ARC", 6, 8},
    };
    for (const prefix& p : prefixes)
        if (strncasecmp(board_type, p.text, p.length) == 0)
            return p.kind;
    return 0;
}

}  // namespace config
