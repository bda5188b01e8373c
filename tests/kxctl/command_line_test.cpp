// The one parser of kxctl's commands, on a table of its own.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "kxctl/command_line.h"

namespace {

using kxctl::command_args;
using kxctl::command_row;
using kxctl::option_row;

// Calls kxctl::command_line_run in the test's own process, on a table of two commands, and checks
// the exit code, both output streams and what reaches the command. run() builds an argv, clears
// seen and runs, and captures the streams; record(), the function both rows point to, copies the
// parsed arguments into seen and counts the call. The tests read these two globals after run()
// returns, so a check on seen has to come before the next run() clears it.
command_args seen;
int runs = 0;

// Its 0 is the exit code a successful run is expected to give, so the 2 that the usage tests look
// for can come from the parser alone.
int record(const command_args& args)
{
    seen = args;
    ++runs;
    return 0;
}

// A null second field marks a flag that takes no value; the text of --drive in that place is what
// the help and "--drive needs L=DIR" print. The row of null pointers marks the end of the table.
constexpr option_row options[] = {
    {"--json", nullptr, "as JSON"},
    {"--drive", "L=DIR", "a drive"},
    {nullptr, nullptr, nullptr},
};

// The two numbers are the fewest and the most operands: things list takes one or two, so none and
// three are both usage errors.
const command_row list_command = {"things list", "DIR [NAME]", 1, 2, options, "      Lists things.\n", record};
// With no option table of its own, things drop refuses --json although things list knows it.
const command_row drop_command = {"things drop", "NAME", 1, 1, nullptr, "      Drops a thing.\n", record};
const command_row* const table[] = {&list_command, &drop_command};

struct outcome {
    int code;
    std::string out, err;
};

outcome run(std::vector<std::string> words)
{
    words.insert(words.begin(), "kxctl");
    std::vector<char*> argv;
    // The pointers lead into the strings of words, so words must not grow or change from here
    // until the parser has returned.
    for (std::string& w : words)
        argv.push_back(w.data());
    seen = {};
    runs = 0;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int code = kxctl::command_line_run(static_cast<int>(argv.size()), argv.data(), table, 2,
                                       {"General words.\n", "kxctl 9.9\n"});
    // GoogleTest allows one capture per stream at a time, so both have to be ended before another
    // run() starts them again.
    std::string out = testing::internal::GetCapturedStdout();
    return {code, out, testing::internal::GetCapturedStderr()};
}

TEST(CommandLine, OptionsWhereverTheyStandAndOperandsInOrder)
{
    struct parse_case {
        std::vector<std::string> words;
        std::vector<std::string> operands;
        std::vector<std::pair<std::string, std::string>> options;
    };
    // A value is split off at the first equals sign: --drive=C=/x gives --drive the value C=/x,
    // just as the form of two words gives C=/y. After -- the words -D and --json are operands, so
    // no option is expected there.
    const parse_case cases[] = {
        {{"things", "list", "D", "--json"}, {"D"}, {{"--json", ""}}},
        {{"things", "list", "--json", "D", "N"}, {"D", "N"}, {{"--json", ""}}},
        {{"things", "list", "--drive=C=/x", "D"}, {"D"}, {{"--drive", "C=/x"}}},
        {{"things", "list", "D", "--drive", "C=/y"}, {"D"}, {{"--drive", "C=/y"}}},
        {{"things", "list", "--", "-D", "--json"}, {"-D", "--json"}, {}},
        {{"things", "list", "-"}, {"-"}, {}},  // a lone dash is an operand
    };
    for (const parse_case& c : cases) {
        outcome o = run(c.words);
        EXPECT_EQ(o.code, 0) << o.err;
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(seen.operands, c.operands);
        EXPECT_EQ(seen.options, c.options);
    }
    run({"things", "list", "D", "--drive=A=/a", "--drive=B=/b"});
    ASSERT_NE(seen.value("--drive"), nullptr);
    EXPECT_EQ(*seen.value("--drive"), "B=/b");  // the last one given
    EXPECT_TRUE(seen.flag("--drive"));
    EXPECT_FALSE(seen.flag("--json"));
}

TEST(CommandLine, UsageErrorsNameTheCauseAndNeverRun)
{
    struct refused {
        std::vector<std::string> words;
        const char* says;
    };
    // The first row pins a whole message with its hint; the others look for the part that names
    // the cause.
    const refused cases[] = {
        {{"things", "list", "D", "--JSON"}, "kxctl: unknown option --JSON\nTry 'kxctl things list --help'.\n"},
        {{"things", "list", "-j", "D"}, "unknown option -j\n"},
        {{"things", "list", "--json=1", "D"}, "unknown option --json=1 (--json takes no value)"},
        {{"things", "list", "D", "--drive"}, "--drive needs L=DIR"},
        {{"things", "drop", "A", "--json"}, "unknown option --json"},
        {{"things", "list"}, "things list needs DIR [NAME]"},
        {{"things", "list", "A", "B", "C"}, "things list takes DIR [NAME], not also \"C\""},
        {{"things"}, "things needs list or drop"},
        {{"things", "burn"}, "unknown things command: burn (things takes list or drop)"},
        {{"things", "--json"}, "unknown option --json (things needs list or drop first)"},
        {{"stuff"}, "unknown command: stuff"},
        {{"--verbose"}, "unknown option --verbose"},
        {{"help", "stuff"}, "no such command: stuff"},
    };
    for (const refused& c : cases) {
        outcome o = run(c.words);
        EXPECT_EQ(o.code, 2) << c.says;
        EXPECT_NE(o.err.find(c.says), std::string::npos) << c.says << "\n---\n" << o.err;
        EXPECT_EQ(runs, 0) << c.says;
    }
}

TEST(CommandLine, HelpOfOneCommandOfAGroupAndOfAll)
{
    // The usage line is put together from the row: a flag as [--json], an option with a value as
    // [--drive=L=DIR], then the operand text as it stands.
    const std::string list_help = "  kxctl things list [--json] [--drive=L=DIR] DIR [NAME]\n      Lists things.\n";
    const std::string drop_help = "  kxctl things drop NAME\n      Drops a thing.\n";
    struct help_case {
        std::vector<std::string> words;
        std::vector<std::string> shows;
        std::vector<std::string> hides;
    };
    const help_case cases[] = {
        {{"things", "list", "--help"}, {list_help, "--drive=L=DIR  a drive\n"}, {drop_help}},
        {{"things", "list", "D", "--JSON", "-h"}, {list_help}, {drop_help}},  // help before the error
        {{"help", "things", "drop"}, {drop_help}, {list_help}},
        {{"things", "--help"}, {list_help, drop_help}, {"General words."}},
        {{"help", "things"}, {list_help, drop_help}, {}},
        {{"--help"}, {"Usage: kxctl COMMAND", list_help, drop_help, "General words.\n"}, {}},
        {{"help"}, {"Usage: kxctl COMMAND", "General words.\n"}, {}},
        {{"--version"}, {"kxctl 9.9\n"}, {"Usage"}},
    };
    for (const help_case& c : cases) {
        outcome o = run(c.words);
        EXPECT_EQ(o.code, 0) << o.err;
        EXPECT_EQ(runs, 0);
        for (const std::string& s : c.shows)
            EXPECT_NE(o.out.find(s), std::string::npos) << s << "\n---\n" << o.out;
        for (const std::string& s : c.hides)
            EXPECT_EQ(o.out.find(s), std::string::npos) << s << "\n---\n" << o.out;
    }
    // After -- a --help is an operand like any other.
    outcome o = run({"things", "list", "--", "--help"});
    EXPECT_EQ(o.code, 0);
    EXPECT_EQ(seen.operands, std::vector<std::string>{"--help"});
}

}  // namespace
