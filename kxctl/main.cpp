// kxctl: the suite's files from the shell, for administrators who script their machines.
#include <cstdio>
#include <cstring>

#include "frame/banner.h"
#include "kxctl/config_command.h"
#include "kxctl/shares_list.h"
#include "kxctl/users_list.h"
#include "kxctl/usage.h"
#include "platform/host.h"

namespace kxctl {

const char usage_text[] =
    "Usage: kxctl COMMAND ...\n"
    "\n"
    "  kxctl config show FILE [--json]\n"
    "      Print the configuration that the suite's programs see after reading FILE\n"
    "      (a KXCONFIG.SYS): one KEYWORD=VALUE line per parameter, in file order,\n"
    "      values without trailing blanks. CONFIG is the machine type (NS, WS or\n"
    "      empty), NAME the machine name; TSA, FCB, OBR and OTU are comma lists;\n"
    "      LPT is five characters for LPT1, LPT2, LPT3, COM1 and COM2. The values\n"
    "      that belong to a flag follow it: APN.STRING, BSV.CARD, MSV.DIRECTORY (the\n"
    "      message directory) and XMEM.STRING. SSV is the security directory. Where\n"
    "      the file names no message or security directory, they are derived from SYS\n"
    "      (SYS\\KXMAIL, SYS\\KXUSERS). --json prints one object with machine_type,\n"
    "      machine_name, parameters (the same names and values, in order),\n"
    "      message_directory and security_directory.\n"
    "\n"
    "  kxctl config set FILE KEYWORD=VALUE...\n"
    "      Read FILE (a missing FILE means the defaults), apply every assignment with\n"
    "      the checks of the configuration editors, and write FILE again. The names\n"
    "      are those that show prints; a flag takes YES or NO, a list all its numbers\n"
    "      (TSA=10,5,40), NOTE 0, 1, 2 or its text, ICKEY, PCKEY and QCKEY a scan code\n"
    "      or a key name (F, ESC, F1), BRD and 1BRD a board type. One refused\n"
    "      assignment refuses the whole command and leaves FILE untouched.\n"
    "\n"
    "  kxctl config rewrite IN OUT\n"
    "      Read IN and write OUT, as a save without changes does.\n"
    "\n"
    "  kxctl shares list DIR [--json]\n"
    "      Print the shared resources of KXSHARES.SYS in DIR, read without a lock,\n"
    "      so an editor at work is not disturbed: one line per live record, fields\n"
    "      separated by tabs: short name, DOS path or device, access rights, and\n"
    "      YES or NO for an access password (never the password itself); a device\n"
    "      adds print header, trailer, form feeds, tab expansion, job setup and\n"
    "      direct print. --json prints an array of objects with record (its number\n"
    "      in the file), short_name, path, device (true or false), access_rights,\n"
    "      password (true or false) and, for a device, print_header, print_trailer,\n"
    "      form_feeds, tab_expansion, job_setup and direct_print.\n"
    "\n"
    "  kxctl users list DIR [--json]\n"
    "      Print the users of KXUSERS.SYS in DIR, read without a lock: one line per\n"
    "      live record, fields separated by tabs: user id, user name, use file,\n"
    "      security level, and YES or NO for a password (never the password itself).\n"
    "      --json prints an array of objects with record, user_id, user_name,\n"
    "      use_file, security_level and password (true or false).\n"
    "\n"
    "  kxctl uses list FILE [--json]\n"
    "      Print the records of a use data set (KXUSES.SYS or a .USR file), read\n"
    "      without a lock, record 0 left out: one line per live record, its kind\n"
    "      first: \"use\" with device, NetServer, short name and YES or NO for an\n"
    "      access password; \"drive\" with the default drive; \"batch\" with the\n"
    "      batch file; \"other\" for a kind the suite does not write. --json prints\n"
    "      an array of objects with record, kind and, by kind, device, netserver,\n"
    "      short_name and password (true or false); drive; batch_file.\n"
    "\n"
    "  kxctl --help | --version\n"
    "\n"
    "A FILE such as C:\\KX\\KXCONFIG.SYS (or a DIR such as C:\\KX) is a DOS path on the\n"
    "drives of KX_DRIVES (C=/srv/kx;D=/mnt/data); any other is a path on this machine.\n"
    "\n"
    "Exit status: 0 done; 1 a file could not be read or written (it is named);\n"
    "2 a usage error or a refused value.\n";

}  // namespace kxctl

int main(int argc, char** argv)
{
    platform::host_start();
    if (argc < 2) {
        std::fputs(kxctl::usage_text, stderr);
        return 2;
    }
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        std::fputs(kxctl::usage_text, stdout);
        return 0;
    }
    if (std::strcmp(argv[1], "--version") == 0) {
        std::printf("kxctl (%s configuration suite) %s%s\n", frame::banner_product,
                    frame::banner_version, frame::banner_release);
        return 0;
    }
    if (std::strcmp(argv[1], "config") == 0)
        return kxctl::config_command(argc - 1, argv + 1);
    if (std::strcmp(argv[1], "shares") == 0)
        return kxctl::shares_command(argc - 1, argv + 1);
    if (std::strcmp(argv[1], "users") == 0)
        return kxctl::users_command(argc - 1, argv + 1);
    if (std::strcmp(argv[1], "uses") == 0)
        return kxctl::uses_command(argc - 1, argv + 1);
    std::fprintf(stderr, "kxctl: unknown command: %s\nTry 'kxctl --help'.\n", argv[1]);
    return 2;
}
