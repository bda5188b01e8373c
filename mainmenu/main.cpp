// KXCFG1.EXE, the main menu program.
#include "mainmenu/main_menu.h"

int main(int argc, char** argv)
{
    mainmenu::kxcfg1_main(argc, argv);
}
