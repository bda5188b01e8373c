/*
 * Defines three option screens from tables of labels and fields; the user parameters are one pair
 * of tables shared by two of them. The software and special screens only draw and add their
 * fields. The workstation screen first edits a card: board 0 is taken into the working record,
 * edited there, copied back, and then used to derive further settings. Only a card edit that ended
 * with 0 leads on to the user parameters.
 */
#include "general/software_options.h"

#include <cstdio>

#include "config/params.h"
#include "frame/editor_fields.h"
#include "frame/text.h"
#include "frame/work_window.h"
#include "general/card.h"
#include "general/hardware.h"
#include "general/nic.h"
#include "screen/output.h"

namespace general {

using config::model;

namespace {

// The user parameters: on the NetServer's software screen and on the WorkStation's.
const frame::text_entry user_labels[] = {
    {12, 2, "[ User Parameters   ]"},
    {13, 2, "MAX. Number of Servers         : "},
    {14, 2, "MAX. Number of redir. devices  : "},
    {15, 2, "MAX. Number of Network files   : "},
    {16, 2, "Highest redirected drive letter: "},
    {17, 2, "Close spool file after         : "},
    {17, 39, "Secs"},
    {13, 44, "Number of file buffers   : "},
    {14, 44, "Size of file buffers     : "},
    {15, 44, "MAX. FCB type files      : "},
    {16, 44, "MAX. FCB directories     : "},
    {frame::text_table_end, 0, nullptr},
};

// Shared by the software and the workstation screen, so both must leave rows 12 to 18 to the user
// parameters; a moved row moves on both.
const frame::editor_field user_rows[] = {
    {13, 35, config::id_srv},
    {14, 35, config::id_asg},
    {15, 35, config::id_fil},
    {16, 35, config::id_mxd},
    {17, 35, config::id_sct},
    {13, 74, config::id_nbc},
    {14, 74, config::id_nbs},
    {15, 74, config::id_fcb_files},
    {16, 74, config::id_fcb_dirs},
};

// Rows 3 to 7 only, since the user labels drawn along with these start at row 12.
const frame::text_entry software_labels[] = {
    {1, 28, "NetServer Software Options"},
    {3, 2, "[ Server Parameters ]"},
    {4, 2, "MAX. Number of Users           : "},
    {5, 2, "MAX. Number of Shared Resources: "},
    {6, 2, "MAX. Number of open files      : "},
    {4, 44, "Number of message buffers: "},
    {5, 44, "Size of each msg. buffer : "},
    {6, 44, "Buffer size for SHARE.EXE: "},
    {7, 44, "MAX. Number of Locks     : "},
    {frame::text_table_end, 0, nullptr},
};

// L and NLK are one buffer: the locks typed here are written as both.
const frame::editor_field server_rows[] = {
    {4, 35, config::id_rdr},
    {5, 35, config::id_shr},
    {6, 35, config::id_nfl},
    {4, 74, config::id_req},
    {5, 74, config::id_rqb},
    {6, 74, config::id_f},
    {7, 74, config::id_l},
};

const frame::text_entry special_labels[] = {
    {1, 28, "More Software Options"},
    {3, 2, "[ Special Options   ]"},
    {4, 2, "Allow simultaneous floppy and network i/o   : "},
    {5, 2, "Enable Alien NETBIOS Buffering              : "},
    {6, 2, "Inhibit use of Interrupt Vectors 68h-6fh    : "},
    {7, 2, "Enable User Registration Option             : "},
    {8, 2, "Always Display Programs in BW80 Mode        : "},
    {9, 2, "Append Node Number to Machine Name          : "},
    {9, 55, "STRING: "},
    {10, 2, "Is this machine a BRIDGE Participant?       : "},
    {11, 2, "# of Bridge User Listen Commands            : "},
    {12, 2, "# of Bridge User Call Commands              : "},
    {13, 2, "# of Bridge User Datagrams                  : "},
    {14, 2, "# of Bridge User Group Datagrams            : "},
    {15, 2, "# of Bridge User Unique Datagrams           : "},
    {16, 2, "Use High Memory to Load the Network         : "},
    {17, 2, "XMEM STRING: "},
    {frame::text_table_end, 0, nullptr},
};

// Row 9 holds two fields, the YES or NO at column 51 and its string at column 66. The string for
// high memory has row 17 to itself, below its own switch.
const frame::editor_field special_rows[] = {
    {4, 51, config::id_ncd},
    {5, 51, config::id_gn_flag},
    {6, 51, config::id_nrv},
    {7, 51, config::id_log},
    {8, 51, config::id_bw80},
    {9, 51, config::id_apn},
    {9, 66, config::id_apn_string},
    {10, 51, config::id_ubrdg},
    {11, 51, config::id_otu_1},
    {12, 51, config::id_otu_2},
    {13, 51, config::id_otu_3},
    {14, 51, config::id_otu_4},
    {15, 51, config::id_otu_5},
    {16, 51, config::id_xmem},
    {17, 16, config::id_xmem_string},
};

const frame::text_entry workstation_labels[] = {
    {1, 31, "Workstation Options"},
    {3, 2, "[ Hardware Options  ]"},
    {frame::text_table_end, 0, nullptr},
};

// Double-line boxes across the screen, each from its top row to its bottom row.
template <std::size_t N>
void boxes(const int (&rows)[N][2])
{
    // Boxes are drawn in the order given, so where two share a row, as {3, 12} and {12, 18} do,
    // the later one's top edge replaces the earlier one's bottom edge.
    for (const auto& r : rows)
        screen::draw_box(r[0], 0, r[1], 79, 0, -1);
}

void software_draw()
{
    // Boxes before labels: the heading of the user parameters lies on the top edge in row 12 and
    // would be overwritten otherwise.
    boxes({{0, 2}, {3, 11}, {12, 18}});
    frame::text_table_draw(software_labels);
    frame::text_table_draw(user_labels);
}

int software_fields()
{
    // The server parameters are added before the user parameters, following the screen from top to
    // bottom.
    frame::editor_fields_add(frame::work_window, server_rows);
    frame::editor_fields_add(frame::work_window, user_rows);
    return 0;
}

void special_draw()
{
    boxes({{0, 2}, {3, 18}});
    frame::text_table_draw(special_labels);
}

int special_fields()
{
    frame::editor_fields_add(frame::work_window, special_rows);
    return 0;
}

// The WorkStation's card is board 0, edited through the working record.
void workstation_enter()
{
    // The offset is shared with the hardware screen's cards, so it is reset here to put the single
    // card at the base column.
    card_take(model.board0);
    card.offset = 0;
}

void workstation_draw()
{
    boxes({{0, 2}, {3, 12}, {12, 18}});
    frame::text_table_draw(workstation_labels);
    card_labels_draw();
    frame::text_table_draw(user_labels);
}

// The card first; what it implies is set whatever way the card was left, so that Esc
// after a K-SLAVE card still gives the settings such a card needs.
int workstation_fields()
{
    // Draws the whole screen again, then the values of both parts, before the first field of the
    // card runs.
    workstation_draw();
    // The user parameters' values while the card is edited before them.
    frame::editor_fields_show(user_rows);
    nic_show(0, 1);
    int r = nic_edit(1);
    // The copy must come before workstation_card_apply, which reads the type from board 0 and not
    // from the working record. It is made even after Esc, so what was typed up to then is kept.
    model.board0 = model.work;
    workstation_card_apply();
    // Esc or Ctrl-Return in the card is handed on to the caller, and the user parameters are then
    // not added.
    if (r != 0)
        return r;
    frame::editor_fields_add(frame::work_window, user_rows);
    return 0;
}

}  // namespace

const editor_screen_def software_screen = {nullptr, software_draw, software_fields, nullptr};
const editor_screen_def special_screen = {nullptr, special_draw, special_fields, nullptr};
// The only one of the three with an enter step, as its card has to be in the working record before
// anything is shown.
const editor_screen_def workstation_screen = {workstation_enter, workstation_draw, workstation_fields, nullptr};

void workstation_card_apply()
{
    // The kinds are bits, so one mask tests several. A K-SLAVE card passes both tests and gets all
    // four settings, an ADC card only the first two, and a PTARC card none. Settings that a card
    // does not imply are left alone, not reset.
    int kind = config::board_kind(model.board0.type);
    if (kind & (config::board_adc | config::board_kslave | config::board_cubix)) {
        std::snprintf(model.apn, sizeof model.apn, "YES");
        std::snprintf(model.apn_string, sizeof model.apn_string, "6");
        // The string is padded to its full size with blanks after the write, as snprintf ends it
        // right after the "6".
        frame::text_pad_blanks(model.apn_string, sizeof model.apn_string);
    }
    if (kind & config::board_kslave) {
        std::snprintf(model.xmem, sizeof model.xmem, "YES");
        std::snprintf(model.xmem_string, sizeof model.xmem_string, "E000,64,A,NC,NR");
        frame::text_pad_blanks(model.xmem_string, sizeof model.xmem_string);
    }
}

}  // namespace general
