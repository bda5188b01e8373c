#include "config/checks.h"

#include <cstring>

#include "config/params.h"
#include "frame/text.h"

namespace config {

namespace {

// The C library's atoi as the editors used it, without its overflow being undefined.
unsigned decimal_value(const char* text)
{
    while (*text == ' ' || *text == '\t')
        ++text;
    bool negative = false;
    if (*text == '+' || *text == '-')
        negative = *text++ == '-';
    unsigned value = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
        value = value * 10u + static_cast<unsigned>(*text - '0');
    return (negative ? 0u - value : value) & 0xFFFFu;
}

}  // namespace

int check_range(char* text, unsigned min, unsigned max)
{
    if (frame::text_is_blank(text))
        return 1;
    unsigned value = decimal_value(text);
    return value >= min && value <= max ? 0 : 1;
}

#define KX_RANGE(lo, hi) \
    int check_range_##lo##_##hi(char* text) { return check_range(text, lo, hi); }
KX_RANGE(2, 64)
KX_RANGE(2, 3)
KX_RANGE(1024, 65535)
KX_RANGE(1, 254)
KX_RANGE(0, 255)
KX_RANGE(4, 254)
KX_RANGE(2, 255)
KX_RANGE(4, 255)
KX_RANGE(1, 31)
KX_RANGE(1, 32)
KX_RANGE(2, 32)
KX_RANGE(0, 32)
KX_RANGE(2, 16)
KX_RANGE(5, 127)
KX_RANGE(2, 10)
KX_RANGE(4, 128)
KX_RANGE(8, 32)
KX_RANGE(4, 32)
KX_RANGE(1, 255)
KX_RANGE(20, 255)
KX_RANGE(2, 8)
KX_RANGE(512, 8192)
KX_RANGE(2096, 9999)
KX_RANGE(2048, 9999)
KX_RANGE(5, 40)
#undef KX_RANGE

int check_yes_no(char* text)
{
    if (text[0] == 'Y') {
        std::memcpy(text, "YES", 4);
        return 0;
    }
    if (text[0] == 'N') {
        std::memcpy(text, "NO", 3);
        return 0;
    }
    return 1;
}

int check_node_digits(char* text)
{
    if (frame::text_is_blank(text))
        return 1;
    std::size_t n = std::strlen(text);
    while (n > 0 && text[n - 1] == ' ')
        --n;
    for (std::size_t i = 0; i < n; ++i)
        if (text[i] < '1' || text[i] > '6')
            return 1;
    return 0;
}

int check_printer_interrupt(char* text)
{
    if (frame::text_is_blank(text))
        return 1;
    char c = text[0];
    return c == 'N' || c == 'P' || (c >= '1' && c <= '7') ? 0 : 1;
}

value_check config_check_for(uint16_t identifier)
{
    struct entry { uint16_t id; value_check check; };
    static constexpr entry entries[] = {
        {id_nrv, check_yes_no},      {id_secure, check_yes_no},   {id_ncd, check_yes_no},
        {id_lfl, check_yes_no},      {id_1lfl, check_yes_no},     {id_work_lfl, check_yes_no},
        {id_gn_flag, check_yes_no},  {id_apn, check_yes_no},      {id_log, check_yes_no},
        {id_mail, check_yes_no},     {id_duzo, check_yes_no},     {id_didi, check_yes_no},
        {id_bw80, check_yes_no},     {id_bsv, check_yes_no},      {id_msv, check_yes_no},
        {id_brdg, check_yes_no},     {id_ubrdg, check_yes_no},    {id_xmem, check_yes_no},
        {id_ses, check_range_4_255}, {id_1ses, check_range_4_255}, {id_work_ses, check_range_4_255},
        {id_lbc, check_range_2_64},  {id_1lbc, check_range_2_64}, {id_work_lbc, check_range_2_64},
        {id_fil, check_range_5_127}, {id_sct, check_range_0_255}, {id_srv, check_range_1_31},
        {id_asg, check_range_1_32},  {id_nbc, check_range_2_10},  {id_nbs, check_range_512_8192},
        {id_pcnp, check_range_1_31}, {id_nfl, check_range_20_255}, {id_nlk, check_range_20_255},
        {id_rdr, check_range_2_255}, {id_req, check_range_2_8},   {id_rqb, check_range_2096_9999},
        {id_shr, check_range_1_255}, {id_f, check_range_2048_9999}, {id_l, check_range_20_255},
        {id_lpt1, check_printer_interrupt}, {id_lpt2, check_printer_interrupt},
        {id_lpt3, check_printer_interrupt}, {id_com1, check_printer_interrupt},
        {id_com2, check_printer_interrupt},
        {id_tsa_interval, check_range_5_40}, {id_tsa_server, check_range_2_255},
        {id_tsa_key_poll, check_range_0_255}, {id_fcb_files, check_range_4_128},
        {id_fcb_dirs, check_range_8_32},     {id_apn_string, check_node_digits},
        {id_obr_1, check_range_4_254},       {id_obr_2, check_range_1024_65535},
        {id_obr_3, check_range_1_254},       {id_obr_4, check_range_4_32},
        {id_obr_5, check_range_4_32},        {id_otu_1, check_range_0_32},
        {id_otu_2, check_range_2_32},        {id_otu_3, check_range_2_16},
        {id_otu_4, check_range_2_16},        {id_otu_5, check_range_2_16},
    };
    for (const entry& e : entries)
        if (e.id == identifier)
            return e.check;
    return nullptr;
}

}  // namespace config
