#include "kxctl/machine_document.h"

#include <cstdio>
#include <cstring>

#include "kxctl/output.h"
#include "kxctl/shares_list.h"
#include "kxctl/users_list.h"
#include "platform/json_text.h"
#include "records/password.h"
#include "records/share_record.h"
#include "records/use_record.h"
#include "records/user_record.h"

namespace kxctl {

std::string hex_of(const uint8_t* bytes, std::size_t size)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < size; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 0xF];
    }
    return out;
}

bool bytes_of_hex(const std::string& hex, uint8_t* bytes, std::size_t size)
{
    if (hex.size() != 2 * size)
        return false;
    auto nibble = [](char c) {
        return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    };
    for (std::size_t i = 0; i < size; ++i) {
        int hi = nibble(hex[2 * i]), lo = nibble(hex[2 * i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        bytes[i] = static_cast<uint8_t>(hi << 4 | lo);
    }
    return true;
}

std::string terminal_table_name(int nic)
{
    return "ADAPTER" + std::to_string(nic);
}

document record_object(const std::vector<record_value>& values)
{
    document o = document::object();
    for (const record_value& v : values) {
        if (v.is_flag)
            o[v.key] = v.flag;
        else
            o[v.key] = platform::json_utf8(v.text);
    }
    return o;
}

namespace {

document scrambled(const uint8_t* field)
{
    return document{{"scrambled", hex_of(field, records::password_field_size)}};
}

// A record of a file as the document holds it: its listing's values, and with secrets
// its password field as stored.
document record_entry(const std::vector<record_value>& values, const uint8_t* password_field, bool with_secrets)
{
    document o = record_object(values);
    if (with_secrets && o.contains("password"))
        o["password"] = scrambled(password_field);
    return o;
}

document use_entry(const uint8_t* r, bool with_secrets)
{
    uint16_t kind = records::record_word(r, records::use_kind_offset);
    if (kind != records::use_kind_resource && kind != records::use_kind_drive && kind != records::use_kind_batch)
        // A kind the suite does not write goes as it stands, so that it can come back.
        return document{{"kind", use_kind_name(kind)}, {"bytes", hex_of(r, records::use_record_length)}};
    return record_entry(use_list_values(r), r + records::use_password.offset, with_secrets);
}

// Record 0's password of the first record file that exists: the one KXCFG1 checks
// first.
const record_file_copy* password_source(const machine_copy& m)
{
    for (const data_set_copy& d : m.uses)
        if (d.name == "KXUSES" && !d.file.header.empty())
            return &d.file;
    for (const record_file_copy* f : {&m.shares, &m.users})
        if (!f->header.empty())
            return f;
    return nullptr;
}

}  // namespace

document terminal_entry(const records::terminal_record& r)
{
    char port[8];
    std::snprintf(port, sizeof port, "%X", static_cast<unsigned>(r.port));
    document o{{"port", port}, {"baud", r.baud}};
    if (r.type == records::terminal_type_kt70)
        o["type"] = "KT-70";
    else if (r.type == records::terminal_type_kt220)
        o["type"] = "KT-220";
    else
        o["type"] = r.type;
    return o;
}

namespace {

int export_run(const command_args& args)
{
    machine_copy m;
    if (int rc = machine_read(args.operands[0], args.operands.size() > 1 ? args.operands[1] : "", m))
        return rc;
    return output_write(machine_document(m, args.flag("--with-secrets")).dump(2) + "\n");
}

constexpr option_row export_options[] = {
    {"--with-secrets", nullptr, "every password field in the scrambled form the files store"},
    {nullptr, nullptr, nullptr},
};

}  // namespace

document machine_document(const machine_copy& m, bool with_secrets)
{
    document d = document::object();
    d["format"] = {{"name", document_format_name}, {"version", document_format_version}};
    if (m.config_exists) {
        document c = document::object();
        for (const auto& [name, value] : m.config)
            c[name] = platform::json_utf8(value);
        d["config"] = c;
    }
    if (const record_file_copy* f = password_source(m)) {
        const uint8_t* field = f->header.data() + f->password_offset;
        d["config_password"] = with_secrets ? scrambled(field) : document(records::password_field_present(field) != 0);
    }
    if (m.shares.exists) {
        document a = document::array();
        for (const record_copy& r : m.shares.records)
            a.push_back(record_entry(share_list_values(r.bytes.data()), r.bytes.data() + records::share_password.offset,
                                     with_secrets));
        d["shares"] = a;
    }
    if (m.users.exists) {
        document a = document::array();
        for (const record_copy& r : m.users.records)
            a.push_back(record_entry(user_list_values(r.bytes.data()), r.bytes.data() + records::user_password.offset,
                                     with_secrets));
        d["users"] = a;
    }
    document uses = document::object();
    for (const data_set_copy& set : m.uses) {
        document a = document::array();
        for (const record_copy& r : set.file.records)
            a.push_back(use_entry(r.bytes.data(), with_secrets));
        uses[set.name] = a;
    }
    d["uses"] = uses;
    document tables = document::object();
    for (int nic = 0; nic < 2; ++nic) {
        if (!m.terminals[nic].exists)
            continue;
        document a = document::array();
        for (const records::terminal_record& r : m.terminals[nic].table.records)
            a.push_back(terminal_entry(r));
        tables[terminal_table_name(nic)] = a;
    }
    d["terminal_tables"] = tables;
    return d;
}

const command_row export_command = {
    "export", "NETDIR [CONFIG]", 1, 2, export_options,
    "      Print the whole machine as one JSON document: format (its name and\n"
    "      version), config (KEYWORD and value as config show prints them, of CONFIG,\n"
    "      by default NETDIR\\KXCONFIG.SYS; left out when there is none),\n"
    "      config_password (record 0's password), shares and users (the records of\n"
    "      KXSHARES.SYS in SYS and KXUSERS.SYS in SSV, with the keys of shares list\n"
    "      --json and users list --json; each left out when its file does not exist),\n"
    "      uses (KXUSES for KXUSES.SYS in NETDIR, and every .USR data set in SSV, each\n"
    "      an array of records with the keys of uses list --json) and\n"
    "      terminal_tables (ADAPTER0 and ADAPTER1 of NETDIR that exist: 64 terminals\n"
    "      with port in hexadecimal, baud in bits per second and type). Passwords are\n"
    "      true or false for present or absent; --with-secrets gives each password\n"
    "      field as {\"scrambled\": HEX}, the 16 bytes the file holds. The files are read\n"
    "      without a lock. kxctl apply takes the document back.\n",
    export_run,
};

}  // namespace kxctl
