// Text fields of the record layouts, the device check, and the date and time texts of
// the use data set listing.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "records/file_stamp.h"
#include "records/record_field.h"
#include "records/use_record.h"

namespace {

using namespace records;

TEST(DeviceCheck, DrivesAndPrinterPorts)
{
    struct device_case {
        const char* value;
        int want;
    };
    const device_case cases[] = {
        {"K:", 0},   {"K:  ", 0}, {"A:", 0},    {"Z:", 0},   {"PRN", 0},  {"PRN ", 0},
        {"LPT1", 0}, {"LPT3", 0}, {"k:", 1},    {"K", 1},    {"LPT4", 1}, {"LPT0", 1},
        {"COM1", 1}, {"", 1},     {"    ", 1},  {":K", 1},   {"1:", 1},   {"PRN1", 1},
        {"LPT", 1},  {" K:", 1},  {"K: X", 1},
    };
    for (const device_case& c : cases) {
        EXPECT_EQ(device_check(c.value), c.want) << '"' << c.value << '"';
    }
}

constexpr uint16_t dos_date(int year, int month, int day)
{
    return static_cast<uint16_t>((year - 1980) << 9 | month << 5 | day);
}

constexpr uint16_t dos_time(int hour, int minute, int second)
{
    return static_cast<uint16_t>(hour << 11 | minute << 5 | second / 2);
}

TEST(FileStamp, TwoDigitYearsAndTwelveHourClock)
{
    struct date_case {
        uint16_t date;
        const char* want;
    };
    const date_case dates[] = {
        {dos_date(1989, 3, 5), "03/05/89"},  {dos_date(2026, 3, 5), "03/05/26"},
        {dos_date(1980, 1, 1), "01/01/80"},  {dos_date(1999, 12, 31), "12/31/99"},
        {dos_date(2000, 2, 29), "02/29/00"}, {dos_date(2107, 12, 31), "12/31/07"},
    };
    for (const date_case& c : dates) {
        char text[date_text_size];
        date_text(c.date, text);
        EXPECT_STREQ(text, c.want);
    }
    struct time_case {
        uint16_t time;
        const char* want;
    };
    const time_case times[] = {
        {dos_time(14, 7, 30), "02:07 pm"}, {dos_time(12, 15, 0), "12:15 pm"},
        {dos_time(0, 5, 0), "12:05 am"},   {dos_time(11, 59, 58), "11:59 am"},
        {dos_time(13, 5, 0), "01:05 pm"},  {dos_time(23, 59, 58), "11:59 pm"},
        {dos_time(1, 0, 0), "01:00 am"},
    };
    for (const time_case& c : times) {
        char text[time_text_size];
        time_text(c.time, text);
        EXPECT_STREQ(text, c.want);
    }
}

TEST(RecordField, TextsKeepTheBytesAfterTheirEnd)
{
    uint8_t rec[use_record_length];
    std::memset(rec, 0xAA, sizeof rec);
    record_text_put(rec, use_netserver, "HOST   ");
    EXPECT_EQ(std::memcmp(rec + 22, "HOST\0", 5), 0);
    EXPECT_EQ(rec[27], 0xAA);  // the old bytes after the NUL stay
    EXPECT_EQ(rec[21], 0xAA);
    EXPECT_EQ(rec[38], 0xAA);

    char text[32];
    record_text_get(rec, use_netserver, text, sizeof text);
    EXPECT_STREQ(text, "HOST");

    // A field of another program without its NUL reads as an edit buffer of its size
    // holds it: one character less than its width, and nothing of the next field.
    std::memset(rec + 38, 'S', 16);
    record_text_get(rec, use_short_name, text, sizeof text);
    EXPECT_EQ(std::string(text), std::string(15, 'S'));

    // A text too long for its field is cut before the NUL, which stays inside the field.
    record_text_put(rec, use_device, "ABCDEFGH");
    EXPECT_EQ(std::memcmp(rec + 16, "ABCDE\0", 6), 0);
    EXPECT_EQ(rec[22], 'H');  // netserver untouched

    record_word_set(rec, use_kind_offset, use_kind_batch);
    EXPECT_EQ(rec[2], 2);
    EXPECT_EQ(rec[3], 0);
    record_word_set(rec, 0, 0xFFFF);
    EXPECT_EQ(record_word(rec, 0), 0xFFFF);
}

}  // namespace
