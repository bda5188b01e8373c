// Fields, a masked field, a pick list and a nested menu as a terminal shows them.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "tests/e2e/e2e_support.h"

namespace {

using kxharness::dialect;
using kxharness::key;

constexpr uint8_t active_attr = 0x70;    // palette 1 of the form window
constexpr uint8_t inactive_attr = 0x1F;

class FormDemo : public ::testing::Test, protected kxtest::key_driver {
protected:
    void SetUp() override
    {
        kxharness::launch how;
        how.program = KX_FORMDEMO;
        how.term = dialect::xterm_256color;
        how.env = {"KX_DRIVES=C=" + drive.root()};
        demo = std::make_unique<kxharness::session>(how);
        ASSERT_TRUE(demo->started());
        attach(demo.get());
        ASSERT_TRUE(demo->wait_sync(0));
    }
    kxtest::temp_drive drive;
    std::unique_ptr<kxharness::session> demo;
};

TEST_F(FormDemo, FieldsMaskAndPickListRenderAndReturnTheirValues)
{
    press(key::ret);  // the menu's first item runs the form
    ASSERT_TRUE(demo->wait_text("Password :"));
    // Form window rows 2-18 with a border: field row 1 is screen row 4, column 13 is 14.
    EXPECT_EQ(demo->cell_at(4, 14).attr, active_attr) << demo->dump();
    EXPECT_EQ(demo->cell_at(5, 14).attr, inactive_attr) << demo->dump();

    type("ab");
    press(key::ret);
    type("secret");
    EXPECT_EQ(cells(5, 14, 7), "****** ") << demo->dump();
    EXPECT_EQ(demo->screen_text().find("secret"), std::string::npos);
    EXPECT_EQ(demo->cell_at(4, 14).attr, inactive_attr);
    EXPECT_EQ(demo->cell_at(4, 14).ch, 'A');  // the picture upper-cases
    EXPECT_EQ(demo->cell_at(5, 14).attr, active_attr);

    press(key::ret);  // on to the colour field: its list opens at once
    ASSERT_TRUE(demo->wait_text("Colours"));
    // The list of ten colours behind four rows carries its scroll mark on the left border.
    int top = -1, left = -1;
    for (int r = 0; r < 25 && top < 0; ++r)
        for (int c = 1; c < 74 && top < 0; ++c)
            if (cells(r, c, 7) == "Colours") {
                top = r;
                left = c - 1;
            }
    ASSERT_GE(top, 0) << demo->dump();
    EXPECT_EQ(demo->cell_at(top, left).ch, 0xC9) << demo->dump();
    EXPECT_EQ(demo->cell_at(top + 1, left).ch, 0xCE) << "scroll mark\n" << demo->dump();
    EXPECT_EQ(cells(top + 1, left + 1, 3), "RED");

    press(key::end);  // next item
    press(key::end);
    press(key::ret);  // BLUE, and the form ends after its last field
    ASSERT_TRUE(demo->wait_text("ended 13 name=AB"));
    std::string result = demo->row_text(24);
    EXPECT_NE(result.find("password length=6"), std::string::npos) << result;
    EXPECT_NE(result.find("colour=BLUE"), std::string::npos) << result;
    EXPECT_EQ(demo->screen_text().find("Password :"), std::string::npos);  // the form is closed
}

TEST_F(FormDemo, NestedMenuRunsInsideAnAction)
{
    press(key::down);
    press(key::ret);
    ASSERT_TRUE(demo->wait_text("Inner"));
    EXPECT_NE(demo->screen_text().find("Quit"), std::string::npos);  // the outer menu stays
    press(key::ret);
    ASSERT_TRUE(demo->wait_text("inner action ran"));
    press(key::esc);
    press(key::down);
    ASSERT_TRUE(demo->send_key(key::ret));  // Quit: the program ends without drawing again
    ASSERT_TRUE(demo->wait_exit());
    EXPECT_EQ(demo->exit_code(), 0);
}

}  // namespace
