/*
 * Makes a directory, then enters the start directory again whether or not that worked, and returns
 * the first result.
 */
#include "frame/directory.h"
#include "frame/startup.h"
#include "mainmenu/record_files.h"
#include "records/record_header.h"

namespace mainmenu {

int directory_path_make(const char* path)
{
    int result = records::record_directory_make(path);
    frame::dir_enter(frame::startup.start_dir);
    return result;
}

}  // namespace mainmenu
