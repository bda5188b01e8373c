// A record's values assigned as the resource editor's form assigns them, and the record
// stored as its form stores it: a new record from zeros, a changed one from the record
// as read, every value of the form loaded and stored back the way the form does (trailing
// blanks removed, the password scrambled again), so that the bytes written are the
// form's bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/record_checks.h"
#include "records/record_values.h"

namespace records {

// One value given for a record: a row of its kind and the text as typed (code page 437).
struct value_given {
    const record_value* row;
    std::string text;
};

// Where an assignment stopped. A refused value is named by its row; kept tells that it
// is the record's own value, not one given (the form checks some of those at every
// change), missing that a new record needs it and it was not given; text is the value
// refused (empty for a secret).
struct assign_outcome {
    check_result result;
    const record_value* row = nullptr;
    bool kept = false;
    bool missing = false;
    std::string text;
};

// The record of KXSHARES.SYS at position at (-1 while adding), its file open as file.
// Adding: the path and short name must be given; access rights are RWC unless given; a
// device needs its five listed print options, and its tab expansion is 00 unless given.
// Changing: the values given replace the record's, and the path is checked as the form
// checks it at every change. A directory takes no print option, and its print fields are
// emptied; the device flag follows from the path.
assign_outcome share_record_assign(uint8_t* record, bool adding, const std::vector<value_given>& given, int file,
                                   int32_t at);

// The record of KXUSERS.SYS: adding needs the user id and a password; the user id is
// checked at every change, as the form's first field.
assign_outcome user_record_assign(uint8_t* record, bool adding, const std::vector<value_given>& given, int file,
                                  int32_t at);

// A use record (kind 0) added to a use data set: NetServer, short name and device given,
// the password if any.
assign_outcome use_record_assign(uint8_t* record, const std::vector<value_given>& given);

// The default drive (kind use_kind_drive) or batch file (use_kind_batch) record, from
// zeros or as read, with its one value as the drive and batch screens store it. true
// when the record is live afterwards; an empty batch file name deletes the record.
bool use_single_assign(uint8_t* record, uint16_t kind, const char* stored);

}  // namespace records
