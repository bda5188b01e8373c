// The harness fails a test whose program wrote a sanitizer report or died of a signal the
// test did not send, and shows what it found; a clean end fails nothing.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "tests/harness/term_session.h"

namespace {

kxharness::launch fault_demo(const std::string& kind)
{
    kxharness::launch how;
    how.program = KX_FAULTDEMO;
    how.args = {kind};
    how.sync = false;
    return how;
}

// Runs the demo to its fault and its end; the session's end judges it.
void run_to_the_end(const std::string& kind)
{
    kxharness::session s(fault_demo(kind));
    if (!s.wait_text("press a key"))
        return;
    s.send_text("x");
    s.wait_exit();
}

TEST(HarnessFaults, ASanitizerReportOrAnUnsentSignalFailsTheTest)
{
    struct { const char* kind; const char* says; } cases[] = {
        {"ubsan", "runtime error: signed integer overflow"},
        {"asan", "ERROR: AddressSanitizer: heap-buffer-overflow"},
        {"leak", "ERROR: LeakSanitizer: detected memory leaks"},
        {"replayed", "a sanitizer report on the terminal ---\nfault_demo.cpp:1:1: runtime error: a report"},
        {"abort", "died of signal 6 (Aborted), which the test did not send"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_NONFATAL_FAILURE(run_to_the_end(c.kind), c.says);
    }
}

TEST(HarnessFaults, ACleanEndAndTheTestsOwnSignalsFailNothing)
{
    run_to_the_end("none");
    {
        // Killed by the session at its end, and by a signal the test sends.
        kxharness::session s(fault_demo("none"));
        ASSERT_TRUE(s.wait_text("press a key"));
    }
    kxharness::session s(fault_demo("none"));
    ASSERT_TRUE(s.wait_text("press a key"));
    s.signal(SIGKILL);
    ASSERT_TRUE(s.wait_exit());
    EXPECT_EQ(s.exit_signal(), SIGKILL);
}

}  // namespace
