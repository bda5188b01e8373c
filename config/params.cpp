/*
 * Keeps the network configuration parameters as a table of rows and the texts they edit in one
 * shared model. Rows that hold a setting point into that model, so reading a value, loading
 * defaults and building a line work on the same buffers. Settings whose file form differs from
 * their screen form carry hooks: a read hook turns the file's value into model text, and a line
 * hook gives the text to write back. Hooks reach related rows by identifier through a sorted index
 * built on the first lookup. Help texts are attached separately, for one edition at a time.
 */
#include "config/params.h"

#include <strings.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "config/choices.h"
#include "config/help_pack.h"
#include "frame/text.h"

namespace config {

// The table below stores the addresses of this object's members, so it has to stay the same object
// for the whole run. New contents are assigned into it, as config_model_reset does, and it is
// never replaced by another instance.
config_model model;

namespace {

// Default of the yes/no rows, with NCD as the one exception: it starts at yes, because there YES
// is the normal state in which the network keeps working while a diskette drive is active.
constexpr const char* no = "NO";
constexpr const char* yes = "YES";
// Nine blanks, the full length of the nine-place picture of the board type rows. board_kind finds
// no known prefix in it and returns 0, so a board not yet chosen behaves like one of no special
// kind.
constexpr const char* board_type_blank = "         ";

// The two zeros fill the limits, which carry a meaning in this table only for checks made by
// range(). The same holds for the next four checks, where the kind alone selects the rule.
constexpr param_check yes_no = {check_kind::yes_no, 0, 0};
// Used for the APN string, whose help gives the accepted form: one to six digits, each from 1 to
// 6, naming places in the node number. A numeric range could not express this, since 16 and 61 are
// both fine but 17 is not.
constexpr param_check node_digits = {check_kind::node_digits, 0, 0};
// Shared by the five printer device rows. Their help names the accepted values as a digit from 1
// to 7, P for a polled port or N for no printer, a mix of digits and letters that a numeric range
// cannot describe.
constexpr param_check printer_interrupt = {check_kind::printer_interrupt, 0, 0};
constexpr param_check machine_name = {check_kind::machine_name, 0, 0};
constexpr param_check machine_type = {check_kind::machine_type, 0, 0};
// Builds the numeric check of a row from its lowest and highest value. The limits are 16 bits
// wide, and the OBR buffer size already uses the top of that, range(1024, 65535), so a larger
// limit would need a wider type. The limits are repeated as MAXIMUM and MINIMUM in the row's help
// text and have to be changed together with it.
constexpr param_check range(uint16_t min, uint16_t max) { return {check_kind::range, min, max}; }

// Set only while config_set_defaults runs.
uint16_t keep_switch = 0;

// The special rows: what their form alone does not say.

// The machine type and name stand outside the table; a type is only ever NS, WS or blank.
void read_machine_type(const config_param&, const char* value)
{
    // Blanks the type first, so that a value which is not recognised leaves two blanks instead of
    // the type read earlier. Three bytes are copied, the two blanks and the terminating NUL, so
    // the member must hold at least three.
    std::memcpy(model.machine_type, "  ", 3);
    // The comparison is exact and case-sensitive: "WS" is stored, while "ws" or "WS1" leaves the
    // blanks set above.
    if (std::strcmp(value, "WS") == 0 || std::strcmp(value, "NS") == 0)
        frame::text_copy(model.machine_type, sizeof model.machine_type, value);
}

// The CONFIG row names no value buffer, so this hook is what supplies the text of its line. The
// second parameter is a scratch buffer for hooks that must assemble their text, and it stays
// unused here.
const char* line_machine_type(const config_param&, char*)
{
    // Hands out the model's own buffer without copying, so the text changes with the next
    // read_machine_type or config_model_reset.
    return model.machine_type;
}

// "?" is the name not yet given.
void read_machine_name(const config_param&, const char* value)
{
    // Only the first character is tested, so any value that begins with a question mark is read as
    // an empty name. The name goes into machine_name, while the NAME row's value points at
    // name_display; this function leaves that second buffer alone.
    frame::text_copy(model.machine_name, sizeof model.machine_name, value[0] == '?' ? "" : value);
}

// The NAME row has a value buffer, name_display, but its line is made from machine_name, the same
// member read_machine_name fills. Without this hook the two directions would not work on the same
// text.
const char* line_machine_name(const config_param&, char*)
{
    // An unset name gives an empty string here; the question mark that read_machine_name accepts
    // is not put back by this function.
    return model.machine_name;
}

// The file holds the notification as its code, the row as the text of the pick list.
void read_note(const config_param& row, const char* value)
{
    // Converting while reading keeps the buffer in the same form as the row's default,
    // note_beep_only, and the entries of its pick list. line_note makes the reverse conversion, so
    // the two have to agree on every code.
    frame::text_copy(row.value, row.width, note_text(value));
}

// Gives the code that belongs to the notification text in the row. The code comes from note_code
// and not from the scratch buffer, so nothing is written to the second parameter.
const char* line_note(const config_param& row, char*)
{
    // A text without a code yields null. It is turned into an empty string because a null result
    // has a meaning of its own for a line hook: line_lan_buffers returns it to have the line
    // written bare.
    const char* code = note_code(row.value);
    return code ? code : "";
}

// One character per printer device, in the order of the sub-values.
void read_printers(const config_param& row, const char* value)
{
    // Devices past the end of a short value keep "N": no printer.
    std::size_t length = std::strlen(value);
    // The row's list of sub-values sets the number of steps, not the length of the text. For the
    // LPT row these are LPT1, LPT2, LPT3, COM1 and COM2, so "7P" gives 7 to LPT1, P to LPT2 and N
    // to the other three, and a sixth character would be ignored.
    for (std::size_t i = 0; i < static_cast<std::size_t>(config_sub_count(row)); ++i) {
        // Makes a one-character string, since text_copy takes a string as its source. The length
        // test comes before the access, so a short value is not read past its end.
        char device[2] = {i < length ? value[i] : 'N', '\0'};
        // The lookup result is used without a null test, so every identifier listed in the row's
        // subs must belong to a row of the table.
        const config_param& sub = *config_row(row.subs[i]);
        // Stores through the device row, whose buffer is the one its own field edits. The LPT row
        // itself has no buffer, so the five device buffers are the only place where these settings
        // are kept.
        frame::text_copy(sub.value, sub.width, device);
    }
}

// Joins the device settings into one text, the reverse of read_printers. The caller's buffer must
// have room for one character per sub-value and the NUL, six bytes for the five devices of the LPT
// row.
const char* line_printers(const config_param& row, char* out)
{
    // An empty device is no printer, or the devices after it would move up.
    int n = config_sub_count(row);
    // Position is the only thing that tells the devices apart, so exactly one character is written
    // for each. With 7, blank, P, empty and N in the five buffers the result is "7NPNN".
    for (int i = 0; i < n; ++i) {
        // Only the first character counts: an interrupt is a single digit, P or N, and anything
        // after it in the buffer is padding.
        char c = config_row(row.subs[i])->value[0];
        // A blank has to count as empty as well as a NUL, because config_set_defaults pads the
        // value buffers, so a cleared field can hold either.
        out[i] = c != '\0' && c != ' ' ? c : 'N';
    }
    // The loop writes characters only, so the end of the string has to be set here. With n at 0
    // this still leaves a valid empty string.
    out[n] = '\0';
    // Unlike the other line hooks, which return text that already exists, this one returns the
    // caller's buffer, so the text lasts only as long as that buffer.
    return out;
}

// A device's own line: its value after the first character.
void read_printer(const config_param& row, const char* value)
{
    // The test keeps an empty value from being stepped over its own NUL. A value of "X5" stores
    // "5", and a value of one character stores an empty text, which line_printers later writes as
    // N.
    frame::text_copy(row.value, row.width, value[0] ? value + 1 : value);
}

// Only PT-ARC boards have a LAN buffer count and flow control; the lines of the others are bare.
const char* line_lan_buffers(const config_param& row, char*)
{
    // The row's depends_on leads to the board type of the same board: id_brd for LBC and LFL,
    // id_1brd for 1LBC and 1LFL. The kind is a bit value, so it is tested with a mask, and null
    // asks for the bare line. The looked-up row is used without a null test, so a row with this
    // hook must name an existing board type row.
    return board_kind(config_row(row.depends_on)->value) & board_ptarc ? row.value : nullptr;
}

// Board 0's help texts, which board 1 and the working record share.

constexpr const char* board_ses_help = packed<
    "The largest number of NetBIOS sessions this network card can have open at one\n"
    "time. Every connection to another machine on the network takes one session;\n"
    "raise the number when this machine works with many machines at once.\n"
    "[MAXIMUM:] 255  [MINIMUM:] 4  [DEFAULT:] 4">;

// The default shown in the last line repeats the default text "0000" of LP, 1LP and id_work_lp.
// The text does not follow the rows by itself, so a new default has to be entered in all four
// places.
constexpr const char* board_lp_help = packed<
    "The base I/O port address of the network card, four hexadecimal digits such\n"
    "as 0300. It must match the setting of the switches or jumpers on the card.\n"
    "Choosing a board type fills in the usual address of that card.\n"
    "[DEFAULT:] 0000 (no address given)">;

// Channel 9 stands for no DMA channel, which lets the one-digit field express that state without a
// blank. The rows LD, 1LD and id_work_ld use the same 9 as their default, and the first two are
// commented out as long as they hold it.
constexpr const char* board_ld_help = packed<
    "The DMA channel the network card uses, one digit, as set on the card. No\n"
    "other device of this machine may use the same channel. Choosing a board type\n"
    "fills in the usual channel of that card.\n"
    "[DEFAULT:] 9 (no DMA channel)">;

// The value is kept as two digits, so level 3 is entered as 03, and 00 means that none was given.
// The three rows that use this text have the matching two-place picture and the default "00".
constexpr const char* board_li_help = packed<
    "The interrupt (IRQ) level of the network card, two digits such as 03, as set\n"
    "on the card. No other device may use the same level; serial and printer ports\n"
    "often take 3, 4, 5 and 7. Choosing a board type fills in the usual level.\n"
    "[DEFAULT:] 00 (no interrupt given)">;

// Four zeros mean that no segment was given, the same convention as for the port address. The text
// is shared by LB, 1LB and id_work_lb, so its wording must fit any board and not name one of them.
constexpr const char* board_lb_help = packed<
    "The segment of the network card's memory buffer, four hexadecimal digits\n"
    "such as D000. Keep this memory area free of other adapters and of memory\n"
    "managers. Choosing a board type fills in the usual segment of that card.\n"
    "[DEFAULT:] 0000 (no segment given)">;

// The board type has no usable default to show, since its rows start blank, so this text uses its
// fourth line for advice where the other board texts mostly end with a default. ADC, K-SLAVE and
// CUBIX named here are three of the four prefixes board_kind recognises; the fourth, PT-ARC,
// matters for the LAN buffer and flow control rows.
constexpr const char* board_brd_help = packed<
    "Choose the type of the network card from the list of boards. The type decides\n"
    "which settings of the card are asked for next and fills them in with the\n"
    "usual values of that card. ADC, K-SLAVE and CUBIX boards also ask for the\n"
    "stations attached to them. Choose GENERIC for a card that is not listed.">;

// The rule that the letters must match the number of stations joins two rows, LS with LQ, and
// cannot be read from either one: the LS rows carry neither a picture nor a check in the table.
constexpr const char* board_ls_help = packed<
    "One letter for each station attached to this card, in station order; the\n"
    "letter gives the type of that station, A being the usual one. The string must\n"
    "have exactly as many letters as there are stations; blank places become A.\n"
    "Used for ADC and CUBIX boards only.">;

// The limits and starting values differ by board kind, so they stand here in words. The LQ rows
// themselves have only a two-place picture and an empty default, with no range check; the 2 and
// the 1 named here are set when a board type is chosen, not by config_set_defaults.
constexpr const char* board_lq_help = packed<
    "The number of stations attached to this card: personal network stations of an\n"
    "ADC board, MPS terminals of a K-SLAVE board or diskless workstations of a\n"
    "CUBIX board; at most 30 stations, or 64 MPS terminals. Choosing the board\n"
    "type sets 2 for an ADC board and 1 for the other two.">;

// The trailer repeats range(2, 64) and the default "2" of LBC, 1LBC and id_work_lbc. The last
// sentence of the text reflects line_lan_buffers, which gives no value for a board of another
// kind.
constexpr const char* board_lbc_help = packed<
    "The number of LAN buffers the driver of a PT-ARC board sets aside for network\n"
    "traffic. More buffers let the card take in more messages at once but use\n"
    "more memory. Other boards do not use this value.\n"
    "[MAXIMUM:] 64  [MINIMUM:] 2  [DEFAULT:] 2">;

// Belongs to LFL, 1LFL and id_work_lfl. The first two use the same line hook as the buffer count,
// so a YES entered for a board that is not a PT-ARC stays in the model but is not given to the
// line.
constexpr const char* board_lfl_help = packed<
    "Enter [YES] to make LAN flow control active on a PT-ARC board: the card then\n"
    "holds back network traffic while its buffers are full instead of losing\n"
    "messages. Other boards do not use this value.\n"
    "[DEFAULT:] NO">;

}  // namespace

// The printer devices' help texts differ only in the device.
#define KX_PRINTER_HELP(port)                                                                   \
    packed<"The interrupt (IRQ) the print spooler uses for the printer on " port ": a digit\n"  \
           "from 1 to 7, [P] when the port is to be polled instead of using an interrupt,\n"     \
           "or [N] when no printer is attached to the port.\n"                                   \
           "[DEFAULT:] N">

// Sets a row's buffer and its size from one member, so that the two cannot drift apart when the
// member is resized. The member must be an array, since sizeof a pointer would give the pointer's
// size. The width includes the NUL. The OBR rows give their widths by hand, fitted to their
// limits: 254 needs three digits and a NUL, so 4, and 65535 needs five and a NUL, so 6.
#define KX_BUF(field) .value = model.field, .width = static_cast<uint16_t>(sizeof(model.field))

// One row per parameter, in the order of the file's lines: what its field takes (check,
// picture, list), how its line is written and read (form, commented, netserver_only,
// depends_on, subs, sys_subdir; the special rows' read and line hooks) and its help.
config_param config_table[config_table_count] = {
    {.keyword = ";GN", .description = " General Parameters", .identifier = id_gn,
     .form = line_form::box},
    {.keyword = "CONFIG", .description = "NS for NetServer or WS for WorkStation", .identifier = id_config,
     .check = machine_type, .picture = "AA",
     .form = line_form::value, .read = read_machine_type, .line = line_machine_type},
    {.keyword = "NAME", .description = "Machine name", .identifier = id_name,
     .value = model.name_display, .check = machine_name, .picture = "XXXXXXXXXXXXXXX",
     .form = line_form::value, .read = read_machine_name, .line = line_machine_name,
     .help_text = packed<
         "The name of this machine on the network, up to 15 characters. Every machine\n"
         "needs a name of its own; the other machines reach this one by it. The name is\n"
         "given with Overall Network Configuration in the main menu. With [APN] set to\n"
         "[YES] digits of the node number of the network card are appended to it.">},
    {.keyword = "TSA", .description = "Server/user time slice allocation", .identifier = id_tsa,
     .form = line_form::list, .commented = commented_when::workstation,
     .subs = {id_tsa_interval, id_tsa_server, id_tsa_key_poll}},
    {.keyword = "NRV", .description = "Inhibit use of interrupt vectors 68 to 6F hex", .identifier = id_nrv,
     KX_BUF(nrv), .default_text = no, .check = yes_no, .picture = "AAA",
     .form = line_form::flag, .commented = commented_when::at_default,
     .help_text = packed<
         "Enter [YES] to keep the network software from using the interrupt vectors\n"
         "68 to 6F hex. Answer [YES] only when another program on this machine needs\n"
         "these vectors; the network software then runs without them.\n"
         "[DEFAULT:] NO">},
    {.keyword = "SECURE", .description = "Enable Security server mode on this server", .identifier = id_secure,
     KX_BUF(secure), .default_text = no, .check = yes_no, .picture = "AAA",
     .form = line_form::flag, .commented = commented_when::at_default,
     .help_text = packed<
         "Enter [YES] to make this NetServer the Security Server of the network: users\n"
         "then log in with a user id and password registered in the NetServer Security\n"
         "Directory. Answering [YES] also turns on user registration.\n"
         "[DEFAULT:] NO">},

    {.keyword = ";NB", .description = " Net BIOS Parameters for Board 0", .identifier = id_nb,
     .form = line_form::box},
    {.keyword = "SES", .description = "Max number of sessions", .identifier = id_ses,
     KX_BUF(board0.sessions), .default_text = "4", .check = range(4, 255), .picture = "999",
     .form = line_form::value,
     .help_text = board_ses_help},
    {.keyword = "LP", .description = "I/O port address in hex used by LAN card", .identifier = id_lp,
     KX_BUF(board0.port), .default_text = "0000", .picture = "XXXX",
     .form = line_form::value, .commented = commented_when::at_default,
     .help_text = board_lp_help},
    {.keyword = "LD", .description = "DMA channel used by LAN card", .identifier = id_ld,
     KX_BUF(board0.dma), .default_text = "9", .picture = "9",
     .form = line_form::value, .commented = commented_when::at_default,
     .help_text = board_ld_help},
    {.keyword = "LI", .description = "Interrupt (IRQ) number used by LAN card", .identifier = id_li,
     KX_BUF(board0.irq), .default_text = "00", .picture = "99",
     .form = line_form::value, .commented = commented_when::at_default,
     .help_text = board_li_help},
    {.keyword = "LB", .description = "Memory buffer segment in hex used by LAN card", .identifier = id_lb,
     KX_BUF(board0.segment), .default_text = "0000", .picture = "XXXX",
     .form = line_form::value, .commented = commented_when::at_default,
     .help_text = board_lb_help},
    {.keyword = "NCD", .description = "Inhibit network I/O when floppy active", .identifier = id_ncd,
     KX_BUF(ncd), .default_text = yes, .check = yes_no, .picture = "AAA",
     .form = line_form::flag, .commented = commented_when::at_default,
     .help_text = packed<
         "[YES] lets the network work while a floppy diskette drive is in use. Answer\n"
         "[NO] when diskette reads or writes fail while network traffic is going on:\n"
         "network I/O is then held back for as long as a floppy drive is active.\n"
         "[DEFAULT:] YES">},
    {.keyword = "BRD", .description = "Board Type ", .identifier = id_brd,
     KX_BUF(board0.type), .default_text = board_type_blank, .picture = "XXXXXXXXX",
     .list = &board_type_list,
     .form = line_form::value, .commented = commented_when::at_default,
     .help_text = board_brd_help},
    {.keyword = "LS", .description = "Diskless Workstation Description String", .identifier = id_ls,
     KX_BUF(board0.station_string), .default_text = "",
     .form = line_form::value, .commented = commented_when::at_default,
     .help_text = board_ls_help},
    {.keyword = "LQ", .description = "Number of Diskless Workstations", .identifier = id_lq,
     KX_BUF(board0.stations), .default_text = "", .picture = "99",
     .form = line_form::value, .commented = commented_when::at_default,
     .help_text = board_lq_help},
    {.keyword = "LBC", .description = "Lan Buffer Count", .identifier = id_lbc,
     KX_BUF(board0.buffer_count), .default_text = "2", .check = range(2, 64), .picture = "99",
     .form = line_form::value, .commented = commented_when::at_default, .depends_on = id_brd,
     .line = line_lan_buffers,
     .help_text = board_lbc_help},
    {.keyword = "LFL", .description = "Lan Flow Control", .identifier = id_lfl,
     KX_BUF(board0.flow_control), .default_text = no, .check = yes_no, .picture = "AAA",
     .form = line_form::flag, .commented = commented_when::at_default, .depends_on = id_brd,
     .line = line_lan_buffers,
     .help_text = board_lfl_help},

    {.keyword = ";1NB", .description = " Net BIOS Parameters for Board 1", .identifier = id_1nb,
     .form = line_form::box},
    {.keyword = "1SES", .description = "Max number of sessions", .identifier = id_1ses,
     KX_BUF(board1.sessions), .default_text = "4", .check = range(4, 255), .picture = "999",
     .form = line_form::value,
     .help_text = board_ses_help},
    {.keyword = "1LP", .description = "I/O port address in hex used by LAN card", .identifier = id_1lp,
     KX_BUF(board1.port), .default_text = "0000", .picture = "XXXX",
     .form = line_form::value, .commented = commented_when::at_default,
     .help_text = board_lp_help},
    {.keyword = "1LD", .description = "DMA channel used by LAN card", .identifier = id_1ld,
     KX_BUF(board1.dma), .default_text = "9", .picture = "9",
     .form = line_form::value, .commented = commented_when::at_default,
     .help_text = board_ld_help},
    {.keyword = "1LI", .description = "Interrupt (IRQ) number used by LAN card", .identifier = id_1li,
     KX_BUF(board1.irq), .default_text = "00", .picture = "99",
     .form = line_form::value, .commented = commented_when::at_default,
     .help_text = board_li_help},
    {.keyword = "1LB", .description = "Memory buffer segment in hex used by LAN card", .identifier = id_1lb,
     KX_BUF(board1.segment), .default_text = "0000", .picture = "XXXX",
     .form = line_form::value, .commented = commented_when::at_default,
     .help_text = board_lb_help},
    {.keyword = "1BRD", .description = "Board Type ", .identifier = id_1brd,
     KX_BUF(board1.type), .default_text = board_type_blank, .picture = "XXXXXXXXX",
     .list = &board_type_list,
     .form = line_form::value, .commented = commented_when::at_default,
     .help_text = board_brd_help},
    {.keyword = "1LS", .description = "Diskless Workstation Description String", .identifier = id_1ls,
     KX_BUF(board1.station_string), .default_text = "",
     .form = line_form::value, .commented = commented_when::at_default,
     .help_text = board_ls_help},
    {.keyword = "1LQ", .description = "Number of Diskless Workstations", .identifier = id_1lq,
     KX_BUF(board1.stations), .default_text = "", .picture = "99",
     .form = line_form::value, .commented = commented_when::at_default,
     .help_text = board_lq_help},
    {.keyword = "1LBC", .description = "Lan Buffer Count", .identifier = id_1lbc,
     KX_BUF(board1.buffer_count), .default_text = "2", .check = range(2, 64), .picture = "99",
     .form = line_form::value, .commented = commented_when::at_default, .depends_on = id_1brd,
     .line = line_lan_buffers,
     .help_text = board_lbc_help},
    {.keyword = "1LFL", .description = "Lan Flow Control", .identifier = id_1lfl,
     KX_BUF(board1.flow_control), .default_text = no, .check = yes_no, .picture = "AAA",
     .form = line_form::flag, .commented = commented_when::at_default, .depends_on = id_1brd,
     .line = line_lan_buffers,
     .help_text = board_lfl_help},

    {.keyword = ";RD", .description = " Redirector Options", .identifier = id_rd,
     .form = line_form::box},
    {.keyword = "MXD", .description = "Highest drive that may be redirected", .identifier = id_mxd,
     KX_BUF(mxd), .default_text = "Z", .picture = "A",
     .form = line_form::value,
     .help_text = packed<
         "The highest drive letter that may be redirected to a shared resource of a\n"
         "NetServer, one letter from A to Z. Letters above it are never used for\n"
         "network drives.\n"
         "[DEFAULT:] Z">},
    {.keyword = "FIL", .description = "Number of remote file handles available", .identifier = id_fil,
     KX_BUF(fil), .default_text = "20", .check = range(5, 127), .picture = "999",
     .form = line_form::value,
     .help_text = packed<
         "The number of files on NetServers that this machine can have open at one\n"
         "time (remote file handles). Raise it when programs report that no more\n"
         "files can be opened on a network drive.\n"
         "[MAXIMUM:] 127  [MINIMUM:] 5  [DEFAULT:] 20">},
    {.keyword = "SCT", .description = "Spool file auto close timer value", .identifier = id_sct,
     KX_BUF(sct), .default_text = "2", .check = range(0, 255), .picture = "999",
     .form = line_form::value,
     .help_text = packed<
         "The number of seconds the redirector waits after a program last wrote to a\n"
         "network printer before it closes the spool file, so that the job is printed\n"
         "even when the program does not close the printer itself.\n"
         "[MAXIMUM:] 255  [MINIMUM:] 0  [DEFAULT:] 2">},
    {.keyword = "SRV", .description = "Number of servers that can be accessed", .identifier = id_srv,
     KX_BUF(srv), .default_text = "4", .check = range(1, 31), .picture = "99",
     .form = line_form::value,
     .help_text = packed<
         "The number of NetServers this machine can work with at the same time.\n"
         "\n"
         "\n"
         "[MAXIMUM:] 31  [MINIMUM:] 1  [DEFAULT:] 4">},
    {.keyword = "ASG", .description = "Number of remote resources that can be accessed", .identifier = id_asg,
     KX_BUF(asg), .default_text = "10", .check = range(1, 32), .picture = "99",
     .form = line_form::value,
     .help_text = packed<
         "The number of shared resources of NetServers (network drives and printers)\n"
         "that this machine can have assigned at the same time.\n"
         "\n"
         "[MAXIMUM:] 32  [MINIMUM:] 1  [DEFAULT:] 10">},
    {.keyword = "FCB", .description = "Buffers for FCB type opens", .identifier = id_fcb,
     .form = line_form::list, .subs = {id_fcb_files, id_fcb_dirs}},
    {.keyword = "GN", .description = "Additional buffering of messages for non-supplied NetBIOS", .identifier = id_gn_flag,
     KX_BUF(gn), .default_text = no, .check = yes_no, .picture = "AAA",
     .form = line_form::flag, .commented = commented_when::at_default,
     .help_text = packed<
         "Enter [YES] when this machine runs a NetBIOS that was not supplied with the\n"
         "network software, such as one from the maker of the network card. The\n"
         "redirector then sets up additional buffering of messages for it.\n"
         "[DEFAULT:] NO">},
    {.keyword = "NBC", .description = "Number of buffers in redirector", .identifier = id_nbc,
     KX_BUF(nbc), .default_text = "3", .check = range(2, 10), .picture = "99",
     .form = line_form::value,
     .help_text = packed<
         "The number of file buffers the redirector keeps for data read from and\n"
         "written to files on NetServers. More buffers speed up file work but use more\n"
         "memory.\n"
         "[MAXIMUM:] 10  [MINIMUM:] 2  [DEFAULT:] 3">},
    {.keyword = "NBS", .description = "Size of redirector buffers", .identifier = id_nbs,
     KX_BUF(nbs), .default_text = "4096", .check = range(512, 8192), .picture = "9999",
     .form = line_form::value,
     .help_text = packed<
         "The size in bytes of each file buffer of the redirector. Larger buffers move\n"
         "more data at a time but use more memory.\n"
         "\n"
         "[MAXIMUM:] 8192  [MINIMUM:] 512  [DEFAULT:] 4096">},
    {.keyword = "APN", .description = "Append node number to name", .identifier = id_apn,
     KX_BUF(apn), .default_text = no, .check = yes_no, .picture = "AAA",
     .form = line_form::flag_value, .commented = commented_when::off, .subs = {id_apn_string},
     .help_text = packed<
         "Enter [YES] to append digits of the node number of the network card to the\n"
         "machine name, so that every machine gets a name of its own. STRING then says\n"
         "which digits of the node number are appended.\n"
         "[DEFAULT:] NO">},
    {.keyword = "LOG", .description = "User registration enabled", .identifier = id_log,
     KX_BUF(log), .default_text = no, .check = yes_no, .picture = "AAA",
     .form = line_form::flag, .commented = commented_when::at_default,
     .help_text = packed<
         "Enter [YES] to enable user registration: users log in to the network with the\n"
         "user id and password registered on the Security Server and get the drives\n"
         "and printers of their own use file. A Security Server always has it enabled.\n"
         "[DEFAULT:] NO">},
    {.keyword = "MAIL", .description = "Install the DADU program upon VEVIZAD", .identifier = id_mail,
     KX_BUF(mail), .default_text = no, .check = yes_no, .picture = "AAA",
     .form = line_form::flag, .commented = commented_when::at_default,
     .help_text = plain<
         "Enter <YES> if you want to have the network InterCom program installed\n"
         "during the VEVIZAD procedure.">,
     .tsr_help = true},
    {.keyword = "ICKEY", .description = "Scan Code for TSR installation of DADU program ", .identifier = id_ickey,
     KX_BUF(ickey), .default_text = "1 ", .picture = "XX", .list = &alt_key_list,
     .form = line_form::value,
     .help_text = plain<
         "Select the key to press in combination with the ALT key to bring up the\n"
         "'pop up' window for the network intercom program.  The number shown\n"
         "above is the scan code for the selected key.">,
     .tsr_help = true},
    {.keyword = "DUZO", .description = "Install the DUZO program upon VEVIZAD", .identifier = id_duzo,
     KX_BUF(duzo), .default_text = no, .check = yes_no, .picture = "AAA",
     .form = line_form::flag, .commented = commented_when::at_default,
     .help_text = plain<
         "Enter <YES> if you want to have the network Printer Control program\n"
         "installed during the VEVIZAD procedure.">,
     .tsr_help = true},
    {.keyword = "DIDI", .description = "Install the DIDI program upon VEVIZAD", .identifier = id_didi,
     KX_BUF(didi), .default_text = no, .check = yes_no, .picture = "AAA",
     .form = line_form::flag, .commented = commented_when::at_default,
     .help_text = plain<
         "Enter <YES> if you want to have the network Printer Queue Control\n"
         "program installed during the VEVIZAD procedure.">,
     .tsr_help = true},
    {.keyword = "PCKEY", .description = "Scan Code for TSR installation of DUZO program ", .identifier = id_pckey,
     KX_BUF(pckey), .default_text = "25", .picture = "XX", .list = &alt_key_list,
     .form = line_form::value,
     .help_text = plain<
         "Select the key to press in combination with the ALT key to bring up the\n"
         "'pop up' window for the network printer control program.  The number shown\n"
         "above is the scan code for the selected key.">,
     .tsr_help = true},
    {.keyword = "QCKEY", .description = "Scan Code for TSR installation of DIDI program ", .identifier = id_qckey,
     KX_BUF(qckey), .default_text = "16", .picture = "XX", .list = &alt_key_list,
     .form = line_form::value,
     .help_text = plain<
         "Select the key to press in combination with the ALT key to bring up the\n"
         "'pop up' window for the network printer queue control program.  The number\n"
         "shown above is the scan code for the selected key.">,
     .tsr_help = true},
    {.keyword = "NOTE", .description = "Type of Notification for DADU Program", .identifier = id_note,
     KX_BUF(note), .default_text = note_beep_only, .picture = "XXXXXXXXXXXXXXXXXXX", .list = &note_list,
     .form = line_form::value, .read = read_note, .line = line_note,
     .help_text = plain<
         "Select the type of notification you want to receive from the Intercom\n"
         "program when a message has arrived at your computer.">,
     .tsr_help = true},
    {.keyword = "PCNP", .description = "DUZO Number of Default Print Servers to Check", .identifier = id_pcnp,
     KX_BUF(pcnp), .default_text = "4", .check = range(1, 31), .picture = "99",
     .form = line_form::value,
     .help_text = plain<
         "Enter the number of NetServers to poll for printer information when running\n"
         "the network Printer Control program.">,
     .tsr_help = true},
    {.keyword = "BW80", .description = "Display all network software in Black and White mode", .identifier = id_bw80,
     KX_BUF(bw80), .default_text = no, .check = yes_no, .picture = "AAA",
     .form = line_form::flag, .commented = commented_when::at_default,
     .help_text = packed<
         "Enter [YES] to display all network software in black and white (BW80 mode),\n"
         "for a monochrome screen or a display that shows colours badly.\n"
         "\n"
         "[DEFAULT:] NO">},

    {.keyword = ";SV", .description = " NetServer Parameters", .identifier = id_sv,
     .form = line_form::box, .netserver_only = true},
    {.keyword = "NFL", .description = "Max number of open files", .identifier = id_nfl,
     KX_BUF(nfl), .default_text = "255", .check = range(20, 255), .picture = "999",
     .form = line_form::value, .netserver_only = true,
     .help_text = packed<
         "The largest number of files this NetServer can have open at one time for all\n"
         "of its users together, the local user included.\n"
         "\n"
         "[MAXIMUM:] 255  [MINIMUM:] 20  [DEFAULT:] 255">},
    {.keyword = "NLK", .description = "Max number of locked records", .identifier = id_nlk,
     KX_BUF(nlk), .default_text = "64", .check = range(20, 255), .picture = "999",
     .form = line_form::value, .netserver_only = true,
     .help_text = packed<
         "The largest number of records that can be locked at one time on this\n"
         "NetServer, for all of its users together. The same number is the number of\n"
         "locks of SHARE.EXE.\n"
         "[MAXIMUM:] 255  [MINIMUM:] 20  [DEFAULT:] 64">},
    {.keyword = "RDR", .description = "Max number of users (including local)", .identifier = id_rdr,
     KX_BUF(rdr), .default_text = "16", .check = range(2, 255), .picture = "999",
     .form = line_form::value, .netserver_only = true,
     .help_text = packed<
         "The largest number of users that can work with this NetServer at the same\n"
         "time, the local user of this machine included.\n"
         "\n"
         "[MAXIMUM:] 255  [MINIMUM:] 2  [DEFAULT:] 16">},
    {.keyword = "REQ", .description = "Number of request buffers", .identifier = id_req,
     KX_BUF(req), .default_text = "2", .check = range(2, 8), .picture = "9",
     .form = line_form::value, .netserver_only = true,
     .help_text = packed<
         "The number of request (message) buffers with which this NetServer takes in\n"
         "the requests of its users. More buffers let it serve more users at once but\n"
         "use more memory.\n"
         "[MAXIMUM:] 8  [MINIMUM:] 2  [DEFAULT:] 2">},
    {.keyword = "RQB", .description = "Size of request buffers", .identifier = id_rqb,
     KX_BUF(rqb), .default_text = "4144", .check = range(2096, 9999), .picture = "9999",
     .form = line_form::value, .netserver_only = true,
     .help_text = packed<
         "The size in bytes of each request (message) buffer of this NetServer. It\n"
         "limits how much data one request of a user can carry.\n"
         "\n"
         "[MAXIMUM:] 9999  [MINIMUM:] 2096  [DEFAULT:] 4144">},
    {.keyword = "SHR", .description = "Max number of shared resources", .identifier = id_shr,
     KX_BUF(shr), .default_text = "8", .check = range(1, 255), .picture = "999",
     .form = line_form::value, .netserver_only = true,
     .help_text = packed<
         "The largest number of resources (directories, drives and printers) this\n"
         "NetServer can share with the network at the same time.\n"
         "\n"
         "[MAXIMUM:] 255  [MINIMUM:] 1  [DEFAULT:] 8">},
    {.keyword = "BSV", .description = "Enable diskless boot service", .identifier = id_bsv,
     KX_BUF(bsv), .default_text = no, .check = yes_no, .picture = "AAA",
     .form = line_form::flag_value, .commented = commented_when::off, .netserver_only = true,
     .subs = {id_bsv_card},
     .help_text = packed<
         "Enter [YES] to make this NetServer a boot server that starts diskless\n"
         "workstations over the network. NIC then says which network card serves them.\n"
         "Choosing an ADC, K-SLAVE or CUBIX board sets it to [YES].\n"
         "[DEFAULT:] NO">},
    {.keyword = "LPT", .description = "Specify interrupt (IRQ) number for spool on all printers", .identifier = id_lpt,
     .default_text = "N",
     .form = line_form::value, .netserver_only = true,
     .subs = {id_lpt1, id_lpt2, id_lpt3, id_com1, id_com2}, .read = read_printers, .line = line_printers},
    {.keyword = "LPT1", .description = "Specify interrupt (IRQ) number for spool", .identifier = id_lpt1,
     KX_BUF(lpt1), .default_text = "N", .check = printer_interrupt, .picture = "X",
     .netserver_only = true, .read = read_printer,
     .help_text = KX_PRINTER_HELP("LPT1")},
    {.keyword = "LPT2", .description = "devices (P for polled)", .identifier = id_lpt2,
     KX_BUF(lpt2), .default_text = "N", .check = printer_interrupt, .picture = "X",
     .netserver_only = true, .read = read_printer,
     .help_text = KX_PRINTER_HELP("LPT2")},
    {.keyword = "LPT3", .identifier = id_lpt3,
     KX_BUF(lpt3), .default_text = "N", .check = printer_interrupt, .picture = "X",
     .netserver_only = true, .read = read_printer,
     .help_text = KX_PRINTER_HELP("LPT3")},
    {.keyword = "COM1", .identifier = id_com1,
     KX_BUF(com1), .default_text = "N", .check = printer_interrupt, .picture = "X",
     .netserver_only = true, .read = read_printer,
     .help_text = KX_PRINTER_HELP("COM1")},
    {.keyword = "COM2", .identifier = id_com2,
     KX_BUF(com2), .default_text = "N", .check = printer_interrupt, .picture = "X",
     .netserver_only = true, .read = read_printer,
     .help_text = KX_PRINTER_HELP("COM2")},
    {.keyword = "SYS", .description = "Miscellaneous system files subdirectory", .identifier = id_sys,
     KX_BUF(sys), .default_text = "C:\\KX", .picture = "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
     .form = line_form::value, .netserver_only = true,
     .help_text = packed<
         "The directory of the network system files of this NetServer, with drive,\n"
         "up to 32 characters. It is also where the shared resource list is kept.\n"
         "\n"
         "[DEFAULT:] C:\\KX">},
    {.keyword = "SPL", .description = "Print spooler subdirectory", .identifier = id_spl,
     KX_BUF(spl), .default_text = "C:\\KX\\SPOOL", .picture = "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
     .form = line_form::value, .netserver_only = true,
     .help_text = packed<
         "The directory in which the print spooler of this NetServer keeps its spool\n"
         "files, with drive, up to 32 characters. It needs room for the print jobs\n"
         "waiting to be printed.\n"
         "[DEFAULT:] C:\\KX\\SPOOL">},
    {.keyword = "F", .description = "SHARE.EXE size of file names buffer", .identifier = id_f,
     KX_BUF(f), .default_text = "2048", .check = range(2048, 9999), .picture = "9999",
     .form = line_form::value, .netserver_only = true,
     .help_text = packed<
         "The size in bytes of the buffer in which SHARE.EXE keeps the names of the\n"
         "files that are open. Raise it when many files with long path names are open.\n"
         "\n"
         "[MAXIMUM:] 9999  [MINIMUM:] 2048  [DEFAULT:] 2048">},
    {.keyword = "L", .description = "SHARE.EXE number of locks", .identifier = id_l,
     KX_BUF(nlk), .default_text = "64", .check = range(20, 255), .picture = "999",
     .form = line_form::value, .netserver_only = true,
     .help_text = packed<
         "The number of locks SHARE.EXE can hold at one time: the largest number of\n"
         "records that can be locked on this NetServer. The NetServer's number of\n"
         "locked records always has the same value.\n"
         "[MAXIMUM:] 255  [MINIMUM:] 20  [DEFAULT:] 64">},
    {.keyword = "SSV", .description = "Security Server option", .identifier = id_ssv,
     KX_BUF(ssv), .default_text = "C:\\KX\\KXUSERS", .picture = "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
     .form = line_form::value, .commented = commented_when::off, .netserver_only = true,
     .depends_on = id_secure, .sys_subdir = "\\KXUSERS",
     .help_text = packed<
         "The directory in which the Security Server keeps its user list KXUSERS.SYS\n"
         "and the use files of the users, with drive, up to 32 characters. It is used\n"
         "only when this NetServer is a Security Server.\n"
         "[DEFAULT:] C:\\KX\\KXUSERS">},
    {.keyword = "MSV", .description = "Message Server option", .identifier = id_msv,
     KX_BUF(msv), .default_text = no, .check = yes_no, .picture = "AAA",
     .form = line_form::flag_value, .commented = commented_when::off, .netserver_only = true,
     .subs = {id_msv_dir},
     .help_text = packed<
         "Enter [YES] to make this NetServer a Message Server, which keeps the messages\n"
         "of its users in the NetServer Message Directory.\n"
         "\n"
         "[DEFAULT:] NO">},
    {.keyword = "BRDG", .description = "Bridge Server Connected", .identifier = id_brdg,
     KX_BUF(brdg), .default_text = no, .check = yes_no, .picture = "AAA",
     .form = line_form::flag, .commented = commented_when::off,
     .help_text = packed<
         "Enter [YES] when this NetServer is a Bridge Server, connected to a second\n"
         "network through a second network card (NIC 1). The hardware set-up then asks\n"
         "for that card, and the machine becomes a bridge participant as well.\n"
         "[DEFAULT:] NO">},
    {.keyword = "UBRDG", .description = "Bridge Participant", .identifier = id_ubrdg,
     KX_BUF(ubrdg), .default_text = no, .check = yes_no, .picture = "AAA",
     .form = line_form::flag, .commented = commented_when::at_default,
     .help_text = packed<
         "Enter [YES] when this machine is a bridge participant that works with\n"
         "machines on the far side of a Bridge Server. The bridge user numbers below\n"
         "are given to HOPUSER.EXE.\n"
         "[DEFAULT:] NO">},

    {.identifier = id_work_ses,
     KX_BUF(work.sessions), .default_text = "4", .check = range(4, 255), .picture = "999",
     .help_text = board_ses_help},
    {.identifier = id_work_lp,
     KX_BUF(work.port), .default_text = "0000", .picture = "XXXX",
     .help_text = board_lp_help},
    {.identifier = id_work_ld,
     KX_BUF(work.dma), .default_text = "9", .picture = "9",
     .help_text = board_ld_help},
    {.identifier = id_work_li,
     KX_BUF(work.irq), .default_text = "00", .picture = "99",
     .help_text = board_li_help},
    {.identifier = id_work_lb,
     KX_BUF(work.segment), .default_text = "0000", .picture = "XXXX",
     .help_text = board_lb_help},
    {.identifier = id_work_brd,
     KX_BUF(work.type), .default_text = board_type_blank, .picture = "XXXXXXXXX",
     .list = &board_type_list,
     .help_text = board_brd_help},
    {.identifier = id_work_ls,
     KX_BUF(work.station_string), .default_text = "",
     .help_text = board_ls_help},
    {.identifier = id_work_lq,
     KX_BUF(work.stations), .default_text = "", .picture = "99",
     .help_text = board_lq_help},
    {.identifier = id_work_lbc,
     KX_BUF(work.buffer_count), .default_text = "2", .check = range(2, 64), .picture = "99",
     .help_text = board_lbc_help},
    {.identifier = id_work_lfl,
     KX_BUF(work.flow_control), .default_text = no, .check = yes_no, .picture = "AAA",
     .help_text = board_lfl_help},

    {.identifier = id_tsa_interval,
     KX_BUF(tsa_interval), .default_text = "10", .check = range(5, 40), .picture = "99",
     .help_text = packed<
         "How often, in timer ticks (about 18 ticks make one second), this NetServer\n"
         "switches between the programs of its local user and serving the network.\n"
         "A shorter interval lets the NetServer answer the network sooner.\n"
         "[MAXIMUM:] 40  [MINIMUM:] 5  [DEFAULT:] 10">},
    {.identifier = id_tsa_server,
     KX_BUF(tsa_server), .default_text = "5", .check = range(2, 255), .picture = "999",
     .help_text = packed<
         "The number of timer ticks this NetServer spends serving the network each time\n"
         "it is its turn. More ticks serve the network users faster but slow down the\n"
         "programs of the local user.\n"
         "[MAXIMUM:] 255  [MINIMUM:] 2  [DEFAULT:] 5">},
    {.identifier = id_tsa_key_poll,
     KX_BUF(tsa_key_poll), .default_text = "40", .check = range(0, 255), .picture = "999",
     .help_text = packed<
         "How many times the keyboard of this NetServer is checked for the local user\n"
         "before the network is served again. A higher number makes the keyboard answer\n"
         "faster for the local user.\n"
         "[MAXIMUM:] 255  [MINIMUM:] 0  [DEFAULT:] 40">},
    {.identifier = id_fcb_files,
     KX_BUF(fcb_files), .default_text = "16", .check = range(4, 128), .picture = "999",
     .help_text = packed<
         "The largest number of files on NetServers that programs can have open at one\n"
         "time with file control blocks (FCB type opens), as older programs do.\n"
         "\n"
         "[MAXIMUM:] 128  [MINIMUM:] 4  [DEFAULT:] 16">},
    {.identifier = id_fcb_dirs,
     KX_BUF(fcb_dirs), .default_text = "8", .check = range(8, 32), .picture = "99",
     .help_text = packed<
         "The number of directories on NetServers that FCB type opens can use at one\n"
         "time.\n"
         "\n"
         "[MAXIMUM:] 32  [MINIMUM:] 8  [DEFAULT:] 8">},
    {.identifier = id_apn_string,
     KX_BUF(apn_string), .default_text = "6", .check = node_digits, .picture = "999999",
     .help_text = packed<
         "Which digits of the node number of the network card are appended to the\n"
         "machine name: one to six digits from 1 to 6, each naming a place in the\n"
         "six-digit node number counted from the left; 6 appends its last digit.\n"
         "[DEFAULT:] 6">},
    {.identifier = id_bsv_card,
     KX_BUF(bsv_card), .default_text = "0", .picture = "X", .list = &nic_list,
     .help_text = packed<
         "The network card that serves the diskless workstations: Network Interface\n"
         "Card 0 or, on a Bridge Server, Network Interface Card 1. Choose it from the\n"
         "list.\n"
         "[DEFAULT:] 0">},
    {.identifier = id_msv_dir,
     KX_BUF(msv_dir), .default_text = "C:\\KX\\KXMAIL", .picture = "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
     .sys_subdir = "\\KXMAIL",
     .help_text = packed<
         "The directory in which the Message Server keeps the messages of its users,\n"
         "with drive, up to 32 characters. It is used only when this NetServer is a\n"
         "Message Server.\n"
         "[DEFAULT:] C:\\KX\\KXMAIL">},

    {.keyword = "OBR", .description = "HOPNET.EXE parameters", .identifier = id_obr,
     .form = line_form::list, .commented = commented_when::workstation,
     .subs = {id_obr_1, id_obr_2, id_obr_3, id_obr_4, id_obr_5}},
    {.identifier = id_obr_1,
     .value = model.obr[0], .width = 4, .default_text = "6", .check = range(4, 254), .picture = "999",
     .help_text = packed<
         "The number of bridge buffers HOPNET.EXE sets aside on this Bridge Server for\n"
         "the messages passed between the two networks.\n"
         "\n"
         "[MAXIMUM:] 254  [MINIMUM:] 4  [DEFAULT:] 6">},
    {.identifier = id_obr_2,
     .value = model.obr[1], .width = 6, .default_text = "4144", .check = range(1024, 65535),
     .picture = "99999",
     .help_text = packed<
         "The size in bytes of each bridge buffer of HOPNET.EXE; a message larger than\n"
         "a bridge buffer cannot cross the bridge.\n"
         "\n"
         "[MAXIMUM:] 65535  [MINIMUM:] 1024  [DEFAULT:] 4144">},
    {.identifier = id_obr_3,
     .value = model.obr[2], .width = 4, .default_text = "20", .check = range(1, 254), .picture = "999",
     .help_text = packed<
         "The number of sessions HOPNET.EXE can carry across the bridge at one time.\n"
         "\n"
         "\n"
         "[MAXIMUM:] 254  [MINIMUM:] 1  [DEFAULT:] 20">},
    {.identifier = id_obr_4,
     .value = model.obr[3], .width = 3, .default_text = "8", .check = range(4, 32), .picture = "99",
     .help_text = packed<
         "The number of group datagrams HOPNET.EXE can hold for passing across the\n"
         "bridge at one time.\n"
         "\n"
         "[MAXIMUM:] 32  [MINIMUM:] 4  [DEFAULT:] 8">},
    {.identifier = id_obr_5,
     .value = model.obr[4], .width = 3, .default_text = "8", .check = range(4, 32), .picture = "99",
     .help_text = packed<
         "The number of unique datagrams HOPNET.EXE can hold for passing across the\n"
         "bridge at one time.\n"
         "\n"
         "[MAXIMUM:] 32  [MINIMUM:] 4  [DEFAULT:] 8">},

    {.keyword = "OTU", .description = "HOPUSER.EXE parameters", .identifier = id_otu,
     .form = line_form::list, .subs = {id_otu_1, id_otu_2, id_otu_3, id_otu_4, id_otu_5}},
    {.identifier = id_otu_1,
     KX_BUF(otu[0]), .default_text = "8", .check = range(0, 32), .picture = "99",
     .help_text = packed<
         "The number of listen commands HOPUSER.EXE can have waiting at one time for\n"
         "calls that come across the bridge.\n"
         "\n"
         "[MAXIMUM:] 32  [MINIMUM:] 0  [DEFAULT:] 8">},
    {.identifier = id_otu_2,
     KX_BUF(otu[1]), .default_text = "4", .check = range(2, 32), .picture = "99",
     .help_text = packed<
         "The number of call commands HOPUSER.EXE can have in progress at one time to\n"
         "machines on the far side of the bridge.\n"
         "\n"
         "[MAXIMUM:] 32  [MINIMUM:] 2  [DEFAULT:] 4">},
    {.identifier = id_otu_3,
     KX_BUF(otu[2]), .default_text = "2", .check = range(2, 16), .picture = "99",
     .help_text = packed<
         "The number of datagrams HOPUSER.EXE can have in progress at one time across\n"
         "the bridge.\n"
         "\n"
         "[MAXIMUM:] 16  [MINIMUM:] 2  [DEFAULT:] 2">},
    {.identifier = id_otu_4,
     KX_BUF(otu[3]), .default_text = "4", .check = range(2, 16), .picture = "99",
     .help_text = packed<
         "The number of group datagrams HOPUSER.EXE can have in progress at one time\n"
         "across the bridge.\n"
         "\n"
         "[MAXIMUM:] 16  [MINIMUM:] 2  [DEFAULT:] 4">},
    {.identifier = id_otu_5,
     KX_BUF(otu[4]), .default_text = "4", .check = range(2, 16), .picture = "99",
     .help_text = packed<
         "The number of unique datagrams HOPUSER.EXE can have in progress at one time\n"
         "across the bridge.\n"
         "\n"
         "[MAXIMUM:] 16  [MINIMUM:] 2  [DEFAULT:] 4">},

    {.keyword = "XMEM", .description = "Install Network Software into High Memory", .identifier = id_xmem,
     KX_BUF(xmem), .default_text = no, .check = yes_no, .picture = "AAA",
     .form = line_form::flag_value, .commented = commented_when::off, .subs = {id_xmem_string},
     .help_text = packed<
         "Enter [YES] to install the network software into high memory, above 640K,\n"
         "which leaves more conventional memory for programs. XMEM STRING then gives\n"
         "the settings for the high memory.\n"
         "[DEFAULT:] NO">},
    {.identifier = id_xmem_string,
     KX_BUF(xmem_string), .default_text = "",
     .picture = "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
     .help_text = packed<
         "The settings for loading the network software into high memory, for example\n"
         "E000,64,A,NC,NR, which a workstation with a K-SLAVE board gets by itself.\n"
         "The string is not checked: type it exactly as the installation manual gives\n"
         "it for this machine.">},
};

#undef KX_BUF
#undef KX_PRINTER_HELP

// Points each row's help at the text for the given edition. It may be called again to switch
// editions, because it replaces every pointer and keeps nothing from the earlier call; values in
// the model are not touched. The general edition is set once during start-up by help_ready, which
// has to stay below the table it works on.
void config_table_use_help(help_edition edition)
{
    // Rows without a buffer, such as the box headings, the list rows and LPT, have no field to
    // explain and get null, so code that shows help must expect it. The NAME row does get its
    // text, since it has a buffer even though it names no width.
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
    // Ascending by number, the order config_row searches in. The entries point at the rows
    // themselves, so changes to a row's value or help are seen through them, but an identifier
    // must not change once the index exists, or the search would miss the row.
    std::array<config_param*, config_table_count> by_id;
    // In strcmp order, that is by character code: digits come before the semicolon and the
    // semicolon before letters, so "1SES" stands before ";GN" and that before "ASG". Rows that
    // name no keyword are sorted along with the rest, so their keyword has to be a string too and
    // not null.
    std::array<config_param*, config_table_count> by_keyword;
};

// Takes a row and a bare number because lower_bound compares an element with the searched value in
// that order. The sort below calls it with the second row's identifier, so sorting and searching
// follow one rule.
bool id_less(const config_param* a, uint16_t identifier) { return a->identifier < identifier; }
// The keyword counterpart of id_less. It compares the characters and not the pointers, and it is
// case-sensitive, so the search and the equality test in config_row_for_keyword agree on what
// counts as the same keyword.
bool keyword_less(const config_param* a, const char* keyword) { return std::strcmp(a->keyword, keyword) < 0; }

// Gives the index to both lookups. Building it on first use and not at start-up means that a
// lookup does not depend on this file's own start-up code having reached some later object.
const row_index& rows()
{
    // A function-local static is initialised once, even when several threads arrive together, and
    // is const afterwards. Later calls cost only the check that it exists.
    static const row_index index = [] {
        // The arrays start without set contents. Both have config_table_count places, and the loop
        // below fills each of them before the sorts read any.
        row_index built;
        // Both arrays begin in table order. This is the order the stable sorts keep among equal
        // keys, so it decides which row a lookup finds when a key occurs twice.
        for (std::size_t i = 0; i < config_table_count; ++i)
            built.by_id[i] = built.by_keyword[i] = &config_table[i];
        // The stable sort matters only for equal identifiers: the row that stands first in the
        // table stays first, and lower_bound then returns that one, as a walk from the top would.
        std::stable_sort(built.by_id.begin(), built.by_id.end(),
                         [](const config_param* a, const config_param* b) { return id_less(a, b->identifier); });
        // Equal keys do occur here, since the sub-value rows and the working record's rows name no
        // keyword. They end up next to each other in table order and do not disturb the search for
        // a real keyword.
        std::stable_sort(built.by_keyword.begin(), built.by_keyword.end(),
                         [](const config_param* a, const config_param* b) { return keyword_less(a, b->keyword); });
        return built;
    }();
    return index;
}

}  // namespace

// Finds a row by binary search, in about seven comparisons for a hundred rows. An unknown
// identifier gives null. The printer and LAN buffer hooks use the result directly, so a row may be
// removed from the table only after its identifier is gone from every subs list and depends_on.
config_param* config_row(uint16_t identifier)
{
    const auto& by_id = rows().by_id;
    // Yields the first row whose identifier is not below the one searched for, which is not yet a
    // match: with 10 and 20 present, a search for 15 stops at 20.
    auto at = std::lower_bound(by_id.begin(), by_id.end(), identifier, id_less);
    // The end test must come first, because a number above all identifiers leaves the position
    // past the last entry, where there is nothing to read.
    return at != by_id.end() && (*at)->identifier == identifier ? *at : nullptr;
}

// Finds the row for a keyword as written in the file, matching it whole and with its case. The
// leading characters are part of the key: ";GN" is the heading of the general parameters while
// "GN" is the redirector's buffering flag, and "SES" and "1SES" belong to different boards. An
// unknown keyword gives null; a null argument is not allowed, since it goes to strcmp.
config_param* config_row_for_keyword(const char* keyword)
{
    const auto& by_keyword = rows().by_keyword;
    auto at = std::lower_bound(by_keyword.begin(), by_keyword.end(), keyword, keyword_less);
    // The search stops at the next larger keyword when there is no match, so the text is compared
    // once more. As in config_row, the end is ruled out before the entry is read.
    return at != by_keyword.end() && std::strcmp((*at)->keyword, keyword) == 0 ? *at : nullptr;
}

// Counts the sub-values of a row, which fill its list from the front. Zero marks the end, so 0
// cannot serve as the identifier of a sub-value, and an entry placed after a zero would not be
// counted. TSA gives 3, LPT gives 5 and a plain row gives 0.
int config_sub_count(const config_param& row)
{
    int n = 0;
    // The limit is tested before the entry, since a completely filled list has no zero to stop at
    // and the next read would lie outside the array.
    while (n < config_max_subs && row.subs[n])
        ++n;
    return n;
}

// Finds the row that edits a given buffer. Addresses are compared and not texts, so the argument
// must be the start of the member itself; a copy of the text or a pointer into its middle finds
// nothing.
config_param* config_row_for_value(const char* buf)
{
    // Walks in table order, which decides the result when two rows share a buffer: NLK and L both
    // edit the nlk member, and NLK, standing first, is the one returned. Rows without a buffer are
    // passed over, so a null argument gives null and not the first heading.
    for (config_param& row : config_table)
        if (row.value && row.value == buf)
            return &row;
    return nullptr;
}

// Prepares the buffers of the rows. With a text starting with Y the present values are kept and
// only padded; with any other text each value is first replaced by its row's default. The machine
// type and machine name are outside this, because no row's value points at them.
void config_set_defaults(const char* keep)
{
    // Only a capital Y in the first place keeps the values: "YES" does, while "yes", "N" and an
    // empty string load the defaults. The argument is read without a test, so it must not be null.
    keep_switch = keep[0] == 'Y' ? 1 : 0;
    // The working record's rows and the sub-value rows are covered too, since they have buffers of
    // their own. The nlk buffer is visited twice, through NLK and L, so both rows must keep the
    // same default, "64"; otherwise the later one would win.
    for (config_param& row : config_table) {
        // Headings, list rows and LPT have no buffer. The width test passes over a row with a
        // buffer but no size, as NAME is written, which also gives no default text; it further
        // keeps the width minus one below from wrapping around at zero.
        if (!row.value || row.width == 0)
            continue;
        if (!keep_switch) {
            // Copies at most one character less than the width and fills the rest with NULs, so
            // nothing of a longer old value remains. For the first OBR value, width 4 and default
            // "6", the three bytes written are the digit and two NULs.
            std::strncpy(row.value, row.default_text, row.width - 1u);
            // strncpy sets no NUL when the default fills the space completely or is cut, so the
            // last byte is always ended here.
            row.value[row.width - 1] = '\0';
        }
        // Stands outside the test because kept values need the padding as well, for instance after
        // shorter texts were read into the buffers. It comes after the default is stored, as the
        // padding depends on where the text ends.
        frame::text_pad_blanks(row.value, row.width);
    }
    // Puts the switch back to its resting state, so a kept run leaves no trace for a later call.
    keep_switch = 0;
}

// Returns the whole model to its initial state, including the machine type and name, which
// config_set_defaults does not reach. It does not load the rows' default texts; that takes a call
// of config_set_defaults afterwards, with an argument that does not start with Y.
void config_model_reset()
{
    // Assigning into the existing object keeps the addresses of its members, so the rows' value
    // pointers and config_row_for_value go on working. The rows and their help pointers are not
    // part of the model and stay as they are.
    model = config_model{};
}

// Turns a board type text into its kind, one bit each: 1, 2, 4 or 8. Separate bits let a caller
// test several kinds with one mask, for example 1 | 4 for the boards that use a station string.
// The text must not be null.
int board_kind(const char* board_type)
{
    // The length is stored beside the text so that only the prefix is compared. Each length must
    // equal the number of characters of its text; a smaller one would match more types than meant.
    struct prefix { const char* text; std::size_t length; int kind; };
    // None of these prefixes begins another, so their order does not affect the result. A new
    // entry that starts like an existing one would have to stand before the shorter one, and its
    // kind should be the next free bit, 16.
    static constexpr prefix prefixes[] = {
        {"ADC", 3, 1}, {"K-SLAVE", 7, 2}, {"CUBIX", 5, 4}, {"PT-ARC", 6, 8},
    };
    // Comparing the prefix alone lets the blanks that pad a type, or a model name after it, pass:
    // "ADC" followed by six blanks gives 1 and "pt-arc" gives 8, as case is ignored. A text
    // shorter than the prefix, such as "AD", does not match.
    for (const prefix& p : prefixes)
        if (strncasecmp(board_type, p.text, p.length) == 0)
            return p.kind;
    // GENERIC, a blank type and any other name end here. Zero has no bit set, so every mask test
    // on it fails and line_lan_buffers, for one, leaves the line bare.
    return 0;
}

}  // namespace config
