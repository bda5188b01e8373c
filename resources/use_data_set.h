// The use data set being edited: KXUSES.SYS for the whole machine use mode, or the
// ".USR" data set selected in user registration mode; its selection and its close.
#pragma once

#include <cstdint>

#include "records/record_file.h"
#include "records/use_data_set.h"

namespace resources {

struct data_set_state {
    records::record_file* file = nullptr;  // the open data set's file, or null
    bool open = false;
    char name[records::data_set_name_size] = {};  // the selected name, kept after a close
    char title[16] = {};                          // in the titles of its screens
    char last_netserver[16] = {};                 // of the last use record stored
};

extern data_set_state data_set;

// The ".USR" file of user registration mode.
extern records::record_file usr_file;

// No data set, no name, no NetServer remembered (the start of a mode, and tests).
void data_set_reset();

// Machine use mode: KXUSES.SYS, opened by the caller, is the data set.
void data_set_machine_use(records::record_file& uses);

enum data_set_select_result : int {
    select_opened = 0,
    select_cancelled = 1,   // Esc
    select_blank = 2,       // Return on a blank entry
    select_refused = 3,     // not a data set name: nothing opened or created
    select_failed = 4,      // the file could not be opened or created
    select_declined = 5,    // not found, and not to be created
};

// The selection window: closes the open data set first, asks for a name, opens the
// ".USR" file, or offers to create it when (and only when) it is not found.
int data_set_select();

// Closes the open data set, compacted when records were deleted; the name stays.
void data_set_close();

// The first live record of kind k (a default drive or a batch file), appended empty when
// there is none, in the file's record buffer; its position becomes current_pos.
int32_t kind_record_locate(uint16_t kind);

}  // namespace resources
