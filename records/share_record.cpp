#include "records/share_record.h"

#include <cstddef>
#include <iterator>
#include <string>

#include "records/record_io.h"

namespace records {

namespace {

constexpr record_choice rights[] = {
    {" FULL ACCESS ", "RWC"}, {" READ/WRITE", "RW "}, {" READ ONLY", "R  "}, {" WRITE ONLY ", "W  "}};
constexpr record_choice header[] = {{" NONE ", "NONE  "}, {" FF ", "FF    "}, {" BANNER ", "BANNER"}};
constexpr record_choice trailer[] = {{" NONE ", "NONE"}, {" FF ", "FF  "}};
constexpr record_choice feeds[] = {{" ALLOW ", "ALLOW   "}, {" SUPPRESS ", "SUPPRESS"}};
constexpr record_choice setup[] = {{" PRIVATE ", "PRIVATE"}, {" PUBLIC ", "PUBLIC "}};
constexpr record_choice direct[] = {{" NONE ", "NONE"}, {" ALL ", "ALL "}, {" SELF ", "SELF"}};

// Each stored value fills its field's edit buffer, so that the field shows it whole.
template <std::size_t N>
constexpr bool fill(const record_choice (&items)[N], record_field field)
{
    for (const record_choice& c : items)
        if (std::char_traits<char>::length(c.stored) != field.size - 1u)
            return false;
    return true;
}
static_assert(fill(rights, share_rights) && fill(header, share_print_header) &&
              fill(trailer, share_print_trailer) && fill(feeds, share_form_feeds) &&
              fill(setup, share_job_setup) && fill(direct, share_direct_print));

}  // namespace

const record_choices share_rights_choices{rights, static_cast<int>(std::size(rights))};
const record_choices share_header_choices{header, static_cast<int>(std::size(header))};
const record_choices share_trailer_choices{trailer, static_cast<int>(std::size(trailer))};
const record_choices share_feeds_choices{feeds, static_cast<int>(std::size(feeds))};
const record_choices share_setup_choices{setup, static_cast<int>(std::size(setup))};
const record_choices share_direct_choices{direct, static_cast<int>(std::size(direct))};

int share_path_is_device(const char* path)
{
    static const char* const devices[] = {"LPT1", "LPT2", "LPT3", "COM1", "COM2"};
    for (const char* d : devices) {
        int i = 0;
        // Clearing bit 0x20 on both sides ignores letter case; '1' becomes 0x11 on both.
        while (i < 4 && path[i] && (path[i] & ~0x20) == (d[i] & ~0x20))
            ++i;
        if (i == 4)
            return 1;
    }
    return 0;
}

int share_name_in_use(int file, const char* name, int32_t except)
{
    return record_text_in_use(file, share_record_length, share_short_name, name, except);
}

}  // namespace records
