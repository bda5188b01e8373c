// kxfaultdemo: a program that holds the screen, as the suite's programs do, and then
// commits the fault it is asked for when a key comes; for the tests of the harness that
// must fail a test over it.
//
//   kxfaultdemo none|ubsan|asan|leak|abort|replayed
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/terminal_console.h"
#include "screen/keyboard.h"
#include "screen/output.h"
#include "screen/video.h"

namespace {

// Kept out of the optimiser's sight, so that each fault happens at run time.
volatile int big = 0x7FFFFFFF;
volatile std::size_t past_end = 16;
void* volatile kept = nullptr;

int fault(const std::string& kind)
{
    if (kind == "ubsan") {
        int sum = big;
        sum += static_cast<int>(past_end);  // signed overflow
        return sum == 0 ? 3 : 0;
    }
    if (kind == "asan") {
        char* bytes = static_cast<char*>(std::malloc(past_end));
        bytes[past_end] = 1;  // one byte past the block
        std::free(bytes);
        return 0;
    }
    if (kind == "leak") {
        kept = std::malloc(64);
        std::memset(kept, 1, 64);
        kept = nullptr;
        return 0;
    }
    if (kind == "abort")
        std::abort();
    if (kind == "replayed") {
        // A recovered report, written while the screen is held: it reaches the terminal
        // when the capture is replayed at the end.
        std::fprintf(stderr, "fault_demo.cpp:1:1: runtime error: a report the program recovered from\n");
        return 0;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: kxfaultdemo none|ubsan|asan|leak|abort|replayed\n");
        return 2;
    }
    if (platform::terminal_start() != 0) {
        std::fprintf(stderr, "kxfaultdemo: no usable terminal\n");
        return 2;
    }
    screen::screen_init(0);
    screen::print_at(0, 0, "fault demo: press a key");
    screen::key_get();
    return fault(argv[1]);
}
