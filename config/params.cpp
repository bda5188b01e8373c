/*
 * Holds the live configuration values and the table that ties each line of KXCONFIG.SYS to its
 * buffer, default, accepted values and help. The rows keep raw pointers into the one global model,
 * so a value changed through a row and one changed through the model are the same bytes. Callers
 * reach a row by identifier, by keyword or by buffer address; the first two go through sorted
 * indexes built on first use. Help texts are put into the rows when the program starts and can be
 * exchanged for another edition's. Defaults come from the rows themselves, while a reset empties
 * the model and leaves the table alone.
 */
#include "config/params.h"

#include <strings.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "frame/text.h"

namespace config {

// Static storage, so the buffers hold zero bytes (empty strings) until config_set_defaults or
// another writer fills them. The table rows store addresses inside this object, which is why it is
// overwritten in place and never replaced by another instance.
config_model model;

namespace {

// Default of the yes_no rows except NCD, which starts as YES. Their buffers are four bytes, just
// enough for YES and its NUL.
constexpr const char* no = "NO";
constexpr const char* yes = "YES";
// Nine blanks, the full text width of the ten-byte type buffers. board_kind gives 0 for it.
constexpr const char* board_type_blank = "         ";

constexpr param_check no_check = {};
constexpr param_check yes_no = {check_kind::yes_no, 0, 0};
constexpr param_check node_digits = {check_kind::node_digits, 0, 0};
constexpr param_check printer_interrupt = {check_kind::printer_interrupt, 0, 0};
constexpr param_check machine_name = {check_kind::machine_name, 0, 0};
constexpr param_check machine_type = {check_kind::machine_type, 0, 0};
constexpr param_check none = no_check;  // the row's field takes its pick list, or anything
// The bounds are 16 bits wide, so 65535, used by id_obr_2, is the largest upper limit a row can
// state.
constexpr param_check range(uint16_t min, uint16_t max) { return {check_kind::range, min, max}; }

// Set only while config_set_defaults runs.
uint16_t keep_switch = 0;

}  // namespace

// Supplies two neighbouring fields of a row, value and width, so that the width follows the
// buffer's declaration. The field must be a real array; a pointer would yield the pointer's size.
// The OBR values write both by hand because each obr element is 6 bytes while most of those rows
// use fewer, for example 4 for id_obr_1.
#define KX_BUF(field) model.field, static_cast<uint16_t>(sizeof(model.field))

// Fields are positional and the row count must agree with config_table_count: with too few rows
// the rest would be zeroed, and their null keyword would reach strcmp when the index is sorted.
// Rows with an empty keyword can be told apart only by identifier or buffer. NLK and L share
// model.nlk, so their defaults and ranges have to stay equal; the later row, L, is the last to
// write its default. The help column starts as nullptr and is filled by config_table_use_help.
config_param config_table[config_table_count] = {
    {";GN", " General Parameters", id_gn, nullptr, 0, nullptr, nullptr, no_check, nullptr, nullptr},
    {"CONFIG", "NS for NetServer or WS for WorkStation", id_config, nullptr, 0, nullptr, nullptr, machine_type, "AA", nullptr},
    {"NAME", "Machine name", id_name, model.name_display, 0, nullptr, nullptr, machine_name, "XXXXXXXXXXXXXXX", nullptr},
    {"TSA", "Server/user time slice allocation", id_tsa, nullptr, 0, nullptr, nullptr, no_check, nullptr, nullptr},
    {"NRV", "Inhibit use of interrupt vectors 68 to 6F hex", id_nrv, KX_BUF(nrv), nullptr, no, yes_no, "AAA", nullptr},
    {"SECURE", "Enable Security server mode on this server", id_secure, KX_BUF(secure), nullptr, no, yes_no, "AAA", nullptr},

    {";NB", " Net BIOS Parameters for Board 0", id_nb, nullptr, 0, nullptr, nullptr, no_check, nullptr, nullptr},
    {"SES", "Max number of sessions", id_ses, KX_BUF(board0.sessions), nullptr, "4", range(4, 255), "999", nullptr},
    {"LP", "I/O port address in hex used by LAN card", id_lp, KX_BUF(board0.port), nullptr, "0000", none, "XXXX", nullptr},
    {"LD", "DMA channel used by LAN card", id_ld, KX_BUF(board0.dma), nullptr, "9", none, "9", nullptr},
    {"LI", "Interrupt (IRQ) number used by LAN card", id_li, KX_BUF(board0.irq), nullptr, "00", none, "99", nullptr},
    {"LB", "Memory buffer segment in hex used by LAN card", id_lb, KX_BUF(board0.segment), nullptr, "0000", none, "XXXX", nullptr},
    {"NCD", "Inhibit network I/O when floppy active", id_ncd, KX_BUF(ncd), nullptr, yes, yes_no, "AAA", nullptr},
    {"BRD", "Board Type ", id_brd, KX_BUF(board0.type), nullptr, board_type_blank, none, "XXXXXXXXX", &board_type_list},
    {"LS", "Diskless Workstation Description String", id_ls, KX_BUF(board0.station_string), nullptr, "", none, nullptr, nullptr},
    {"LQ", "Number of Diskless Workstations", id_lq, KX_BUF(board0.stations), nullptr, "", none, "99", nullptr},
    {"LBC", "Lan Buffer Count", id_lbc, KX_BUF(board0.buffer_count), nullptr, "2", range(2, 64), "99", nullptr},
    {"LFL", "Lan Flow Control", id_lfl, KX_BUF(board0.flow_control), nullptr, no, yes_no, "AAA", nullptr},

    {";1NB", " Net BIOS Parameters for Board 1", id_1nb, nullptr, 0, nullptr, nullptr, no_check, nullptr, nullptr},
    {"1SES", "Max number of sessions", id_1ses, KX_BUF(board1.sessions), nullptr, "4", range(4, 255), "999", nullptr},
    {"1LP", "I/O port address in hex used by LAN card", id_1lp, KX_BUF(board1.port), nullptr, "0000", none, "XXXX", nullptr},
    {"1LD", "DMA channel used by LAN card", id_1ld, KX_BUF(board1.dma), nullptr, "9", none, "9", nullptr},
    {"1LI", "Interrupt (IRQ) number used by LAN card", id_1li, KX_BUF(board1.irq), nullptr, "00", none, "99", nullptr},
    {"1LB", "Memory buffer segment in hex used by LAN card", id_1lb, KX_BUF(board1.segment), nullptr, "0000", none, "XXXX", nullptr},
    {"1BRD", "Board Type ", id_1brd, KX_BUF(board1.type), nullptr, board_type_blank, none, "XXXXXXXXX", &board_type_list},
    {"1LS", "Diskless Workstation Description String", id_1ls, KX_BUF(board1.station_string), nullptr, "", none, nullptr, nullptr},
    {"1LQ", "Number of Diskless Workstations", id_1lq, KX_BUF(board1.stations), nullptr, "", none, "99", nullptr},
    {"1LBC", "Lan Buffer Count", id_1lbc, KX_BUF(board1.buffer_count), nullptr, "2", range(2, 64), "99", nullptr},
    {"1LFL", "Lan Flow Control", id_1lfl, KX_BUF(board1.flow_control), nullptr, no, yes_no, "AAA", nullptr},

    {";RD", " Redirector Options", id_rd, nullptr, 0, nullptr, nullptr, no_check, nullptr, nullptr},
    {"MXD", "Highest drive that may be redirected", id_mxd, KX_BUF(mxd), nullptr, "Z", none, "A", nullptr},
    {"FIL", "Number of remote file handles available", id_fil, KX_BUF(fil), nullptr, "20", range(5, 127), "999", nullptr},
    {"SCT", "Spool file auto close timer value", id_sct, KX_BUF(sct), nullptr, "2", range(0, 255), "999", nullptr},
    {"SRV", "Number of servers that can be accessed", id_srv, KX_BUF(srv), nullptr, "4", range(1, 31), "99", nullptr},
    {"ASG", "Number of remote resources that can be accessed", id_asg, KX_BUF(asg), nullptr, "10", range(1, 32), "99", nullptr},
    {"FCB", "Buffers for FCB type opens", id_fcb, nullptr, 0, nullptr, nullptr, no_check, nullptr, nullptr},
    {"GN", "Additional buffering of messages for non-supplied NetBIOS", id_gn_flag, KX_BUF(gn), nullptr, no, yes_no, "AAA", nullptr},
    {"NBC", "Number of buffers in redirector", id_nbc, KX_BUF(nbc), nullptr, "3", range(2, 10), "99", nullptr},
    {"NBS", "Size of redirector buffers", id_nbs, KX_BUF(nbs), nullptr, "4096", range(512, 8192), "9999", nullptr},
    {"APN", "Append node number to name", id_apn, KX_BUF(apn), nullptr, no, yes_no, "AAA", nullptr},
    {"LOG", "User registration enabled", id_log, KX_BUF(log), nullptr, no, yes_no, "AAA", nullptr},
    {"MAIL", "Install the DADU program upon VEVIZAD", id_mail, KX_BUF(mail), nullptr, no, yes_no, "AAA", nullptr},
    {"ICKEY", "Scan Code for TSR installation of DADU program ", id_ickey, KX_BUF(ickey), nullptr, "1 ", none, "XX", &alt_key_list},
    {"DUZO", "Install the DUZO program upon VEVIZAD", id_duzo, KX_BUF(duzo), nullptr, no, yes_no, "AAA", nullptr},
    {"DIDI", "Install the DIDI program upon VEVIZAD", id_didi, KX_BUF(didi), nullptr, no, yes_no, "AAA", nullptr},
    {"PCKEY", "Scan Code for TSR installation of DUZO program ", id_pckey, KX_BUF(pckey), nullptr, "25", none, "XX", &alt_key_list},
    {"QCKEY", "Scan Code for TSR installation of DIDI program ", id_qckey, KX_BUF(qckey), nullptr, "16", none, "XX", &alt_key_list},
    {"NOTE", "Type of Notification for DADU Program", id_note, KX_BUF(note), nullptr, note_beep_only, none, "XXXXXXXXXXXXXXXXXXX", &note_list},
    {"PCNP", "DUZO Number of Default Print Servers to Check", id_pcnp, KX_BUF(pcnp), nullptr, "4", range(1, 31), "99", nullptr},
    {"BW80", "Display all network software in Black and White mode", id_bw80, KX_BUF(bw80), nullptr, no, yes_no, "AAA", nullptr},

    {";SV", " NetServer Parameters", id_sv, nullptr, 0, nullptr, nullptr, no_check, nullptr, nullptr},
    {"NFL", "Max number of open files", id_nfl, KX_BUF(nfl), nullptr, "255", range(20, 255), "999", nullptr},
    {"NLK", "Max number of locked records", id_nlk, KX_BUF(nlk), nullptr, "64", range(20, 255), "999", nullptr},
    {"RDR", "Max number of users (including local)", id_rdr, KX_BUF(rdr), nullptr, "16", range(2, 255), "999", nullptr},
    {"REQ", "Number of request buffers", id_req, KX_BUF(req), nullptr, "2", range(2, 8), "9", nullptr},
    {"RQB", "Size of request buffers", id_rqb, KX_BUF(rqb), nullptr, "4144", range(2096, 9999), "9999", nullptr},
    {"SHR", "Max number of shared resources", id_shr, KX_BUF(shr), nullptr, "8", range(1, 255), "999", nullptr},
    {"BSV", "Enable diskless boot service", id_bsv, KX_BUF(bsv), nullptr, no, yes_no, "AAA", nullptr},
    {"LPT", "Specify interrupt (IRQ) number for spool on all printers", id_lpt, nullptr, 0, nullptr, "N", no_check, nullptr, nullptr},
    {"LPT1", "Specify interrupt (IRQ) number for spool", id_lpt1, KX_BUF(lpt1), nullptr, "N", printer_interrupt, "X", nullptr},
    {"LPT2", "devices (P for polled)", id_lpt2, KX_BUF(lpt2), nullptr, "N", printer_interrupt, "X", nullptr},
    {"LPT3", "", id_lpt3, KX_BUF(lpt3), nullptr, "N", printer_interrupt, "X", nullptr},
    {"COM1", "", id_com1, KX_BUF(com1), nullptr, "N", printer_interrupt, "X", nullptr},
    {"COM2", "", id_com2, KX_BUF(com2), nullptr, "N", printer_interrupt, "X", nullptr},
    {"SYS", "Miscellaneous system files subdirectory", id_sys, KX_BUF(sys), nullptr, "C:\\KX", none, "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX", nullptr},
    {"SPL", "Print spooler subdirectory", id_spl, KX_BUF(spl), nullptr, "C:\\KX\\SPOOL", none, "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX", nullptr},
    {"F", "SHARE.EXE size of file names buffer", id_f, KX_BUF(f), nullptr, "2048", range(2048, 9999), "9999", nullptr},
    {"L", "SHARE.EXE number of locks", id_l, KX_BUF(nlk), nullptr, "64", range(20, 255), "999", nullptr},
    {"SSV", "Security Server option", id_ssv, KX_BUF(ssv), nullptr, "C:\\KX\\KXUSERS", none, "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX", nullptr},
    {"MSV", "Message Server option", id_msv, KX_BUF(msv), nullptr, no, yes_no, "AAA", nullptr},
    {"BRDG", "Bridge Server Connected", id_brdg, KX_BUF(brdg), nullptr, no, yes_no, "AAA", nullptr},
    {"UBRDG", "Bridge Participant", id_ubrdg, KX_BUF(ubrdg), nullptr, no, yes_no, "AAA", nullptr},

    {"", "", id_work_ses, KX_BUF(work.sessions), nullptr, "4", range(4, 255), "999", nullptr},
    {"", "", id_work_lp, KX_BUF(work.port), nullptr, "0000", none, "XXXX", nullptr},
    {"", "", id_work_ld, KX_BUF(work.dma), nullptr, "9", none, "9", nullptr},
    {"", "", id_work_li, KX_BUF(work.irq), nullptr, "00", none, "99", nullptr},
    {"", "", id_work_lb, KX_BUF(work.segment), nullptr, "0000", none, "XXXX", nullptr},
    {"", "", id_work_brd, KX_BUF(work.type), nullptr, board_type_blank, none, "XXXXXXXXX", &board_type_list},
    {"", "", id_work_ls, KX_BUF(work.station_string), nullptr, "", none, nullptr, nullptr},
    {"", "", id_work_lq, KX_BUF(work.stations), nullptr, "", none, "99", nullptr},
    {"", "", id_work_lbc, KX_BUF(work.buffer_count), nullptr, "2", range(2, 64), "99", nullptr},
    {"", "", id_work_lfl, KX_BUF(work.flow_control), nullptr, no, yes_no, "AAA", nullptr},

    {"", "", id_tsa_interval, KX_BUF(tsa_interval), nullptr, "10", range(5, 40), "99", nullptr},
    {"", "", id_tsa_server, KX_BUF(tsa_server), nullptr, "5", range(2, 255), "999", nullptr},
    {"", "", id_tsa_key_poll, KX_BUF(tsa_key_poll), nullptr, "40", range(0, 255), "999", nullptr},
    {"", "", id_fcb_files, KX_BUF(fcb_files), nullptr, "16", range(4, 128), "999", nullptr},
    {"", "", id_fcb_dirs, KX_BUF(fcb_dirs), nullptr, "8", range(8, 32), "99", nullptr},
    {"", "", id_apn_string, KX_BUF(apn_string), nullptr, "6", node_digits, "999999", nullptr},
    {"", "", id_bsv_card, KX_BUF(bsv_card), nullptr, "0", none, "X", &nic_list},
    {"", "", id_msv_dir, KX_BUF(msv_dir), nullptr, "C:\\KX\\KXMAIL", none, "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX", nullptr},

    {"OBR", "HOPNET.EXE parameters", id_obr, nullptr, 0, nullptr, nullptr, no_check, nullptr, nullptr},
    {"", "", id_obr_1, model.obr[0], 4, nullptr, "6", range(4, 254), "999", nullptr},
    {"", "", id_obr_2, model.obr[1], 6, nullptr, "4144", range(1024, 65535), "99999", nullptr},
    {"", "", id_obr_3, model.obr[2], 4, nullptr, "20", range(1, 254), "999", nullptr},
    {"", "", id_obr_4, model.obr[3], 3, nullptr, "8", range(4, 32), "99", nullptr},
    {"", "", id_obr_5, model.obr[4], 3, nullptr, "8", range(4, 32), "99", nullptr},

    {"OTU", "HOPUSER.EXE parameters", id_otu, nullptr, 0, nullptr, nullptr, no_check, nullptr, nullptr},
    {"", "", id_otu_1, KX_BUF(otu[0]), nullptr, "8", range(0, 32), "99", nullptr},
    {"", "", id_otu_2, KX_BUF(otu[1]), nullptr, "4", range(2, 32), "99", nullptr},
    {"", "", id_otu_3, KX_BUF(otu[2]), nullptr, "2", range(2, 16), "99", nullptr},
    {"", "", id_otu_4, KX_BUF(otu[3]), nullptr, "4", range(2, 16), "99", nullptr},
    {"", "", id_otu_5, KX_BUF(otu[4]), nullptr, "4", range(2, 16), "99", nullptr},

    {"XMEM", "Install Network Software into High Memory", id_xmem, KX_BUF(xmem), nullptr, no, yes_no, "AAA", nullptr},
    {"", "", id_xmem_string, KX_BUF(xmem_string), nullptr, "", none, "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX", nullptr},
};

#undef KX_BUF

// Rewrites the help of the whole table, so a second call with another edition leaves nothing of
// the first behind.
void config_table_use_help(help_edition edition)
{
    // The test is on value, not width: NAME has width 0 but does have a buffer, and so gets its
    // help, while section headers and rows such as CONFIG or TSA get nullptr.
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
    // Ascending identifiers. The table itself can't be searched this way, since the 6000 group of
    // board 1 stands before the 3000 group.
    std::array<config_param*, config_table_count> by_id;
    // Ascending in strcmp order, which compares bytes: the empty keywords come first, then those
    // starting with a digit, then the ';' headers, then the letters.
    std::array<config_param*, config_table_count> by_keyword;
};

// Takes a row and a bare key, the argument order std::lower_bound uses. The sorts call the same
// functions with the second row's key, so sorting and searching can't disagree about the order.
bool id_less(const config_param* a, uint16_t identifier) { return a->identifier < identifier; }
bool keyword_less(const config_param* a, const char* keyword) { return std::strcmp(a->keyword, keyword) < 0; }

// Builds both indexes on the first call and returns the same ones afterwards. They hold pointers
// to the rows, so changes to help or values show through, but an identifier or keyword changed
// after that first call would break the sorted order the searches rely on.
const row_index& rows()
{
    static const row_index index = [] {
        row_index built;
        // Both arrays start in table order; the stable sorts need this to keep equal keys in that
        // order.
        for (std::size_t i = 0; i < config_table_count; ++i)
            built.by_id[i] = built.by_keyword[i] = &config_table[i];
        std::stable_sort(built.by_id.begin(), built.by_id.end(),
                         [](const config_param* a, const config_param* b) { return id_less(a, b->identifier); });
        // Stability matters here because many rows share the empty keyword: a search for "" has to
        // end at id_work_ses, the first of them in the table.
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
    // Finds the first row whose identifier is not below the one asked for, which need not be
    // equal: 2065 lands on BRD with 2070.
    auto at = std::lower_bound(by_id.begin(), by_id.end(), identifier, id_less);
    // The end test must come first, as an identifier above 14100 leaves no row to look at. The
    // equality test then turns a near miss such as 2065 into nullptr.
    return at != by_id.end() && (*at)->identifier == identifier ? *at : nullptr;
}

config_param* config_row_for_keyword(const char* keyword)
{
    const auto& by_keyword = rows().by_keyword;
    // Lands on the first keyword not below the one asked for: "SE" stops at SECURE, and the full
    // comparison below rejects it. keyword must not be null.
    auto at = std::lower_bound(by_keyword.begin(), by_keyword.end(), keyword, keyword_less);
    return at != by_keyword.end() && std::strcmp((*at)->keyword, keyword) == 0 ? *at : nullptr;
}

// Compares addresses, not text, so buf has to be the start of a model buffer and a copy of its
// contents finds nothing. For model.nlk the result is the NLK row, never L.
config_param* config_row_for_value(const char* buf)
{
    // The check for a value keeps a null buf from matching the first row without a buffer.
    for (config_param& row : config_table)
        if (row.value && row.value == buf)
            return &row;
    return nullptr;
}

// Works on the model through the table, so the machine type and name, which no row points at, stay
// as they are. keep must not be null; only a capital 'Y' keeps the values, and "y" or ""
// overwrites them.
void config_set_defaults(const char* keep)
{
    keep_switch = keep[0] == 'Y' ? 1 : 0;
    for (config_param& row : config_table) {
        // Leaves out rows without a buffer and NAME with its width 0, for which width - 1 below
        // would wrap to a huge count. Every row that passes needs a default_text; the "N" of LPT
        // is never copied, as that row has no buffer.
        if (!row.value || row.width == 0)
            continue;
        if (!keep_switch) {
            // Copies at most width - 1 characters and fills the rest with NULs, so no tail of a
            // longer old value remains.
            std::strncpy(row.value, row.default_text, row.width - 1u);
            // Needed when the default fills the buffer: "2048" takes all four characters of F's
            // five bytes, and strncpy then adds no NUL.
            row.value[row.width - 1] = '\0';
        }
        // Runs in both modes, so kept values are padded again as well.
        frame::text_pad_blanks(row.value, row.width);
    }
    keep_switch = 0;
}

void config_model_reset()
{
    // Assigns in place, so the row pointers stay valid. Members without an initialiser become
    // zero, which leaves the buffers empty rather than at their defaults; config_set_defaults has
    // to run for those.
    model = config_model{};
}

// Only the start of the text counts, so blank padding or a suffix does no harm: "cubix   " gives
// 4, while the shorter "CUB" gives 0. board_type must not be null.
int board_kind(const char* board_type)
{
    struct prefix { const char* text; std::size_t length; int kind; };
    // Each length has to equal the number of characters in its text, and each kind has to match
    // board_kind_bit. No entry is the start of another, so their order doesn't affect the result.
    static constexpr prefix prefixes[] = {
        {"ADC", 3, 1}, {"K-SLAVE", 7, 2}, {"CUBIX", 5, 4}, {"PT-ARC", 6, 8},
    };
    for (const prefix& p : prefixes)
        if (strncasecmp(board_type, p.text, p.length) == 0)
            return p.kind;
    return 0;
}

}  // namespace config
