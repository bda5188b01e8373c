/*
 * Reads a record file from start to end, hands its live records to a callback and prints what the
 * callback makes of them, as tab-separated lines or as one JSON array. record_list_write drives
 * this: record_list_read resolves, checks and opens the file, the scan visits the live records,
 * and values_of turns their bytes into keyed values. The results are gathered in memory and go out
 * only once the whole read has succeeded, so a read that fails halfway leaves no partial listing
 * on standard output.
 */
#include "kxctl/record_list.h"

#include <cstdio>
#include <cstring>

#include "kxctl/host_file.h"
#include "kxctl/output.h"
#include "platform/dos_file.h"
#include "platform/json_text.h"
#include "platform/path_report.h"
#include "records/record_io.h"

namespace kxctl {

const option_row record_list_options[] = {
    {"--json", nullptr, "an array of JSON objects instead of the lines"},
    {nullptr, nullptr, nullptr},
};

namespace {

// Each field goes through shell_text, which writes control bytes as \xHH, so a tab inside a value
// cannot pass for a separator. No fields at all still give an empty line.
std::string record_line(const std::vector<std::string>& cp437_fields)
{
    std::string out;
    for (std::size_t i = 0; i < cp437_fields.size(); ++i) {
        if (i)
            out += '\t';
        out += platform::shell_text(cp437_fields[i]);
    }
    return out + "\n";
}

// No objects give "[]" and a newline. With two, each stands on its own line indented by two
// spaces, the comma ends the first line, and the closing bracket starts a new one.
std::string record_json_array(const std::vector<std::string>& objects)
{
    std::string out = "[";
    for (std::size_t i = 0; i < objects.size(); ++i)
        out += (i ? ",\n  " : "\n  ") + objects[i];
    return out + (objects.empty() ? "" : "\n") + "]\n";
}

}  // namespace

std::string record_file_in(const std::string& dir, const char* name)
{
    bool dos = is_dos_path(dir);
    char sep = dos ? '\\' : '/';
    std::string path = dir;
    if (path.empty())
        return path;  // refused as a name, not taken for the current directory
    // A bare drive gets no separator, because in DOS C:NAME means the drive's current directory
    // and C:\NAME its root. So C: gives C:NAME, while C:\KX gives C:\KX\NAME. back() needs the
    // return for an empty path above.
    if (path.back() != sep && !(dos && path.size() == 2))
        path += sep;
    return path + name;
}

// visit may already have run for earlier records when the scan fails, so a caller must drop what
// it gathered if the result is not 0.
int record_list_read(const std::string& path, int length,
                     const std::function<void(int32_t record, const uint8_t* bytes)>& visit)
{
    std::string dos_path, error;
    if (!host_file_to_dos(path, dos_path, error)) {
        say(error);
        return 1;
    }
    if (int rc = host_file_check("read", path, dos_path))
        return rc;
    // Read-only and without the header lock.
    int handle = -1;
    // Reset before the open, so that the errno reported at the end does not stem from an earlier
    // call.
    platform::dos_error_errno_reset();
    platform::dos_error err = platform::dos_open(dos_path.c_str(), platform::dos_read_only, &handle);
    // This refusal returns before the common close below, so it closes the handle itself.
    if (err == platform::dos_ok && !platform::dos_file_addressable(handle)) {
        platform::dos_close(handle);
        return file_refused("read", path,
                            std::string(platform::dos_file_too_large_text) + " " + platform::path_where(dos_path.c_str()));
    }
    if (err == platform::dos_ok) {
        // The scan gives byte positions, and dividing by the length makes them record numbers:
        // with a length of 128, position 384 is record 3. Records that are not live are skipped
        // but keep their numbers, so the numbers listed can have gaps.
        err = records::record_scan(handle, length, [&](int32_t pos, const unsigned char* r) {
            if (records::record_status(r) == records::status_live)
                visit(pos / length, r);
            return true;
        });
        platform::dos_close(handle);
    }
    if (err != platform::dos_ok)
        return file_error("read", path, dos_path, platform::path_use::read, platform::dos_error_errno());
    return 0;
}

std::string record_text(const uint8_t* record, records::record_field field)
{
    char buf[64];
    records::record_text_get(record, field, buf, sizeof buf);
    return buf;
}

// on_line is not looked at here, so values that the listing's line leaves out appear too. A flag
// named password that is set gives password=YES.
std::vector<std::string> record_values_text(const std::vector<record_value>& values)
{
    std::vector<std::string> out;
    for (const record_value& v : values)
        out.push_back(std::string(v.key) + "=" + (v.is_flag ? (v.flag ? "YES" : "NO") : platform::shell_text(v.text)));
    return out;
}

int record_list_write(const std::string& path, int length, bool json,
                      const std::function<std::vector<record_value>(const uint8_t* bytes)>& values_of)
{
    std::string lines;
    std::vector<std::string> objects;
    int read = record_list_read(path, length, [&](int32_t record, const uint8_t* r) {
        std::vector<record_value> values = values_of(r);
        if (!json) {
            // The texts stay raw here, since record_line makes them safe to print; doing it here
            // as well would escape them twice.
            std::vector<std::string> fields;
            for (const record_value& v : values)
                if (v.on_line)
                    fields.push_back(v.is_flag ? (v.flag ? "YES" : "NO") : v.text);
            lines += record_line(fields);
            return;
        }
        // JSON takes every value, on_line or not. Keys are written without escaping, so values_of
        // must give plain names.
        std::string o = "{\"record\": " + std::to_string(record);
        for (const record_value& v : values) {
            o += ", \"";
            o += v.key;
            o += "\": ";
            o += v.is_flag ? (v.flag ? "true" : "false") : platform::json_string(v.text);
        }
        objects.push_back(o + "}");
    });
    if (read != 0)
        return read;
    return output_write(json ? record_json_array(objects) : lines);
}

}  // namespace kxctl
