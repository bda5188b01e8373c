#include "resources/use_editor.h"

#include <cstdint>
#include <cstdio>

#include "records/record_field.h"
#include "records/record_io.h"
#include "records/use_record.h"
#include "resources/use_data_set.h"
#include "resources/use_form.h"

namespace resources {

namespace {

constexpr int use_kind = 2, drive_kind = 4, batch_kind = 5;

// Static storage, because the table keeps pointers to these texts after use_kinds_install returns.
char use_title[80];
char drive_title[80];
char batch_title[80];

records::record_file& file()
{
    return *data_set.file;
}

void use_reset()
{
    // Blanking comes first: the other way round it would wipe the remembered NetServer.
    use_buffers_reset();
    use_netserver_prefill();
}

void use_load()
{
    use_record_load(file().buffer);
}

platform::dos_error use_store(int32_t at)
{
    use_record_fill(file().buffer);
    return records::record_put(file().handle, file().buffer, file().length, at);
}

// Default drive and batch file records share the file with use records and must not be counted
// among them.
bool use_counts(const unsigned char* record)
{
    return records::record_word(record, records::use_kind_offset) == records::use_kind_resource;
}

// The table's routines take no kind argument, so the template builds it into a separate function
// for each kind.
template <int kind>
void single_prepare()
{
    single_value_prepare(kind);
}

template <int kind>
platform::dos_error single_store(int32_t at)
{
    return single_value_store(kind, at);
}

template <int kind>
void single_define(int w)
{
    single_form_define(kind, w);
}

template <int kind>
void single_show()
{
    single_form_show_values(kind);
}

}  // namespace

void use_kinds_install()
{
    std::snprintf(use_title, sizeof use_title, "Network Resource Use - Data Set: %s", data_set.title);
    std::snprintf(drive_title, sizeof drive_title, "USES Start Up Default Drive - Data Set: %s", data_set.title);
    std::snprintf(batch_title, sizeof batch_title, "USES Start Up Batch File - Data Set: %s", data_set.title);

    kind_routines& use = kinds[use_kind];
    use = kind_routines{};
    use.file = data_set.file;
    use.top = 3, use.left = 6, use.bottom = 16, use.right = 75;
    use.title = use_title;
    use.labels = use_labels;
    use.buffers_reset = use_reset;
    use.load = use_load;
    use.store = use_store;
    use.form_define = use_form_define;
    use.show_values = use_form_show_values;
    use.record_counts = use_counts;

    kind_routines& drive = kinds[drive_kind];
    drive = kind_routines{};
    drive.file = data_set.file;
    drive.top = 3, drive.left = 6, drive.bottom = 9, drive.right = 75;
    drive.title = drive_title;
    drive.prepare = single_prepare<drive_kind>;
    drive.store = single_store<drive_kind>;
    drive.form_define = single_define<drive_kind>;
    drive.show_values = single_show<drive_kind>;

    kind_routines& batch = kinds[batch_kind];
    batch = drive;
    batch.title = batch_title;
    batch.prepare = single_prepare<batch_kind>;
    batch.store = single_store<batch_kind>;
    batch.form_define = single_define<batch_kind>;
    batch.show_values = single_show<batch_kind>;
}

void use_list_show()
{
    kind_list_start(use_kind, use_list_line);
    list_layout layout{};
    layout.title = "[ WorkStation USE List ]";
    layout.header = use_list_header;
    layout.header_col = 8;
    layout.line_col = 9;
    layout.next_line = kind_line_next;
    layout.empty_text = use_list_end_text();
    layout.end_text = "End of file reached -- Press any key to Exit";
    layout.fatal_text = "vc: Out Of Memory.";
    list_screen(layout);
}

}  // namespace resources
