// kxctl apply: the machine's files made to match a document, every value through the
// checks of the editors and of kxctl's own commands, nothing written before all of them
// passed.
#include "kxctl/machine_apply.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>

#include "config/params.h"
#include "kxctl/config_command.h"
#include "kxctl/config_show.h"
#include "kxctl/host_file.h"
#include "kxctl/machine_document.h"
#include "kxctl/output.h"
#include "kxctl/record_writes.h"
#include "kxctl/shares_list.h"
#include "kxctl/users_list.h"
#include "kxctl/value_text.h"
#include "platform/codepage.h"
#include "platform/dos_drive.h"
#include "platform/json_text.h"
#include "platform/path_report.h"
#include "platform/save_lock.h"
#include "records/password.h"
#include "records/record_assign.h"
#include "records/record_checks.h"
#include "records/record_io.h"
#include "records/record_values.h"
#include "records/share_record.h"
#include "records/terminal_file.h"
#include "records/use_record.h"
#include "records/user_record.h"

namespace kxctl {

namespace {

using records::check_result;
using records::password_field_size;

// One refusal names where in the document and why; the whole apply stops there.
bool refuse(const std::string& where, const std::string& why)
{
    // The constant false lets a caller say the reason and leave in one statement. Passed up, it
    // reaches apply_run, which stops before write_all and exits with 2.
    say(where + ": refused: " + why);
    return false;
}

std::string reason_of(const check_result& r)
{
    std::string why = r.reason;
    if (r.more[0])
        why += std::string(" ") + r.more;
    return why;
}

// A document text as code page 437; false (said) when it is not a string or has a
// character outside the code page.
bool text_of(const document& v, const std::string& where, std::string& out)
{
    if (!v.is_string())
        return refuse(where, "a text (a JSON string) is needed");
    if (!platform::utf8_to_cp437(v.get_ref<const std::string&>().c_str(), out))
        return refuse(where, "only characters of code page 437 can be kept");
    return true;
}

// Keys of an object beside the known ones (and the keys of the kind's values) are
// mistakes, not values to drop.
bool keys_known(const document& o, std::initializer_list<const char*> known, const std::string& where,
                const records::record_values* values = nullptr)
{
    // A field is known when it is in the short list or, if a value table is given, a key of that
    // table. A misspelt "pasword" in the first share is refused as shares[0].pasword; it would
    // otherwise leave the password unchanged without a word.
    for (auto it = o.begin(); it != o.end(); ++it) {
        bool value = values && records::record_value_find(*values, it.key().c_str());
        if (!value && std::none_of(known.begin(), known.end(), [&](const char* k) { return it.key() == k; }))
            return refuse(where + "." + it.key(), "no such field here");
    }
    return true;
}

// ---- passwords -------------------------------------------------------------------

struct password_wish {
    // none: the document says nothing. absent: false or a blank text, no password wanted. present:
    // true, keep the one there is. clear and scrambled bring a password, and these two forms fill
    // field.
    enum form_t { none, absent, present, clear, scrambled } form = none;
    std::string text;  // clear: upper case, trailing blanks gone
    uint8_t field[password_field_size] = {};
    ~password_wish() { records::secret_clear(field, sizeof field); records::secret_clear(text.data(), text.size()); }
};

// Whether the field is one the store can have written: zeros, or a text of at most 15
// characters scrambled into a cleared field.
bool field_well_formed(const uint8_t* field, std::string& text)
{
    // The bytes are unscrambled to a text and the text is scrambled again into a zeroed field. A
    // field that the store would not have made from that text comes back different and is not
    // accepted.
    char buf[password_field_size + 1] = {};
    records::password_unscramble(field, buf);
    uint8_t again[password_field_size] = {};
    records::password_scramble(buf, again);
    text = buf;
    bool zeros = std::all_of(field, field + password_field_size, [](uint8_t b) { return b == 0; });
    bool same = std::memcmp(again, field, password_field_size) == 0;
    records::secret_clear(buf, sizeof buf);
    records::secret_clear(again, sizeof again);
    // A zeroed field means no password, so its text is made empty whatever unscrambling zeros
    // yields. password_text_of then hands on an empty value.
    if (zeros)
        text.clear();
    return zeros || same;
}

// The JSON type picks the meaning: a boolean keeps or denies a password, a string is one in clear,
// an object with the single key scrambled holds stored bytes. A clear text is scrambled into the
// field at once, so that password_plan_make can compare it with a file's bytes.
bool password_parse(const document& v, const std::string& where, password_wish& out)
{
    if (v.is_boolean()) {
        out.form = v.get<bool>() ? password_wish::present : password_wish::absent;
        return true;
    }
    if (v.is_string()) {
        if (!text_of(v, where, out.text))
            return false;
        // Trimming comes before the length check, so 15 characters and two trailing blanks pass,
        // and a text of blanks alone becomes empty and means the same as false.
        out.text = upper(trimmed(out.text.c_str()));
        if (out.text.size() > records::password_max_length)
            return refuse(where, "at most 15 characters");
        out.form = out.text.empty() ? password_wish::absent : password_wish::clear;
        if (out.form == password_wish::clear)
            records::password_scramble(out.text.c_str(), out.field);
        return true;
    }
    if (v.is_object() && v.size() == 1 && v.contains("scrambled") && v["scrambled"].is_string()) {
        std::string text;
        if (!bytes_of_hex(v["scrambled"].get<std::string>(), out.field, sizeof out.field) ||
            !field_well_formed(out.field, text))
            return refuse(where, "the scrambled form is 32 hexadecimal digits of a password field, as export "
                                 "--with-secrets gives it");
        bool has_lower = std::any_of(text.begin(), text.end(), [](char c) {
            return frame::char_upper(static_cast<unsigned char>(c)) != static_cast<unsigned char>(c);
        });
        records::secret_clear(text.data(), text.size());
        if (has_lower)
            return refuse(where, "the scrambled password has lower-case letters, which no entry stores");
        out.form = password_wish::scrambled;
        return true;
    }
    return refuse(where, "true or false, a password in clear, or {\"scrambled\": HEX}");
}

// The clear text a record's password is given as: given stays false while the record
// keeps its own. current is the record's field, null for a new one.
bool password_text_of(const password_wish& p, const uint8_t* current, const std::string& where, std::string& text,
                      bool& given)
{
    // given tells two outcomes apart that both leave text empty: false means leave the record's
    // password alone, true with an empty text means take it away.
    given = false;
    switch (p.form) {
    case password_wish::none:
        return true;
    case password_wish::present:
        if (!current || !records::password_field_present(current))
            return refuse(where, std::string(current ? "true keeps the password there is, but there is none"
                                                     : "true keeps the password there is, but the record is new") +
                                     ": give it in clear or in the scrambled form of export --with-secrets");
        return true;
    case password_wish::absent:
        text.clear();
        break;
    case password_wish::clear:
        text = p.text;
        break;
    case password_wish::scrambled:
        // Well formed: stored again from its clear text, it gives the same field.
        field_well_formed(p.field, text);
        break;
    }
    given = true;
    return true;
}

// ---- records ---------------------------------------------------------------------

// The values a document record gives, as the record commands take them.
struct values_given {
    // Copying is disabled because the texts can be passwords in clear: a second list would be one
    // more place that holds them. The destructor wipes them on the refusal paths too.
    std::vector<records::value_given> list;
    values_given() = default;
    values_given(const values_given&) = delete;
    values_given& operator=(const values_given&) = delete;
    ~values_given()
    {
        for (records::value_given& g : list)
            records::secret_clear(g.text.data(), g.text.size());
    }
};

// Walks the kind's value table, not the document, so values come out in table order whatever the
// order of the JSON keys. A key left out adds nothing to the list, and neither does a password of
// true; that is how an existing record keeps them. current is the record as the file holds it, or
// null for a new one, and serves to test whether a password is there.
bool values_of_document(const document& o, const records::record_values& values, const uint8_t* current,
                        const std::string& where, values_given& out)
{
    for (int i = 0; i < values.count; ++i) {
        const records::record_value& row = values.rows[i];
        if (!o.contains(row.key))
            continue;
        std::string at = where + "." + row.key;
        std::string text;
        if (row.flags & records::value_secret) {
            password_wish p;
            bool given = false;
            if (!password_parse(o[row.key], at, p) ||
                !password_text_of(p, current ? current + row.field.offset : nullptr, at, text, given))
                return false;
            if (!given)
                continue;
        } else if (!text_of(o[row.key], at, text)) {
            return false;
        }
        // The list entry has its own copy, which values_given wipes; the local text is wiped here
        // since it may be a password.
        out.list.push_back({&row, text});
        records::secret_clear(text.data(), text.size());
    }
    return true;
}

// An assignment's refusal, named where in the document.
bool assign_refuse(const records::assign_outcome& o, const std::string& where)
{
    // The order of the cases decides the wording. A value missing from a new record comes first,
    // then a secret, whose text must not be printed, then a value the record had already, where
    // the document is not to blame, and last a value the document gave.
    std::string key = o.row ? o.row->key : "a value";
    std::string why = reason_of(o.result);
    bool printer = o.row && (o.row->flags & records::value_printer);
    if (o.missing)
        return refuse(where, key + " is needed for a new " + (printer ? "device" : "record") + ": " + why);
    if (o.row && (o.row->flags & records::value_secret))
        return refuse(where + "." + key, why);
    if (o.kept)
        return refuse(where + "." + key + " (as the record has it, " + platform::shell_text(o.text) + ")", why);
    return refuse(where + "." + key + "=" + platform::shell_text(o.text), why);
}

// What a record becomes, and the key it is found by.
struct record_wish {
    std::string key;
    std::vector<uint8_t> bytes;
};

// A record of the document built over the record it changes (current, null for a new
// one), as the editor's store builds it over its buffer.
using record_builder = bool (*)(const document& o, const uint8_t* current, const std::string& where,
                                record_wish& out);

// The key of a record as the file holds it.
using record_key = std::string (*)(const uint8_t* record);

std::string text_key(const uint8_t* r, records::record_field f)
{
    char buf[80];
    records::record_text_get(r, f, buf, sizeof buf);
    return buf;
}

std::string share_key(const uint8_t* r)
{
    return text_key(r, records::share_short_name);
}

std::string user_key(const uint8_t* r)
{
    return text_key(r, records::user_id);
}

// A device record is known by its device, the drive and batch records by a fixed word, so a
// document can list one of each. A record of another kind has its whole content in hex as its key.
// It matches an identical record or none, so an altered one is planned as an add and a removal,
// not as a change.
std::string use_key(const uint8_t* r)
{
    uint16_t kind = records::record_word(r, records::use_kind_offset);
    switch (kind) {
    case records::use_kind_resource: return "device " + text_key(r, records::use_device);
    case records::use_kind_drive: return "drive";
    case records::use_kind_batch: return "batch file";
    default: return "record " + hex_of(r, records::use_record_length);
    }
}

// Unknown fields are refused first, then the values are collected, then they are assigned over a
// copy of the current record. The file's own copy in the plan is not touched, which lets
// record_file_plan_make compare the two afterwards.
bool share_build(const document& o, const uint8_t* current, const std::string& where, record_wish& out)
{
    using namespace records;
    if (!o.is_object())
        return refuse(where, "a record is a JSON object");
    if (!keys_known(o, {"device"}, where, &share_values))
        return false;
    values_given given;
    if (!values_of_document(o, share_values, current, where, given))
        return false;
    // For a new record both ends are null, which gives an empty vector, and the resize supplies a
    // whole record of zeros. For an existing one the resize changes nothing.
    out.bytes.assign(current ? current : nullptr, current ? current + share_record_length : nullptr);
    out.bytes.resize(share_record_length, 0);
    // The document's records are matched by their short names already: no file to look in.
    assign_outcome r = share_record_assign(out.bytes.data(), !current, given.list, -1, no_record);
    if (!r.result.accepted)
        return assign_refuse(r, where);
    // The flag follows from the path, so it can be compared only after the assignment. A document
    // may repeat it if it agrees: "device": true is refused when the flag came out zero.
    bool device = record_word(out.bytes.data(), share_device_flag_offset) != 0;
    if (o.contains("device") && (!o["device"].is_boolean() || o["device"].get<bool>() != device))
        return refuse(where + ".device", std::string("the path makes it ") + (device ? "true" : "false"));
    out.key = share_key(out.bytes.data());
    return true;
}

// The same steps as share_build, with no field beside the value table. The -1 and no_record stand
// for no file and no position, since record_file_plan_make matches by user_id.
bool user_build(const document& o, const uint8_t* current, const std::string& where, record_wish& out)
{
    using namespace records;
    if (!o.is_object())
        return refuse(where, "a record is a JSON object");
    if (!keys_known(o, {}, where, &user_values))
        return false;
    values_given given;
    if (!values_of_document(o, user_values, current, where, given))
        return false;
    out.bytes.assign(current ? current : nullptr, current ? current + user_record_length : nullptr);
    out.bytes.resize(user_record_length, 0);
    assign_outcome r = user_record_assign(out.bytes.data(), !current, given.list, -1, no_record);
    if (!r.result.accepted)
        return assign_refuse(r, where);
    out.key = user_key(out.bytes.data());
    return true;
}

// The drive or batch file record: its one value taken as the use screens take it.
bool use_single_build(const document& o, const records::record_value& value, uint16_t kind, const std::string& where,
                      record_wish& out)
{
    // A field left out counts as an empty text and still goes through the value's check. The
    // caller must have sized out.bytes and put the old record, if there is one, into it.
    std::string text;
    if (o.contains(value.key) && !text_of(o[value.key], where + "." + value.key, text))
        return false;
    char stored[records::max_record_length] = {};
    check_result r = records::record_value_take(value, text.c_str(), stored, sizeof stored, -1, records::no_record);
    if (!r.accepted)
        return refuse(where + "." + value.key + "=" + platform::shell_text(text), reason_of(r));
    if (!records::use_single_assign(out.bytes.data(), kind, stored))
        return refuse(where + "." + value.key, "an empty batch file name deletes the record: leave the record out");
    return true;
}

// The kind decides which fields are known and how the bytes are made: through the value table for
// use, from one value for drive and batch, from hex digits for other. In each case the result is a
// whole record in out.bytes.
bool use_build(const document& o, const uint8_t* current, const std::string& where, record_wish& out)
{
    using namespace records;
    if (!o.is_object())
        return refuse(where, "a record is a JSON object");
    std::string kind;
    // A missing kind returns without a message because use_doc_key runs on the same object first
    // and has refused it there.
    if (!o.contains("kind") || !text_of(o["kind"], where + ".kind", kind))
        return false;
    out.bytes.assign(current ? current : nullptr, current ? current + use_record_length : nullptr);
    out.bytes.resize(use_record_length, 0);
    if (kind == "use") {
        if (!keys_known(o, {"kind"}, where, &use_values))
            return false;
        values_given given;
        if (!values_of_document(o, use_values, current, where, given))
            return false;
        // A use record is added whole: what a changed one leaves out is what it has.
        if (current) {
            // For a row the document did not name, the value is read back from the current record
            // and given as if it had been named. Rows are told apart by address, which works
            // because the list entries point into the same use_values table. A password left out,
            // or given as true, is not in the list yet and gets its text from the record's field
            // here.
            for (int i = 0; i < use_values.count; ++i) {
                const records::record_value& row = use_values.rows[i];
                bool named = std::any_of(given.list.begin(), given.list.end(),
                                         [&](const value_given& g) { return g.row == &row; });
                if (named)
                    continue;
                char text[password_field_size + 64] = {};
                if (row.flags & value_secret)
                    password_field_text(current + row.field.offset, text);
                else
                    record_text_get(current, row.field, text, sizeof text);
                given.list.push_back({&row, text});
                secret_clear(text, sizeof text);
            }
        }
        assign_outcome r = use_record_assign(out.bytes.data(), given.list);
        if (!r.result.accepted)
            return assign_refuse(r, where);
        out.key = use_key(out.bytes.data());
    } else if (kind == "drive") {
        if (!keys_known(o, {"kind", use_drive_value.key}, where) ||
            !use_single_build(o, use_drive_value, use_kind_drive, where, out))
            return false;
        out.key = "drive";
    } else if (kind == "batch") {
        if (!keys_known(o, {"kind", use_batch_value.key}, where) ||
            !use_single_build(o, use_batch_value, use_kind_batch, where, out))
            return false;
        out.key = "batch file";
    } else if (kind == "other") {
        if (!keys_known(o, {"kind", "bytes"}, where))
            return false;
        std::string hex;
        if (!o.contains("bytes") || !text_of(o["bytes"], where + ".bytes", hex) ||
            !bytes_of_hex(hex, out.bytes.data(), out.bytes.size()))
            return refuse(where + ".bytes", "the record as 160 hexadecimal digits, as export gives it");
        // The three named kinds have to come through their own branches, where the values are
        // checked one by one; raw bytes would go round those checks.
        uint16_t k = record_word(out.bytes.data(), use_kind_offset);
        if (record_status(out.bytes.data()) != status_live || k == use_kind_resource || k == use_kind_drive ||
            k == use_kind_batch)
            return refuse(where + ".bytes", "a live record of a kind other than use, drive and batch");
        out.key = use_key(out.bytes.data());
    } else {
        return refuse(where + ".kind", "use, drive, batch or other");
    }
    return true;
}

// The key of a document record, as its file would hold it.
bool key_text(const document& o, const char* field, const std::string& where, std::string& key)
{
    // The key is upper-cased and loses its trailing blanks, so "docs " is looked up as DOCS. Its
    // length and characters are not judged here; build does that through the value checks.
    if (!o.is_object())
        return refuse(where, "a record is a JSON object");
    if (!o.contains(field))
        return refuse(where, std::string(field) + " is needed: it finds the record");
    if (!text_of(o[field], where + "." + field, key))
        return false;
    key = trimmed(upper(key).c_str());
    return true;
}

bool share_doc_key(const document& o, const std::string& where, std::string& key)
{
    return key_text(o, "short_name", where, key);
}

bool user_doc_key(const document& o, const std::string& where, std::string& key)
{
    return key_text(o, "user_id", where, key);
}

bool use_doc_key(const document& o, const std::string& where, std::string& key)
{
    // key_text gives capitals, so the kinds are compared in capitals. The keys made here must be
    // spelled exactly as use_key spells them, or a record of the file would not be found and would
    // be planned as an add plus a removal.
    std::string kind;
    if (!key_text(o, "kind", where, kind))
        return false;
    if (kind == "USE") {
        if (!key_text(o, "device", where, key))
            return false;
        key = "device " + key;
    } else if (kind == "DRIVE") {
        key = "drive";
    } else if (kind == "BATCH") {
        key = "batch file";
    } else if (kind == "OTHER") {
        std::string hex;
        uint8_t bytes[records::use_record_length];
        if (!key_text(o, "bytes", where, hex) || !bytes_of_hex(hex, bytes, sizeof bytes))
            return refuse(where + ".bytes", "the record as 160 hexadecimal digits, as export gives it");
        key = use_key(bytes);
    } else {
        return refuse(where + ".kind", "use, drive, batch or other");
    }
    return true;
}

// What differs between the sorts of record file, so that planning and reporting are written once.
// doc_key and key_of must give the same string for the same record, since record_file_plan_make
// matches on it. build gets the matched record or null, and password says where fields_changed
// finds the bytes to compare.
struct record_kind {
    record_builder build;
    record_key key_of;
    bool (*doc_key)(const document& o, const std::string& where, std::string& key);
    std::vector<record_value> (*values_of)(const uint8_t*);
    records::record_field password;
};

// record_line recognises use records by comparing addresses with use_kind, so a plan has to point
// at these objects and not at copies of them.
const record_kind share_kind{share_build, share_key, share_doc_key, share_list_values, records::share_password};
const record_kind user_kind{user_build, user_key, user_doc_key, user_list_values, records::user_password};
const record_kind use_kind{use_build, use_key, use_doc_key, use_list_values, records::use_password};

// ---- the plan --------------------------------------------------------------------

struct config_change {
    std::string name, before, after;
};

// file.records is what the file holds, after is what it will hold, and writes are the steps
// between the two. keys[i] names writes[i], so both lists must grow together. create is set once
// the records are planned, and header is filled just before the file is made.
struct record_file_plan {
    record_file_copy file;
    const record_kind* kind = nullptr;
    bool named = false;   // the document lists its records
    bool create = false;
    std::vector<uint8_t> header;  // of a file to create
    std::vector<planned_write> writes;
    std::vector<std::string> keys;  // of the writes
    std::vector<std::vector<uint8_t>> after;  // the records as they will be, in order
    bool header_password = false;  // record 0 gets the configuration password
};

// file.table is the table as read, table the one to be written. changed counts from 1, so an entry
// n stands for records[n - 1].
struct terminal_plan {
    terminal_file_copy file;
    std::string name;
    records::terminal_table_data table;
    std::vector<int> changed;  // terminal numbers
};

// What apply_run is going to do, worked out in memory. The plan makers fill it in turn,
// report_make turns it into text and write_all carries it out, so the report and the writes rest
// on the same decisions.
struct apply_plan {
    std::string netdir;
    std::string config_path, config_dos;
    bool config_named = false;
    bool config_create = false;
    std::vector<std::pair<std::string, std::string>> config_before, config_after;
    std::vector<config_change> config;
    std::vector<record_file_plan> files;
    std::vector<terminal_plan> terminals;
    bool password_named = false;
    int read_failed = 0;  // the exit status of a file that could not be read
    uint8_t password_field[password_field_size] = {};
    ~apply_plan() { records::secret_clear(password_field, sizeof password_field); }
};

// Plans the steps from the records in the file to the list in the document. With A, B and C in the
// file, and an altered A, an unaltered C and a new D in the document, the writes are change A, add
// D, remove B, and after becomes A, C, D. A record the document does not list is removed, so an
// empty array empties the file.
bool record_file_plan_make(const document& items, const std::string& label, record_file_plan& plan)
{
    if (!items.is_array())
        return refuse(label, "an array of records");
    plan.named = true;
    const std::vector<record_copy>& current = plan.file.records;
    std::vector<bool> matched(current.size(), false);
    std::vector<std::string> seen;
    std::vector<std::vector<uint8_t>> after;
    for (const record_copy& r : current)
        after.push_back(r.bytes);
    std::vector<std::size_t> added;
    std::size_t index = 0;
    for (const document& item : items) {
        std::string where = label + "[" + std::to_string(index++) + "]";
        std::string key;
        if (!plan.kind->doc_key(item, where, key))
            return false;
        // A repeated key is refused because its second item would no longer find the record that
        // the first has matched and could be planned as an add beside it.
        if (std::find(seen.begin(), seen.end(), key) != seen.end())
            return refuse(where, key + " is listed twice");
        seen.push_back(key);
        // current.size() stands for not found, and any other value ends the search at the first
        // match. If the file holds two records with one key, the first is matched and the second
        // is left to the removals below.
        std::size_t at = current.size();
        for (std::size_t i = 0; i < current.size() && at == current.size(); ++i)
            if (!matched[i] && plan.kind->key_of(current[i].bytes.data()) == key)
                at = i;
        record_wish wish;
        if (!plan.kind->build(item, at < current.size() ? current[at].bytes.data() : nullptr, where, wish))
            return false;
        if (at < current.size()) {
            matched[at] = true;
            // Whole records are compared, so an item that leaves the bytes as they were plans no
            // write. The old bytes travel with the write because the report shows them as before.
            if (wish.bytes != current[at].bytes) {
                plan.writes.push_back({planned_write::change, current[at].number, wish.bytes, current[at].bytes});
                plan.keys.push_back(key);
                after[at] = wish.bytes;
            }
        } else {
            plan.writes.push_back({planned_write::add, 0, wish.bytes, {}});
            plan.keys.push_back(key);
            // An index and not a pointer, because the vector may move its elements as further
            // writes are added.
            added.push_back(plan.writes.size() - 1);
        }
    }
    // Removals last and from the end, so that a compaction moves no record still to be written.
    for (std::size_t i = current.size(); i-- > 0;) {
        if (matched[i])
            continue;
        plan.writes.push_back({planned_write::remove, current[i].number, {}, current[i].bytes});
        plan.keys.push_back(plan.kind->key_of(current[i].bytes.data()));
    }
    plan.after.clear();
    // Mirrors what the writes do: kept records stay in file order and added ones follow in the
    // document's order. The diff takes its after lines from here, not from the file.
    for (std::size_t i = 0; i < current.size(); ++i)
        if (matched[i])
            plan.after.push_back(after[i]);
    for (std::size_t w : added)
        plan.after.push_back(plan.writes[w].bytes);
    return true;
}

// Assigns into the shared model, so from here on config::model is the configuration as it will be,
// and files_plan_make reads the security directory from it. Without a config part both sides are
// equal and config_named stays false, which keeps write_all from saving.
bool config_plan_make(const document& doc, apply_plan& plan)
{
    plan.config_before = config_show_entries();
    if (!doc.contains("config")) {
        plan.config_after = plan.config_before;
        return true;
    }
    const document& c = doc["config"];
    if (!c.is_object())
        return refuse("config", "an object of KEYWORD and value");
    plan.config_named = true;
    plan.config_create = !host_file_exists(plan.config_dos);
    std::vector<std::pair<std::string, std::string>> assignments;
    for (auto it = c.begin(); it != c.end(); ++it) {
        if (!it.value().is_string())
            return refuse("config." + it.key(), "a value is a text (a JSON string), as config show prints it");
        const std::string& value = it.value().get_ref<const std::string&>();
        std::string name = upper(it.key());
        // The name is upper-cased for this lookup alone; config_assignments gets the key as the
        // document spells it. The model's value is turned into UTF-8 because the document's is.
        auto now = std::find_if(plan.config_before.begin(), plan.config_before.end(),
                                [&](const auto& e) { return e.first == name; });
        // What the file holds already is not assigned again: a value that another
        // program wrote outside the editors' checks stays until the document changes it.
        if (now != plan.config_before.end() && platform::json_utf8(now->second) == value)
            continue;
        assignments.emplace_back(it.key(), value);
    }
    if (int rc = config_assignments(assignments); rc != 0)
        return false;
    plan.config_after = config_show_entries();
    // The two lists are paired by index. That holds because config_show_entries picks its rows by
    // keyword and identifier, not by value. A value that moved along with another assignment shows
    // up here as well.
    for (std::size_t i = 0; i < plan.config_after.size(); ++i) {
        const std::string before = i < plan.config_before.size() ? plan.config_before[i].second : "";
        if (before != plan.config_after[i].second)
            plan.config.push_back({plan.config_after[i].first, before, plan.config_after[i].second});
    }
    return true;
}

// Runs after files_plan_make, because it needs to know which files exist, which are to be made and
// what record 0 holds. It settles one password for the whole apply: the field for new files, and a
// mark on existing files whose record 0 differs.
bool password_plan_make(const document& doc, apply_plan& plan)
{
    password_wish wish;
    if (doc.contains("config_password") && !password_parse(doc["config_password"], "config_password", wish))
        return false;
    if (wish.form == password_wish::clear && wish.text.size() < 4)
        return refuse("config_password", "4 to 15 characters");
    bool sets = wish.form == password_wish::clear || wish.form == password_wish::scrambled;
    plan.password_named = sets;
    // Without a password to set, the field gets the default, so that a file to be made has one in
    // record 0. Existing files are not compared with it, because sets is false then.
    if (sets) {
        std::memcpy(plan.password_field, wish.field, password_field_size);
    } else {
        std::memset(plan.password_field, 0, password_field_size);
        records::password_scramble(records::password_default, plan.password_field);
    }
    for (record_file_plan& f : plan.files) {
        // A negative offset marks a data set file, whose record 0 gets no configuration password.
        if (f.file.password_offset < 0)
            continue;
        // A file to be made gets the password through header_fill, so header_password stays false
        // for it and write_all does not set it a second time.
        if (f.create) {
            if (wish.form == password_wish::absent)
                return refuse("config_password", "false, but " + f.file.path +
                                                     " is to be made, and a record file needs a password");
            continue;
        }
        if (!f.file.exists)
            continue;
        const uint8_t* field = f.file.header.empty() ? nullptr : f.file.header.data() + f.file.password_offset;
        bool has = field && records::password_field_present(field);
        if (wish.form == password_wish::absent && has)
            return refuse("config_password", "false, but " + f.file.path +
                                                 " holds one, and the configuration password cannot be removed");
        // The comparison is between scrambled bytes. A file that holds the same password already
        // stays unmarked; an empty header counts as different.
        if (sets && (!field || std::memcmp(field, plan.password_field, password_field_size) != 0))
            f.header_password = true;
    }
    return true;
}

// The number of a terminal table field from the document; false (said) when it is none.
bool word_of(const document& v, const std::string& where, uint16_t& out)
{
    // The number has to be of the parser's unsigned type, so -1 and 9.5 are refused before a
    // conversion could bend them into range; 65536 is one too many for the 16-bit word.
    if (!v.is_number_unsigned() || v.get<uint64_t>() > 0xFFFF)
        return refuse(where, "a number from 0 to 65535");
    out = static_cast<uint16_t>(v.get<uint64_t>());
    return true;
}

// Changes r in place. r starts as the table's present entry, so a field left out keeps its value.
// A value outside the usual choices is accepted when the entry holds it already, while a new one
// has to be one that can be chosen; a table with such a value can thus be listed as it is.
bool terminal_entry_take(const document& e, const std::string& where, records::terminal_record& r)
{
    using namespace records;
    if (!e.is_object())
        return refuse(where, "a terminal is a JSON object of port, baud and type");
    if (!keys_known(e, {"port", "baud", "type"}, where))
        return false;
    if (e.contains("port")) {
        std::string text;
        if (!text_of(e["port"], where + ".port", text))
            return false;
        uint16_t port = terminal_port_value(text.c_str());
        // Four digits are let through for a port the entry holds already: 1000 passes if r.port is
        // 1000 in hex, and goes to check_port_text otherwise. The digit test is separate, so that
        // a text such as "xyz" is refused whatever number terminal_port_value makes of it.
        bool digits = !text.empty() && text.size() <= 4 &&
                      std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
        // A value the table screen cannot take is kept only as it is.
        if (!digits || (port != r.port && check_port_text(text.c_str()) != 0))
            return refuse(where + ".port=" + platform::shell_text(text), "1 to 3 hexadecimal digits");
        r.port = port;
    }
    if (e.contains("baud")) {
        uint16_t baud = 0;
        if (!word_of(e["baud"], where + ".baud", baud))
            return false;
        bool listed = std::any_of(std::begin(terminal_baud_items), std::end(terminal_baud_items),
                                  [&](const char* item) { return terminal_baud_value(item) == baud; });
        if (baud != r.baud && !listed)
            return refuse(where + ".baud=" + std::to_string(baud), "19200, 9600, 2400, 1200, 600, 300 or 38400");
        r.baud = baud;
    }
    if (e.contains("type")) {
        const document& t = e["type"];
        // The chain depends on its order: word_of has to store the number in type before type is
        // compared with r.type. A number is accepted only if it equals the type in the entry.
        uint16_t type = 0;
        if (t.is_string() && t.get<std::string>() == "KT-70")
            type = terminal_type_kt70;
        else if (t.is_string() && t.get<std::string>() == "KT-220")
            type = terminal_type_kt220;
        else if (!t.is_number_unsigned() || !word_of(t, where + ".type", type) || type != r.type)
            return refuse(where + ".type", "KT-70 or KT-220");
        r.type = type;
    }
    return true;
}

// The place in the array is the terminal: item 0 describes terminal 1. A shorter array leaves the
// remaining terminals as they are, since the new table starts as a copy of the one read. A named
// table enters the plan even when nothing differs; the report and write_all then pass over it
// unless its file is still to be made.
bool terminals_plan_make(const document& doc, apply_plan& plan)
{
    if (!doc.contains("terminal_tables"))
        return true;
    const document& tables = doc["terminal_tables"];
    if (!tables.is_object())
        return refuse("terminal_tables", "an object of ADAPTER0 and ADAPTER1");
    for (auto it = tables.begin(); it != tables.end(); ++it) {
        int nic = it.key() == terminal_table_name(0) ? 0 : it.key() == terminal_table_name(1) ? 1 : -1;
        std::string where = "terminal_tables." + it.key();
        if (nic < 0)
            return refuse(where, "the tables are ADAPTER0 and ADAPTER1");
        if (!it.value().is_array() || it.value().size() > static_cast<std::size_t>(records::terminal_count))
            return refuse(where, "an array of at most 64 terminals");
        terminal_plan t;
        t.name = it.key();
        t.file.path = dos_file_in(plan.netdir, t.name + ".DAT");
        // A file that cannot be read is no refusal of the document, so its own code is kept for
        // apply_run to return in place of 2.
        if (int rc = terminal_file_take(t.file)) {
            plan.read_failed = rc;
            return false;
        }
        t.table = t.file.table;
        for (std::size_t i = 0; i < it.value().size(); ++i) {
            records::terminal_record& r = t.table.records[i];
            if (!terminal_entry_take(it.value()[i], where + "[" + std::to_string(i) + "]", r))
                return false;
            const records::terminal_record& was = t.file.table.records[i];
            if (r.port != was.port || r.baud != was.baud || r.type != was.type)
                t.changed.push_back(static_cast<int>(i) + 1);
        }
        plan.terminals.push_back(std::move(t));
    }
    return true;
}

record_file_plan file_plan(const record_file_copy& f, const record_kind& kind)
{
    record_file_plan p;
    p.file = f;
    p.kind = &kind;
    return p;
}

// Every record file the document names or whose record 0 a password may concern, read.
bool files_plan_make(const document& doc, apply_plan& plan)
{
    // The order is relied on below: files[0] is the shares file, files[1] the users file, files[2]
    // KXUSES, then the data sets the document names. The first three are read even when the
    // document leaves them out, because config_password may have to change their record 0.
    machine_copy places;
    machine_places(plan.netdir, places);
    plan.files.push_back(file_plan(places.shares, share_kind));
    plan.files.push_back(file_plan(places.users, user_kind));
    record_file_copy machine_uses = record_file_at(dos_file_in(plan.netdir, "KXUSES.SYS"),
                                                   records::use_record_length, records::use_password.offset);
    plan.files.push_back(file_plan(machine_uses, use_kind));
    if (doc.contains("uses")) {
        const document& uses = doc["uses"];
        if (!uses.is_object())
            return refuse("uses", "an object of data set name and records");
        // Taken from the model after config_plan_make has changed it, so the data sets are looked
        // for in the security directory the document sets, not in the former one.
        std::string ssv = trimmed(config::model.ssv);
        for (auto it = uses.begin(); it != uses.end(); ++it) {
            if (it.key() == "KXUSES")
                continue;
            std::string entry;
            if (!platform::utf8_to_cp437(it.key().c_str(), entry))
                return refuse("uses." + it.key(), "only characters of code page 437 can be kept");
            char name[records::data_set_name_size];
            check_result r = records::data_set_name_check(entry.c_str(), name);
            if (!r.accepted)
                return refuse("uses." + it.key(), reason_of(r));
            if (std::string(name) != entry)
                return refuse("uses." + it.key(), std::string("a data set name is written in capitals: ") + name);
            plan.files.push_back(file_plan(
                record_file_at(dos_file_in(ssv, std::string(name) + ".USR"), records::use_record_length, -1), use_kind));
        }
    }
    // The list is complete from here on. The code below compares addresses of its elements, which
    // adding another file could move.
    for (record_file_plan& f : plan.files) {
        if (int rc = record_file_take(f.file)) {
            plan.read_failed = rc;
            return false;
        }
    }
    auto named = [&](const char* key) { return doc.contains(key) ? &doc[key] : nullptr; };
    for (record_file_plan& f : plan.files) {
        const document* items = nullptr;
        std::string label;
        if (&f == &plan.files[0]) {
            items = named("shares");
            label = "shares";
        } else if (&f == &plan.files[1]) {
            items = named("users");
            label = "users";
        } else {
            // The set's name is won back from the path: a path ending in "\ABC.USR" gives ABC, the
            // key under uses that put the file in the list.
            std::string set = &f == &plan.files[2] ? "KXUSES" : f.file.path.substr(f.file.path.find_last_of('\\') + 1);
            set = set.substr(0, set.find('.'));
            if (doc.contains("uses") && doc["uses"].is_object() && doc["uses"].contains(set))
                items = &doc["uses"][set];
            label = "uses." + set;
        }
        if (!items)
            continue;
        if (!record_file_plan_make(*items, label, f))
            return false;
        // Reached for files the document names. One that does not exist is made even when its list
        // is empty, and then holds just record 0.
        f.create = !f.file.exists;
    }
    return true;
}

void header_fill(record_file_plan& f, const apply_plan& plan)
{
    // Zeroed at the full record length first, so the bytes around the password are zero; a data
    // set file gets a record 0 of zeros.
    f.header.assign(static_cast<std::size_t>(f.file.length), 0);
    if (f.file.password_offset >= 0)
        std::memcpy(f.header.data() + f.file.password_offset, plan.password_field, password_field_size);
}

// ---- what is said ----------------------------------------------------------------

std::string record_line(const record_kind& kind, const std::vector<uint8_t>& r, bool new_password = false)
{
    // The line also serves as an identity: report_make finds the line of a changed record by
    // building it again and comparing, so the text must depend on nothing but the arguments.
    std::string line;
    for (const record_value& v : kind.values_of(r.data())) {
        line += line.empty() ? "" : " ";
        line += std::string(v.key) + "=" + (v.is_flag ? (v.flag ? "YES" : "NO") : platform::shell_text(v.text));
        if (new_password && std::string(v.key) == "password")
            line += " (new)";
    }
    // A record of another kind is shown by its bytes in place of the listed values. The prefix
    // tested here is the one use_key puts in front of such a key.
    if (&kind == &use_kind && use_key(r.data()).rfind("record ", 0) == 0)
        line = "kind=other bytes=" + hex_of(r.data(), r.size());
    return line;
}

// The fields whose values differ, the password by its bytes.
std::vector<std::string> fields_changed(const record_kind& kind, const std::vector<uint8_t>& a,
                                        const std::vector<uint8_t>& b)
{
    // Fields are compared as they are listed, so two records may differ in bytes and still list
    // alike. "bytes" stands for such a change, which would otherwise be reported without a cause.
    // A field that one list has and the other lacks counts as changed.
    std::vector<std::string> out;
    auto va = kind.values_of(a.data()), vb = kind.values_of(b.data());
    for (const record_value& v : vb) {
        std::string key = v.key;
        auto was = std::find_if(va.begin(), va.end(), [&](const record_value& x) { return key == x.key; });
        bool differs = was == va.end() || was->text != v.text || was->flag != v.flag;
        if (key == "password")
            differs = std::memcmp(a.data() + kind.password.offset, b.data() + kind.password.offset,
                                  password_field_size) != 0;
        if (differs)
            out.push_back(key);
    }
    for (const record_value& v : va)
        if (std::none_of(vb.begin(), vb.end(), [&](const record_value& x) { return std::string(v.key) == x.key; }))
            out.push_back(v.key);
    if (out.empty() && a != b)
        out.push_back("bytes");
    return out;
}

document terminal_object(const records::terminal_record& r)
{
    return terminal_entry(r);
}

std::string terminal_line(int n, const records::terminal_record& r)
{
    document o = terminal_object(r);
    std::string type = o["type"].is_string() ? o["type"].get<std::string>() : std::to_string(r.type);
    return std::to_string(n) + " port=" + o["port"].get<std::string>() + " baud=" + std::to_string(r.baud) +
           " type=" + type;
}

// before stays empty for a file to be made, so that line_diff prints the whole of after as added
// lines.
struct file_texts {
    std::string file, before, after;
};

document change(const std::string& file, const char* action)
{
    return document{{"file", file}, {"action", action}};
}

// Three views of one plan: changes for --json, lines for plain output, diffs for --diff. apply_run
// takes an empty changes array for "no change" and then skips write_all, so whatever is to be
// written must add an entry here.
struct report {
    document changes = document::array();
    std::vector<std::string> lines;
    std::vector<file_texts> diffs;
};

std::string lines_of(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& l : lines)
        out += l + "\n";
    return out;
}

std::string config_text(const std::vector<std::pair<std::string, std::string>>& entries)
{
    std::string out;
    for (const auto& [name, value] : entries)
        out += name + "=" + platform::shell_text(value) + "\n";
    return out;
}

// Works from the plan alone, so --check prints what a real run would do. Its tests for passing
// over a file have to agree with those in write_all, or a file would be written without being
// reported.
report report_make(const apply_plan& plan)
{
    report rep;
    if (plan.config_named && (plan.config_create || !plan.config.empty())) {
        if (plan.config_create) {
            rep.changes.push_back(change(plan.config_path, "create"));
            rep.lines.push_back(plan.config_path + ": create");
        }
        for (const config_change& c : plan.config) {
            document ch = change(plan.config_path, "set");
            ch["key"] = c.name;
            ch["before"] = platform::json_utf8(c.before);
            ch["after"] = platform::json_utf8(c.after);
            rep.changes.push_back(ch);
            rep.lines.push_back(plan.config_path + ": " + c.name + "=" + platform::shell_text(c.after) + " (was " +
                                platform::shell_text(c.before) + ")");
        }
        rep.diffs.push_back({plan.config_path, plan.config_create ? "" : config_text(plan.config_before),
                             config_text(plan.config_after)});
    }
    for (const record_file_plan& f : plan.files) {
        if (!f.create && f.writes.empty() && !f.header_password)
            continue;
        const std::string& path = f.file.path;
        file_texts texts{path, "", ""};
        std::vector<std::string> before, after;
        if (f.file.password_offset >= 0) {
            // Record 0 gets a line of its own that says YES or NO, not the password. "(new)" makes
            // the line differ from its before when one password replaces another, and so keeps it
            // in the diff.
            bool had = !f.file.header.empty() &&
                       records::password_field_present(f.file.header.data() + f.file.password_offset);
            if (!f.create)
                before.push_back(std::string("config_password=") + (had ? "YES" : "NO"));
            after.push_back(f.header_password || f.create ? "config_password=YES (new)"
                                                           : std::string("config_password=") + (had ? "YES" : "NO"));
        }
        for (const record_copy& r : f.file.records)
            before.push_back(record_line(*f.kind, r.bytes));
        // These lines carry no mark yet. The loop over the writes replaces the line of a record
        // whose password changes by one with "(new)"; without it, a change of the password alone
        // could give equal lines on both sides and drop out of the diff.
        for (const auto& r : f.after)
            after.push_back(record_line(*f.kind, r));
        if (f.create) {
            rep.changes.push_back(change(path, "create"));
            rep.lines.push_back(path + ": create");
        }
        if (f.header_password) {
            rep.changes.push_back(change(path, "password"));
            rep.lines.push_back(path + ": configuration password");
        }
        for (std::size_t i = 0; i < f.writes.size(); ++i) {
            const planned_write& w = f.writes[i];
            const char* action = w.kind == planned_write::add ? "add" : w.kind == planned_write::change ? "change" : "delete";
            document ch = change(path, action);
            ch["key"] = platform::json_utf8(f.keys[i]);
            if (w.kind != planned_write::add)
                ch["before"] = record_object(f.kind->values_of(w.before.data()));
            if (w.kind != planned_write::remove)
                ch["after"] = record_object(f.kind->values_of(w.bytes.data()));
            std::string line = path + ": " + action + " " + platform::shell_text(f.keys[i]);
            if (w.kind == planned_write::change) {
                auto fields = fields_changed(*f.kind, w.before, w.bytes);
                ch["fields"] = fields;
                std::string joined;
                for (const std::string& s : fields)
                    joined += (joined.empty() ? "" : ", ") + s;
                line += ": " + joined;
                // The new password is said, never shown.
                if (std::find(fields.begin(), fields.end(), "password") != fields.end())
                    for (std::string& l : after)
                        if (l == record_line(*f.kind, w.bytes))
                            l = record_line(*f.kind, w.bytes, true);
            }
            rep.changes.push_back(ch);
            rep.lines.push_back(line);
        }
        texts.before = f.create ? "" : lines_of(before);
        texts.after = lines_of(after);
        rep.diffs.push_back(texts);
    }
    for (const terminal_plan& t : plan.terminals) {
        // A table whose file is missing is reported even when no terminal differs, because
        // write_all makes the file then.
        if (t.file.exists && t.changed.empty())
            continue;
        const std::string& path = t.file.path;
        if (!t.file.exists) {
            rep.changes.push_back(change(path, "create"));
            rep.lines.push_back(path + ": create");
        }
        for (int n : t.changed) {
            document ch = change(path, "set");
            ch["key"] = n;
            ch["before"] = terminal_object(t.file.table.records[n - 1]);
            ch["after"] = terminal_object(t.table.records[n - 1]);
            rep.changes.push_back(ch);
            rep.lines.push_back(path + ": terminal " + std::to_string(n) + ": " + terminal_line(n, t.table.records[n - 1]));
        }
        std::vector<std::string> before, after;
        for (int n = 1; n <= records::terminal_count; ++n) {
            before.push_back(terminal_line(n, t.file.table.records[n - 1]));
            after.push_back(terminal_line(n, t.table.records[n - 1]));
        }
        rep.diffs.push_back({path, t.file.exists ? lines_of(before) : "", lines_of(after)});
    }
    return rep;
}

// The lines of before and after that differ, as - and + lines (a longest common
// subsequence keeps the rest out).
std::string line_diff(const std::string& before, const std::string& after)
{
    auto split = [](const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string l; std::getline(in, l);)
            lines.push_back(l);
        return lines;
    };
    std::vector<std::string> a = split(before), b = split(after);
    // common[i][j] is the length of the longest common subsequence of a from line i on and b from
    // line j on, filled from the ends backwards. The extra row and column of zeros stand for a
    // side that is used up.
    std::vector<std::vector<int>> common(a.size() + 1, std::vector<int>(b.size() + 1, 0));
    for (std::size_t i = a.size(); i-- > 0;)
        for (std::size_t j = b.size(); j-- > 0;)
            common[i][j] = a[i] == b[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
    std::string out;
    std::size_t i = 0, j = 0;
    // On unequal lines the step that keeps more common lines wins, and a tie goes to the deletion.
    // For A, B against A, C the equal A is skipped; then common[2][1] and common[1][2] are both 0,
    // so -B is printed, and with a used up, +C follows.
    while (i < a.size() || j < b.size()) {
        if (i < a.size() && j < b.size() && a[i] == b[j]) {
            ++i;
            ++j;
        } else if (i < a.size() && (j == b.size() || common[i + 1][j] >= common[i][j + 1])) {
            out += "-" + a[i++] + "\n";
        } else {
            out += "+" + b[j++] + "\n";
        }
    }
    return out;
}

// ---- the document ----------------------------------------------------------------

bool holds_clear_password(const document& d)
{
    // Goes down through objects and arrays, since records lie several levels deep. A text of
    // blanks does not count, because password_parse reads it as no password; the scrambled form
    // does not count, because its value is an object and not a string.
    if (d.is_object()) {
        for (auto it = d.begin(); it != d.end(); ++it) {
            if ((it.key() == "password" || it.key() == "config_password") && it.value().is_string() &&
                !trimmed(it.value().get<std::string>().c_str()).empty())
                return true;
            if (holds_clear_password(it.value()))
                return true;
        }
    } else if (d.is_array()) {
        for (const document& e : d)
            if (holds_clear_password(e))
                return true;
    }
    return false;
}

}  // namespace

// Parses the document and checks its outer shape: one object, known parts, the right format name
// and version. The contents of the parts are left to the plan makers. Returns 1 when the file
// cannot be opened and 2 when the text is refused. doc may be filled in the second case too, so
// look at the result before using it.
int document_read(const std::string& name, document& doc)
{
    // Through the stream buffer: GCC 12 warns of a null dereference inside
    // istreambuf_iterator when it optimises.
    std::ostringstream all;
    if (name == "-") {
        all << std::cin.rdbuf();
    } else {
        std::ifstream in(name, std::ios::binary);
        if (!in) {
            say("cannot read " + name + ": " + platform::path_errno_text(errno));
            return 1;
        }
        all << in.rdbuf();
    }
    std::string text = all.str();
    try {
        doc = document::parse(text);
    } catch (const nlohmann::json::exception& e) {
        std::string why = e.what();
        // The library puts its own tag in front, as in "[json.exception.parse_error.101] parse
        // error at ...". The text after the first "] " is shown, or the whole message if there is
        // no such mark.
        std::size_t cut = why.find("] ");
        say(name + ": not a JSON document: " + (cut == std::string::npos ? why : why.substr(cut + 2)));
        return 2;
    }
    auto refused = [&](const std::string& where, const std::string& why) {
        refuse(where, why);
        return 2;
    };
    if (!doc.is_object())
        return refused(name, "the document is one JSON object");
    static const char* const parts[] = {"format", "config", "config_password", "shares", "users", "uses",
                                        "terminal_tables"};
    // A misspelt part has to stop the apply; passed over, it would leave the records under it as
    // they are without a word.
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (std::none_of(std::begin(parts), std::end(parts), [&](const char* p) { return it.key() == p; }))
            return refused(name + ": " + it.key(), "no such part of a document (format, config, config_password, "
                                                   "shares, users, uses, terminal_tables)");
    // Each test guards the next: the name is looked up only in an object, and the version has to
    // be an integer before it is read as one below. 1.0 is refused, being a floating-point number
    // to the parser.
    const document* format = doc.contains("format") ? &doc["format"] : nullptr;
    if (!format || !format->is_object() || !format->contains("name") || (*format)["name"] != document_format_name ||
        !format->contains("version") || !(*format)["version"].is_number_integer())
        return refused(name + ": format", std::string("a document begins with \"format\": {\"name\": \"") +
                                              document_format_name + "\", \"version\": 1}, as export writes it");
    if ((*format)["version"].get<int64_t>() != document_format_version)
        return refused(name + ": format", "version " + std::to_string((*format)["version"].get<int64_t>()) +
                                              " is not the version this kxctl reads (1)");
    // A warning and not a refusal: the result stays 0. Standard input has no file name to look up,
    // and if stat fails the warning is dropped. Mode 0644 brings it up, 0600 does not.
    if (name != "-" && holds_clear_password(doc)) {
        struct stat st {};
        if (stat(name.c_str(), &st) == 0 && (st.st_mode & (S_IRGRP | S_IROTH)))
            say("warning: " + name + " holds a password in clear and other users may read it; chmod go-r " + name);
    }
    return 0;
}

namespace {

// ---- the command -----------------------------------------------------------------

int write_all(apply_plan& plan, platform::save_lock& config_lock_held)
{
    // The existing record files to be written are asked about first, so one that an editor holds
    // stops the apply before the configuration is saved. Then come the configuration, the record
    // files and the terminal tables. The first step that fails ends the run with its code, and the
    // later ones are not tried.
    for (const record_file_plan& f : plan.files)
        if ((!f.writes.empty() || f.header_password) && f.file.exists)
            if (int rc = record_file_free(f.file))
                return rc;
    if (plan.config_named && (plan.config_create || !plan.config.empty()))
        if (int rc = config_save(plan.config_path, plan.config_dos))
            return rc;
    // The lock guards the time between reading the configuration and saving it, which is over
    // here; the steps below do not write that file.
    save_lock_release(&config_lock_held);
    for (record_file_plan& f : plan.files) {
        // Making the file comes first because the writes need one that has its record 0. The
        // header can be filled at this point since password_plan_make has settled the password.
        if (f.create) {
            header_fill(f, plan);
            if (int rc = record_file_create(f.file, f.header))
                return rc;
        }
        if (!f.writes.empty())
            if (int rc = record_writes_apply(f.file, f.writes))
                return rc;
        if (f.header_password)
            if (int rc = record_header_password_set(f.file, plan.password_field))
                return rc;
    }
    for (const terminal_plan& t : plan.terminals) {
        if (t.file.exists && t.changed.empty())
            continue;
        if (records::terminal_table_save(t.file.path.c_str(), t.table) != 0)
            return file_refused("write", t.file.path, "the table could not be saved; the file was left as it was");
    }
    return 0;
}

// Checks the document, loads the configuration, makes the whole plan in memory, then writes, then
// prints. The output comes last, so a run whose writing fails ends with that failure and lists no
// changes as done.
int apply_run(const command_args& args)
{
    document doc;
    if (int rc = document_read(args.operands[1], doc))
        return rc;
    apply_plan plan;
    if (!machine_netdir(args.operands[0], plan.netdir))
        return 1;
    plan.config_path = args.operands.size() > 2 ? args.operands[2] : dos_file_in(plan.netdir, "KXCONFIG.SYS");
    if (!config_resolve(plan.config_path, plan.config_dos))
        return 1;
    bool check = args.flag("--check");
    platform::save_lock held;
    // The lock is taken before config_load, so that the plan is made from the configuration that
    // config_save will replace. With --check nothing is saved and no lock is taken, and without a
    // config part the file is read but not written.
    if (doc.contains("config")) {
        if (int rc = host_file_check("read", plan.config_path, plan.config_dos, config_file_limit))
            return rc;
        if (int rc = host_file_name_check(plan.config_path, plan.config_dos))
            return rc;
        if (!check)
            if (int rc = config_lock(plan.config_path, plan.config_dos, held))
                return rc;
    }
    // The configuration is loaded even when the document has no config part, because the model's
    // security directory says where the data sets are. config_load fills option_lines, and
    // config_replaceable judges it before a save is planned.
    int option_lines = -1;
    if (int rc = config_load(plan.config_path, plan.config_dos, true, &option_lines))
        return rc;
    if (doc.contains("config"))
        if (int rc = config_replaceable(plan.config_path, plan.config_dos, option_lines, false))
            return rc;
    // The order is needed: the configuration comes first because it changes the model that
    // files_plan_make reads, and the files come before the password, which looks at their record 0
    // and at create. The first failure ends the chain, with 2 unless a file could not be read.
    if (!config_plan_make(doc, plan) || !files_plan_make(doc, plan) || !password_plan_make(doc, plan) ||
        !terminals_plan_make(doc, plan))
        return plan.read_failed ? plan.read_failed : 2;

    report rep = report_make(plan);
    bool changed = !rep.changes.empty();
    if (changed && !check)
        if (int rc = write_all(plan, held))
            return rc;
    bool diff = args.flag("--diff");
    if (args.flag("--json")) {
        // changed is true under --check as well: it says that the document and the files differ,
        // not that something was written.
        document out{{"changed", changed}, {"changes", rep.changes}};
        if (diff) {
            document d = document::array();
            for (const file_texts& t : rep.diffs)
                d.push_back({{"file", t.file}, {"before", t.before}, {"after", t.after}});
            out["diff"] = d;
        }
        return output_write(out.dump(2) + "\n");
    }
    std::string text;
    for (const std::string& l : rep.lines)
        text += l + "\n";
    if (diff)
        for (const file_texts& t : rep.diffs)
            text += "--- " + t.file + "\n+++ " + t.file + "\n" + line_diff(t.before, t.after);
    text += !changed ? "no change\n" : check ? "would change; nothing was written (--check)\n" : "changed\n";
    return output_write(text);
}

constexpr option_row apply_options[] = {
    {"--check", nullptr, "compute and print the changes, write nothing"},
    {"--diff", nullptr, "print each file's change as before (-) and after (+) lines"},
    {"--json", nullptr, "{\"changed\": true|false, \"changes\": [...]} (and \"diff\")"},
    {nullptr, nullptr, nullptr},
};

}  // namespace

// The 2 and 3 are the least and the greatest number of operands. apply_run relies on the lower
// bound when it takes the first two without a test, and checks the size before it takes the third.
const command_row apply_command = {
    "apply", "NETDIR DOCUMENT [CONFIG]", 2, 3, apply_options,
    "      Make the machine's files match DOCUMENT (a file, or - for standard\n"
    "      input), as kxctl export prints it: the parameters it names in CONFIG (by\n"
    "      default NETDIR\\KXCONFIG.SYS), and for each record file it names exactly\n"
    "      the records it lists, found by their keys (a share's short_name, a user's\n"
    "      user_id, a use record's device; a data set's drive and batch records are\n"
    "      one each), added, changed or deleted; a field left out of a record that\n"
    "      exists keeps its value. What the document leaves out is left alone. Every\n"
    "      value goes through the checks of the editors and of config set; one\n"
    "      refused value refuses the whole apply and nothing is written (exit code 2).\n"
    "      A password is true (keep it), false (none), a text in clear (to set it) or\n"
    "      {\"scrambled\": HEX} as export --with-secrets gives it; it is compared and\n"
    "      stored scrambled, and never printed. A record file that has to be made\n"
    "      gets config_password, or the build's default; a config_password that\n"
    "      differs from a record file's is set in record 0 of each. A file held by\n"
    "      an editor (resource or user registration mode) refuses the apply. The\n"
    "      changes are printed one a line, then \"changed\" or \"no change\".\n",
    apply_run,
};

}  // namespace kxctl
