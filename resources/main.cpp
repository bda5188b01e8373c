// KXCFG2.EXE, the resource editor.
#include "resources/resource_main.h"

int main(int argc, char** argv)
{
    resources::resource_main(argc, argv);
}
