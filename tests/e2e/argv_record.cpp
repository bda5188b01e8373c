// kxargvrecord: a stand-in for a program of the suite that records how it was started.
//
// Writes to the host file named by KX_ARGV_FILE one line per argument ("arg:" + text),
// then "cwd:" + the host working directory and "KX_PATH:" and "KX_DRIVES:" with those
// variables, and ends with exit code 0 (3 when the file cannot be written).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// One record per start, written in full or not at all (exit code 3).
int main(int argc, char** argv)
{
    const char* file = std::getenv("KX_ARGV_FILE");
    std::FILE* out = file ? std::fopen(file, "w") : nullptr;
    if (!out)
        return 3;
    for (int i = 0; i < argc; ++i)
        std::fprintf(out, "arg:%s\n", argv[i]);
    char cwd[4096];
    std::fprintf(out, "cwd:%s\n", ::getcwd(cwd, sizeof cwd) ? cwd : "?");
    const char* path = std::getenv("KX_PATH");
    const char* drives = std::getenv("KX_DRIVES");
    std::fprintf(out, "KX_PATH:%s\n", path ? path : "(unset)");
    std::fprintf(out, "KX_DRIVES:%s\n", drives ? drives : "(unset)");
    return std::fclose(out) == 0 ? 0 : 3;
}
