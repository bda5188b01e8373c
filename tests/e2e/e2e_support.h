// kxkitdemo in a pseudo-terminal, one per test, with its own drive directory.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/key_driver.h"
#include "tests/harness/term_session.h"
#include "tests/support/temp_drive.h"

namespace kxtest {

// Where the golden screens of the end-to-end tests live.
inline std::string e2e_golden(const std::string& name)
{
    return std::string(KX_SOURCE_DIR) + "/tests/e2e/golden/" + name + ".golden";
}

// How to start the demo on a dialect.
inline kxharness::launch demo_launch(const temp_drive& drive, kxharness::dialect term,
                                     bool no_color = false)
{
    kxharness::launch how;
    how.program = KX_KITDEMO;
    how.term = term;
    how.no_color = no_color;
    how.env = {"KX_DRIVES=C=" + drive.root()};
    return how;
}

// A started demo that has drawn its scene (marker 0); the test fails when it did not.
class Demo : public ::testing::Test {
protected:
    // Starts the demo; false (with the failure recorded) when its scene never came.
    bool start(kxharness::dialect term, bool no_color = false,
               const std::vector<std::string>& env = {})
    {
        kxharness::launch how = demo_launch(drive_, term, no_color);
        how.env.insert(how.env.end(), env.begin(), env.end());
        demo_ = std::make_unique<kxharness::session>(how);
        EXPECT_TRUE(demo_->started()) << "cannot start " << how.program;
        if (!demo_->started())
            return false;
        bool drawn = demo_->wait_sync(0);
        EXPECT_TRUE(drawn) << "the demo never drew its scene";
        return drawn;
    }
    kxharness::session& demo() { return *demo_; }

    temp_drive drive_;
    std::unique_ptr<kxharness::session> demo_;
};

}  // namespace kxtest
