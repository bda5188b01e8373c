// The help texts that are not a parameter row's (those stand in the parameter table), and
// the notices that share the help window.
//
// The texts are written out in full below and packed with the word table while compiling
// (config/help_pack.h).
#include "config/help_texts.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "config/help_pack.h"
#include "config/params.h"
#include "platform/path_report.h"

namespace config {

namespace {

// Station counts by board kind, and the MIRAL node number.

constexpr auto adc_count_text = help_pack(
    "The number of personal network stations attached to this ADC board. The\n"
    "station string below then needs exactly one letter for each station.\n"
    "\n"
    "[MAXIMUM:] 30  [MINIMUM:] 1  [DEFAULT:] 2");

// The empty line counts as a row, so this text already fills the four rows help_pack allows; a
// fifth would stop the build.
constexpr auto kslave_count_text = help_pack(
    "The number of MPS terminals attached to this K-SLAVE board. After this card\n"
    "the terminal table asks for the port, baud rate and type of every terminal.\n"
    "\n"
    "[MAXIMUM:] 64  [MINIMUM:] 1  [DEFAULT:] 1");

constexpr auto cubix_count_text = help_pack(
    "The number of diskless workstations attached to this CUBIX board. The BIOS\n"
    "type string below then needs exactly one letter for each workstation.\n"
    "\n"
    "[MAXIMUM:] 30  [MINIMUM:] 1  [DEFAULT:] 1");

constexpr auto node_number_text = help_pack(
    "The node number of this MIRAL board on the network, from 1 to 99. Every\n"
    "board on the network needs a node number of its own.\n"
    "\n"
    "[MAXIMUM:] 99  [MINIMUM:] 1");

// The MPS terminal table of a K-SLAVE card.

constexpr auto terminal_table_text = help_pack(
    "Every terminal attached to this card needs a port address in hex, a baud rate\n"
    "and a terminal type. Baud rates and terminal types are chosen by pressing\n"
    "[HOME] and [END] to toggle between the selections and [RET] to select.\n"
    "[CTRL-RETURN] leaves the page; the table is saved as it stands.");

constexpr auto table_not_saved_text = help_pack(
    "The MPS terminal table has [NOT BEEN] saved: its file could not be written.\n"
    "Check for a full disk or a read-only file: the changes stay for the next try.\n"
    "\n"
    "Press any key to continue.");

// The full wording behind help_notice_written, used only for the comparison below, so the two have
// to be edited together.
constexpr auto written_text = help_pack(
    "[KXCONFIG.SYS] has been updated.\n"
    "This machine must be rebooted for the new parameters to take effect.\n"
    "\n"
    "Press any key to continue.");

constexpr auto not_written_text = help_pack(
    "[KXCONFIG.SYS] has [NOT BEEN] written: there was an error creating the file.\n"
    "Check for a full disk or a write-protected diskette and retry the command.\n"
    "\n"
    "Press any key to continue.");

constexpr auto no_copy_place_text = help_pack(
    "[KXCONFIG.SYS] has [NOT BEEN] written: its directory takes no new file, and\n"
    "a rewrite in place keeps a copy of the old file first, which has no place:\n"
    "neither XDG_STATE_HOME nor HOME names a directory. Set one and retry.\n"
    "Press any key to continue.");

// Compares up to and including the terminator, whatever the array sizes: a packed_text keeps the
// size of the plain wording and is zero-filled behind its packed bytes. If either array ends
// before a terminator is met, the result is false.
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
// A marker can take in the blanks around its word: "creating!file" stands for "creating the file",
// and "key{continue" for "key to continue".
constexpr char help_notice_not_written[] =
    "[KXCONFIG.SYS] has [NOT BEEN] written: there was an error creating!file.\n"
    "Check for a full disk or a write-protected diskette and retry!command.\n"
    "\n"
    "Press any key{continue.";
// A change to the word table or to either spelling stops the build here until both agree again.
static_assert(same_text(help_notice_written, written_text.bytes));
static_assert(same_text(help_notice_not_written, not_written_text.bytes));

// A nullptr means that the byte stands for itself; help_expand and shown_plain both rely on that.
const help_word* help_word_for(unsigned char marker)
{
    for (const help_word& w : help_words)
        if (w.marker == marker)
            return &w;
    return nullptr;
}

// Tells two kinds of absence apart: nullptr when the identifier has no row or the row no text, and
// an empty string when the text belongs to the TSR edition and another edition asks.
const char* help_text_for(uint16_t identifier, help_edition edition)
{
    const config_param* row = config_row(identifier);
    if (!row || !row->help_text)
        return nullptr;
    return row->tsr_help && edition != help_edition::tsr ? "" : row->help_text;
}

// Kinds 1, 2 and 4 have wording of their own; any other kind gets the text of the id_lq row, which
// therefore has to stay in the parameter table.
const char* help_station_count(int kind)
{
    switch (kind) {
    case 1: return adc_count_text.bytes;
    case 2: return kslave_count_text.bytes;
    case 4: return cubix_count_text.bytes;
    default: return config_row(id_lq)->help_text;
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

namespace {

// A text of the disk shown as it stands: a byte that would read as a marker or a colour
// switch, or that does not show, becomes '_'; a text longer than most is cut.
std::string shown_plain(const char* text, std::size_t most)
{
    std::string s;
    for (const char* p = text; *p && s.size() < most; ++p) {
        auto c = static_cast<unsigned char>(*p);
        // Each byte read gives one character, so most also bounds the columns used; a two-byte
        // UTF-8 letter becomes two underscores.
        bool shows = c >= 0x20 && c <= 0x7E && c != '[' && c != ']' && !help_word_for(c);
        s += shows ? static_cast<char>(c) : '_';
    }
    return s;
}

// Added at run time without packing, so it must hold no marker byte, or help_expand would put a
// word in its place.
constexpr char key_prompt[] = "Press any key to continue.";

}  // namespace

void help_notice_lock_blocked(char* out, std::size_t size, const char* lock_name, const char* why)
{
    const auto columns = static_cast<std::size_t>(help_packing::max_columns);
    std::string reason = shown_plain(why, columns / 2);
    // The reason gets at most 38 of the 77 columns and the name what is left: 77 - 38 - 3 = 36
    // beside a full reason, 64 beside one of 10 characters.
    std::string name = shown_plain(lock_name, columns - reason.size() - 3);  // ", " and "."
    std::snprintf(out, size,
                  "[KXCONFIG.SYS] has [NOT BEEN] written: the lock file beside it,\n"
                  "%s, %s.\n"
                  "Remove it and retry the command.\n"
                  "%s",
                  name.c_str(), reason.c_str(), key_prompt);
}

// Builds one sentence, has it broken into lines and keeps at most three, since the key prompt
// needs the fourth row. Brackets inside the path become underscores, so they cannot disturb the
// pair put around the name.
void help_notice_link_refused(char* out, std::size_t size, link_notice which, const char* dos_path,
                              const char* why)
{
    const auto columns = static_cast<std::size_t>(help_packing::max_columns);
    constexpr std::size_t most_lines = 3;
    std::string name = shown_plain(dos_path, columns / 2);
    const char* done = "written";
    switch (which) {
    case link_notice::config_not_read: done = "read"; break;
    case link_notice::config_not_written: done = "written"; break;
    case link_notice::table_not_saved: done = "saved"; break;
    case link_notice::table_not_read: done = "read"; break;
    }
    std::string head = "[" + name + "] has [NOT BEEN] " + done + ": ";
    std::vector<std::string> lines = platform::report_lines(head + shown_plain(why, size) + ".", columns);
    if (lines.size() > most_lines) {
        // A host path too long for the window: the rest is kxctl's to tell.
        lines.resize(most_lines);
        // At most 74 characters plus the three dots make 77, so the shortened line still fits.
        lines.back().resize(std::min(lines.back().size(), columns - 3));
        lines.back() += "...";
    }
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    // When out is too small, snprintf cuts from the end, so the prompt is lost first.
    std::snprintf(out, size, "%s%s", text.c_str(), key_prompt);
}

const char* help_node_number()
{
    return node_number_text.bytes;
}

// Reverses help_pack: a marker byte becomes its word and other bytes are copied. The result is the
// length without the terminator; with size 0 nothing is written.
unsigned help_expand(const char* packed, char* out, unsigned size)
{
    if (size == 0)
        return 0;
    unsigned n = 0;
    // The test n + 1 < size keeps one byte for the terminator, here and inside a word, so a word
    // can be cut short: the marker for "machine" with size 4 gives "mac" and the result 3.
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
