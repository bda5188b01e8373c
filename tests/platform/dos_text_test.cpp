// Text-mode reading: CR LF as one newline, everything else as it stands.
#include "platform/dos_text.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/fault.h"
#include "tests/support/temp_drive.h"

namespace {

using namespace platform;
using lines = std::vector<std::string>;

// Writes raw bytes to a file on a temporary drive and checks what the text reader makes of them.
// The read_all helper opens the file by its DOS path and collects pieces until a length of zero,
// so the tests can vary both the contents and the caller's buffer size. Later tests put a CR LF
// across the reader's own buffer edge, try paths that cannot be opened, and make a read fail
// midway; the fault is cleared after each test.
class TextRead : public ::testing::Test {
protected:
    void TearDown() override { fault_reset(); }

    // Every line that text_read_line gives with a buffer of size bytes.
    lines read_all(const std::string& bytes, std::size_t size = 256)
    {
        kxtest::write_file(drive.host("T.TXT"), bytes);
        dos_error err = dos_other;
        text_file* file = text_open_read("C:\\t.txt", &err);
        EXPECT_EQ(err, dos_ok);
        lines out;
        if (!file)
            return out;
        // The nonzero fill makes the terminator check below meaningful: a zero at buf[n] must have
        // been written by the reader.
        std::vector<char> buf(size, '\x55');
        while (std::size_t n = text_read_line(file, buf.data(), size)) {
            EXPECT_LT(n, size);
            EXPECT_EQ(buf[n], '\0');
            // The returned length is used rather than the terminator, so a NUL inside a line
            // survives.
            out.emplace_back(buf.data(), n);
        }
        text_close(file);
        return out;
    }

    kxtest::temp_drive drive;
};

TEST_F(TextRead, LinesAsFgetsWouldGiveThemInTextMode)
{
    using namespace std::string_literals;
    struct text_case {
        std::string bytes;
        lines want;
    };
    const text_case cases[] = {
        {"A\r\nB\r\n", {"A\n", "B\n"}},
        {"A\r\nlast", {"A\n", "last"}},
        {"A\nB", {"A\n", "B"}},                         // a bare LF ends a line too
        {"A\rB\r\n", {"A\rB\n"}},                       // a lone CR stays a byte
        {"A\r\r\nB", {"A\r\n", "B"}},
        {"end\r", {"end\r"}},
        {"\r\n\r\n", {"\n", "\n"}},
        {"A\0B\r\n"s, {"A\0B\n"s}},                     // NUL passes through
        {"A\x1A\r\nB\x1A"s, {"A\x1A\n", "B\x1A"}},      // so does Ctrl-Z
        {"\xC9\xCD\xBB\xFF\r\n", {"\xC9\xCD\xBB\xFF\n"}},
        {"", {}},
    };
    for (const text_case& c : cases) {
        EXPECT_EQ(read_all(c.bytes), c.want) << "bytes: " << c.bytes;
    }
}

TEST_F(TextRead, LongLinesComeInPieces)
{
    // One byte of the buffer goes to the terminator, so size 4 gives at most three characters at a
    // time.
    EXPECT_EQ(read_all("ABCDEFGHIJ\r\n", 4), (lines{"ABC", "DEF", "GHI", "J\n"}));
    EXPECT_EQ(read_all("AB\r\nC", 3), (lines{"AB", "\n", "C"}));  // the CR LF stays whole
    EXPECT_EQ(read_all("ABC", 2), (lines{"A", "B", "C"}));
    EXPECT_EQ(read_all("AB\rC\r\n", 4), (lines{"AB\r", "C\n"}));  // a lone CR at the cut
    EXPECT_EQ(read_all("\r\r\r\nX\n", 2), (lines{"\r", "\r", "\n", "X", "\n"}));
}

TEST_F(TextRead, CrLfAcrossTheReadAheadIsOneNewline)
{
    // At k = text_buffer_size - 1 the CR is the last byte of one bufferful and the LF the first of
    // the next. The neighbouring offsets put the pair just before and just after that edge.
    for (std::size_t k = text_buffer_size - 3; k <= text_buffer_size + 1; ++k) {
        std::string first(k, 'x');
        lines got = read_all(first + "\r\nEND\r\n", 3 * text_buffer_size);
        EXPECT_EQ(got, (lines{first + "\n", "END\n"})) << "CR at offset " << k;
    }
}

TEST_F(TextRead, OpenFailuresAreDosErrors)
{
    std::filesystem::create_directory(drive.host("DIR"));
    struct open_case {
        const char* path;
        dos_error want;
    };
    const open_case cases[] = {
        {"C:\\DIR", dos_access_denied},
        {"C:\\", dos_access_denied},
        {"C:\\NONE.TXT", dos_file_not_found},
        {"C:\\NODIR\\A.TXT", dos_path_not_found},
        {"X:\\A.TXT", dos_path_not_found},
    };
    for (const open_case& c : cases) {
        // Starts as success, so the open must set the error itself as well as return null.
        dos_error err = dos_ok;
        EXPECT_EQ(text_open_read(c.path, &err), nullptr) << c.path;
        EXPECT_EQ(err, c.want) << c.path;
    }
}

TEST_F(TextRead, AReadErrorEndsLikeTheEndOfTheFile)
{
    std::string bytes;
    // Each line is 18 bytes in the file but 17 once its CR LF is folded, and fits whole in the
    // 64-byte buffer below.
    while (bytes.size() < 3 * text_buffer_size)
        bytes += "0123456789abcdef\r\n";
    kxtest::write_file(drive.host("BIG.TXT"), bytes);
    dos_error err = dos_other;
    text_file* file = text_open_read("C:\\BIG.TXT", &err);
    ASSERT_NE(file, nullptr);
    // Clearing the faults after the open starts the count at the reads.
    fault_reset();
    fault_fail_at(2, EIO);  // the second read-ahead
    char line[64];
    std::size_t total = 0;
    while (std::size_t n = text_read_line(file, line, sizeof line))
        total += n;
    // Text from the first bufferful must still be delivered before the failure shows as an end.
    EXPECT_GT(total, 0u);
    EXPECT_LT(total, text_buffer_size);  // CR LF pairs folded: less than one read-ahead
    // The end is lasting: another call after the failed read gives zero again, not later text.
    EXPECT_EQ(text_read_line(file, line, sizeof line), 0u);
    text_close(file);
}

}  // namespace
