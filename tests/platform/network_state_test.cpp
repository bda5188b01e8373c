// The network installation query and the standard texts of DOS errors.
#include "platform/network_state.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>

#include "platform/dos_error.h"

namespace {

// Checks that the network query takes its answer from KX_NETSTATE and that DOS error classes map
// to fixed texts. Each case changes the variable and queries at once, so a value cached from an
// earlier call would fail. One digit from 0 to 3 is taken as it is; unset, empty, longer or other
// values give 3.
TEST(NetworkState, FromTheEnvironmentOrBothInstalled)
{
    const struct {
        const char* value;
        int state;
    } cases[] = {{nullptr, 3}, {"0", 0}, {"1", 1}, {"2", 2}, {"3", 3}, {"4", 3}, {"", 3}, {"12", 3}, {"-1", 3}};
    for (const auto& c : cases) {
        if (c.value)
            setenv("KX_NETSTATE", c.value, 1);
        else
            unsetenv("KX_NETSTATE");
        EXPECT_EQ(platform::network_state(), c.state) << (c.value ? c.value : "(unset)");
    }
    unsetenv("KX_NETSTATE");
}

TEST(DosErrorText, ClassOrTheKeptErrno)
{
    using namespace platform;
    EXPECT_STREQ(dos_error_text(dos_file_not_found), "No such file or directory");
    EXPECT_STREQ(dos_error_text(dos_path_not_found), "No such file or directory");
    EXPECT_STREQ(dos_error_text(dos_too_many_open), "Too many open files");
    EXPECT_STREQ(dos_error_text(dos_access_denied), "Permission denied");
    EXPECT_STREQ(dos_error_text(dos_other, EIO), "Input/output error");
    // The kept errno outlives the call that stored it, so it is cleared first. ENOSPC then
    // collapses to the broad class dos_other, and only the kept number can still yield the exact
    // text.
    dos_error_errno_reset();
    EXPECT_EQ(dos_error_from_errno(ENOSPC), dos_other);
    EXPECT_EQ(dos_error_errno(), ENOSPC);
    EXPECT_STREQ(dos_error_text(dos_other, dos_error_errno()), "No space left on device");
}

}  // namespace
