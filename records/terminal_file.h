// ADAPTER0.DAT and ADAPTER1.DAT: the 64 terminal records of a K-SLAVE card, 640 bytes
// without a header. A longer file is the card software's business past the 640th byte.
#pragma once

#include "records/terminal_record.h"

namespace records {

// Sets every record to the default, then takes the whole records the file at a DOS path
// holds (opened for reading, sharing deny-none). 0 when the file was read, -1 when it
// could not be read; then the table holds the defaults only.
int terminal_table_read(const char* path, terminal_table_data* table);

// Replaces the file as a whole: the 64 records, then whatever the old file held after
// them. 0 when the new file is in place (its directory entry synced, or only that sync
// failed); 1 when it is not, and then the old file is as it was (also when it could not
// be read in full, since its tail would be lost).
int terminal_table_save(const char* path, const terminal_table_data& table);

}  // namespace records
