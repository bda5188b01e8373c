// The user form's conversions and its id check, on a real KXUSERS.SYS.
#include "resources/user_form.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/help.h"
#include "platform/dos_file.h"
#include "platform/dos_keys.h"
#include "records/record_file.h"
#include "records/use_record.h"
#include "records/user_record.h"
#include "resources/editor.h"
#include "resources/use_form.h"
#include "resources/user_editor.h"
#include "screen/window.h"
#include "tests/records/use_fixture.h"
#include "tests/screen/key_script.h"
#include "tests/screen/kit_fixture.h"
#include "tests/support/temp_drive.h"

namespace {

using namespace resources;

class UserForm : public kxtest::Kit {
protected:
    void SetUp() override
    {
        kxtest::Kit::SetUp();
        records::record_files_reset();
        john = kxtest::user_bytes("JOHN", "John", "PW", "JOHN", "07");
        for (int i = 2; i < 16; ++i)
            john[static_cast<std::size_t>(i)] = static_cast<char>(0x60 + i);  // the network software's bytes
        for (int i = 92; i < 96; ++i)
            john[static_cast<std::size_t>(i)] = static_cast<char>(0x50 + i);
        kxtest::write_file(drive.host("KXUSERS.SYS"),
                           kxtest::file_of({kxtest::header_bytes(96, 32), john,
                                            kxtest::user_bytes("OLD", "Gone", "X", "", "", 0xFFFF),
                                            kxtest::user_bytes("ODD", "Foreign", "X", "", "", 7)}));
        ASSERT_EQ(records::users_open().failure, records::open_failure::none);
    }
    void TearDown() override { records::users_close(); }
    static int check(const char* id)
    {
        char text[16];
        std::snprintf(text, sizeof text, "%-15s", id);
        return form_row_check(user_form, *form_row_of(user_edit.id), text);
    }

    kxtest::temp_drive drive;
    std::string john;
};

TEST_F(UserForm, IdCheckSkipsOnlyDeletedRecordsAndItsOwn)
{
    records::record_file& f = records::users_file;
    f.current_pos = records::no_record;  // adding
    kxtest::key_script::play({screen::key_return, screen::key_return});
    EXPECT_EQ(check("JOHN"), 1);
    EXPECT_EQ(check("ODD"), 1);  // a status the suite does not write still holds its id
    EXPECT_EQ(kxtest::key_script::shots().size(), 2u);
    EXPECT_NE(kxtest::key_script::shots()[0].text(21, 4, 42).find("User Id is already in use. Select another"),
              std::string::npos);
    EXPECT_EQ(check("OLD"), 0);
    EXPECT_EQ(check("JOHNNY"), 0);
    EXPECT_EQ(check("john"), 0);  // exact comparison: the picture upper-cases what is typed
    EXPECT_EQ(check(""), 1);
    f.current_pos = 96;  // changing John himself
    EXPECT_EQ(check("JOHN"), 0);
}

TEST_F(UserForm, AChangedUserKeepsTheBytesNoFieldCovers)
{
    records::record_file& f = records::users_file;
    std::memcpy(f.buffer, john.data(), 96);
    user_record_load(f.buffer);
    EXPECT_STREQ(user_edit.name, "John                           ");
    EXPECT_STREQ(user_edit.password, "PW             ");
    EXPECT_STREQ(user_edit.security_level, "07");
    std::snprintf(user_edit.name, sizeof user_edit.name, "%-31s", "John Smith");
    user_record_fill(f.buffer);

    std::string want = john;
    std::memcpy(want.data() + 60, "John Smith", 10);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(f.buffer), 96), want);
}

// A record that another program made without a password holds zeros there, which the
// scramble never writes; unscrambled they would come back as 15 characters, and a
// store would then give the record a password nobody chose.
TEST_F(UserForm, AnAllZeroPasswordFieldLoadsAsNone)
{
    std::string user = kxtest::user_bytes("ANN", "Ann", "", "");
    std::memset(user.data() + records::user_password.offset, 0, records::user_password.size);
    user_record_load(reinterpret_cast<const unsigned char*>(user.data()));
    EXPECT_STREQ(user_edit.password, "               ");

    std::string use = kxtest::use_bytes("K:", "HOST", "DOCS", "");
    std::memset(use.data() + records::use_password.offset, 0, records::use_password.size);
    use_record_load(reinterpret_cast<const unsigned char*>(use.data()));
    EXPECT_STREQ(use_edit.password, "               ");
}

// The value shown after the form hides the length of the password and nothing else,
// as the field does while it is edited: a blank between two characters shows too.
TEST_F(UserForm, ThePasswordShowsOnlyItsLength)
{
    std::string user = kxtest::user_bytes("ANN", "Ann", "A B", "");
    user_record_load(reinterpret_cast<const unsigned char*>(user.data()));
    screen::window_select(screen::window_open(3, 6, 16, 75, "User Registration Set-up"));
    user_form_show_values();
    EXPECT_EQ(kxtest::screen_text(10, 31, 16), "***             ");
}

// KXUSERS.SYS is not locked while users are edited, so another editor may rewrite it
// (a new file renamed over the name) under this one. A write to the old file would be
// lost while the screen said "Record has been updated".
TEST_F(UserForm, AFileRewrittenMeanwhileTakesNoWriteUnseen)
{
    frame::help_window_open(17, frame::help_title_resources);
    user_kind_install();
    const std::string rewritten =
        kxtest::file_of({kxtest::header_bytes(96, 32), john, kxtest::user_bytes("NEW", "New", "X", "")});
    kxtest::write_file(drive.host("KXUSERS.NEW"), rewritten);
    std::filesystem::rename(drive.host("KXUSERS.NEW"), drive.host("KXUSERS.SYS"));

    auto seen = [](const char* text) {
        for (const auto& shot : kxtest::key_script::shots())
            for (int r = 0; r < 25; ++r)
                if (shot.text(r, 0, 80).find(text) != std::string::npos)
                    return true;
        return false;
    };
    std::vector<int> keys;
    for (const char* value : {"ANN", "Ann", "PW", ""}) {
        for (const char* c = value; *c; ++c)
            keys.push_back(*c);
        keys.push_back(screen::key_return);
    }
    keys.insert(keys.end(), {platform::dos_keys::key_f10, screen::key_return, screen::key_esc});
    kxtest::key_script::play(keys);
    add_loop(3);
    EXPECT_TRUE(seen("Record NOT added")) << "the add went to a file that has no name";
    EXPECT_FALSE(seen("has been updated"));

    kxtest::key_script::play({platform::dos_keys::key_f7, screen::key_return, screen::key_esc});
    change_loop(3);
    EXPECT_TRUE(seen("Record NOT deleted"));
    EXPECT_FALSE(records::users_file.rewrite_needed);
    // Nor does a rewrite of the old file replace the new one.
    records::users_file.rewrite_needed = true;
    records::record_file_close(records::users_file);
    EXPECT_EQ(kxtest::read_file(drive.host("KXUSERS.SYS")), rewritten);
}

}  // namespace
