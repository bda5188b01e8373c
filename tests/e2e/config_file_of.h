// The KXCONFIG.SYS that config_write makes of a model set up in the test: what an editor
// under test must have written, made without it.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "config/params.h"
#include "config/writer.h"
#include "tests/support/temp_drive.h"

namespace kxtest {

// The defaults of a machine of that type and name, with edit's changes on top.
inline std::string config_file_of(void (*edit)(), const char* type = "NS", const char* name = "SERVER1")
{
    temp_drive scratch;
    config::config_model_reset();
    config::config_set_defaults("NO");
    std::strcpy(config::model.machine_type, type);
    std::strcpy(config::model.machine_name, name);
    edit();
    EXPECT_EQ(config::config_write("C:\\OUT.SYS"), 0);
    return read_file(scratch.host("OUT.SYS"));
}

}  // namespace kxtest
