/*
 * Connects the use data set and user editors to the program's modes and keeps two help lines in
 * step with the selection. use_editors_setup clears the selection and installs both record kinds
 * before it hands out the callbacks. The callbacks share data_set: selecting, retitling and
 * starting a mode change it first and reinstall the use kinds last.
 */
#include "resources/use_setup.h"

#include <cstdio>

#include "frame/startup.h"
#include "records/record_file.h"
#include "resources/resource_main.h"
#include "resources/use_data_set.h"
#include "resources/use_editor.h"
#include "resources/user_editor.h"

namespace resources {

char use_select_help_line[80];
char use_edit_help_line[80];

namespace {

void files_list()
{
    user_files_show(frame::startup.mode_dir);
}

int select_and_report()
{
    data_set_select();
    use_help_lines_update();
    use_kinds_install();
    return data_set.open ? 1 : 0;
}

bool is_open()
{
    return data_set.open;
}

// User registration mode titles the data set's screens after its name.
void title_update()
{
    std::snprintf(data_set.title, sizeof data_set.title, "%s", data_set.name);
    use_kinds_install();
}

void mode_start(int mode)
{
    if (mode == frame::mode_uses) {
        data_set_machine_use(records::uses_file);
    } else if (mode == frame::mode_users) {
        data_set_reset();
        use_help_lines_update();
    }
    // Reached in every mode, also when neither branch above touched the data set.
    use_kinds_install();
}

}  // namespace

void use_help_lines_update()
{
    // The fixed text takes 51 of the 79 usable characters, so a name over 28 characters is cut and
    // loses the closing bracket.
    std::snprintf(use_select_help_line, sizeof use_select_help_line,
                  "Select a new/existing file for editing. [current: %s]", data_set.open ? data_set.name : "None");
    std::snprintf(use_edit_help_line, sizeof use_edit_help_line, "Edit the currently selected USR file %s",
                  data_set.name);
}

void use_editors_setup()
{
    data_set_reset();
    use_help_lines_update();
    user_kind_install();
    use_kinds_install();
    actions.use_list = use_list_show;
    actions.user_list = user_list_show;
    actions.dataset_list = files_list;
    actions.dataset_select = select_and_report;
    actions.dataset_open = is_open;
    actions.dataset_title_update = title_update;
    actions.users_mode_end = data_set_close;
    actions.mode_start = mode_start;
}

}  // namespace resources
