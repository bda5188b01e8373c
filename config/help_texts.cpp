// The help texts of the parameter table, the word table they are packed with, and the
// notices that share the help window.
//
// The texts are written out in full below and packed with the word table while compiling:
// the program stores and shows packed bytes, and a text that would not fit the help window
// (4 rows of 77 characters after column 1) or that holds a marker byte as a literal does
// not compile.
#include "config/help_texts.h"

#include <cstddef>
#include <cstdio>
#include <string>

#include "config/params.h"

namespace config {

// The last three words are the trailer words; only their first eight characters are
// written, so that a trailer reads "[MAXIMUM:] 255" with the colon inside the highlight.
constexpr help_word help_words[help_word_count] = {
    {0x21, " the ", 5},
    {0x23, " number of ", 11},
    {0x24, "network ", 8},
    {0x25, "NetServer", 9},
    {0x26, " this ", 6},
    {0x3F, "machine", 7},
    {0x40, " at one time", 12},
    {0x5E, "Enter ", 6},
    {0x60, " that ", 6},
    {0x7B, " to ", 4},
    {0x7C, "buffer", 6},
    {0x7D, "directory", 9},
    {0x7E, "MAXIMUM: ", 8},
    {0xFB, "MINIMUM: ", 8},
    {0xFC, "DEFAULT: ", 8},
};

namespace {

constexpr int max_rows = 4;
constexpr int max_columns = 77;

constexpr bool is_marker(unsigned char c)
{
    for (const help_word& w : help_words)
        if (w.marker == c)
            return true;
    return false;
}

// A plain (unpacked) text fits the help window and has only bytes that show as themselves.
constexpr bool plain_text_fits(const char* s)
{
    int rows = 1;
    int column = 0;
    bool open = false;
    if (*s == '\0')
        return false;
    for (; *s; ++s) {
        auto c = static_cast<unsigned char>(*s);
        if (c == '\n') {
            if (s[1] == '\0' || ++rows > max_rows)
                return false;
            column = 0;
            continue;
        }
        if (c < 0x20 || c > 0x7E || is_marker(c))
            return false;
        if (c == '[') {
            if (open)
                return false;
            open = true;
        } else if (c == ']') {
            if (!open)
                return false;
            open = false;
        }
        if (++column > max_columns)
            return false;
    }
    return !open;
}

constexpr bool words_are_plain()
{
    for (const help_word& w : help_words) {
        unsigned n = 0;
        for (const char* p = w.text; *p; ++p, ++n) {
            auto c = static_cast<unsigned char>(*p);
            if (c < 0x20 || c > 0x7E || c == '[' || c == ']' || is_marker(c))
                return false;
        }
        if (w.length == 0 || w.length > n)
            return false;
    }
    return true;
}
static_assert(words_are_plain(), "a word must be printable text without brackets or markers");

template <std::size_t N>
struct packed_text {
    char bytes[N];
};

// Greedy: at each place the longest word whose written characters follow.
template <std::size_t N>
consteval packed_text<N> pack(const char (&plain)[N])
{
    if (!plain_text_fits(plain))
        throw "help text does not fit the help window or holds a marker byte";
    packed_text<N> out{};
    std::size_t o = 0;
    std::size_t i = 0;
    while (plain[i] != '\0') {
        const help_word* best = nullptr;
        for (const help_word& w : help_words) {
            if (best && w.length <= best->length)
                continue;
            std::size_t k = 0;
            while (k < w.length && plain[i + k] == w.text[k])
                ++k;
            if (k == w.length)
                best = &w;
        }
        if (best) {
            out.bytes[o++] = static_cast<char>(best->marker);
            i += best->length;
        } else {
            out.bytes[o++] = plain[i++];
        }
    }
    return out;
}

// General parameters.

constexpr auto name_text = pack(
    "The name of this machine on the network, up to 15 characters. Every machine\n"
    "needs a name of its own; the other machines reach this one by it. The name is\n"
    "given with Overall Network Configuration in the main menu. With [APN] set to\n"
    "[YES] digits of the node number of the network card are appended to it.");

constexpr auto nrv_text = pack(
    "Enter [YES] to keep the network software from using the interrupt vectors\n"
    "68 to 6F hex. Answer [YES] only when another program on this machine needs\n"
    "these vectors; the network software then runs without them.\n"
    "[DEFAULT:] NO");

constexpr auto secure_text = pack(
    "Enter [YES] to make this NetServer the Security Server of the network: users\n"
    "then log in with a user id and password registered in the NetServer Security\n"
    "Directory. Answering [YES] also turns on user registration.\n"
    "[DEFAULT:] NO");

// Board 0; board 1 and the working record have the same texts.

constexpr auto ses_text = pack(
    "The largest number of NetBIOS sessions this network card can have open at one\n"
    "time. Every connection to another machine on the network takes one session;\n"
    "raise the number when this machine works with many machines at once.\n"
    "[MAXIMUM:] 255  [MINIMUM:] 4  [DEFAULT:] 4");

constexpr auto lp_text = pack(
    "The base I/O port address of the network card, four hexadecimal digits such\n"
    "as 0300. It must match the setting of the switches or jumpers on the card.\n"
    "Choosing a board type fills in the usual address of that card.\n"
    "[DEFAULT:] 0000 (no address given)");

constexpr auto ld_text = pack(
    "The DMA channel the network card uses, one digit, as set on the card. No\n"
    "other device of this machine may use the same channel. Choosing a board type\n"
    "fills in the usual channel of that card.\n"
    "[DEFAULT:] 9 (no DMA channel)");

constexpr auto li_text = pack(
    "The interrupt (IRQ) level of the network card, two digits such as 03, as set\n"
    "on the card. No other device may use the same level; serial and printer ports\n"
    "often take 3, 4, 5 and 7. Choosing a board type fills in the usual level.\n"
    "[DEFAULT:] 00 (no interrupt given)");

constexpr auto lb_text = pack(
    "The segment of the network card's memory buffer, four hexadecimal digits\n"
    "such as D000. Keep this memory area free of other adapters and of memory\n"
    "managers. Choosing a board type fills in the usual segment of that card.\n"
    "[DEFAULT:] 0000 (no segment given)");

constexpr auto ncd_text = pack(
    "[YES] lets the network work while a floppy diskette drive is in use. Answer\n"
    "[NO] when diskette reads or writes fail while network traffic is going on:\n"
    "network I/O is then held back for as long as a floppy drive is active.\n"
    "[DEFAULT:] YES");

constexpr auto brd_text = pack(
    "Choose the type of the network card from the list of boards. The type decides\n"
    "which settings of the card are asked for next and fills them in with the\n"
    "usual values of that card. ADC, K-SLAVE and CUBIX boards also ask for the\n"
    "stations attached to them. Choose GENERIC for a card that is not listed.");

constexpr auto ls_text = pack(
    "One letter for each station attached to this card, in station order; the\n"
    "letter gives the type of that station, A being the usual one. The string must\n"
    "have exactly as many letters as there are stations; blank places become A.\n"
    "Used for ADC and CUBIX boards only.");

constexpr auto lq_text = pack(
    "The number of stations attached to this card: personal network stations of an\n"
    "ADC board, MPS terminals of a K-SLAVE board or diskless workstations of a\n"
    "CUBIX board; at most 30 stations, or 64 MPS terminals. Choosing the board\n"
    "type sets 2 for an ADC board and 1 for the other two.");

constexpr auto lbc_text = pack(
    "The number of LAN buffers the driver of a PT-ARC board sets aside for network\n"
    "traffic. More buffers let the card take in more messages at once but use\n"
    "more memory. Other boards do not use this value.\n"
    "[MAXIMUM:] 64  [MINIMUM:] 2  [DEFAULT:] 2");

constexpr auto lfl_text = pack(
    "Enter [YES] to make LAN flow control active on a PT-ARC board: the card then\n"
    "holds back network traffic while its buffers are full instead of losing\n"
    "messages. Other boards do not use this value.\n"
    "[DEFAULT:] NO");

// Redirector options.

constexpr auto mxd_text = pack(
    "The highest drive letter that may be redirected to a shared resource of a\n"
    "NetServer, one letter from A to Z. Letters above it are never used for\n"
    "network drives.\n"
    "[DEFAULT:] Z");

constexpr auto fil_text = pack(
    "The number of files on NetServers that this machine can have open at one\n"
    "time (remote file handles). Raise it when programs report that no more\n"
    "files can be opened on a network drive.\n"
    "[MAXIMUM:] 127  [MINIMUM:] 5  [DEFAULT:] 20");

constexpr auto sct_text = pack(
    "The number of seconds the redirector waits after a program last wrote to a\n"
    "network printer before it closes the spool file, so that the job is printed\n"
    "even when the program does not close the printer itself.\n"
    "[MAXIMUM:] 255  [MINIMUM:] 0  [DEFAULT:] 2");

constexpr auto srv_text = pack(
    "The number of NetServers this machine can work with at the same time.\n"
    "\n"
    "\n"
    "[MAXIMUM:] 31  [MINIMUM:] 1  [DEFAULT:] 4");

constexpr auto asg_text = pack(
    "The number of shared resources of NetServers (network drives and printers)\n"
    "that this machine can have assigned at the same time.\n"
    "\n"
    "[MAXIMUM:] 32  [MINIMUM:] 1  [DEFAULT:] 10");

constexpr auto gn_text = pack(
    "Enter [YES] when this machine runs a NetBIOS that was not supplied with the\n"
    "network software, such as one from the maker of the network card. The\n"
    "redirector then sets up additional buffering of messages for it.\n"
    "[DEFAULT:] NO");

constexpr auto nbc_text = pack(
    "The number of file buffers the redirector keeps for data read from and\n"
    "written to files on NetServers. More buffers speed up file work but use more\n"
    "memory.\n"
    "[MAXIMUM:] 10  [MINIMUM:] 2  [DEFAULT:] 3");

constexpr auto nbs_text = pack(
    "The size in bytes of each file buffer of the redirector. Larger buffers move\n"
    "more data at a time but use more memory.\n"
    "\n"
    "[MAXIMUM:] 8192  [MINIMUM:] 512  [DEFAULT:] 4096");

constexpr auto apn_text = pack(
    "Enter [YES] to append digits of the node number of the network card to the\n"
    "machine name, so that every machine gets a name of its own. STRING then says\n"
    "which digits of the node number are appended.\n"
    "[DEFAULT:] NO");

constexpr auto log_text = pack(
    "Enter [YES] to enable user registration: users log in to the network with the\n"
    "user id and password registered on the Security Server and get the drives\n"
    "and printers of their own use file. A Security Server always has it enabled.\n"
    "[DEFAULT:] NO");

constexpr auto bw80_text = pack(
    "Enter [YES] to display all network software in black and white (BW80 mode),\n"
    "for a monochrome screen or a display that shows colours badly.\n"
    "\n"
    "[DEFAULT:] NO");

// NetServer parameters.

constexpr auto nfl_text = pack(
    "The largest number of files this NetServer can have open at one time for all\n"
    "of its users together, the local user included.\n"
    "\n"
    "[MAXIMUM:] 255  [MINIMUM:] 20  [DEFAULT:] 255");

constexpr auto nlk_text = pack(
    "The largest number of records that can be locked at one time on this\n"
    "NetServer, for all of its users together. The same number is the number of\n"
    "locks of SHARE.EXE.\n"
    "[MAXIMUM:] 255  [MINIMUM:] 20  [DEFAULT:] 64");

constexpr auto rdr_text = pack(
    "The largest number of users that can work with this NetServer at the same\n"
    "time, the local user of this machine included.\n"
    "\n"
    "[MAXIMUM:] 255  [MINIMUM:] 2  [DEFAULT:] 16");

constexpr auto req_text = pack(
    "The number of request (message) buffers with which this NetServer takes in\n"
    "the requests of its users. More buffers let it serve more users at once but\n"
    "use more memory.\n"
    "[MAXIMUM:] 8  [MINIMUM:] 2  [DEFAULT:] 2");

constexpr auto rqb_text = pack(
    "The size in bytes of each request (message) buffer of this NetServer. It\n"
    "limits how much data one request of a user can carry.\n"
    "\n"
    "[MAXIMUM:] 9999  [MINIMUM:] 2096  [DEFAULT:] 4144");

constexpr auto shr_text = pack(
    "The largest number of resources (directories, drives and printers) this\n"
    "NetServer can share with the network at the same time.\n"
    "\n"
    "[MAXIMUM:] 255  [MINIMUM:] 1  [DEFAULT:] 8");

constexpr auto bsv_text = pack(
    "Enter [YES] to make this NetServer a boot server that starts diskless\n"
    "workstations over the network. NIC then says which network card serves them.\n"
    "Choosing an ADC, K-SLAVE or CUBIX board sets it to [YES].\n"
    "[DEFAULT:] NO");

#define KX_PRINTER_TEXT(port)                                                                   \
    pack("The interrupt (IRQ) the print spooler uses for the printer on " port ": a digit\n"   \
         "from 1 to 7, [P] when the port is to be polled instead of using an interrupt,\n"      \
         "or [N] when no printer is attached to the port.\n"                                    \
         "[DEFAULT:] N")

constexpr auto lpt1_text = KX_PRINTER_TEXT("LPT1");
constexpr auto lpt2_text = KX_PRINTER_TEXT("LPT2");
constexpr auto lpt3_text = KX_PRINTER_TEXT("LPT3");
constexpr auto com1_text = KX_PRINTER_TEXT("COM1");
constexpr auto com2_text = KX_PRINTER_TEXT("COM2");

#undef KX_PRINTER_TEXT

constexpr auto sys_text = pack(
    "The directory of the network system files of this NetServer, with drive,\n"
    "up to 32 characters. It is also where the shared resource list is kept.\n"
    "\n"
    "[DEFAULT:] C:\\KX");

constexpr auto spl_text = pack(
    "The directory in which the print spooler of this NetServer keeps its spool\n"
    "files, with drive, up to 32 characters. It needs room for the print jobs\n"
    "waiting to be printed.\n"
    "[DEFAULT:] C:\\KX\\SPOOL");

constexpr auto f_text = pack(
    "The size in bytes of the buffer in which SHARE.EXE keeps the names of the\n"
    "files that are open. Raise it when many files with long path names are open.\n"
    "\n"
    "[MAXIMUM:] 9999  [MINIMUM:] 2048  [DEFAULT:] 2048");

constexpr auto l_text = pack(
    "The number of locks SHARE.EXE can hold at one time: the largest number of\n"
    "records that can be locked on this NetServer. The NetServer's number of\n"
    "locked records always has the same value.\n"
    "[MAXIMUM:] 255  [MINIMUM:] 20  [DEFAULT:] 64");

constexpr auto ssv_text = pack(
    "The directory in which the Security Server keeps its user list KXUSERS.SYS\n"
    "and the use files of the users, with drive, up to 32 characters. It is used\n"
    "only when this NetServer is a Security Server.\n"
    "[DEFAULT:] C:\\KX\\KXUSERS");

constexpr auto msv_text = pack(
    "Enter [YES] to make this NetServer a Message Server, which keeps the messages\n"
    "of its users in the NetServer Message Directory.\n"
    "\n"
    "[DEFAULT:] NO");

constexpr auto brdg_text = pack(
    "Enter [YES] when this NetServer is a Bridge Server, connected to a second\n"
    "network through a second network card (NIC 1). The hardware set-up then asks\n"
    "for that card, and the machine becomes a bridge participant as well.\n"
    "[DEFAULT:] NO");

constexpr auto ubrdg_text = pack(
    "Enter [YES] when this machine is a bridge participant that works with\n"
    "machines on the far side of a Bridge Server. The bridge user numbers below\n"
    "are given to HOPUSER.EXE.\n"
    "[DEFAULT:] NO");

// Sub-values.

constexpr auto tsa_interval_text = pack(
    "How often, in timer ticks (about 18 ticks make one second), this NetServer\n"
    "switches between the programs of its local user and serving the network.\n"
    "A shorter interval lets the NetServer answer the network sooner.\n"
    "[MAXIMUM:] 40  [MINIMUM:] 5  [DEFAULT:] 10");

constexpr auto tsa_server_text = pack(
    "The number of timer ticks this NetServer spends serving the network each time\n"
    "it is its turn. More ticks serve the network users faster but slow down the\n"
    "programs of the local user.\n"
    "[MAXIMUM:] 255  [MINIMUM:] 2  [DEFAULT:] 5");

constexpr auto tsa_key_poll_text = pack(
    "How many times the keyboard of this NetServer is checked for the local user\n"
    "before the network is served again. A higher number makes the keyboard answer\n"
    "faster for the local user.\n"
    "[MAXIMUM:] 255  [MINIMUM:] 0  [DEFAULT:] 40");

constexpr auto fcb_files_text = pack(
    "The largest number of files on NetServers that programs can have open at one\n"
    "time with file control blocks (FCB type opens), as older programs do.\n"
    "\n"
    "[MAXIMUM:] 128  [MINIMUM:] 4  [DEFAULT:] 16");

constexpr auto fcb_dirs_text = pack(
    "The number of directories on NetServers that FCB type opens can use at one\n"
    "time.\n"
    "\n"
    "[MAXIMUM:] 32  [MINIMUM:] 8  [DEFAULT:] 8");

constexpr auto apn_string_text = pack(
    "Which digits of the node number of the network card are appended to the\n"
    "machine name: one to six digits from 1 to 6, each naming a place in the\n"
    "six-digit node number counted from the left; 6 appends its last digit.\n"
    "[DEFAULT:] 6");

constexpr auto bsv_card_text = pack(
    "The network card that serves the diskless workstations: Network Interface\n"
    "Card 0 or, on a Bridge Server, Network Interface Card 1. Choose it from the\n"
    "list.\n"
    "[DEFAULT:] 0");

constexpr auto msv_dir_text = pack(
    "The directory in which the Message Server keeps the messages of its users,\n"
    "with drive, up to 32 characters. It is used only when this NetServer is a\n"
    "Message Server.\n"
    "[DEFAULT:] C:\\KX\\KXMAIL");

// Bridge server (HOPNET.EXE) and bridge participant (HOPUSER.EXE) numbers.

constexpr auto obr_buffers_text = pack(
    "The number of bridge buffers HOPNET.EXE sets aside on this Bridge Server for\n"
    "the messages passed between the two networks.\n"
    "\n"
    "[MAXIMUM:] 254  [MINIMUM:] 4  [DEFAULT:] 6");

constexpr auto obr_size_text = pack(
    "The size in bytes of each bridge buffer of HOPNET.EXE; a message larger than\n"
    "a bridge buffer cannot cross the bridge.\n"
    "\n"
    "[MAXIMUM:] 65535  [MINIMUM:] 1024  [DEFAULT:] 4144");

constexpr auto obr_sessions_text = pack(
    "The number of sessions HOPNET.EXE can carry across the bridge at one time.\n"
    "\n"
    "\n"
    "[MAXIMUM:] 254  [MINIMUM:] 1  [DEFAULT:] 20");

constexpr auto obr_group_text = pack(
    "The number of group datagrams HOPNET.EXE can hold for passing across the\n"
    "bridge at one time.\n"
    "\n"
    "[MAXIMUM:] 32  [MINIMUM:] 4  [DEFAULT:] 8");

constexpr auto obr_unique_text = pack(
    "The number of unique datagrams HOPNET.EXE can hold for passing across the\n"
    "bridge at one time.\n"
    "\n"
    "[MAXIMUM:] 32  [MINIMUM:] 4  [DEFAULT:] 8");

constexpr auto otu_listen_text = pack(
    "The number of listen commands HOPUSER.EXE can have waiting at one time for\n"
    "calls that come across the bridge.\n"
    "\n"
    "[MAXIMUM:] 32  [MINIMUM:] 0  [DEFAULT:] 8");

constexpr auto otu_call_text = pack(
    "The number of call commands HOPUSER.EXE can have in progress at one time to\n"
    "machines on the far side of the bridge.\n"
    "\n"
    "[MAXIMUM:] 32  [MINIMUM:] 2  [DEFAULT:] 4");

constexpr auto otu_datagram_text = pack(
    "The number of datagrams HOPUSER.EXE can have in progress at one time across\n"
    "the bridge.\n"
    "\n"
    "[MAXIMUM:] 16  [MINIMUM:] 2  [DEFAULT:] 2");

constexpr auto otu_group_text = pack(
    "The number of group datagrams HOPUSER.EXE can have in progress at one time\n"
    "across the bridge.\n"
    "\n"
    "[MAXIMUM:] 16  [MINIMUM:] 2  [DEFAULT:] 4");

constexpr auto otu_unique_text = pack(
    "The number of unique datagrams HOPUSER.EXE can have in progress at one time\n"
    "across the bridge.\n"
    "\n"
    "[MAXIMUM:] 16  [MINIMUM:] 2  [DEFAULT:] 4");

// High memory.

constexpr auto xmem_text = pack(
    "Enter [YES] to install the network software into high memory, above 640K,\n"
    "which leaves more conventional memory for programs. XMEM STRING then gives\n"
    "the settings for the high memory.\n"
    "[DEFAULT:] NO");

constexpr auto xmem_string_text = pack(
    "The settings for loading the network software into high memory, for example\n"
    "E000,64,A,NC,NR, which a workstation with a K-SLAVE board gets by itself.\n"
    "The string is not checked: type it exactly as the installation manual gives\n"
    "it for this machine.");

// Station counts by board kind, and the MIRAL node number.

constexpr auto adc_count_text = pack(
    "The number of personal network stations attached to this ADC board. The\n"
    "station string below then needs exactly one letter for each station.\n"
    "\n"
    "[MAXIMUM:] 30  [MINIMUM:] 1  [DEFAULT:] 2");

constexpr auto kslave_count_text = pack(
    "The number of MPS terminals attached to this K-SLAVE board. After this card\n"
    "the terminal table asks for the port, baud rate and type of every terminal.\n"
    "\n"
    "[MAXIMUM:] 64  [MINIMUM:] 1  [DEFAULT:] 1");

constexpr auto cubix_count_text = pack(
    "The number of diskless workstations attached to this CUBIX board. The BIOS\n"
    "type string below then needs exactly one letter for each workstation.\n"
    "\n"
    "[MAXIMUM:] 30  [MINIMUM:] 1  [DEFAULT:] 1");

constexpr auto node_number_text = pack(
    "The node number of this MIRAL board on the network, from 1 to 99. Every\n"
    "board on the network needs a node number of its own.\n"
    "\n"
    "[MAXIMUM:] 99  [MINIMUM:] 1");

// The MPS terminal table of a K-SLAVE card.

constexpr auto terminal_table_text = pack(
    "Every terminal attached to this card needs a port address in hex, a baud rate\n"
    "and a terminal type. Baud rates and terminal types are chosen by pressing\n"
    "[HOME] and [END] to toggle between the selections and [RET] to select.\n"
    "[CTRL-RETURN] leaves the page; the table is saved as it stands.");

constexpr auto table_not_saved_text = pack(
    "The MPS terminal table has [NOT BEEN] saved: its file could not be written.\n"
    "Check for a full disk or a read-only file: the changes stay for the next try.\n"
    "\n"
    "Press any key to continue.");

// The TSR editor's texts; they hold no marker, so they are stored as they read.

constexpr char tsr_mail[] =
    "Enter <YES> if you want to have the network InterCom program installed\n"
    "during the VEVIZAD procedure.";
constexpr char tsr_note[] =
    "Select the type of notification you want to receive from the Intercom\n"
    "program when a message has arrived at your computer.";
constexpr char tsr_ickey[] =
    "Select the key to press in combination with the ALT key to bring up the\n"
    "'pop up' window for the network intercom program.  The number shown\n"
    "above is the scan code for the selected key.";
constexpr char tsr_duzo[] =
    "Enter <YES> if you want to have the network Printer Control program\n"
    "installed during the VEVIZAD procedure.";
constexpr char tsr_pcnp[] =
    "Enter the number of NetServers to poll for printer information when running\n"
    "the network Printer Control program.";
constexpr char tsr_pckey[] =
    "Select the key to press in combination with the ALT key to bring up the\n"
    "'pop up' window for the network printer control program.  The number shown\n"
    "above is the scan code for the selected key.";
constexpr char tsr_didi[] =
    "Enter <YES> if you want to have the network Printer Queue Control\n"
    "program installed during the VEVIZAD procedure.";
constexpr char tsr_qckey[] =
    "Select the key to press in combination with the ALT key to bring up the\n"
    "'pop up' window for the network printer queue control program.  The number\n"
    "shown above is the scan code for the selected key.";

static_assert(plain_text_fits(tsr_mail) && plain_text_fits(tsr_note) &&
              plain_text_fits(tsr_ickey) && plain_text_fits(tsr_duzo) &&
              plain_text_fits(tsr_pcnp) && plain_text_fits(tsr_pckey) &&
              plain_text_fits(tsr_didi) && plain_text_fits(tsr_qckey));

const char* tsr_only(const char* text, help_edition edition)
{
    return edition == help_edition::tsr ? text : "";
}

constexpr auto written_text = pack(
    "[KXCONFIG.SYS] has been updated.\n"
    "This machine must be rebooted for the new parameters to take effect.\n"
    "\n"
    "Press any key to continue.");

constexpr auto not_written_text = pack(
    "[KXCONFIG.SYS] has [NOT BEEN] written: there was an error creating the file.\n"
    "Check for a full disk or a write-protected diskette and retry the command.\n"
    "\n"
    "Press any key to continue.");

constexpr auto no_copy_place_text = pack(
    "[KXCONFIG.SYS] has [NOT BEEN] written: its directory takes no new file, and\n"
    "a rewrite in place keeps a copy of the old file first, which has no place:\n"
    "neither XDG_STATE_HOME nor HOME names a directory. Set one and retry.\n"
    "Press any key to continue.");

template <std::size_t N, std::size_t M>
constexpr bool same_text(const char (&a)[N], const char (&b)[M])
{
    std::size_t i = 0;
    while (i < N && i < M && a[i] && a[i] == b[i])
        ++i;
    return i < N && i < M && a[i] == b[i];
}

}  // namespace

// The notices are arrays of the header's unsized type, so they are spelled packed here
// and checked against the packing of their full wording above.
constexpr char help_notice_written[] =
    "[KXCONFIG.SYS] has been updated.\n"
    "This ? must be rebooted for!new parameters{take effect.\n"
    "\n"
    "Press any key{continue.";
constexpr char help_notice_not_written[] =
    "[KXCONFIG.SYS] has [NOT BEEN] written: there was an error creating!file.\n"
    "Check for a full disk or a write-protected diskette and retry!command.\n"
    "\n"
    "Press any key{continue.";
static_assert(same_text(help_notice_written, written_text.bytes));
static_assert(same_text(help_notice_not_written, not_written_text.bytes));

const help_word* help_word_for(unsigned char marker)
{
    for (const help_word& w : help_words)
        if (w.marker == marker)
            return &w;
    return nullptr;
}

const char* help_text_for(uint16_t identifier, help_edition edition)
{
    switch (identifier) {
    case id_name: return name_text.bytes;
    case id_nrv: return nrv_text.bytes;
    case id_secure: return secure_text.bytes;

    case id_ses: case id_1ses: case id_work_ses: return ses_text.bytes;
    case id_lp: case id_1lp: case id_work_lp: return lp_text.bytes;
    case id_ld: case id_1ld: case id_work_ld: return ld_text.bytes;
    case id_li: case id_1li: case id_work_li: return li_text.bytes;
    case id_lb: case id_1lb: case id_work_lb: return lb_text.bytes;
    case id_ncd: return ncd_text.bytes;
    case id_brd: case id_1brd: case id_work_brd: return brd_text.bytes;
    case id_ls: case id_1ls: case id_work_ls: return ls_text.bytes;
    case id_lq: case id_1lq: case id_work_lq: return lq_text.bytes;
    case id_lbc: case id_1lbc: case id_work_lbc: return lbc_text.bytes;
    case id_lfl: case id_1lfl: case id_work_lfl: return lfl_text.bytes;

    case id_mxd: return mxd_text.bytes;
    case id_fil: return fil_text.bytes;
    case id_sct: return sct_text.bytes;
    case id_srv: return srv_text.bytes;
    case id_asg: return asg_text.bytes;
    case id_gn_flag: return gn_text.bytes;
    case id_nbc: return nbc_text.bytes;
    case id_nbs: return nbs_text.bytes;
    case id_apn: return apn_text.bytes;
    case id_log: return log_text.bytes;
    case id_mail: return tsr_only(tsr_mail, edition);
    case id_ickey: return tsr_only(tsr_ickey, edition);
    case id_duzo: return tsr_only(tsr_duzo, edition);
    case id_didi: return tsr_only(tsr_didi, edition);
    case id_pckey: return tsr_only(tsr_pckey, edition);
    case id_qckey: return tsr_only(tsr_qckey, edition);
    case id_note: return tsr_only(tsr_note, edition);
    case id_pcnp: return tsr_only(tsr_pcnp, edition);
    case id_bw80: return bw80_text.bytes;

    case id_nfl: return nfl_text.bytes;
    case id_nlk: return nlk_text.bytes;
    case id_rdr: return rdr_text.bytes;
    case id_req: return req_text.bytes;
    case id_rqb: return rqb_text.bytes;
    case id_shr: return shr_text.bytes;
    case id_bsv: return bsv_text.bytes;
    case id_lpt1: return lpt1_text.bytes;
    case id_lpt2: return lpt2_text.bytes;
    case id_lpt3: return lpt3_text.bytes;
    case id_com1: return com1_text.bytes;
    case id_com2: return com2_text.bytes;
    case id_sys: return sys_text.bytes;
    case id_spl: return spl_text.bytes;
    case id_f: return f_text.bytes;
    case id_l: return l_text.bytes;
    case id_ssv: return ssv_text.bytes;
    case id_msv: return msv_text.bytes;
    case id_brdg: return brdg_text.bytes;
    case id_ubrdg: return ubrdg_text.bytes;

    case id_tsa_interval: return tsa_interval_text.bytes;
    case id_tsa_server: return tsa_server_text.bytes;
    case id_tsa_key_poll: return tsa_key_poll_text.bytes;
    case id_fcb_files: return fcb_files_text.bytes;
    case id_fcb_dirs: return fcb_dirs_text.bytes;
    case id_apn_string: return apn_string_text.bytes;
    case id_bsv_card: return bsv_card_text.bytes;
    case id_msv_dir: return msv_dir_text.bytes;

    case id_obr_1: return obr_buffers_text.bytes;
    case id_obr_2: return obr_size_text.bytes;
    case id_obr_3: return obr_sessions_text.bytes;
    case id_obr_4: return obr_group_text.bytes;
    case id_obr_5: return obr_unique_text.bytes;
    case id_otu_1: return otu_listen_text.bytes;
    case id_otu_2: return otu_call_text.bytes;
    case id_otu_3: return otu_datagram_text.bytes;
    case id_otu_4: return otu_group_text.bytes;
    case id_otu_5: return otu_unique_text.bytes;

    case id_xmem: return xmem_text.bytes;
    case id_xmem_string: return xmem_string_text.bytes;

    default: return nullptr;
    }
}

const char* help_station_count(int kind)
{
    switch (kind) {
    case 1: return adc_count_text.bytes;
    case 2: return kslave_count_text.bytes;
    case 4: return cubix_count_text.bytes;
    default: return lq_text.bytes;
    }
}

const char* help_terminal_table()
{
    return terminal_table_text.bytes;
}

const char* help_notice_table_not_saved()
{
    return table_not_saved_text.bytes;
}

const char* help_notice_no_copy_place()
{
    return no_copy_place_text.bytes;
}

void help_notice_lock_blocked(char* out, std::size_t size, const char* lock_name, const char* why)
{
    // Shown as it stands: a byte that would read as a marker or a colour switch, or that
    // does not show, becomes '_'; a name too long for its row is cut.
    auto plain = [](const char* text, std::size_t most) {
        std::string s;
        for (const char* p = text; *p && s.size() < most; ++p) {
            auto c = static_cast<unsigned char>(*p);
            bool shows = c >= 0x20 && c <= 0x7E && c != '[' && c != ']' && !help_word_for(c);
            s += shows ? static_cast<char>(c) : '_';
        }
        return s;
    };
    const auto columns = static_cast<std::size_t>(max_columns);
    std::string reason = plain(why, columns / 2);
    std::string name = plain(lock_name, columns - reason.size() - 3);  // ", " and "."
    std::snprintf(out, size,
                  "[KXCONFIG.SYS] has [NOT BEEN] written: the lock file beside it,\n"
                  "%s, %s.\n"
                  "Remove it and retry the command.\n"
                  "Press any key to continue.",
                  name.c_str(), reason.c_str());
}

const char* help_node_number()
{
    return node_number_text.bytes;
}

unsigned help_expand(const char* packed, char* out, unsigned size)
{
    if (size == 0)
        return 0;
    unsigned n = 0;
    for (const char* p = packed; *p && n + 1 < size; ++p) {
        const help_word* w = help_word_for(static_cast<unsigned char>(*p));
        if (!w) {
            out[n++] = *p;
            continue;
        }
        for (unsigned k = 0; k < w->length && n + 1 < size; ++k)
            out[n++] = w->text[k];
    }
    out[n] = '\0';
    return n;
}

}  // namespace config
