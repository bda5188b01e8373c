/*
 * Describes the NetServer's general set-up as tables of labels and fields, and hands them to the
 * editor as one screen definition. The fields write to the buffers of the parameter table, and a
 * last step carries two of the answers over to related settings.
 */
#include "general/server_setup.h"

#include <strings.h>

#include <cstring>

#include "config/params.h"
#include "frame/work_window.h"
#include "frame/editor_fields.h"
#include "screen/output.h"

namespace general {

using config::model;

namespace {

const frame::text_entry labels[] = {
    {1, 2, "NetServer's GENERAL Set-up"},
    {1, 35, "NetServer's Machine Name: "},
    {4, 4, "Is this a BOOT Server?       : "},
    {5, 4, "NIC # Serving Diskless WS    : "},
    {6, 4, "Is this a SECURITY Server?   : "},
    {7, 4, "Is this a MESSAGE  Server?   : "},
    {8, 4, "Is this a BRIDGE Server? "},
    {4, 40, "# of Bridge Buffers    : "},
    {5, 40, "Size of Bridge Buffers :"},
    {6, 40, "# of Bridge Sessions   :"},
    {7, 40, "# of Group Datagrams   :"},
    {8, 40, "# of Unique Datagrams  :"},
    {10, 4, "Network System Directory     :"},
    {11, 4, "NetServer Spool Directory    :"},
    {12, 4, "NetServer Security Directory :"},
    {13, 4, "NetServer Message Directory  : "},
    {15, 2, "[ TIME SLICE ALLOCATION PARAMETERS] "},
    {16, 4, "INTERVAL: "},
    {16, 18, "Timer Ticks"},
    {16, 31, "SERVER  : "},
    {16, 45, "Timer Ticks"},
    {16, 58, "KEY POLL: "},
    {16, 73, "Times"},
    {frame::text_table_end, 0, nullptr},
};

// The boxes come first and the texts go inside them. The machine name is only displayed: the field
// table has no entry at its place.
void draw()
{
    screen::draw_box(0, 0, 2, 79, 0, -1);
    screen::draw_box(3, 0, 17, 79, 0, -1);
    frame::text_table_draw(labels);
    screen::print_at_attr(1, 62, model.name_display, -1);
}

// In the order the form visits them; pictures, checks and the card list from the table.
const frame::editor_field rows[] = {
    {4, 35, config::id_bsv},           {5, 35, config::id_bsv_card},       {6, 35, config::id_secure},
    {7, 35, config::id_msv},           {8, 35, config::id_brdg},           {4, 67, config::id_obr_1},
    {5, 67, config::id_obr_2},         {6, 67, config::id_obr_3},          {7, 67, config::id_obr_4},
    {8, 67, config::id_obr_5},         {10, 35, config::id_sys},           {11, 35, config::id_spl},
    {12, 35, config::id_ssv},          {13, 35, config::id_msv_dir},       {16, 14, config::id_tsa_interval},
    {16, 41, config::id_tsa_server},   {16, 69, config::id_tsa_key_poll},
};

int fields()
{
    // The fields are only added here; the 0 does not report how a form ended.
    frame::editor_fields_add(frame::work_window, rows);
    return 0;
}

}  // namespace

const editor_screen_def server_setup_screen = {nullptr, draw, fields, server_setup_after_edit};

void server_setup_after_edit()
{
    // Three characters are compared and case is ignored, so "yes" followed by blanks counts too.
    // With "NO" the registration setting stays as it was, even if an earlier "YES" had set it.
    if (strncasecmp(model.secure, "YES", 3) == 0)
        std::strcpy(model.log, "YES");
    if (strncasecmp(model.brdg, "YES", 3) == 0)
        std::strcpy(model.ubrdg, "YES");
}

}  // namespace general
