// The kit with the resource editor's share mode set up, its help window open, as KXCFG2
// starts it; the share file is closed after each test.
#pragma once

#include "frame/help.h"
#include "records/record_file.h"
#include "resources/editor.h"
#include "resources/shares.h"
#include "tests/screen/kit_fixture.h"

namespace kxtest {

class resource_kit : public Kit {
protected:
    void SetUp() override
    {
        Kit::SetUp();
        records::record_files_reset();
        resources::shares_reset();
        resources::editor_reset();
        resources::shares_setup();
        frame::help_window_open(17, frame::help_title_resources);
    }
    void TearDown() override { records::shares_close(); }
};

}  // namespace kxtest
