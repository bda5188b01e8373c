/*
 * Builds two texts from the same command rows: man page sections in roff and a bash completion
 * script. For the man page, roff_line escapes plain text first and roff_wrapped breaks it
 * afterwards, so that the line length counts the bytes really written; synopses go through
 * roff_synopsis instead, which adds the fonts. For the script, completion_bash writes the table as
 * arrays and case functions and puts the fixed completion_logic after them. That logic finds the
 * data by name, so an array or function renamed on one side must be renamed on the other.
 */
#include "kxctl/command_docs.h"

#include <cstring>
#include <string>
#include <vector>

namespace kxctl {

namespace {

// Text as roff reads it literally: backslashes escaped, a line that would be a request
// guarded, hyphens as minus signs where they are options.
std::string roff_line(const std::string& text)
{
    // Each input character is mapped once, so a backslash added here is not escaped again: a-b\c
    // becomes a\-b\ec.
    std::string out;
    for (char ch : text) {
        if (ch == '\\')
            out += "\\e";
        else if (ch == '-')
            out += "\\-";
        else
            out += ch;
    }
    // This comes after the loop because the backslash of \& would itself be turned into \e inside
    // it. The loop leaves . and ' as they are, so the first byte of the result shows whether the
    // line needs the guard.
    if (!out.empty() && (out[0] == '.' || out[0] == '\''))
        out = "\\&" + out;
    return out;
}

// An escaped line broken at blanks into lines that man page checkers take (80 bytes).
std::string roff_wrapped(const std::string& line)
{
    std::string out, rest = line;
    // 79 bytes and the newline make the 80.
    while (rest.size() > 79) {
        // The blank may stand at index 79 itself, as 79 bytes then go before it. The escapes of
        // roff_line contain no blank, so a cut never falls inside one.
        std::size_t cut = rest.rfind(' ', 79);
        // With no blank to cut at, the remainder goes out as one long line instead of being split
        // inside a word; a cut at 0 would put out an empty line.
        if (cut == std::string::npos || cut == 0)
            break;
        out += rest.substr(0, cut) + "\n";
        rest = rest.substr(cut + 1);
        // roff_line guarded only the start of the whole text. A word that a cut moves to the start
        // of a line, such as ".cfg", needs its own guard or roff would take it for a request. The
        // two added bytes count towards the next line's length.
        if (!rest.empty() && (rest[0] == '.' || rest[0] == '\''))
            rest = "\\&" + rest;
    }
    return out + rest + "\n";
}

// Lines of text, each without its indentation; a blank line starts a paragraph.
std::string roff_paragraphs(const char* text)
{
    // A line is handled when its newline is reached, so the text must end with one for its last
    // line to appear.
    std::string out, line;
    bool open = false;
    for (const char* p = text; *p; ++p) {
        if (*p != '\n') {
            line += *p;
            continue;
        }
        std::size_t first = line.find_first_not_of(' ');
        // This covers an empty line as well as one of blanks only. It just closes the paragraph
        // and writes nothing yet.
        if (first == std::string::npos) {
            open = false;
        } else {
            // The .PP is written with the first text line after a gap, so several blank lines in a
            // row, or blank lines at the end, make no empty paragraphs. Text that has any line to
            // show therefore starts with ".PP\n", which commands_roff relies on.
            if (!open)
                out += ".PP\n";
            open = true;
            out += roff_wrapped(roff_line(line.substr(first)));
        }
        line.clear();
    }
    return out;
}

// "[--json] FILE" with option names bold and operands in italics.
std::string roff_synopsis(const std::string& synopsis)
{
    std::string out;
    std::string word;
    // Takes one word of the synopsis apart into leading brackets, body and trailing brackets or
    // dots, so that only the body gets a font.
    auto put = [&out](const std::string& w) {
        // Two blanks in a row give an empty word, which has no body to look at.
        if (w.empty())
            return;
        if (!out.empty())
            out += ' ';
        // For "[--json]" open is 1 and close is 6: head "[", body "--json", tail "]". For
        // "[FILE...]" close is 4, so the tail is "...]" and the dots stay in the roman font.
        std::size_t open = w.find_first_not_of('[');
        std::size_t close = w.find_last_not_of("].");
        std::string head = w.substr(0, open), body = w.substr(open, close + 1 - open), tail = w.substr(close + 1);
        std::size_t eq = body.find('=');
        // An option with a value gets both fonts: "[--out=DIR]" has --out in bold, a plain "=" and
        // DIR in italics. An operand such as KEYWORD=VALUE has no leading hyphen and falls through
        // to the last case, in italics as a whole.
        if (body[0] == '-' && eq != std::string::npos)
            out += head + "\\fB" + roff_line(body.substr(0, eq)) + "\\fR=\\fI" + roff_line(body.substr(eq + 1)) + "\\fR" + tail;
        else if (body[0] == '-' || body == "|")
            out += head + "\\fB" + roff_line(body) + "\\fR" + tail;
        else
            out += head + "\\fI" + roff_line(body) + "\\fR" + tail;
    };
    for (char ch : synopsis) {
        if (ch == ' ') {
            put(word);
            word.clear();
        } else {
            word += ch;
        }
    }
    // The last word has no blank after it, so it is still waiting here.
    put(word);
    return out;
}

// Makes the .TP request and its tag, the one line after it that roff sets as the heading of the
// entry. The tag must stay on that single line, so it does not pass through roff_wrapped. For the
// words config and show with the rest "[--json] FILE", "kxctl config show" is bold and the rest
// gets its fonts from roff_synopsis. The caller adds the body text.
std::string roff_command(const std::vector<std::string>& words, const std::string& rest)
{
    std::string out = ".TP\n\\fBkxctl";
    for (const std::string& w : words)
        out += " " + roff_line(w);
    out += "\\fR";
    if (!rest.empty())
        out += " " + roff_synopsis(rest);
    return out + "\n";
}

// A word list as a bash word: in single quotes.
std::string quoted(const std::string& text)
{
    std::string out = "'";
    // Bash takes everything between single quotes literally but cannot escape a quote there. Each
    // one closes the string, adds an escaped quote and opens the string again: it's becomes
    // 'it'\''s'.
    for (char ch : text)
        out += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    return out + "'";
}

// The script's fixed part: it finds the command among the words typed so far, then offers
// what stands at the cursor. Bash splits "SES=8" and "C:\KX" at = and :, so the words that
// touch there are joined again first, and the replies are given relative to bash's word.
constexpr char completion_logic[] = R"BASH(
# The words up to the cursor, rejoined where bash split them at = or : with no blank.
_kxctl_rejoin()
{
    local line=${COMP_LINE:0:COMP_POINT} pos=0 i w rest trimmed gap
    _kxctl_words=()
    for ((i = 0; i <= COMP_CWORD; i++)); do
        w=${COMP_WORDS[i]}
        rest=${line:pos}
        trimmed=${rest#"${rest%%[![:space:]]*}"}
        gap=$((${#rest} - ${#trimmed}))
        pos=$((pos + gap + ${#w}))
        if ((i > 0 && gap == 0)) && [[ $w == [=:]* || ${_kxctl_words[-1]} == *[=:] ]]; then
            _kxctl_words[-1]+=$w
        else
            _kxctl_words+=("$w")
        fi
    done
}

# DOS paths on the drives of KX_DRIVES (C:\ without it): $1 the text typed, $2 d for
# directories only. Names are offered upper-case, as DOS shows them.
_kxctl_dos_paths()
{
    local typed=$1 quote='' letter root='' entry rest dir base hostdir name dos
    local -a entries
    if [[ $typed == \'* ]]; then
        quote="'"
        typed=${typed:1}
    else
        typed=${typed//\\\\/\\}
    fi
    letter=${typed:0:1}
    letter=${letter^^}
    if [[ -n ${KX_DRIVES-} ]]; then
        IFS=';' read -ra entries <<<"$KX_DRIVES"
        for entry in "${entries[@]}"; do
            [[ ${entry:1:1} == = && ${entry:0:1} == [${letter}${letter,,}] ]] && root=${entry:2}
        done
    elif [[ $letter == C ]]; then
        root=${XDG_DATA_HOME:-$HOME/.local/share}/velmora/drive_c
    fi
    [[ -n $root ]] || return
    rest=${typed:2}
    rest=${rest#\\}
    base=${rest##*\\}
    dir=''
    [[ $rest == *\\* ]] && dir=${rest%\\*}
    # Each directory found as DOS finds it: without regard to case.
    hostdir=$root
    local -a parts
    IFS='\' read -ra parts <<<"$dir"
    for entry in "${parts[@]}"; do
        for name in "$hostdir"/*; do
            [[ -d $name && ${name^^} == "${hostdir^^}/${entry^^}" ]] && break
            name=''
        done
        [[ -n $name ]] || return
        hostdir=$name
    done
    for name in "$hostdir"/*; do
        [[ -e $name ]] || continue
        name=${name##*/}
        [[ ${name^^} == "${base^^}"* ]] || continue
        dos="$letter:\\${dir:+${dir^^}\\}${name^^}"
        if [[ -d $hostdir/$name ]]; then
            dos+='\'
        elif [[ $2 == d ]]; then
            continue
        fi
        [[ -z $quote ]] && dos=${dos//\\/\\\\}
        _kxctl_reply+=("$quote$dos")
    done
}

_kxctl()
{
    local cur token c i n best=0 command='' opts='' valued='' operands='' kind candidate
    local -a _kxctl_words _kxctl_reply=() words
    _kxctl_rejoin
    c=$((${#_kxctl_words[@]} - 1))
    cur=${_kxctl_words[c]}
    token=${COMP_WORDS[COMP_CWORD]}
    COMPREPLY=()

    local first=1
    [[ ${_kxctl_words[1]-} == help ]] && ((c > 1)) && first=2
    for candidate in "${_kxctl_commands[@]}"; do
        read -ra words <<<"$candidate"
        n=${#words[@]}
        ((n > best && first + n <= c)) || continue
        for ((i = 0; i < n; i++)); do
            [[ ${_kxctl_words[first + i]} == "${words[i]}" ]] || continue 2
        done
        best=$n
        command=$candidate
    done

    if [[ -z $command || $first == 2 ]]; then
        # The next word of the commands that begin with the words typed.
        local at=$((c - first))
        local -a next=() all=("${_kxctl_commands[@]}")
        [[ -n $command ]] && return
        ((first == 1)) && all+=("${_kxctl_builtins[@]}")
        for candidate in "${all[@]}"; do
            read -ra words <<<"$candidate"
            ((${#words[@]} > at)) || continue
            for ((i = 0; i < at; i++)); do
                [[ ${_kxctl_words[first + i]} == "${words[i]}" ]] || continue 2
            done
            [[ " ${next[*]} " == *" ${words[at]} "* ]] || next+=("${words[at]}")
        done
        ((at == 0 && first == 1)) && next+=(--help --version)
        mapfile -t _kxctl_reply < <(compgen -W "${next[*]}" -- "$cur")
    else
        _kxctl_command_data "$command"
        local -a kinds
        read -ra kinds <<<"$operands"
        local count=0 dashdash=0 want=''
        for ((i = first + best; i < c; i++)); do
            w=${_kxctl_words[i]}
            if [[ -n $want ]]; then
                want=''
            elif ((!dashdash)) && [[ $w == -- ]]; then
                dashdash=1
            elif ((!dashdash)) && [[ $w == -?* ]]; then
                [[ $w != *=* && " $valued " == *" $w "* ]] && want=$w
            else
                count=$((count + 1))
            fi
        done
        if [[ $cur == --*=* ]] && ((!dashdash)); then
            want=${cur%%=*}
        fi
        if [[ -n $want ]]; then
            kind=FILE
            local words_of_value
            words_of_value=$(_kxctl_option_words "$command $want")
            if [[ -n $words_of_value ]]; then
                kind=''
                if [[ $cur == --*=* ]]; then
                    for candidate in $words_of_value; do _kxctl_reply+=("$want=$candidate"); done
                    mapfile -t _kxctl_reply < <(compgen -W "${_kxctl_reply[*]}" -- "$cur")
                else
                    mapfile -t _kxctl_reply < <(compgen -W "$words_of_value" -- "$cur")
                fi
            fi
        elif ((!dashdash)) && [[ $cur == -* ]]; then
            mapfile -t _kxctl_reply < <(compgen -W "$opts" -- "$cur")
            kind=''
        elif ((${#kinds[@]} == 0)); then
            kind=''
        elif ((count < ${#kinds[@]})); then
            kind=${kinds[count]}
        else
            kind=${kinds[-1]}
            [[ $kind == *... ]] || kind=''
        fi
        kind=${kind//[\[\].]/}
        case $kind in
        '') ;;
        *=*)
            if [[ $cur == *=* ]]; then
                local key=${cur%%=*}
                for candidate in $(_kxctl_keyword_words "$command ${key^^}"); do
                    _kxctl_reply+=("$key=$candidate")
                done
                mapfile -t _kxctl_reply < <(compgen -W "${_kxctl_reply[*]}" -- "$cur")
            else
                mapfile -t _kxctl_reply < <(compgen -W "$(_kxctl_keywords "$command")" -- "${cur^^}")
                compopt -o nospace 2>/dev/null
            fi
            ;;
        *)
            if [[ $cur == ?:* || $cur == \'?:* ]]; then
                _kxctl_dos_paths "$cur" "$([[ $kind == *DIR ]] && echo d)"
                compopt -o nospace 2>/dev/null
            elif [[ $kind == *DIR ]]; then
                mapfile -t _kxctl_reply < <(compgen -d -- "$cur")
                compopt -o filenames 2>/dev/null
            else
                mapfile -t _kxctl_reply < <(compgen -f -- "$cur")
                compopt -o filenames 2>/dev/null
            fi
            ;;
        esac
    fi

    # Bash replaces only its own word: what it split off before that stays.
    local keep=$((${#cur} - ${#token}))
    for candidate in "${_kxctl_reply[@]}"; do
        COMPREPLY+=("${candidate:keep}")
    done
}
complete -F _kxctl kxctl
)BASH";

}  // namespace

// Puts the general help first, with no heading of its own, then the table's commands in their
// order and the built-in ones last. Each entry is a tag from roff_command followed by its body.
std::string commands_roff(const command_row* const* commands, std::size_t count, const program_texts& texts)
{
    std::string out = roff_paragraphs(texts.general_help);
    out += ".SH COMMANDS\n";
    for (std::size_t i = 0; i < count; ++i) {
        const command_row& c = *commands[i];
        std::string synopsis = command_synopsis(c);
        std::vector<std::string> words = command_words(c.words);
        // The synopsis starts with the row's words exactly as written, so their length is the
        // place to cut: "config show [--json] FILE" without its first 11 characters is " [--json]
        // FILE".
        std::string rest = synopsis.substr(std::string(c.words).size());
        // Drops the blank that the cut left in front. A command without options and operands
        // leaves an empty string, on which substr(1) would throw.
        out += roff_command(words, rest.empty() ? rest : rest.substr(1));
        std::string help = roff_paragraphs(c.help);
        // Removes the first line, which is the .PP of roff_paragraphs. For empty help find gives
        // npos, npos + 1 wraps to 0, and the empty string is kept as it is.
        out += help.substr(help.find('\n') + 1);  // a .TP body needs no paragraph of its own
        // A list whose first row already has the null name counts as no options, so no empty
        // indented block is written.
        if (c.options && c.options->name) {
            // .RS moves the options in under their command, and the .RE after the loop must match
            // it, or the following commands would be indented as well.
            out += ".RS\n";
            for (const option_row* o = c.options; o->name; ++o) {
                out += ".TP\n\\fB" + roff_line(o->name) + "\\fR";
                if (o->value_name)
                    out += "=\\fI" + roff_line(o->value_name) + "\\fR";
                out += "\n" + roff_wrapped(roff_line(o->help));
            }
            out += ".RE\n";
        }
    }
    for (std::size_t i = 0; i < builtin_row_count; ++i) {
        const builtin_row& b = builtin_rows[i];
        std::string s = b.synopsis;
        std::vector<std::string> words;
        std::string rest;
        // A synopsis that starts with a hyphen, "--help | --version", has no command word and goes
        // whole into rest, where the options are set in bold. Otherwise the first word is the
        // command: "help [COMMAND]" gives "help" and "[COMMAND]".
        if (s[0] == '-') {
            rest = s;
        } else {
            std::size_t space = s.find(' ');
            words.push_back(s.substr(0, space));
            rest = space == std::string::npos ? "" : s.substr(space + 1);
        }
        out += roff_command(words, rest);
        // The row of --help and --version has empty help, but a .TP entry needs a body, so it gets
        // its text here.
        out += (*b.help ? roff_line(b.help) : std::string("the help of every command, or the version")) + "\n";
    }
    return out;
}

// Writes the data that the fixed script reads: two arrays, then four functions that are each a
// case over the command's words, or over those words and an option or keyword name. The words and
// texts taken from the table pass through quoted, so that bash does not interpret them.
std::string completion_bash(const command_row* const* commands, std::size_t count, const program_texts& texts)
{
    std::string out = "# bash completion for kxctl, from its command table: kxctl completion bash\n";
    out += "_kxctl_commands=(";
    // Each command is one array element, such as 'config show'; the script splits it into words
    // again itself.
    for (std::size_t i = 0; i < count; ++i)
        out += " " + quoted(commands[i]->words);
    out += " )\n_kxctl_builtins=(";
    for (std::size_t i = 0; i < builtin_row_count; ++i) {
        // Only a second word that has to be typed literally is kept: "completion bash" stays
        // whole, while "help [COMMAND]" and "help --roff" both give just 'help'. The script offers
        // a word once, so the repetition does not show. The row of --help and --version is left
        // out, as the script adds these two itself.
        std::vector<std::string> w = command_words(builtin_rows[i].synopsis);
        if (w[0][0] != '-')
            out += " " + quoted(w[0] + (w.size() > 1 && w[1][0] != '-' && w[1][0] != '[' ? " " + w[1] : ""));
    }
    out += " )\n\n# A command's options, those of them that take a value, and its operands.\n";
    out += "_kxctl_command_data()\n{\n    case $1 in\n";
    for (std::size_t i = 0; i < count; ++i) {
        const command_row& c = *commands[i];
        // --help is answered for each command without standing in its row, so it is put in by
        // hand. valued repeats the options that take a value; from it the script knows that the
        // word after such an option is no operand.
        std::string opts = "--help", valued;
        for (const option_row* o = c.options; o && o->name; ++o) {
            opts += std::string(" ") + o->name;
            if (o->value_name)
                valued += (valued.empty() ? "" : " ") + std::string(o->name);
        }
        // One case, for example 'config show') opts='--help --json' valued='' operands='FILE'. The
        // function sets these variables without declaring them, which works because _kxctl has
        // them as locals when it calls. Null operands become an empty string.
        out += "    " + quoted(c.words) + ") opts=" + quoted(opts) + " valued=" + quoted(valued) +
               " operands=" + quoted(c.operands ? c.operands : "") + " ;;\n";
    }
    out += "    esac\n}\n\n";
    // An option whose value is one of a few words names them: "dot|svg|png".
    out += "# The words of an option's value, where it names them.\n_kxctl_option_words()\n{\n    case $1 in\n";
    // The case label is the command and the option together, since two commands may give the same
    // option different words. An option with a free value gets no case; the function then prints
    // nothing and the script offers file names.
    for (std::size_t i = 0; i < count; ++i)
        for (const option_row* o = commands[i]->options; o && o->name; ++o)
            if (o->value_name && std::strchr(o->value_name, '|')) {
                // "dot|svg|png" becomes "dot svg png", the blank-separated list that compgen -W
                // expects.
                std::string words = o->value_name;
                for (char& ch : words)
                    if (ch == '|')
                        ch = ' ';
                out += "    " + quoted(std::string(commands[i]->words) + " " + o->name) + ") echo " + quoted(words) + " ;;\n";
            }
    out += "    esac\n}\n\n";
    // The KEYWORD= names of each command that takes them, and the words of their values.
    std::string names_cases, words_cases;
    // One pass fills both case lists, which are kept apart because they go into different
    // functions.
    for (std::size_t i = 0; i < count; ++i) {
        const command_row& c = *commands[i];
        // Only a command whose operands contain "=" takes keywords, and only if the program
        // supplies a function that lists them.
        if (!texts.keywords || !c.operands || !std::strchr(c.operands, '='))
            continue;
        std::string names;
        for (const keyword_words& k : texts.keywords(c)) {
            // The "=" is part of the word offered, so the value can be typed straight after it.
            // The script turns what was typed into upper case before it compares, so a name is
            // found only if the table has it in upper case.
            names += (names.empty() ? "" : " ") + k.name + "=";
            // A keyword with a free value has no words and gets no case, so its name is completed
            // but its value is not.
            if (!k.words.empty())
                words_cases += "    " + quoted(std::string(c.words) + " " + k.name) + ") echo " + quoted(k.words) + " ;;\n";
        }
        names_cases += "    " + quoted(c.words) + ") echo " + quoted(names) + " ;;\n";
    }
    out += "# The KEYWORD= names of a command's KEYWORD=VALUE operands.\n_kxctl_keywords()\n{\n    case $1 in\n" +
           names_cases + "    esac\n}\n\n";
    out += "# The words a KEYWORD= value takes.\n_kxctl_keyword_words()\n{\n    case $1 in\n" + words_cases +
           "    esac\n}\n";
    // The fixed part closes the script, and its last line registers _kxctl as the completion of
    // kxctl.
    return out + completion_logic;
}

}  // namespace kxctl
