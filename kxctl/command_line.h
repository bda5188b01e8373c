// kxctl's commands and the one parser of their command lines.
//
// Every command is a row: its words ("config show"), its operands, its options and a
// run function. The parser takes the options wherever they stand after the words,
// before or after the operands; "--" ends them; "--help" or "-h" prints the command's
// help; an option it does not know is named ("unknown option --JSON") and never taken
// for an operand.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace kxctl {

struct option_row {
    const char* name;        // "--json"; a null name ends a list
    const char* value_name;  // "DIR" when it takes a value (--name=DIR or --name DIR), else null
    const char* help;        // one line
};

// What the parser gives a command.
struct command_args {
    std::vector<std::string> operands;
    std::vector<std::pair<std::string, std::string>> options;  // in order; a flag's value is ""

    bool flag(const char* name) const;
    // The last value given for an option, or null.
    const std::string* value(const char* name) const;
};

struct command_row {
    const char* words;           // "config show"
    const char* operands;        // "FILE", "FILE KEYWORD=VALUE..." as the synopsis shows them
    int min_operands;
    int max_operands;            // -1: no limit
    const option_row* options;  // ended by a null name; null for none
    const char* help;            // what it does: lines indented by six blanks
    int (*run)(const command_args& args);
};

// A KEYWORD= name that an operand KEYWORD=VALUE takes and the words of its value, blank
// separated ("YES NO"), "" for a free value.
struct keyword_words {
    std::string name;
    std::string words;
};

// The program around its commands.
struct program_texts {
    const char* general_help;  // after the commands' help in --help
    std::string version;       // what --version prints
    // The names that a command's KEYWORD=VALUE operands take, for their completion; null
    // for none.
    std::vector<keyword_words> (*keywords)(const command_row& command) = nullptr;
};

// "config show [--json] FILE": the command's words, options and operands.
std::string command_synopsis(const command_row& command);

// The words of a command ("config show") one by one.
std::vector<std::string> command_words(const char* words);

// What the parser itself answers beside the table's commands, as --help lists them.
struct builtin_row {
    const char* synopsis;  // "help [COMMAND]"
    const char* help;      // one line
};
extern const builtin_row builtin_rows[];
extern const std::size_t builtin_row_count;

// Runs the command line against the table: --help, --version, help [WORDS], help --roff
// (the commands as the man page's sections), completion bash, then the
// command named by the first words (the drive map is built only for a command that
// runs). Exit code: the command's, 0 for help, 2 for a usage error or a bad KX_DRIVES,
// 1 when standard output cannot be written.
int command_line_run(int argc, char** argv, const command_row* const* commands, std::size_t count,
                     const program_texts& texts);

// A usage error of a command: the message and where its help is. Returns 2.
int usage_error(const command_row& command, const std::string& message);

}  // namespace kxctl
