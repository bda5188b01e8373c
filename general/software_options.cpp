#include "general/software_options.h"

#include <cstdio>

#include "config/params.h"
#include "frame/screen_rows.h"
#include "frame/screen_runner.h"
#include "frame/text.h"
#include "general/card.h"
#include "general/nic.h"
#include "screen/output.h"

namespace general {

using config::model;

namespace {

// The user parameters: on the NetServer's software screen and on the WorkStation's.
constexpr frame::screen_row user_rows[] = {
    {12, 2, "[ User Parameters   ]"},
    {13, 2, "MAX. Number of Servers         : ", 35, config::id_srv},
    {14, 2, "MAX. Number of redir. devices  : ", 35, config::id_asg},
    {15, 2, "MAX. Number of Network files   : ", 35, config::id_fil},
    {16, 2, "Highest redirected drive letter: ", 35, config::id_mxd},
    {17, 2, "Close spool file after         : ", 35, config::id_sct},
    {17, 39, "Secs"},
    {13, 44, "Number of file buffers   : ", 74, config::id_nbc},
    {14, 44, "Size of file buffers     : ", 74, config::id_nbs},
    {15, 44, "MAX. FCB type files      : ", 74, config::id_fcb_files},
    {16, 44, "MAX. FCB directories     : ", 74, config::id_fcb_dirs},
};

// L and NLK are one buffer: the locks typed here are written as both.
constexpr frame::screen_row server_rows[] = {
    {1, 28, "NetServer Software Options"},
    {3, 2, "[ Server Parameters ]"},
    {4, 2, "MAX. Number of Users           : ", 35, config::id_rdr},
    {5, 2, "MAX. Number of Shared Resources: ", 35, config::id_shr},
    {6, 2, "MAX. Number of open files      : ", 35, config::id_nfl},
    {4, 44, "Number of message buffers: ", 74, config::id_req},
    {5, 44, "Size of each msg. buffer : ", 74, config::id_rqb},
    {6, 44, "Buffer size for SHARE.EXE: ", 74, config::id_f},
    {7, 44, "MAX. Number of Locks     : ", 74, config::id_l},
};

constexpr auto software_rows = frame::rows_join(server_rows, user_rows);

constexpr frame::screen_row special_rows[] = {
    {1, 28, "More Software Options"},
    {3, 2, "[ Special Options   ]"},
    {4, 2, "Allow simultaneous floppy and network i/o   : ", 51, config::id_ncd},
    {5, 2, "Enable Alien NETBIOS Buffering              : ", 51, config::id_gn_flag},
    {6, 2, "Inhibit use of Interrupt Vectors 68h-6fh    : ", 51, config::id_nrv},
    {7, 2, "Enable User Registration Option             : ", 51, config::id_log},
    {8, 2, "Always Display Programs in BW80 Mode        : ", 51, config::id_bw80},
    {9, 2, "Append Node Number to Machine Name          : ", 51, config::id_apn},
    {9, 55, "STRING: ", 66, config::id_apn_string},
    {10, 2, "Is this machine a BRIDGE Participant?       : ", 51, config::id_ubrdg},
    {11, 2, "# of Bridge User Listen Commands            : ", 51, config::id_otu_1},
    {12, 2, "# of Bridge User Call Commands              : ", 51, config::id_otu_2},
    {13, 2, "# of Bridge User Datagrams                  : ", 51, config::id_otu_3},
    {14, 2, "# of Bridge User Group Datagrams            : ", 51, config::id_otu_4},
    {15, 2, "# of Bridge User Unique Datagrams           : ", 51, config::id_otu_5},
    {16, 2, "Use High Memory to Load the Network         : ", 51, config::id_xmem},
    {17, 2, "XMEM STRING: ", 16, config::id_xmem_string},
};

// The card's rows stand between these; its fields come first.
constexpr frame::screen_row workstation_title_rows[] = {
    {1, 31, "Workstation Options"},
    {3, 2, "[ Hardware Options  ]"},
};

constexpr auto workstation_rows = frame::rows_join(workstation_title_rows, user_rows);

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
    boxes({{0, 2}, {3, 11}, {12, 18}});
}

void special_draw()
{
    boxes({{0, 2}, {3, 18}});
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
    card_labels_draw();
}

// The card first; what it implies is set whatever way the card was left, so that Esc
// after a K-SLAVE card still gives the settings such a card needs.
int workstation_fields(int)
{
    workstation_draw();
    frame::rows_draw(workstation_rows);
    // The user parameters' values while the card is edited before them.
    frame::rows_show(workstation_rows);
    nic_show(0, 1);
    int r = nic_edit(1);
    model.board0 = model.work;
    workstation_card_apply();
    return r != 0 ? decision_back : frame::screen_edit;
}

}  // namespace

const editor_screen_def software_screen = {nullptr,
                                           {.draw = software_draw, .rows = software_rows, .ending = &editor_ending}};
const editor_screen_def special_screen = {nullptr,
                                          {.draw = special_draw, .rows = special_rows, .ending = &editor_ending}};
const editor_screen_def workstation_screen = {
    workstation_enter,
    {.draw = workstation_draw, .rows = workstation_rows, .fields = workstation_fields, .ending = &editor_ending}};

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
