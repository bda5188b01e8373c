// KXCFG1.OVL, the general configuration editor.
#include "general/editor.h"

int main(int argc, char** argv)
{
    general::editor_main(argc, argv);
}
