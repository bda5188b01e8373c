// The terminal record as the card reads it, and the texts the table screen shows and takes.
#include "records/terminal_record.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using namespace records;

TEST(TerminalRecord, DefaultIsLittleEndianOnDisk)
{
    uint8_t bytes[terminal_record_size];
    terminal_record_encode(terminal_record{}, bytes);
    const uint8_t expected[] = {0x21, 0x02, 0x00, 0x4B, 0x70, 0x00, 0, 0, 0, 0};
    EXPECT_EQ(std::string(bytes, bytes + 10), std::string(expected, expected + 10));

    const uint8_t odd[] = {0xF8, 0x03, 0x80, 0x25, 0x20, 0x02, 1, 2, 3, 4};
    terminal_record r = terminal_record_decode(odd);
    EXPECT_EQ(r.port, 0x03F8);
    EXPECT_EQ(r.baud, 9600);
    EXPECT_EQ(r.type, 0x0220);
    terminal_record_encode(r, bytes);
    EXPECT_EQ(std::string(bytes, bytes + 10), std::string(odd, odd + 10));
}

TEST(TerminalRecord, ShownTexts)
{
    struct shown {
        uint16_t value;
        const char* port;
        const char* baud;
    } cases[] = {
        {0x3F8, "3F8", "1016"},
        {0x221, "221", " 545"},
        {0x21, " 21", "  33"},
        {600, "258", " 600"},
        {0xFFF, "FFF", "4095"},
        {9999, "***", "9999"},
        {10000, "***", "****"},  // neither fits its text
        {19200, "***", "19.2"},
        {38400, "***", "38.4"},
        {0xFFFF, "***", "****"},
    };
    for (const shown& c : cases) {
        char port[port_text_size], baud[baud_text_size];
        terminal_port_text(c.value, port);
        terminal_baud_text(c.value, baud);
        EXPECT_STREQ(port, c.port) << c.value;
        EXPECT_STREQ(baud, c.baud) << c.value;
    }
    char type[type_text_size];
    terminal_type_text(0x0070, type);
    EXPECT_STREQ(type, "KT-70 ");
    terminal_type_text(0x0220, type);
    EXPECT_STREQ(type, "KT-220");
    terminal_type_text(0x0001, type);
    EXPECT_STREQ(type, "      ");
}

TEST(TerminalRecord, StoredValues)
{
    EXPECT_EQ(terminal_port_value("3f8"), 0x03F8);
    EXPECT_EQ(terminal_port_value("3F8"), 0x03F8);
    EXPECT_EQ(terminal_port_value(" 21"), 0x21);
    EXPECT_EQ(terminal_port_value("21 "), 0x21);

    struct baud {
        const char* text;
        uint16_t value;
    } rates[] = {{"19.2", 19200}, {"38.4", 38400}, {"9600", 9600}, {"2400", 2400},
                 {"1200", 1200},  {"600 ", 600},   {"300 ", 300},   {" 600", 600}};
    for (const baud& b : rates)
        EXPECT_EQ(terminal_baud_value(b.text), b.value) << b.text;

    EXPECT_EQ(terminal_type_value("KT-70 "), 0x0070);
    EXPECT_EQ(terminal_type_value("KT-220"), 0x0220);
    EXPECT_EQ(terminal_type_value("      "), 0x0220);
}

TEST(TerminalRecord, PortCheckTakesOnlyHexadecimal)
{
    for (const char* good : {"3F8", "3f8", " 21", "21 ", "  0", "fff"})
        EXPECT_EQ(check_port_text(good), 0) << good;
    for (const char* bad : {"3G8", "   ", "", "***", "1 2", "-21", "0x1"})
        EXPECT_EQ(check_port_text(bad), 1) << bad;
}

}  // namespace
