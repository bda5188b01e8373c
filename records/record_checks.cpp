#include "records/record_checks.h"

#include <cstdio>
#include <cstring>

#include "frame/text.h"
#include "platform/dos_drive.h"
#include "platform/dos_find.h"
#include "records/password.h"
#include "records/record_io.h"
#include "records/share_record.h"
#include "records/use_record.h"
#include "records/user_record.h"

namespace records {

namespace {

check_result refused(const char* reason, bool said = false)
{
    check_result r;
    r.accepted = false;
    r.said = said;
    frame::text_copy(r.reason, sizeof r.reason, reason);
    return r;
}

check_result fits_then(record_field field, const char* text, check_result (*then)(const char*))
{
    check_result r = field_fits_check(field, text);
    return r.accepted ? then(text) : r;
}

// A text not in use in field by another record of the file; in_use is the editor's words.
check_result unique_check(int file, int length, record_field field, const char* text, int32_t except,
                          const char* in_use)
{
    if (frame::text_is_blank(text))
        return not_blank_check(text);
    check_result r = field_fits_check(field, text);
    if (!r.accepted)
        return r;
    if (record_text_in_use(file, length, field, text, except))
        return refused(in_use, true);
    return r;
}

}  // namespace

check_result not_blank_check(const char* text)
{
    return frame::text_is_blank(text) ? refused("not blank") : check_result{};
}

check_result field_fits_check(record_field field, const char* text)
{
    if (frame::text_trimmed_length(text) < field.size)
        return {};
    char words[40];
    std::snprintf(words, sizeof words, "at most %d characters", field.size - 1);
    return refused(words);
}

check_result choice_check(const record_choices& choices, const char* text)
{
    std::size_t n = frame::text_trimmed_length(text);
    for (int i = 0; n > 0 && i < choices.count; ++i) {
        const char* stored = choices.items[i].stored;
        if (frame::text_trimmed_length(stored) == n && std::strncmp(stored, text, n) == 0)
            return {};
    }
    char words[80] = "";
    for (int i = 0; i < choices.count; ++i) {
        const char* stored = choices.items[i].stored;
        const char* joint = i == 0 ? "" : i + 1 < choices.count ? ", " : " or ";
        std::size_t at = std::strlen(words);
        std::snprintf(words + at, sizeof words - at, "%s%.*s", joint,
                      static_cast<int>(frame::text_trimmed_length(stored)), stored);
    }
    return refused(words);
}

check_result share_path_check(const char* text)
{
    return fits_then(share_path, text, [](const char* t) {
        if (frame::text_is_blank(t))
            return not_blank_check(t);
        if (share_path_is_device(t))
            return check_result{};
        char path[share_path.size];
        frame::text_copy(path, sizeof path, t);
        frame::text_trim_right(path);
        // Tested without changing the current directory, which the record files rely on.
        if (!platform::dos_dir_exists(path))
            return refused("Given Dos name does not exist. Select another", true);
        return check_result{};
    });
}

check_result share_name_check(int file, const char* text, int32_t except)
{
    return unique_check(file, share_record_length, share_short_name, text, except,
                        "Short name is already in use. Select another");
}

check_result user_id_check(int file, const char* text, int32_t except)
{
    return unique_check(file, user_record_length, user_id, text, except,
                        "User Id is already in use. Select another");
}

check_result use_device_check(const char* text)
{
    return device_check(text) == 0 ? check_result{} : refused("A: to Z:, PRN, LPT1, LPT2 or LPT3");
}

check_result security_level_check(const char* text)
{
    return field_fits_check(user_security_level, text);
}

check_result config_password_check(const char* text)
{
    check_result r = field_fits_check({0, password_field_size}, text);
    if (r.accepted && frame::text_trimmed_length(text) < config_password_min_length)
        return refused("at least 4 characters");
    return r;
}

check_result data_set_name_check(const char* entry, char (&name)[data_set_name_size], int* taken)
{
    int t = data_set_name_take(entry, name);
    if (taken)
        *taken = t;
    if (t == data_set_name_ok)
        return {};
    check_result r;
    r.accepted = false;
    r.said = true;
    if (t == data_set_name_device) {
        std::snprintf(r.reason, sizeof r.reason, "%s %s", platform::dos_device_of(name),
                      platform::dos_device_name_text);
        std::snprintf(r.more, sizeof r.more, "Choose another data set name");
        return r;
    }
    std::snprintf(r.reason, sizeof r.reason, "A data set name is 1 to %zu characters, without blanks or dots,",
                  data_set_name_size - 1);
    std::snprintf(r.more, sizeof r.more, "and without any of these: %s", platform::dos_name_forbidden);
    return r;
}

}  // namespace records
