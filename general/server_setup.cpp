#include "general/server_setup.h"

#include <strings.h>

#include <cstring>

#include "config/params.h"
#include "frame/work_window.h"
#include "general/pending_frame.h"
#include "screen/output.h"
#include "screen/picklist.h"

namespace general {

using config::model;

screen::picklist_node* nic_list = nullptr;

namespace {

const char* const nic_pairs[] = {
    "4 56 3 Options", "",
    " Network Interface Card 0 ", "0",
    " Network Interface Card 1 ", "1",
    nullptr,
};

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

constexpr const char path_picture[] = "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX";  // 32, shorter than the buffers

void draw()
{
    screen::draw_box(0, 0, 2, 79, 0, -1);
    screen::draw_box(3, 0, 17, 79, 0, -1);
    frame::text_table_draw(labels);
    screen::print_at_attr(1, 62, model.name_display, -1);
}

int fields()
{
    using namespace config;
    const editor_field rows[] = {
        {4, 35, id_bsv, "AAA"},
        {5, 35, id_bsv_card, "X", nic_list},
        {6, 35, id_secure, "AAA"},
        {7, 35, id_msv, "AAA"},
        {8, 35, id_brdg, "AAA"},
        {4, 67, id_obr_1, "999"},
        {5, 67, id_obr_2, "99999"},
        {6, 67, id_obr_3, "999"},
        {7, 67, id_obr_4, "99"},
        {8, 67, id_obr_5, "99"},
        {10, 35, id_sys, path_picture},
        {11, 35, id_spl, path_picture},
        {12, 35, id_ssv, path_picture},
        {13, 35, id_msv_dir, path_picture},
        {16, 14, id_tsa_interval, "99"},
        {16, 41, id_tsa_server, "999"},
        {16, 69, id_tsa_key_poll, "999"},
    };
    editor_fields_add(frame::work_window, rows);
    return 0;
}

}  // namespace

const editor_screen_def server_setup_screen = {nullptr, draw, fields, server_setup_after_edit};

void nic_list_build()
{
    nic_list = screen::picklist_from_pairs(nic_pairs);
}

void server_setup_after_edit()
{
    if (strncasecmp(model.secure, "YES", 3) == 0)
        std::strcpy(model.log, "YES");
    if (strncasecmp(model.brdg, "YES", 3) == 0)
        std::strcpy(model.ubrdg, "YES");
}

}  // namespace general
