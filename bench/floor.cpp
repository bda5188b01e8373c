// The floor of a hand-over: a small static program that waits for a line, then execs
// itself to write a screen's bytes (from a file) and waits to be ended.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>

int main(int argc, char** argv)
{
    if (argc == 2) {
        // Something on the screen, so that the benchmark sees it has started.
        if (::write(1, "\033[H", 3) != 3)
            return 1;
        char c = 0;
        while (::read(0, &c, 1) == 1 && c != '\n') {
        }
        ::execl("/proc/self/exe", argv[0], argv[1], "show", static_cast<char*>(nullptr));
        return 1;
    }
    if (argc != 3)
        return 1;
    int fd = ::open(argv[1], O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 1;
    static char buf[65536];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;)
        if (::write(1, buf, static_cast<std::size_t>(n)) != n)
            return 1;
    ::pause();
    return 0;
}
