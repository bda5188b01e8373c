#include "records/record_values.h"

#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>

#include "frame/text.h"
#include "records/password.h"
#include "records/record_column.h"
#include "records/share_record.h"
#include "records/use_record.h"
#include "records/user_record.h"
#include "screen/picture.h"

namespace records {

namespace {

using check_fn = check_result (*)(const char* text);
using check_in_fn = check_result (*)(int file, const char* text, int32_t except);

// A value of a record kind's column: its key, field, picture and fixed values are the
// column's; the command adds its checks and flags (a scrambled column is a secret).
record_value from(const record_column& c, check_fn check = nullptr, check_in_fn check_in = nullptr,
                  unsigned flags = 0)
{
    return {c.name, c.field, c.picture, check, check_in, c.choices, flags | (c.scrambled ? value_secret : 0u)};
}

const record_value share_rows[] = {
    from(share_column::path, share_path_check),
    from(share_column::short_name, nullptr, share_name_check),
    from(share_column::access_rights),
    from(share_column::password),
    from(share_column::print_header, nullptr, nullptr, value_printer),
    from(share_column::print_trailer, nullptr, nullptr, value_printer),
    from(share_column::form_feeds, nullptr, nullptr, value_printer),
    from(share_column::tab_expansion, nullptr, nullptr, value_printer),
    from(share_column::job_setup, nullptr, nullptr, value_printer),
    from(share_column::direct_print, nullptr, nullptr, value_printer),
};

const record_value user_rows[] = {
    from(user_column::user_id, nullptr, user_id_check),
    from(user_column::user_name),
    from(user_column::password, not_blank_check),
    from(user_column::use_file),
    from(user_column::security_level, security_level_check),
};

const record_value use_rows[] = {
    from(use_column::netserver, not_blank_check),
    from(use_column::short_name, not_blank_check),
    from(use_column::device, use_device_check),
    from(use_column::password),
};

// Upper-cased and without the blanks around it, as a word is compared.
std::string folded(const char* text, std::size_t n)
{
    std::string s(text, n);
    std::size_t first = s.find_first_not_of(' ');
    s.erase(0, first == std::string::npos ? s.size() : first);
    s.erase(s.find_last_not_of(' ') + 1);
    for (char& c : s)
        c = static_cast<char>(frame::char_upper(static_cast<unsigned char>(c)));
    return s;
}

std::string folded(const char* text)
{
    return folded(text, std::strlen(text));
}

// The shown text's first word: up to a blank or a slash.
std::string first_word(const char* display)
{
    std::string s = folded(display);
    return s.substr(0, s.find_first_of(" /"));
}

check_result refused_with(const std::string& reason)
{
    check_result r;
    r.accepted = false;
    frame::text_copy(r.reason, sizeof r.reason, reason.c_str());
    return r;
}

}  // namespace

const record_values share_values{share_rows, static_cast<int>(std::size(share_rows))};
const record_values user_values{user_rows, static_cast<int>(std::size(user_rows))};
const record_values use_values{use_rows, static_cast<int>(std::size(use_rows))};
const record_value use_drive_value = from(use_column::drive);
const record_value use_batch_value = from(use_column::batch_file);

const record_value* record_value_find(const record_values& values, const char* key)
{
    for (int i = 0; i < values.count; ++i)
        if (std::strcmp(values.rows[i].key, key) == 0)
            return &values.rows[i];
    return nullptr;
}

int choice_find(const record_choices& choices, const char* word)
{
    std::string w = folded(word);
    if (w.empty())
        return -1;
    for (int i = 0; i < choices.count; ++i)
        if (folded(choices.items[i].stored) == w || folded(choices.items[i].display) == w)
            return i;
    int found = -1;
    for (int i = 0; i < choices.count; ++i) {
        if (first_word(choices.items[i].display) != w)
            continue;
        if (found >= 0)
            return -1;
        found = i;
    }
    return found;
}

check_result record_value_take(const record_value& v, const char* text, char* out, std::size_t out_size, int file,
                               int32_t except)
{
    std::string typed;
    if (v.choices) {
        int i = choice_find(*v.choices, text);
        if (i < 0)
            return choice_check(*v.choices, text);
        typed = v.choices->items[i].stored;
    } else {
        typed = screen::picture_stored(v.picture, text);
        if (!screen::picture_could_hold(v.picture, typed.c_str()))
            return refused_with(screen::picture_text(v.picture));
    }
    check_result r = field_fits_check(v.field, typed.c_str());
    if (r.accepted && v.check)
        r = v.check(typed.c_str());
    if (r.accepted && v.check_in)
        r = v.check_in(file, typed.c_str(), except);
    if (r.accepted)
        frame::text_copy(out, out_size, typed.c_str(), frame::text_trimmed_length(typed.c_str()));
    if (v.flags & value_secret)
        secret_clear(typed.data(), typed.size());
    return r;
}

}  // namespace records
