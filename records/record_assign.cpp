#include "records/record_assign.h"

#include <cstring>

#include "frame/text.h"
#include "records/password.h"
#include "records/record_io.h"
#include "records/share_record.h"
#include "records/use_record.h"
#include "records/user_record.h"

namespace records {

namespace {

// The longest value of a record field, its NUL included.
constexpr std::size_t value_size = 64;

// A value's text in the record as the form loads it into its edit buffer: a text up to
// its NUL, a password unscrambled.
std::string loaded(const uint8_t* record, const record_value& row)
{
    char text[value_size] = {};
    if (row.flags & value_secret)
        password_field_text(record + row.field.offset, text);
    else
        record_text_get(record, row.field, text, sizeof text);
    std::string s = text;
    secret_clear(text, sizeof text);
    return s;
}

// The text into the record as the form stores it: trimmed, a password scrambled into its
// field cleared to zeros.
void store(uint8_t* record, const record_value& row, const std::string& text)
{
    if (!(row.flags & value_secret)) {
        record_text_put(record, row.field, text.c_str());
        return;
    }
    char clear[password_field_size];
    frame::text_copy(clear, sizeof clear, text.c_str());
    frame::text_trim_right(clear);
    std::memset(record + row.field.offset, 0, row.field.size);
    password_scramble(clear, record + row.field.offset);
    secret_clear(clear, sizeof clear);
}

const value_given* given_for(const std::vector<value_given>& given, const record_value& row)
{
    const value_given* last = nullptr;
    for (const value_given& g : given)
        if (g.row == &row)
            last = &g;
    return last;
}

check_result refusal(const char* reason)
{
    check_result r;
    r.accepted = false;
    frame::text_copy(r.reason, sizeof r.reason, reason);
    return r;
}

// The values of one record being assigned, one text a row, as the form's edit buffers.
class draft {
public:
    draft(const record_values& values, const uint8_t* record, bool adding, const std::vector<value_given>& given,
          int file, int32_t at)
        : values_(values), given_(given), file_(file), at_(at)
    {
        for (int i = 0; i < values.count; ++i)
            texts_.push_back(adding ? std::string() : loaded(record, values.rows[i]));
    }
    ~draft()
    {
        for (std::string& t : texts_)
            secret_clear(t.data(), t.size());
    }
    draft(const draft&) = delete;
    draft& operator=(const draft&) = delete;

    std::string& text(const record_value& row) { return texts_[index(row)]; }
    const value_given* given(const record_value& row) const { return given_for(given_, row); }

    // The value given for the row taken as the form takes what is typed; false (with the
    // outcome) when refused.
    bool take(const record_value& row)
    {
        const value_given* g = given(row);
        if (!g)
            return true;
        char out[value_size];
        check_result r = record_value_take(row, g->text.c_str(), out, sizeof out, file_, at_);
        if (!r.accepted)
            return refuse(row, r, false);
        text(row) = out;
        secret_clear(out, sizeof out);
        return true;
    }

    // The row's present value checked as the form checks a value that is not typed over.
    bool check(const record_value& row)
    {
        const std::string& t = text(row);
        check_result r = row.choices ? not_blank_check(t.c_str()) : check_result{};
        if (r.accepted && row.check)
            r = row.check(t.c_str());
        if (r.accepted && row.check_in)
            r = row.check_in(file_, t.c_str(), at_);
        return r.accepted || refuse(row, r, true);
    }

    // A value a new record needs and was not given, refused as the form refuses it blank.
    bool needed(const record_value& row)
    {
        if (given(row))
            return true;
        check_result r = row.choices ? choice_check(*row.choices, "") : not_blank_check("");
        outcome.missing = true;
        return refuse(row, r, false);
    }

    bool refuse(const record_value& row, const check_result& r, bool kept)
    {
        outcome.result = r;
        outcome.row = &row;
        outcome.kept = kept;
        const value_given* g = given(row);
        if (!(row.flags & value_secret))
            outcome.text = kept ? text(row) : g ? g->text : std::string();
        return false;
    }

    void store_all(uint8_t* record) const
    {
        for (int i = 0; i < values_.count; ++i)
            store(record, values_.rows[i], texts_[static_cast<std::size_t>(i)]);
    }

    assign_outcome outcome;

private:
    std::size_t index(const record_value& row) const { return static_cast<std::size_t>(&row - values_.rows); }

    const record_values& values_;
    const std::vector<value_given>& given_;
    int file_;
    int32_t at_;
    std::vector<std::string> texts_;
};

const record_value& row_of(const record_values& values, const char* key)
{
    return *record_value_find(values, key);
}

}  // namespace

assign_outcome share_record_assign(uint8_t* record, bool adding, const std::vector<value_given>& given, int file,
                                   int32_t at)
{
    const record_values& v = share_values;
    draft d(v, record, adding, given, file, at);
    const record_value& path = row_of(v, "path");
    const record_value& name = row_of(v, "short_name");
    const record_value& rights = row_of(v, "access_rights");
    if (adding) {
        d.text(rights) = "RWC";
        if (!d.needed(path) || !d.needed(name))
            return d.outcome;
    }
    // The path is the form's first field: every change passes its check.
    if (!d.take(path) || (!d.given(path) && !d.check(path)))
        return d.outcome;
    const bool device = share_path_is_device(d.text(path).c_str()) != 0;
    for (int i = 0; i < v.count; ++i) {
        const record_value& row = v.rows[i];
        if (&row == &path)
            continue;
        if (!(row.flags & value_printer)) {
            if (!d.take(row))
                return d.outcome;
            continue;
        }
        if (!device) {
            if (d.given(row)) {
                d.refuse(row, refusal("only a device (LPT1, LPT2, LPT3, COM1 or COM2) has print options"), false);
                return d.outcome;
            }
            d.text(row).clear();
            continue;
        }
        if (adding && !row.choices && !d.given(row))
            d.text(row) = "00";  // the tab expansion the form offers a new printer
        else if (adding && !d.needed(row))
            return d.outcome;
        if (!d.take(row))
            return d.outcome;
    }
    record_status_set(record, status_live);
    record_word_set(record, share_device_flag_offset, device ? 1 : 0);
    d.store_all(record);
    return d.outcome;
}

assign_outcome user_record_assign(uint8_t* record, bool adding, const std::vector<value_given>& given, int file,
                                  int32_t at)
{
    const record_values& v = user_values;
    draft d(v, record, adding, given, file, at);
    const record_value& id = row_of(v, "user_id");
    const record_value& password = row_of(v, "password");
    if (adding && (!d.needed(id) || !d.needed(password)))
        return d.outcome;
    for (int i = 0; i < v.count; ++i)
        if (!d.take(v.rows[i]))
            return d.outcome;
    // The user id is the form's first field: every change passes its check.
    if (!d.given(id) && !d.check(id))
        return d.outcome;
    record_status_set(record, status_live);
    d.store_all(record);
    return d.outcome;
}

assign_outcome use_record_assign(uint8_t* record, const std::vector<value_given>& given)
{
    const record_values& v = use_values;
    draft d(v, record, true, given, -1, no_record);
    for (int i = 0; i < v.count; ++i) {
        const record_value& row = v.rows[i];
        if ((row.check && !d.needed(row)) || !d.take(row))
            return d.outcome;
    }
    record_status_set(record, status_live);
    record_word_set(record, use_kind_offset, use_kind_resource);
    d.store_all(record);
    return d.outcome;
}

bool use_single_assign(uint8_t* record, uint16_t kind, const char* stored)
{
    record_status_set(record, status_live);
    record_word_set(record, use_kind_offset, kind);
    record_text_put(record, kind == use_kind_drive ? use_drive : use_batch_file, stored);
    // An emptied batch file name deletes the record, as the batch screen does.
    if (kind == use_kind_batch && frame::text_is_blank(stored)) {
        record_status_set(record, status_deleted);
        return false;
    }
    return true;
}

}  // namespace records
