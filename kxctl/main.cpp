// kxctl: the suite's files from the shell, for administrators who script their machines.
#include <iterator>
#include <string>
#include <vector>

#include "frame/banner.h"
#include "kxctl/command_line.h"
#include "kxctl/config_assign.h"
#include "kxctl/config_command.h"
#include "kxctl/machine_apply.h"
#include "kxctl/machine_document.h"
#include "kxctl/network_map.h"
#include "kxctl/password_command.h"
#include "kxctl/shares_edit.h"
#include "kxctl/shares_list.h"
#include "kxctl/users_edit.h"
#include "kxctl/users_list.h"
#include "kxctl/uses_edit.h"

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
    "The commands that change a record file check every value as the field of the\n"
    "resource editor's form checks it, and write the bytes the form writes; one\n"
    "refused value refuses the command and leaves every file as it was. They hold\n"
    "the file's save lock from the check to the write, as the editors do (a lock\n"
    "held elsewhere is waited for up to KX_LOCK_WAIT milliseconds, 10000), so an\n"
    "editor that has the file open sees that it was replaced; and record 0's lock\n"
    "of KXSHARES.SYS and KXUSERS.SYS, which KXCFG2 holds while it edits the file:\n"
    "then they are refused, \"locked by another user\", unless --wait is given. A\n"
    "deletion rewrites the file without the records before the command ends,\n"
    "through a temporary file renamed over it. --dry-run prints what would be\n"
    "written and writes nothing. A password is never an argument, which every user\n"
    "sees (ps): --password-stdin reads it from the first line of standard input,\n"
    "--password asks for it twice with echo off; it is never printed, and stored\n"
    "only scrambled.\n"
    "\n"
    "Exit status: 0 done; 1 a file (or standard output) could not be read or written;\n"
    "2 a usage error, a bad KX_DRIVES, a refused value, or a record file that an editor\n"
    "holds locked.\n";

// Every command; a subsystem adds its rows here.
const kxctl::command_row* const commands[] = {
    &kxctl::config_show_command, &kxctl::config_set_command, &kxctl::config_rewrite_command,
    &kxctl::shares_list_command, &kxctl::shares_add_command, &kxctl::shares_set_command,
    &kxctl::shares_delete_command, &kxctl::users_list_command, &kxctl::users_add_command,
    &kxctl::users_set_command, &kxctl::users_delete_command, &kxctl::uses_list_command,
    &kxctl::uses_add_command, &kxctl::uses_set_drive_command, &kxctl::uses_set_batch_command,
    &kxctl::uses_delete_command, &kxctl::uses_create_command, &kxctl::password_set_command,
    &kxctl::export_command, &kxctl::apply_command,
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
