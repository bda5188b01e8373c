// A save that fails or dies at any step leaves the old file or the new one, exactly.
#include "config/writer.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>

#include "config/params.h"
#include "platform/fault.h"
#include "tests/support/child.h"
#include "tests/support/temp_drive.h"

namespace {

using namespace config;

constexpr const char* path = "C:\\KXCONFIG.SYS";

// Each test starts with the model holding the new values, the bytes of an old and a new save, and
// the number of steps a successful save takes. Setup leaves the new file on the drive, so a test
// puts the old one back before it saves.
class WriterFaults : public ::testing::Test {
protected:
    void SetUp() override
    {
        config_model_reset();
        config_set_defaults("NO");
        std::strcpy(model.machine_type, "NS");
        std::strcpy(model.machine_name, "OLD");
        ASSERT_EQ(config_write(path), 0);
        old_bytes = file();
        std::strcpy(model.machine_name, "NEW");
        std::strcpy(model.board0.sessions, "99");
        // The counter is cleared between the two saves, so steps covers the second one alone.
        platform::fault_reset();
        ASSERT_EQ(config_write(path), 0);
        steps = platform::fault_steps();
        new_bytes = file();
        // If both files were equal, no test could tell which of them survived.
        ASSERT_NE(old_bytes, new_bytes);
        ASSERT_GT(steps, 3);
    }
    void TearDown() override { platform::fault_reset(); }

    std::string file() { return kxtest::read_file(drive.host("KXCONFIG.SYS")); }
    void restore_old()
    {
        // Everything is removed, not just the configuration file, because an interrupted save may
        // leave a temporary file that would upset the next entry count.
        for (const auto& e : std::filesystem::directory_iterator(drive.root()))
            std::filesystem::remove(e.path());
        kxtest::write_file(drive.host("KXCONFIG.SYS"), old_bytes);
    }

    kxtest::temp_drive drive;
    std::string old_bytes, new_bytes;
    long steps = 0;
};

TEST_F(WriterFaults, EveryFailedStepReportsAndKeepsTheOldFile)
{
    for (int err : {ENOSPC, EIO, EFBIG}) {
        bool replaced = false;
        for (long n = 1; n <= steps; ++n) {
            restore_old();
            platform::fault_reset();
            platform::fault_fail_at(n, err);
            EXPECT_EQ(config_write(path), 1) << "step " << n << " errno " << err;
            platform::fault_reset();
            std::string now = file();
            // Only a step after the rename (the directory sync) can leave the new file,
            // and from there on every later step does too.
            if (replaced)
                EXPECT_EQ(now, new_bytes) << "step " << n;
            else if (now == new_bytes)
                replaced = true;
            else
                EXPECT_EQ(now, old_bytes) << "step " << n << " errno " << err;
            EXPECT_EQ(drive.entry_count(), 1u) << "temporary file left at step " << n;
        }
    }
}

TEST_F(WriterFaults, DyingAtAnyStepLeavesOldOrNew)
{
    // The extra round sets the exit beyond the last step, so the save runs to its end in the child
    // as well.
    for (long n = 1; n <= steps + 1; ++n) {
        restore_old();
        // The save runs in a child because the injected exit ends the whole process; the parent
        // stays alive to inspect the drive.
        int code = kxtest::run_in_child([n] {
            platform::fault_reset();
            platform::fault_exit_at(n, 7);
            return config_write(path);
        });
        ASSERT_NE(code, -1) << "step " << n;
        std::string now = file();
        EXPECT_TRUE(now == old_bytes || now == new_bytes) << "step " << n;
    }
}

TEST_F(WriterFaults, FileSizeLimitIsAnErrorNotAKill)
{
    restore_old();
    // Exceeding the file size limit raises SIGXFSZ, which ends a process by default. A result of 1
    // shows that the save returned an error instead.
    EXPECT_EQ(kxtest::run_with_file_limit(1000, [] { return config_write(path); }), 1);
    EXPECT_EQ(file(), old_bytes);
    EXPECT_EQ(drive.entry_count(), 1u);
}

}  // namespace
