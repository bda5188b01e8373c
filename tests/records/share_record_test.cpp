// The shared-resource record: device names and the short-name uniqueness scan.
#include "records/share_record.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/dos_file.h"
#include "records/record_io.h"
#include "tests/records/share_fixture.h"
#include "tests/support/temp_drive.h"

namespace {

// The first test checks which paths count as devices: the first four characters decide, in either
// case, and what follows them is ignored. The second builds a share file byte by byte and looks
// names up in it, with and without a record to leave out.
TEST(ShareRecord, DeviceNamesAreTheirFirstFourCharacters)
{
    for (const char* yes : {"LPT1", "lpt2", "LPT3:", "Com1", "COM2 ", "LPT1\\X"})
        EXPECT_EQ(records::share_path_is_device(yes), 1) << yes;
    for (const char* no : {"PRN", "LPT4", "COM3", "LPT", "C:\\LPT1", "", "AUX"})
        EXPECT_EQ(records::share_path_is_device(no), 0) << no;
}

TEST(ShareRecord, ShortNameInUseByEveryRecordButDeletedOnesAndItself)
{
    kxtest::temp_drive drive;
    auto share = [](uint16_t status, const char* name) {
        kxtest::share_values s;
        s.status = status;
        s.name = name;
        s.path = "C:\\";
        return kxtest::share_bytes(s);
    };
    kxtest::write_file(drive.host("KXSHARES.SYS"), kxtest::share_header() + share(0, "APPS") +
                                                      share(0xFFFF, "OLD") + share(0x0002, "ODD") +
                                                      share(0, "BIN") + share(0, "FULLNAMEWITHOUT0") + "torn");
    int h = -1;
    ASSERT_EQ(platform::dos_open("C:\\KXSHARES.SYS", platform::dos_read_only, &h), platform::dos_ok);
    const struct {
        const char* name;
        int32_t except;
        int in_use;
    } cases[] = {
        {"APPS", -1, 1},    {"APPS   ", -1, 1}, {"apps", -1, 0}, {"APPS", 167, 0}, {"APP", -1, 0},
        {"OLD", -1, 0},     {"ODD", -1, 1},     {"BIN", 167, 1}, {"BIN", 668, 0},  {"", -1, 0},
        // A name filling its field without a NUL is taken by what the editors show of it.
        {"FULLNAMEWITHOUT", -1, 1}, {"FULLNAMEWITHOUT0", -1, 1}, {"FULLNAMEWITHOUT", 835, 0},
        {"FULLNAMEWITHOU", -1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(records::share_name_in_use(h, c.name, c.except), c.in_use) << c.name << " " << c.except;
    platform::dos_close(h);
}

}  // namespace
