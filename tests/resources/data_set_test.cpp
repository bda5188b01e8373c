// Selecting, creating and closing use data sets on the headless console, and the
// records of the default drive and batch file screens.
#include "resources/use_data_set.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/text.h"
#include "platform/headless_console.h"
#include "records/record_field.h"
#include "records/record_io.h"
#include "records/use_data_set.h"
#include "records/use_record.h"
#include "resources/editor.h"
#include "resources/use_editor.h"
#include "resources/use_form.h"
#include "tests/records/use_fixture.h"
#include "tests/screen/key_script.h"
#include "tests/screen/kit_fixture.h"
#include "tests/support/sparse_file.h"
#include "tests/support/temp_drive.h"

namespace {

using namespace resources;
using kxtest::key_script;

// Widens the characters to int, so that typed text and key codes such as key_return fit in one
// script.
std::vector<int> keys_of(const std::string& text)
{
    return {text.begin(), text.end()};
}

// Joins two key lists. The first is taken by value, so appending to it leaves the caller's list as
// it was.
std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Each test gets a new temporary drive, but the data set and the record files are global state,
// which SetUp must reset. The drive is a member, so it outlives TearDown and the data set is
// closed while its files are still there.
class DataSet : public kxtest::Kit {
protected:
    void SetUp() override
    {
        kxtest::Kit::SetUp();
        records::record_files_reset();
        data_set_reset();
    }
    void TearDown() override { data_set_close(); }

    // The keys must be queued before the call, since data_set_select reads them as it runs. The
    // shots that shown() searches afterwards belong to this script.
    int select(const std::vector<int>& keys)
    {
        key_script::play(keys);
        return data_set_select();
    }
    // Whether any shot of the last selection showed text.
    static bool shown(const std::string& text)
    {
        // Searches row by row over 25 rows of 80 columns, so a text that wraps onto the next row
        // is not found.
        for (const auto& shot : key_script::shots())
            for (int r = 0; r < 25; ++r)
                if (shot.text(r, 0, 80).find(text) != std::string::npos)
                    return true;
        return false;
    }

    kxtest::temp_drive drive;
};

TEST_F(DataSet, NamesThatAreNotFileNamesAreRefusedAndNothingIsMade)
{
    const int ret = screen::key_return, ctrl_ret = screen::key_ctrl_return;
    const std::vector<int> entries[] = {
        keys_of("A/B") + std::vector<int>{ret},  keys_of("A\\B") + std::vector<int>{ret},
        keys_of("..") + std::vector<int>{ret},   keys_of("C:X") + std::vector<int>{ret},
        keys_of("..\\X") + std::vector<int>{ctrl_ret}, keys_of("   ") + std::vector<int>{ctrl_ret},
        std::vector<int>{ctrl_ret},
    };
    for (const auto& entry : entries) {
        EXPECT_EQ(select(entry + std::vector<int>{'y', ret, ret}), select_refused);
        EXPECT_TRUE(shown("A data set name is 1 to 8 characters, without blanks or dots,"));
        EXPECT_FALSE(data_set.open);
        EXPECT_EQ(drive.entry_count(), 0u);
    }
    EXPECT_EQ(select({ret}), select_blank);
    EXPECT_EQ(select(keys_of("JOHN") + std::vector<int>{screen::key_esc}), select_cancelled);
    EXPECT_EQ(drive.entry_count(), 0u);
}

// The refusal lists the characters it refuses besides blanks and dots: each one that can
// be typed is refused exactly when the list names it.
TEST_F(DataSet, TheRefusalNamesExactlyTheCharactersRefused)
{
    const std::string lead = "and without any of these: ";
    EXPECT_EQ(select(keys_of("A/B") + std::vector<int>{screen::key_return, screen::key_return}), select_refused);
    std::string listed;
    for (const auto& shot : key_script::shots())
        for (int r = 0; r < 25 && listed.empty(); ++r) {
            std::string row = shot.text(r, 0, 80);
            if (std::size_t at = row.find(lead); at != std::string::npos)
                listed = row.substr(at + lead.size(), row.find_last_not_of(' ') + 1 - at - lead.size());
        }
    ASSERT_FALSE(listed.empty());
    for (int c = '!'; c <= 0xA8; ++c) {  // what the field takes; 0x7F comes as Backspace
        if (c == '.' || c == 0x7F)
            continue;
        char entry[] = {'A', static_cast<char>(c), '\0'};
        char name[records::data_set_name_size];
        bool refused = records::data_set_name_take(entry, name) != records::data_set_name_ok;
        EXPECT_EQ(refused, listed.find(static_cast<char>(c)) != std::string::npos) << static_cast<char>(c);
    }
}

// A device name is refused with the bell and the reason before any file is looked for,
// in any case, whatever a host file of that name holds.
TEST_F(DataSet, DeviceNamesAreRefusedSayingWhy)
{
    kxtest::write_file(drive.host("nul.usr"), kxtest::header_bytes(80));
    for (const char* typed : {"CON", "nul", "Aux", "PRN", "lpt1", "COM1", "com4", "LPT3"}) {
        SCOPED_TRACE(typed);
        long bells = platform::headless_bell_count();
        EXPECT_EQ(select(keys_of(typed) + std::vector<int>{screen::key_return, 'y', screen::key_return,
                                                           screen::key_return}),
                  select_refused);
        char device[8];
        std::snprintf(device, sizeof device, "%s", typed);
        frame::text_upper(device);
        EXPECT_TRUE(shown(std::string(device) + " is a DOS device name, which no file or directory can have"));
        EXPECT_FALSE(shown("Create ?"));
        EXPECT_GT(platform::headless_bell_count(), bells);
        EXPECT_FALSE(data_set.open);
    }
    EXPECT_EQ(drive.entry_count(), 1u);
}

TEST_F(DataSet, ANewNameIsCreatedOnlyWhenAnsweredYes)
{
    const int ret = screen::key_return;
    EXPECT_EQ(select(keys_of("john") + std::vector<int>{ret} + keys_of("no") + std::vector<int>{ret}),
              select_declined);
    EXPECT_TRUE(shown("JOHN.USR     not found in current directory. Create ? "));
    const int del = screen::key_del;
    // The answer field already holds YES, so three Del keys empty it. A blank answer counts as no.
    EXPECT_EQ(select(keys_of("john") + std::vector<int>{ret, del, del, del, ret}), select_declined);  // blank
    EXPECT_EQ(select(keys_of("john") + std::vector<int>{ret, screen::key_esc}), select_declined);
    EXPECT_EQ(drive.entry_count(), 0u);
    EXPECT_FALSE(data_set.open);

    EXPECT_EQ(select(keys_of("john") + std::vector<int>{ret, ret}), select_opened);  // YES as offered
    EXPECT_TRUE(data_set.open);
    EXPECT_STREQ(data_set.name, "JOHN");
    EXPECT_EQ(kxtest::read_file(drive.host("JOHN.USR")), std::string(80, '\0'));

    // Once there it opens without a question; Esc at the next selection closes it.
    EXPECT_EQ(select(keys_of("John") + std::vector<int>{ret}), select_opened);
    EXPECT_FALSE(shown("Create ?"));
    EXPECT_EQ(select({screen::key_esc}), select_cancelled);
    EXPECT_FALSE(data_set.open);
    // Closing clears the open flag but keeps the name, so data_set.name alone does not tell
    // whether a file is open.
    EXPECT_STREQ(data_set.name, "JOHN");
    EXPECT_EQ(drive.entry_count(), 1u);
}

TEST_F(DataSet, AnExistingFileThatCannotBeOpenedIsLeftAsItIs)
{
    kxtest::write_file(drive.host("mary.usr"), "not a data set");
    // Mode 0444 makes the open for writing fail. This needs an ordinary user, because root may
    // write in spite of the mode.
    ASSERT_EQ(chmod(drive.host("mary.usr").c_str(), 0444), 0);
    std::filesystem::create_directory(drive.host("DIR.USR"));
    for (const char* name : {"MARY", "DIR"}) {
        // The 'x' is there for the message. No Create question may come up, since a file that
        // exists but cannot be opened is not a missing one.
        EXPECT_EQ(select(keys_of(name) + std::vector<int>{screen::key_return, 'x'}), select_failed) << name;
        EXPECT_TRUE(shown(".USR cannot be opened: Permission denied")) << name;
        EXPECT_FALSE(shown("Create ?"));
        EXPECT_FALSE(data_set.open);
    }
    EXPECT_EQ(kxtest::read_file(drive.host("mary.usr")), "not a data set");
    // Still two entries, so no MARY.USR was made beside mary.usr.
    EXPECT_EQ(drive.entry_count(), 2u);
}

// A compaction of the data set that was killed left its temporary file and its lock's
// companion: selecting the data set removes them.
TEST_F(DataSet, SelectingRemovesWhatAKilledCompactionLeft)
{
    kxtest::write_file(drive.host("JOHN.USR"), kxtest::header_bytes(80));
    kxtest::write_file(drive.host(".JOHN.USR.~x1Y2z3"), "half a copy");
    kxtest::write_file(drive.host(".JOHN.USR.lock"), "");
    EXPECT_EQ(select(keys_of("john") + std::vector<int>{screen::key_return}), select_opened);
    EXPECT_EQ(drive.entry_count(), 1u);
}

TEST_F(DataSet, AFileLongerThanDosCanAddressIsNotOpened)
{
    kxtest::sparse_file(drive.host("BIG.USR"), kxtest::header_bytes(80), kxtest::past_dos_limit);
    EXPECT_EQ(select(keys_of("big") + std::vector<int>{screen::key_return, 'x'}), select_failed);
    EXPECT_TRUE(shown("BIG.USR cannot be opened: it is"));
    EXPECT_TRUE(shown("larger than DOS can address (2 GiB or more)"));
    EXPECT_FALSE(shown("Create ?"));
    EXPECT_FALSE(data_set.open);
    EXPECT_EQ(std::filesystem::file_size(drive.host("BIG.USR")), kxtest::past_dos_limit);
}

// A data set file with record 0 and the given records of 80 bytes.
std::string data_set_bytes(const std::vector<std::string>& records)
{
    return kxtest::header_bytes(80) + kxtest::file_of(records);
}

// With 80-byte records the header is at 0, the use record at 80, the deleted drive record at 160
// and the live one at 240. The file ends at 320, which is where a missing batch record goes.
TEST_F(DataSet, KindRecordsAreFoundOrAppendedEmpty)
{
    const std::string use = kxtest::use_bytes("K:", "HOST", "DIR", "");
    const std::string old_drive = kxtest::drive_bytes("D", 0xFFFF);
    const std::string drive_rec = kxtest::drive_bytes("E");
    kxtest::write_file(drive.host("JOHN.USR"), data_set_bytes({use, old_drive, drive_rec}));
    ASSERT_EQ(select(keys_of("JOHN") + std::vector<int>{screen::key_return}), select_opened);
    records::record_file& f = *data_set.file;

    EXPECT_EQ(kind_record_locate(records::use_kind_drive), 240);  // the live one, after the deleted
    // Locating a record also makes it the current one, and the tests below pass f.current_pos on
    // to the store.
    EXPECT_EQ(f.current_pos, 240);
    EXPECT_EQ(kind_record_locate(records::use_kind_batch), 320);  // none: appended
    EXPECT_EQ(kind_record_locate(records::use_kind_batch), 320);  // and found the next time
    EXPECT_EQ(kxtest::read_file(drive.host("JOHN.USR")), data_set_bytes({use, old_drive, drive_rec, kxtest::batch_bytes("")}));
}

// The record is made when the screen opens, not when a value is stored, so Esc as the only key
// still leaves an empty one in the file.
TEST_F(DataSet, TheDriveAndBatchScreensMakeTheirRecordEvenWhenLeftWithEsc)
{
    kxtest::write_file(drive.host("JOHN.USR"), data_set_bytes({kxtest::use_bytes("K:", "HOST", "DIR", "")}));
    ASSERT_EQ(select(keys_of("JOHN") + std::vector<int>{screen::key_return}), select_opened);
    use_kinds_install();
    for (int kind : {4, 5}) {
        key_script::play({screen::key_esc});
        EXPECT_EQ(record_screen(0, kind), 1);
    }
    EXPECT_EQ(kxtest::read_file(drive.host("JOHN.USR")),
              data_set_bytes({kxtest::use_bytes("K:", "HOST", "DIR", ""), kxtest::drive_bytes(""), kxtest::batch_bytes("")}));
    key_script::play({screen::key_f8});  // F8 leaves too, and the record is found, not made again
    EXPECT_EQ(record_screen(0, 4), 1);
    // Header, use, drive and batch records make four. A second drive record would make the size
    // 400.
    EXPECT_EQ(kxtest::read_file(drive.host("JOHN.USR")).size(), 4u * 80);
}

TEST_F(DataSet, BrowsingUseRecordsPassesOverTheDriveAndBatchRecords)
{
    kxtest::write_file(drive.host("JOHN.USR"),
                       data_set_bytes({kxtest::drive_bytes("E"), kxtest::use_bytes("K:", "FIRST", "DIR", ""),
                                       kxtest::batch_bytes("GO.BAT"), kxtest::drive_bytes("F"),
                                       kxtest::use_bytes("L:", "SECOND", "DIR", "")}));
    ASSERT_EQ(select(keys_of("JOHN") + std::vector<int>{screen::key_return}), select_opened);
    use_kinds_install();
    // Only the difference is compared at the end, so bells rung before this point do not matter.
    const long bells = platform::headless_bell_count();
    // F6 goes from FIRST to SECOND, the second F6 finds no later use record and rings, F5 goes
    // back to FIRST, and the second F5 rings again. That makes the two bells expected below.
    key_script::play({screen::key_f6, screen::key_f6, screen::key_f5, screen::key_f5, screen::key_esc});
    change_loop(2);
    std::vector<std::string> shown;
    // Six columns of the NetServer field are enough to tell the records apart: SECOND fills them
    // and FIRST leaves one blank.
    for (const auto& shot : key_script::shots())
        shown.push_back(shot.text(6, 43, 6));
    ASSERT_GE(shown.size(), 5u);
    EXPECT_EQ(shown[0], "FIRST ");
    EXPECT_EQ(shown[1], "SECOND");
    EXPECT_EQ(shown[2], "SECOND");  // F6 on the last use record
    EXPECT_EQ(shown[3], "FIRST ");
    EXPECT_EQ(shown[4], "FIRST ");  // F5 on the first
    EXPECT_EQ(platform::headless_bell_count() - bells, 2);
}

// The file is not empty, but its one use record is deleted and the other record is of the drive
// kind, so there is nothing to browse.
TEST_F(DataSet, ChangingADataSetWithoutUseRecordsOpensNoScreen)
{
    kxtest::write_file(drive.host("JOHN.USR"),
                       data_set_bytes({kxtest::drive_bytes("E"), kxtest::use_bytes("K:", "GONE", "DIR", "", 0xFFFF)}));
    ASSERT_EQ(select(keys_of("JOHN") + std::vector<int>{screen::key_return}), select_opened);
    use_kinds_install();
    key_script::play({});
    change_loop(2);
    // A screen that waited for a key would have left a shot.
    EXPECT_TRUE(key_script::shots().empty());
}

TEST_F(DataSet, AnEmptyBatchFileNameDeletesItsRecord)
{
    kxtest::write_file(drive.host("JOHN.USR"), data_set_bytes({}));
    ASSERT_EQ(select(keys_of("JOHN") + std::vector<int>{screen::key_return}), select_opened);
    records::record_file& f = *data_set.file;
    constexpr int batch = 5, drive_screen = 4;

    // The prepare call must come first: it makes the record of this kind current, appending it if
    // there is none, and loads its value into use_edit. The store then writes use_edit at that
    // position.
    single_value_prepare(batch);
    // Pads the nine characters of START.BAT to 15, the blank-filled form in which the value is
    // also loaded back below.
    std::snprintf(use_edit.batch, sizeof use_edit.batch, "%-15s", "START.BAT");
    ASSERT_EQ(single_value_store(batch, f.current_pos), platform::dos_ok);
    single_value_prepare(drive_screen);
    // A blank drive is stored as an empty letter and its record stays live, unlike a blank batch
    // name, which deletes the record.
    std::snprintf(use_edit.drive, sizeof use_edit.drive, "%s", " ");  // an empty drive is kept
    ASSERT_EQ(single_value_store(drive_screen, f.current_pos), platform::dos_ok);
    EXPECT_FALSE(f.rewrite_needed);

    single_value_prepare(batch);
    EXPECT_STREQ(use_edit.batch, "START.BAT      ");
    frame::text_blank_fill(use_edit.batch, sizeof use_edit.batch);
    ASSERT_EQ(single_value_store(batch, f.current_pos), platform::dos_ok);
    // The deletion only marks the record with status 0xFFFF. This flag is what makes the close
    // rewrite the file without it.
    EXPECT_TRUE(f.rewrite_needed);

    std::string batch_rec = kxtest::batch_bytes("START.BAT", 0xFFFF);
    batch_rec[4] = '\0';  // the name cleared: its old bytes stay after the NUL
    // The batch record is still in its place at 80, with the drive record at 160, so a deletion
    // moves no other record before the close.
    EXPECT_EQ(kxtest::read_file(drive.host("JOHN.USR")), data_set_bytes({batch_rec, kxtest::drive_bytes("")}));

    data_set_close();  // the rewrite drops the deleted record
    EXPECT_EQ(kxtest::read_file(drive.host("JOHN.USR")), data_set_bytes({kxtest::drive_bytes("")}));
    // The rewrite leaves no temporary or lock file beside JOHN.USR.
    EXPECT_EQ(drive.entry_count(), 1u);
}

}  // namespace
