// Text-mode reading: CR LF on the disk is one newline in memory.
#include "dos_text.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "host_io.h"

namespace platform {

struct text_file {
    int fd = -1;
    std::size_t pos = 0;   // next unread byte of buf
    std::size_t end = 0;   // bytes held in buf
    bool done = false;     // the end of the file or a read error was met
    unsigned char buf[text_buffer_size] = {};

    text_file() = default;
    text_file(const text_file&) = delete;
    text_file& operator=(const text_file&) = delete;
    ~text_file()
    {
        if (fd >= 0)
            io_close(fd);
    }
};

namespace {

// Refills the buffer when it is used up; false at the end of the file or on an error,
// which the reader treats alike.
bool text_fill(text_file* file)
{
    if (file->pos < file->end)
        return true;
    if (file->done)
        return false;
    ssize_t got = io_read(file->fd, file->buf, sizeof file->buf);
    if (got <= 0) {
        file->done = true;
        return false;
    }
    file->pos = 0;
    file->end = static_cast<std::size_t>(got);
    return true;
}

}  // namespace

// Opens a DOS path for text reading; a directory is access denied, as DOS says.
text_file* text_open_read(const char* path, dos_error* err)
{
    dos_error ignored = dos_ok;
    dos_error& result = err ? *err : ignored;
    host_file f;
    result = dos_path_resolve(path, f);
    if (result != dos_ok)
        return nullptr;
    if (!f.exists) {
        result = dos_file_not_found;
        return nullptr;
    }
    if (S_ISDIR(f.st.st_mode)) {
        result = dos_access_denied;
        return nullptr;
    }
    auto file = std::make_unique<text_file>();
    file->fd = io_open_beneath(f.wall, f.path, O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (file->fd < 0) {
        result = dos_error_from_errno(errno);
        return nullptr;
    }
    struct stat st;
    if (io_fstat(file->fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        result = dos_access_denied;  // it became a directory after the look
        return nullptr;
    }
    result = dos_ok;
    return file.release();
}

// fgets in text mode: a CR is dropped only when an LF follows it, even when the LF
// arrives with the next buffer; every other byte passes as it is. The bytes up to the
// next CR or LF go over in one copy: a byte-by-byte loop costs most where each
// comparison is instrumented (the fuzz targets).
std::size_t text_read_line(text_file* file, char* buf, std::size_t size)
{
    if (!file || !buf || size == 0)
        return 0;
    std::size_t n = 0;
    while (n + 1 < size && text_fill(file)) {
        const unsigned char* from = file->buf + file->pos;
        const std::size_t take = std::min(file->end - file->pos, size - 1 - n);
        const auto* lf = static_cast<const unsigned char*>(std::memchr(from, '\n', take));
        const std::size_t upto = lf ? static_cast<std::size_t>(lf - from) + 1 : take;
        const auto* cr = static_cast<const unsigned char*>(std::memchr(from, '\r', upto));
        const std::size_t plain = cr ? static_cast<std::size_t>(cr - from) : upto;
        std::memcpy(buf + n, from, plain);
        n += plain;
        file->pos += plain;
        if (!cr) {
            if (lf)
                break;
            continue;
        }
        ++file->pos;
        if (text_fill(file) && file->buf[file->pos] == '\n') {
            ++file->pos;
            buf[n++] = '\n';
            break;
        }
        buf[n++] = '\r';
    }
    buf[n] = '\0';
    return n;
}

// Closes the file and frees its buffer.
void text_close(text_file* file)
{
    std::unique_ptr<text_file> owned(file);
}

}  // namespace platform
