// kxctl: the suite's files from the shell, for administrators who script their machines.
#include <iterator>
#include <string>
#include <vector>

#include "frame/banner.h"
#include "kxctl/command_line.h"
#include "kxctl/config_assign.h"
#include "kxctl/config_command.h"
#include "kxctl/network_map.h"
#include "kxctl/shares_list.h"
#include "kxctl/users_list.h"

namespace {

// After the commands' own help in kxctl --help.
constexpr char general_help[] =
    "Options go anywhere after the command's words, before or after its arguments;\n"
    "an option a command does not know is an error, and -- ends the options, so that\n"
    "an argument after it may begin with '-'. --help after a command prints its help.\n"
    "\n"
    "A FILE such as C:\\KX\\KXCONFIG.SYS (or a DIR such as C:\\KX) is a DOS path on the\n"
    "drives of KX_DRIVES (C=/srv/kx;D=/mnt/data); without KX_DRIVES, drive C: is\n"
    "${XDG_DATA_HOME:-$HOME/.local/share}/velmora/drive_c, made when a command uses it.\n"
    "Any other FILE or DIR is a path on this machine. A file error names the DOS path,\n"
    "the host path, the drive map that gave it and the reason. Values are printed as\n"
    "the files hold them, control characters (0x00-0x1F and 0x7F) as \\xHH, in JSON\n"
    "as \\u00XX. A text field of a record is read as the editors read it: up to its\n"
    "NUL, and at most one character less than the field is wide.\n"
    "\n"
    "Exit status: 0 done; 1 a file (or standard output) could not be read or written;\n"
    "2 a usage error, a bad KX_DRIVES or a refused value.\n";

// Every command; a subsystem adds its rows here.
const kxctl::command_row* const commands[] = {
    &kxctl::config_show_command, &kxctl::config_set_command, &kxctl::config_rewrite_command,
    &kxctl::shares_list_command, &kxctl::users_list_command, &kxctl::uses_list_command,
    &kxctl::map_command,
};

// The KEYWORD= names of the commands that take KEYWORD=VALUE operands.
std::vector<kxctl::keyword_words> keywords_of(const kxctl::command_row& command)
{
    if (&command == &kxctl::config_set_command)
        return kxctl::config_assign_words();
    return {};
}

}  // namespace

int main(int argc, char** argv)
{
    kxctl::program_texts texts{general_help, std::string("kxctl (") + frame::banner_product +
                                                 " configuration suite) " + frame::banner_version +
                                                 frame::banner_release + "\n",
                             keywords_of};
    return kxctl::command_line_run(argc, argv, commands, std::size(commands), texts);
}
