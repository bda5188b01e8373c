/*
 * Parses the command line of kxctl, prints its help and runs the command it names.
 * command_line_run answers the built-in words first, then takes the table row that matches the
 * most leading words and gives the remaining arguments to run_command. That sorts them into
 * options and operands, checks them against the row, and only then prepares the platform and calls
 * the row's run function. Usage errors return 2 before anything of the command has run.
 */
#include "kxctl/command_line.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "kxctl/command_docs.h"
#include "kxctl/output.h"
#include "platform/dos_drive.h"
#include "platform/file_save.h"
#include "platform/host.h"
#include "platform/save_lock.h"

namespace kxctl {

// Options are stored under the name as typed before any "=", so the hyphens belong to the name
// asked for: "--json".
bool command_args::flag(const char* name) const
{
    for (const auto& [n, v] : options)
        if (n == name)
            return true;
    return false;
}

// Reads to the end of the list so that a later option wins: after "--out=A --out=B" the result is
// B. The pointer goes into options and holds only as long as args is alive and unchanged. A flag
// that was given yields a pointer to an empty string, not null.
const std::string* command_args::value(const char* name) const
{
    const std::string* found = nullptr;
    for (const auto& [n, v] : options)
        if (n == name)
            found = &v;
    return found;
}

namespace {

// A script that seems to hang is told why: another program holds the file's lock.
void wait_notice(const char* target)
{
    if (target)
        say(std::string("waiting for another program that is saving ") + target);
}

// The words of a command as separate strings.
std::vector<std::string> words_of(const char* words)
{
    std::vector<std::string> out;
    std::string w;
    for (const char* p = words;; ++p) {
        // The terminating null is treated like a blank first, so that the last word is stored
        // before the return. Repeated blanks produce no empty words.
        if (*p == ' ' || *p == '\0') {
            if (!w.empty())
                out.push_back(w);
            w.clear();
            if (*p == '\0')
                return out;
        } else {
            w += *p;
        }
    }
}

// "config show [--json] FILE".
std::string synopsis(const command_row& c)
{
    // The words must stay first and unchanged, because commands_roff cuts them off by their
    // length.
    std::string s = c.words;
    for (const option_row* o = c.options; o && o->name; ++o)
        s += std::string(" [") + o->name + (o->value_name ? std::string("=") + o->value_name : "") + "]";
    if (c.operands && *c.operands)
        s += std::string(" ") + c.operands;
    return s;
}

std::string command_help(const command_row& c)
{
    // The option lines follow directly, so the row's help has to end with a newline.
    std::string out = "  kxctl " + synopsis(c) + "\n" + c.help;
    for (const option_row* o = c.options; o && o->name; ++o) {
        std::string name = std::string(o->name) + (o->value_name ? std::string("=") + o->value_name : "");
        char line[160];
        // The buffer holds 159 characters and snprintf cuts off the rest, the newline included.
        // With a name of up to 14 characters, that leaves 137 for the help text.
        std::snprintf(line, sizeof line, "      %-14s %s\n", name.c_str(), o->help);
        out += line;
    }
    return out;
}

// A lone "-" is an operand. "--" passes this test, so run_command has to look for it before it
// asks here.
bool is_option(const std::string& a)
{
    return a.size() > 1 && a[0] == '-';
}

// Whether the leading words of args are the command's words.
bool names(const command_row& c, const std::vector<std::string>& args, std::size_t& used)
{
    std::vector<std::string> w = words_of(c.words);
    // Also keeps args[i] below within range.
    if (args.size() < w.size())
        return false;
    for (std::size_t i = 0; i < w.size(); ++i)
        if (args[i] != w[i])
            return false;
    // Set only on a match; the caller uses it to compare rows and to find where the command's own
    // arguments start.
    used = w.size();
    return true;
}

// The help of every command that begins with these words (all for none); empty when
// none does.
std::string help_for(const std::vector<std::string>& words, const command_row* const* commands,
                     std::size_t count)
{
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        std::vector<std::string> w = words_of(commands[i]->words);
        // The length is compared first, so that std::equal does not read past the end of w.
        // {"config"} matches "config show" and "config set" alike, and an empty list matches each
        // command.
        if (words.size() > w.size() || !std::equal(words.begin(), words.end(), w.begin()))
            continue;
        if (!out.empty())
            out += '\n';
        out += command_help(*commands[i]);
    }
    return out;
}

std::string full_help(const command_row* const* commands, std::size_t count, const char* general_help)
{
    std::string out = std::string("Usage: kxctl COMMAND [OPTION]... [ARGUMENT]...\n\n") + help_for({}, commands, count) + "\n";
    for (std::size_t i = 0; i < builtin_row_count; ++i) {
        const builtin_row& b = builtin_rows[i];
        char line[160];
        std::snprintf(line, sizeof line, "  kxctl %-18s %s", b.synopsis, b.help);
        std::string l = line;
        // Cuts the padding after a synopsis without help, "--help | --version", whose 18
        // characters just fill the column.
        out += l.substr(0, l.find_last_not_of(' ') + 1) + "\n";
    }
    return out + "\n" + general_help;
}

// For errors found before a command is known; usage_error points to the help of one command
// instead.
int general_usage_error(const std::string& message)
{
    say(message);
    std::fputs("Try 'kxctl --help'.\n", stderr);
    return 2;
}

// The commands whose first word is this one ("config"), as "show, set or rewrite".
std::string verbs_of(const std::string& group, const command_row* const* commands, std::size_t count)
{
    std::vector<std::string> verbs;
    for (std::size_t i = 0; i < count; ++i) {
        std::vector<std::string> w = words_of(commands[i]->words);
        // Commands of a single word do not count as a group, so an empty result means that no
        // group has this name.
        if (w.size() > 1 && w[0] == group)
            verbs.push_back(w[1]);
    }
    std::string out;
    // Three verbs are joined by "", ", " and " or ". The first index is tested before the last, so
    // that a single verb gets no " or " in front.
    for (std::size_t i = 0; i < verbs.size(); ++i)
        out += (i == 0 ? "" : i + 1 == verbs.size() ? " or " : ", ") + verbs[i];
    return out;
}

// help [WORDS...]
int help_command(const std::vector<std::string>& words, const command_row* const* commands, std::size_t count,
                 const char* general_help)
{
    if (words.empty())
        return output_write(full_help(commands, count, general_help));
    std::string text = help_for(words, commands, count);
    if (text.empty())
        return general_usage_error("no such command: " + words[0] + (words.size() > 1 ? " " + words[1] : ""));
    return output_write(text);
}

// Whether --help or -h stands among the arguments from first on, before any "--".
bool asks_help(const std::vector<std::string>& args, std::size_t first)
{
    for (std::size_t i = first; i < args.size() && args[i] != "--"; ++i)
        if (args[i] == "--help" || args[i] == "-h")
            return true;
    return false;
}

// A command's own arguments after its words.
int run_command(const command_row& c, const std::vector<std::string>& rest)
{
    command_args args;
    bool options = true;
    // Looked for before anything is parsed, so help is shown even when other arguments are wrong.
    if (asks_help(rest, 0))
        return output_write(command_help(c));
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const std::string& a = rest[i];
        if (options && a == "--") {
            options = false;
            continue;
        }
        // After "--" each argument is an operand, also one that begins with a hyphen.
        if (!options || !is_option(a)) {
            args.operands.push_back(a);
            continue;
        }
        std::size_t eq = a.find('=');
        // Without "=" eq is npos and the name is the whole argument.
        std::string name = a.substr(0, eq);
        const option_row* known = nullptr;
        for (const option_row* o = c.options; o && o->name; ++o)
            if (name == o->name)
                known = o;
        if (!known)
            return usage_error(c, "unknown option " + a);
        if (!known->value_name && eq != std::string::npos)
            return usage_error(c, "unknown option " + a + " (" + name + " takes no value)");
        std::string value;
        if (known->value_name && eq != std::string::npos) {
            // Only the first "=" separates, so "--x=a=b" has the value "a=b", and "--x=" has an
            // empty one.
            value = a.substr(eq + 1);
        } else if (known->value_name) {
            if (i + 1 >= rest.size())
                return usage_error(c, name + " needs " + known->value_name);
            // The next argument is taken as the value whatever it looks like, and the step of i
            // keeps it from being parsed again.
            value = rest[++i];
        }
        // A flag is stored with an empty value, so its presence is told by the entry and not by
        // the value.
        args.options.emplace_back(name, value);
    }
    int n = static_cast<int>(args.operands.size());
    // Both messages put c.operands into a string, so a row that can reach them needs a text there
    // and not null.
    if (n < c.min_operands)
        return usage_error(c, std::string(c.words) + " needs " + c.operands);
    // The operand at index max_operands is the first one too many: with a limit of 1 and the
    // operands A and B, the message names B.
    if (c.max_operands >= 0 && n > c.max_operands)
        return usage_error(c, std::string(c.words) + " takes " + c.operands + ", not also \"" +
                                  args.operands[static_cast<std::size_t>(c.max_operands)] + "\"");
    // The drive map only now: help and usage errors do not depend on it.
    if (platform::host_start() != 0) {
        say("KX_DRIVES: " + platform::drives_error());
        return 2;
    }
    platform::save_on_end_signals();
    // Set before the command runs, so that a wait for a lock during its save is reported.
    platform::save_lock_set_wait_notice(wait_notice);
    return c.run(args);
}

}  // namespace

// These rows only describe. command_line_run tests for the words itself, so a new row also needs
// its branch there. A leading hyphen in a synopsis tells the man page and the completion that it
// is not a command word.
const builtin_row builtin_rows[] = {
    {"help [COMMAND]", "the help of a command (also: kxctl COMMAND --help)"},
    {"help --roff", "the commands as sections of the kxctl(1) man page"},
    {"completion bash", "a bash completion script of these commands"},
    {"--help | --version", ""},
};
// Computed here because the header declares the array without its size.
const std::size_t builtin_row_count = std::size(builtin_rows);

// Gives command_docs.cpp the same synopsis that the help prints, as the function behind it is
// local to this file.
std::string command_synopsis(const command_row& command)
{
    return synopsis(command);
}

std::vector<std::string> command_words(const char* words)
{
    return words_of(words);
}

int usage_error(const command_row& command, const std::string& message)
{
    say(message);
    std::fprintf(stderr, "Try 'kxctl %s --help'.\n", command.words);
    return 2;
}

int command_line_run(int argc, char** argv, const command_row* const* commands, std::size_t count,
                     const program_texts& texts)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    // A call without arguments is a usage error: it shows the same help as --help, but on standard
    // error and with code 2.
    if (args.empty()) {
        std::fputs(full_help(commands, count, texts.general_help).c_str(), stderr);
        return 2;
    }
    if (args[0] == "--help" || args[0] == "-h")
        return output_write(full_help(commands, count, texts.general_help));
    if (args[0] == "--version")
        return output_write(texts.version);
    // Has to come before the general help branch, which would look for a command named --roff.
    if (args.size() == 2 && args[0] == "help" && args[1] == "--roff")
        return output_write(commands_roff(commands, count, texts));
    if (args[0] == "completion") {
        if (args.size() == 2 && args[1] == "bash")
            return output_write(completion_bash(commands, count, texts));
        return general_usage_error("completion takes bash");
    }
    if (args[0] == "help")
        return help_command({args.begin() + 1, args.end()}, commands, count, texts.general_help);
    if (is_option(args[0]))
        return general_usage_error("unknown option " + args[0]);

    const command_row* best = nullptr;
    std::size_t best_used = 0;
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t used = 0;
        // The longest match wins whatever the table's order: if "config" and "config show" were
        // both rows, "config show FILE" would take the second with 2 words used. Of two equal
        // matches the first stays.
        if (names(*commands[i], args, used) && used > best_used) {
            best = commands[i];
            best_used = used;
        }
    }
    if (best)
        return run_command(*best, {args.begin() + static_cast<std::ptrdiff_t>(best_used), args.end()});

    // Only a group's word ("config"): its help, or what it takes.
    std::string verbs = verbs_of(args[0], commands, count);
    // No command starts with this word alone or as a group.
    if (verbs.empty())
        return general_usage_error("unknown command: " + args[0]);
    if (asks_help(args, 1))
        return output_write(help_for({args[0]}, commands, count));
    // From here on the group is known but its verb is missing or wrong. "config" alone, "config
    // --json" and "config foo" each get their own message, and each lists the verbs that would
    // fit.
    if (args.size() < 2)
        return general_usage_error(args[0] + " needs " + verbs);
    if (is_option(args[1]))
        return general_usage_error("unknown option " + args[1] + " (" + args[0] + " needs " + verbs + " first)");
    return general_usage_error("unknown " + args[0] + " command: " + args[1] + " (" + args[0] + " takes " + verbs + ")");
}

}  // namespace kxctl
