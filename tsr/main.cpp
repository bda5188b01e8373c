// KXCFG4.EXE, the TSR configuration editor.
#include "tsr/tsr_params.h"

int main(int argc, char** argv)
{
    tsr::tsr_main(argc, argv);
}
