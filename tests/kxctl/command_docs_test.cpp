// kxctl's man page and bash completion as they are built and installed, against --help.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/temp_drive.h"

namespace {

using kxtest::run_at;
using kxtest::run_program;

const std::string man_dir = KX_MAN_DIR;

// Runs of blanks as one, so that a filled line reads as the help's line.
std::string squeezed(const std::string& text)
{
    std::string out;
    for (char ch : text) {
        bool blank = ch == ' ' || ch == '\n' || ch == '\t';
        if (blank && (out.empty() || out.back() == ' '))
            continue;
        out += blank ? ' ' : ch;
    }
    return out;
}

// What --help shows of every command: its synopsis lines and its option names.
std::vector<std::string> help_synopses(const std::string& help)
{
    std::vector<std::string> out;
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("  kxctl ", 0) == 0) {
            std::string synopsis = line.substr(2);
            // A built-in line: its help follows on the same line.
            std::size_t gap = synopsis.find("   ");
            out.push_back(synopsis.substr(0, gap));
        } else if (line.rfind("      --", 0) == 0) {
            out.push_back(line.substr(6, line.find(' ', 6) - 6));
        }
    }
    return out;
}

TEST(KxctlManPage, ShowsEveryCommandAndOptionThatHelpShows)
{
    auto help = run_program("kxctl", {"--help"});
    ASSERT_EQ(help.exit_code, 0) << help.err;
    std::vector<std::string> synopses = help_synopses(help.out);
    ASSERT_GT(synopses.size(), 6u) << help.out;

    auto page = run_at("/bin/sh", {"-c", "MANWIDTH=2000 man -l \"$0\" | col -b", man_dir + "/kxctl.1"},
                       {"LC_ALL=C.UTF-8", "MANPAGER=cat", "PAGER=cat"});
    ASSERT_EQ(page.exit_code, 0) << page.err;
    std::string shown = squeezed(page.out);
    for (const std::string& s : synopses)
        EXPECT_NE(shown.find(squeezed(s)), std::string::npos) << s << "\n---\n" << page.out;
}

TEST(KxctlManPage, PagesPassTheCheckers)
{
    for (const char* page : {"kxctl.1", "kxconfig.1", "velmora.7"}) {
        std::string path = man_dir + "/" + page;
        auto lint = run_at("/usr/bin/mandoc", {"-Tlint", "-Wstyle", path});
        EXPECT_EQ(lint.exit_code, 0) << page;
        EXPECT_EQ(lint.out + lint.err, "") << page;
        auto groff = run_at("/usr/bin/groff", {"-ww", "-z", "-man", path});
        EXPECT_EQ(groff.exit_code, 0) << page;
        EXPECT_EQ(groff.out + groff.err, "") << page;
    }
}

// The replies of the completion for a command line typed up to its end, split into
// COMP_WORDS as bash splits it: at blanks, and = and : as words of their own outside
// quotes; sorted where the replies are file names.
std::string complete(const std::string& line, const std::vector<std::string>& env = {}, bool sorted = false)
{
    std::vector<std::string> words{""};
    bool quoted = false;
    for (char ch : line) {
        if (ch == '\'')
            quoted = !quoted;
        if (quoted) {
            words.back() += ch;
        } else if (ch == ' ') {
            words.emplace_back();
        } else if (ch == '=' || ch == ':') {
            if (!words.back().empty())
                words.emplace_back();
            words.back() += ch;
            words.emplace_back();
        } else {
            words.back() += ch;
        }
    }
    // "SES=" leaves an empty word only where bash makes one: after a blank.
    if (words.back().empty() && !line.empty() && line.back() != ' ')
        words.pop_back();
    std::string script = "source \"$1\"; shift; COMP_LINE=$1; COMP_POINT=${#1}; shift; "
                         "COMP_WORDS=(\"$@\"); COMP_CWORD=$(($# - 1)); _kxctl; "
                         "((${#COMPREPLY[@]} == 0)) || printf '%s\\n' \"${COMPREPLY[@]}\"";
    std::vector<std::string> args{"-c", script, "completion-test", man_dir + "/kxctl.bash", line};
    args.insert(args.end(), words.begin(), words.end());
    auto r = run_at("/bin/bash", args, env);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "") << line;
    if (!sorted)
        return r.out;
    std::vector<std::string> lines;
    std::istringstream in(r.out);
    for (std::string l; std::getline(in, l);)
        lines.push_back(l + "\n");
    std::sort(lines.begin(), lines.end());
    std::string out;
    for (const std::string& l : lines)
        out += l;
    return out;
}

TEST(KxctlCompletion, OffersWhatTheCommandTableAndTheParameterTableHold)
{
    struct completion_case {
        const char* line;
        const char* replies;  // one a line, in the script's order
    };
    const completion_case cases[] = {
        {"kxctl config set FILE SE", "SECURE=\nSES=\n"},
        {"kxctl config set FILE NAME=X SEC", "SECURE=\n"},
        // bash replaces only its own word, here "=" or what follows it
        {"kxctl config set FILE SECURE=", "=YES\n=NO\n"},
        {"kxctl config set FILE SECURE=Y", "YES\n"},
        {"kxctl config set FILE CONFIG=", "=NS\n=WS\n"},
        {"kxctl config set FILE BRD=ARC", "ARCMASTER\nARCNET\n"},
        {"kxctl config set FILE 1BRD=WD", "WD-8000\nWD-8003\n"},
        {"kxctl config set FILE ICKEY=F1", "F1\nF10\n"},
        {"kxctl config set FILE NOTE=", "=0\n=1\n=2\n"},
        {"kxctl config set FILE APN.S", "APN.STRING=\n"},
        {"kxctl config set --f", "--force\n"},
        {"kxctl config show -", "--help\n--json\n"},
        {"kxctl config ", "show\nset\nrewrite\n"},
        {"kxctl co", "config\ncompletion\n"},
        {"kxctl completion ", "bash\n"},
        {"kxctl --v", "--version\n"},
        {"kxctl help config s", "show\nset\n"},
        {"kxctl config rewrite IN OUT ", ""},
        {"kxctl map --format ", "dot\nsvg\npng\n"},
        {"kxctl map --format=p", "png\n"},
    };
    for (const completion_case& c : cases)
        EXPECT_EQ(complete(c.line), c.replies) << c.line;

    // Every command of --help is offered by its words.
    auto help = run_program("kxctl", {"--help"});
    for (const std::string& s : help_synopses(help.out)) {
        if (s.rfind("kxctl ", 0) != 0 || s[6] == '-')
            continue;
        std::string first = s.substr(6, s.find(' ', 6) - 6);
        EXPECT_NE(complete("kxctl " + first.substr(0, 1)).find(first + "\n"), std::string::npos) << s;
    }
}

TEST(KxctlCompletion, OffersHostAndDosFileNames)
{
    kxtest::temp_drive drive;
    std::filesystem::create_directories(drive.host("kx/sub"));
    kxtest::write_file(drive.host("kx/kxconfig.sys"), "");
    kxtest::write_file(drive.host("kx/KXSHARES.SYS"), "");
    std::vector<std::string> env{"KX_DRIVES=C=" + drive.root()};

    // Typed unquoted, a backslash is doubled; in single quotes it stays single.
    EXPECT_EQ(complete("kxctl config show C:\\\\KX\\\\KXC", env), "\\\\KX\\\\KXCONFIG.SYS\n");
    EXPECT_EQ(complete("kxctl config show 'C:\\kx\\", env, true),
              "'C:\\KX\\KXCONFIG.SYS\n'C:\\KX\\KXSHARES.SYS\n'C:\\KX\\SUB\\\n");
    // A DIR takes directories only.
    EXPECT_EQ(complete("kxctl shares list C:\\\\KX\\\\", env), "\\\\KX\\\\SUB\\\\\n");
    // D: is not on the map.
    EXPECT_EQ(complete("kxctl config show D:\\\\", env), "");
    EXPECT_EQ(complete("kxctl config show " + drive.host("kx/kxc"), env), drive.host("kx/kxconfig.sys") + "\n");
}

}  // namespace
