// The files of use data sets: a data set name is a file name, never a path, and a new
// data set is made only where no file is.
#pragma once

#include <cstddef>

#include "platform/dos_error.h"

namespace records {

inline constexpr std::size_t data_set_name_size = 9;        // 8 characters and the NUL
inline constexpr std::size_t data_set_file_name_size = 13;  // NAME.USR

// The picture of the name typed into the selection window (screen/picture.h).
inline constexpr char data_set_name_picture[] = "XXXXXXXX";

enum data_set_name_result : int {
    data_set_name_ok = 0,
    data_set_name_blank = 1,  // nothing left once the trailing blanks are gone
    data_set_name_bad = 2,    // not a DOS file name on its own: a path, a dot, a control
    data_set_name_device = 3, // a DOS device name (CON, NUL, LPT1...), which no file can have
};

// The data set name of a typed entry: without its trailing blanks, upper case, a DOS
// name without extension. name is written only when the entry is accepted, or is a
// device name (for the refusal to name it).
int data_set_name_take(const char* entry, char (&name)[data_set_name_size]);

// Makes a new data set file, open for reading and writing: create-new (a name that is
// taken is file exists, and the file there is not touched) with record 0 of 80 zero
// bytes, whole or not at all: it takes its name only once it is on the disk.
platform::dos_error data_set_create(const char* file_name, int* handle);

}  // namespace records
