/*
 * Defines a form as data: a constant table of labels and fields, bundled with callbacks into one
 * screen definition for the shared editor. The draw callback adds what the table does not hold,
 * the boxes and the machine name. The after-edit callback then carries two of the answers over
 * into related settings in the shared model.
 */
#include "general/server_setup.h"

#include <strings.h>

#include <cstring>

#include "config/params.h"
#include "frame/screen_rows.h"
#include "frame/screen_runner.h"
#include "screen/output.h"

namespace general {

using config::model;

namespace {

// In the order the form visits them; pictures, checks and the card list from the table.
constexpr frame::screen_row rows[] = {
    {1, 2, "NetServer's GENERAL Set-up"},
    {1, 35, "NetServer's Machine Name: "},
    {4, 4, "Is this a BOOT Server?       : ", 35, config::id_bsv},
    {5, 4, "NIC # Serving Diskless WS    : ", 35, config::id_bsv_card},
    {6, 4, "Is this a SECURITY Server?   : ", 35, config::id_secure},
    {7, 4, "Is this a MESSAGE  Server?   : ", 35, config::id_msv},
    {8, 4, "Is this a BRIDGE Server? ", 35, config::id_brdg},
    {4, 40, "# of Bridge Buffers    : ", 67, config::id_obr_1},
    {5, 40, "Size of Bridge Buffers :", 67, config::id_obr_2},
    {6, 40, "# of Bridge Sessions   :", 67, config::id_obr_3},
    {7, 40, "# of Group Datagrams   :", 67, config::id_obr_4},
    {8, 40, "# of Unique Datagrams  :", 67, config::id_obr_5},
    {10, 4, "Network System Directory     :", 35, config::id_sys},
    {11, 4, "NetServer Spool Directory    :", 35, config::id_spl},
    {12, 4, "NetServer Security Directory :", 35, config::id_ssv},
    {13, 4, "NetServer Message Directory  : ", 35, config::id_msv_dir},
    {15, 2, "[ TIME SLICE ALLOCATION PARAMETERS] "},
    {16, 4, "INTERVAL: ", 14, config::id_tsa_interval},
    {16, 18, "Timer Ticks"},
    {16, 31, "SERVER  : ", 41, config::id_tsa_server},
    {16, 45, "Timer Ticks"},
    {16, 58, "KEY POLL: ", 69, config::id_tsa_key_poll},
    {16, 73, "Times"},
};

void draw()
{
    screen::draw_box(0, 0, 2, 79, 0, -1);
    screen::draw_box(3, 0, 17, 79, 0, -1);
    // The name's label row has no parameter id, so the name is shown here as plain text, not as a
    // field. The label's 26 characters from column 35 end at column 60, which leaves one more
    // blank before the name.
    screen::print_at_attr(1, 62, model.name_display, -1);
}

}  // namespace

// The leading null means this screen has no enter step.
const editor_screen_def server_setup_screen = {
    nullptr, {.draw = draw, .rows = rows, .ending = &editor_ending, .after_edit = server_setup_after_edit}};

void server_setup_after_edit(int state)
{
    if (state == decision_cancel)
        return;
    // Only the first three letters count, in either case, so "yes" padded with blanks matches too.
    // Any other answer leaves the registration setting as it was.
    if (strncasecmp(model.secure, "YES", 3) == 0)
        std::strcpy(model.log, "YES");
    if (strncasecmp(model.brdg, "YES", 3) == 0)
        std::strcpy(model.ubrdg, "YES");
}

}  // namespace general
