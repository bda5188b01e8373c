#include "records/record_values.h"

#include <cstring>
#include <iterator>
#include <string>

#include "frame/text.h"
#include "records/password.h"
#include "records/share_record.h"
#include "records/use_record.h"
#include "records/user_record.h"
#include "screen/picture.h"

namespace records {

namespace {

const record_value share_rows[] = {
    {"path", share_path, share_path_picture, share_path_check},
    {"short_name", share_short_name, share_name_picture, nullptr, share_name_check},
    {"access_rights", share_rights, share_rights_picture, nullptr, nullptr, &share_rights_choices},
    {"password", share_password, share_password_picture, nullptr, nullptr, nullptr, value_secret},
    {"print_header", share_print_header, share_header_picture, nullptr, nullptr, &share_header_choices,
     value_printer},
    {"print_trailer", share_print_trailer, share_trailer_picture, nullptr, nullptr, &share_trailer_choices,
     value_printer},
    {"form_feeds", share_form_feeds, share_feeds_picture, nullptr, nullptr, &share_feeds_choices, value_printer},
    {"tab_expansion", share_tab_expansion, share_tab_picture, nullptr, nullptr, nullptr, value_printer},
    {"job_setup", share_job_setup, share_setup_picture, nullptr, nullptr, &share_setup_choices, value_printer},
    {"direct_print", share_direct_print, share_direct_picture, nullptr, nullptr, &share_direct_choices,
     value_printer},
};

const record_value user_rows[] = {
    {"user_id", user_id, user_id_picture, nullptr, user_id_check},
    {"user_name", user_name, user_name_picture},
    {"password", user_password, user_password_picture, not_blank_check, nullptr, nullptr, value_secret},
    {"use_file", user_use_file, user_use_file_picture},
    {"security_level", user_security_level, nullptr, security_level_check},
};

const record_value use_rows[] = {
    {"netserver", use_netserver, use_netserver_picture, not_blank_check},
    {"short_name", use_short_name, use_short_name_picture, not_blank_check},
    {"device", use_device, use_device_picture, use_device_check},
    {"password", use_password, use_password_picture, nullptr, nullptr, nullptr, value_secret},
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
const record_value use_drive_value{"drive", use_drive, use_drive_picture};
const record_value use_batch_value{"batch_file", use_batch_file, use_batch_picture};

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
