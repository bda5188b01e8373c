// Hand-made records, as another program or an editor of bytes may leave them, read by
// kxctl's listings (text and JSON, from the real binary) and by the editors' loads and
// list screens: every field must come out the same in all of them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "frame/help.h"
#include "platform/codepage.h"
#include "records/password.h"
#include "records/record_file.h"
#include "records/record_field.h"
#include "records/use_record.h"
#include "resources/editor.h"
#include "resources/shares.h"
#include "resources/use_form.h"
#include "resources/user_form.h"
#include "tests/records/share_fixture.h"
#include "tests/records/use_fixture.h"
#include "tests/screen/key_script.h"
#include "tests/resources/resource_kit.h"
#include "tests/screen/kit_fixture.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_drive.h"

namespace {

using kxtest::key_script;

// One listed record: its values by JSON key, texts decoded back to code page 437, flags
// as "true" or "false"; keys in the order kxctl gave them.
struct listed {
    std::map<std::string, std::string> values;
    std::vector<std::string> keys;
    const std::string& at(const std::string& key) const { return values.at(key); }
    std::size_t count(const std::string& key) const { return values.count(key); }
};

std::string cp437_of(const std::string& utf8)
{
    std::string out;
    EXPECT_TRUE(platform::utf8_to_cp437(utf8.c_str(), out)) << utf8;
    return out;
}

// kxctl's JSON: an array of flat objects of strings, numbers and true or false.
std::vector<listed> from_json(const std::string& json)
{
    std::vector<listed> out;
    std::size_t i = 0;
    auto skip = [&] {
        while (i < json.size() && (json[i] == ' ' || json[i] == '\n' || json[i] == ',' || json[i] == ':'))
            ++i;
    };
    auto string_at = [&] {
        std::string utf8;
        for (++i; i < json.size() && json[i] != '"'; ++i) {
            if (json[i] != '\\') {
                utf8 += json[i];
                continue;
            }
            char e = json[++i];
            if (e == 'u') {
                unsigned code = static_cast<unsigned>(std::stoul(json.substr(i + 1, 4), nullptr, 16));
                EXPECT_LT(code, 0x80u) << "kxctl escapes only controls";
                utf8 += static_cast<char>(code);
                i += 4;
            } else {
                EXPECT_TRUE(e == '"' || e == '\\') << json;
                utf8 += e;
            }
        }
        ++i;
        return cp437_of(utf8);
    };
    EXPECT_EQ(json.substr(0, 1), "[");
    for (i = 1, skip(); i < json.size() && json[i] == '{'; skip()) {
        listed r;
        for (++i, skip(); i < json.size() && json[i] != '}'; skip()) {
            std::string key = string_at();
            skip();
            std::string value;
            if (json[i] == '"') {
                value = string_at();
            } else {
                std::size_t end = json.find_first_of(",}", i);
                value = json.substr(i, end - i);
                i = end;
            }
            r.values[key] = value;
            r.keys.push_back(key);
        }
        ++i;
        out.push_back(r);
    }
    return out;
}

// kxctl's lines: tab-separated fields, control bytes as \xHH.
std::vector<std::vector<std::string>> from_text(const std::string& text)
{
    std::vector<std::vector<std::string>> out;
    std::vector<std::string> fields(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\n') {
            for (std::string& f : fields)
                f = cp437_of(f);
            out.push_back(fields);
            fields.assign(1, "");
        } else if (c == '\t') {
            fields.emplace_back();
        } else if (c == '\\' && text.compare(i + 1, 1, "x") == 0) {
            fields.back() += static_cast<char>(std::stoul(text.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else {
            fields.back() += c;
        }
    }
    EXPECT_EQ(fields, std::vector<std::string>(1)) << "the last line ends with its line feed";
    return out;
}

// Both of kxctl's outputs of a listing, which must agree with each other; line_keys are
// the keys of the text fields in order (the JSON keys that are on the line).
std::vector<listed> kxctl_listing(const kxtest::temp_drive& drive, const std::vector<std::string>& args)
{
    std::vector<std::string> json_args = args;
    json_args.push_back("--json");
    auto text = kxtest::run_program("kxctl", args, {"KX_DRIVES=C=" + drive.root()});
    auto json = kxtest::run_program("kxctl", json_args, {"KX_DRIVES=C=" + drive.root()});
    EXPECT_EQ(text.exit_code, 0) << text.err;
    EXPECT_EQ(json.exit_code, 0) << json.err;
    for (const std::string* out : {&text.out, &json.out})
        for (char c : *out)
            EXPECT_FALSE((static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t') || c == '\x7F')
                << "a raw control byte in " << *out;
    std::vector<listed> records = from_json(json.out);
    std::vector<std::vector<std::string>> lines = from_text(text.out);
    EXPECT_EQ(lines.size(), records.size()) << text.out << json.out;
    for (std::size_t n = 0; n < records.size() && n < lines.size(); ++n) {
        // The line holds the JSON values in their order but the record number and a
        // share's device flag; flags as YES or NO.
        std::vector<std::string> want;
        for (const std::string& key : records[n].keys) {
            if (key == "record" || (key == "device" && args[0] == "shares"))
                continue;
            const std::string& v = records[n].at(key);
            want.push_back(v == "true" ? "YES" : v == "false" ? "NO" : v);
        }
        EXPECT_EQ(lines[n], want) << "line " << n;
    }
    return records;
}

// A text the editors hold in an edit buffer of size bytes: padded with blanks.
std::string padded(const std::string& text, std::size_t size)
{
    std::string s = text;
    s.resize(size - 1, ' ');
    return s;
}

std::string flag(bool on)
{
    return on ? "true" : "false";
}

class ListingAgreement : public kxtest::resource_kit {
protected:
    // The live records of a file of length-byte records, record 0 left out.
    static std::vector<std::string> live(const std::vector<std::string>& records)
    {
        std::vector<std::string> out;
        for (std::size_t i = 1; i < records.size(); ++i)
            if (records[i][0] == 0 && records[i][1] == 0)
                out.push_back(records[i]);
        return out;
    }
    static const uint8_t* bytes(const std::string& r) { return reinterpret_cast<const uint8_t*>(r.data()); }

    kxtest::temp_drive drive;
};

// The bytes of a field filled to its end without a NUL: letters from first on.
std::string full(std::size_t size, char first = 'A')
{
    std::string s;
    for (std::size_t i = 0; i < size; ++i)
        s += static_cast<char>(first + static_cast<int>(i % 26));
    return s;
}

// A password field holding blanks, scrambled as a program that does not trim them would.
void blank_password_put(std::string& r, std::size_t offset)
{
    kxtest::password_put(r, offset, "     ");
}

TEST_F(ListingAgreement, SharedResourcesInKxctlAndInTheEditor)
{
    using kxtest::share_values;
    std::vector<std::string> file{kxtest::share_header()};
    auto add = [&](share_values s, auto&& touch) {
        std::string r = kxtest::share_bytes(s);
        touch(r);
        file.push_back(r);
    };
    auto none = [](std::string&) {};
    share_values s;
    s.name = "FULLNAMEWITHOUT0";  // 16 bytes, no NUL: the path's first byte follows
    s.path = "C:\\APPS";
    s.rights = "RWC";
    s.password = "TOPSECRET";
    add(s, none);
    s = share_values{};
    s.name = "LONGPATH";
    s.rights = "RW";
    add(s, [](std::string& r) {
        std::string path = "C:\\" + full(61);  // the whole 64-byte field, no NUL in it
        std::memcpy(&r[20], path.data(), path.size());
    });
    s = share_values{};
    s.name = "BLANKPW";
    s.path = "C:\\B";
    s.rights = "R";
    add(s, [](std::string& r) { blank_password_put(r, 88); });
    s = share_values{};
    s.name = "A\x7F\x01Z";
    s.path = "C:\\\x1B[2J\x7F";
    s.rights = "W\x7F";
    s.password = " \x7F";
    add(s, none);
    s = share_values{};
    s.status = 0xFFFF;
    s.name = "GONE";
    add(s, none);
    s = kxtest::share_printer("PRN1  ", "lpt1:", "RWC", {"BANNER", "FF", "ALLOW", "08", "PUBLIC", "ALL"});
    s.device = 0;  // a device by the name its path begins with
    add(s, [](std::string& r) {
        std::memcpy(&r[130], "BANNERX", 7);  // every print option to its field's end
        std::memcpy(&r[137], "NONEX", 5);
        std::memcpy(&r[142], "SUPPRESS9", 9);
        std::memcpy(&r[151], "123", 3);
        std::memcpy(&r[154], "PRIVATEX", 8);
        std::memcpy(&r[162], "SELFX", 5);
    });
    std::string all;
    for (const std::string& r : file)
        all += r;
    kxtest::write_file(drive.host("KXSHARES.SYS"), all);

    std::vector<listed> kx = kxctl_listing(drive, {"shares", "list", "C:\\"});
    std::vector<std::string> records = live(file);
    ASSERT_EQ(kx.size(), records.size());

    // The editor's record load and its device test, record by record.
    const resources::share_buffers& b = resources::share_edit;
    for (std::size_t n = 0; n < records.size(); ++n) {
        std::memcpy(records::shares_file.buffer, records[n].data(), records[n].size());
        resources::kinds[1].shown();
        resources::kinds[1].load();
        const listed& k = kx[n];
        EXPECT_EQ(padded(k.at("short_name"), sizeof b.short_name), b.short_name) << n;
        EXPECT_EQ(padded(k.at("path"), sizeof b.path), b.path) << n;
        EXPECT_EQ(padded(k.at("access_rights"), sizeof b.rights), b.rights) << n;
        EXPECT_EQ(k.at("password"), flag(records::password_text_present(b.password))) << n;
        EXPECT_EQ(k.at("device"), flag(resources::share_device_flag != 0)) << n;
        if (resources::share_device_flag) {
            EXPECT_EQ(padded(k.at("print_header"), sizeof b.print_header), b.print_header);
            EXPECT_EQ(padded(k.at("print_trailer"), sizeof b.print_trailer), b.print_trailer);
            EXPECT_EQ(padded(k.at("form_feeds"), sizeof b.form_feeds), b.form_feeds);
            EXPECT_EQ(padded(k.at("tab_expansion"), sizeof b.tab_expansion), b.tab_expansion);
            EXPECT_EQ(padded(k.at("job_setup"), sizeof b.job_setup), b.job_setup);
            EXPECT_EQ(padded(k.at("direct_print"), sizeof b.direct_print), b.direct_print);
        } else {
            EXPECT_EQ(k.count("print_header"), 0u);
        }
    }

    // The editor's own list, "[ Shared Resource List ]": a line per record, from
    // screen row 4 on, its values at the columns of "%s %-40s %s   %s".
    ASSERT_EQ(records::shares_open().failure, records::open_failure::none);
    key_script::play({'x'});
    resources::share_list_screen();
    ASSERT_EQ(key_script::shots().size(), 1u);
    const kxtest::screen_shot& shot = key_script::shots()[0];
    for (std::size_t n = 0; n < kx.size(); ++n) {
        int row = 4 + static_cast<int>(n);
        const listed& k = kx[n];
        EXPECT_EQ(shot.text(row, 2, 15), padded(k.at("short_name"), 16)) << n;
        EXPECT_EQ(shot.text(row, 18, 47), padded(k.at("path"), 48)) << n;
        EXPECT_EQ(shot.text(row, 66, 3), padded(k.at("access_rights"), 4)) << n;
        EXPECT_EQ(shot.text(row, 72, 3), k.at("password") == "true" ? "YES" : "NO ") << n;
    }

    // What the table is there for, in kxctl's own words.
    EXPECT_EQ(kx[0].at("short_name"), "FULLNAMEWITHOUT");
    EXPECT_EQ(kx[1].at("path"), "C:\\" + full(44));
    EXPECT_EQ(kx[2].at("password"), "false");
    EXPECT_EQ(kx[3].at("short_name"), "A\x7F\x01Z");
    EXPECT_EQ(kx[3].at("password"), "true");  // a blank before another character is a password
    EXPECT_EQ(kx[4].at("short_name"), "PRN1  ");  // trailing blanks are the file's, padding the editor's
    EXPECT_EQ(kx[4].at("tab_expansion"), "12");
}

TEST_F(ListingAgreement, UsersAndUseDataSetsInKxctlAndInTheEditor)
{
    std::filesystem::create_directories(drive.host("KX"));
    std::vector<std::string> users{kxtest::header_bytes(96, 32)};
    std::string u = kxtest::user_bytes("", "", "", "");
    std::memcpy(&u[16], full(16).data(), 16);        // user id to its end
    std::memcpy(&u[48], "123", 3);                   // security level
    std::memcpy(&u[51], full(9, 'J').data(), 9);     // use file
    std::memcpy(&u[60], full(32, 'a').data(), 32);   // user name
    users.push_back(u);
    u = kxtest::user_bytes("BLANKPW", "Blank Password", "", "B");
    std::memset(&u[32], 0, 16);
    blank_password_put(u, 32);
    users.push_back(u);
    users.push_back(kxtest::user_bytes("ZEROPW", "Ann\x7F\x02\x1B[0m", "", "", "9\x7F"));
    users.back().replace(32, 16, std::string(16, '\0'));
    users.push_back(kxtest::user_bytes("GONE", "Gone", "X", "", "", 0xFFFF));
    users.push_back(kxtest::user_bytes("REAL", "Real", "S3CRET", "REAL"));
    kxtest::write_file(drive.host("KX/KXUSERS.SYS"), kxtest::file_of(users));

    std::vector<listed> kx = kxctl_listing(drive, {"users", "list", "C:\\KX"});
    std::vector<std::string> records = live(users);
    ASSERT_EQ(kx.size(), records.size());
    const resources::user_buffers& b = resources::user_edit;
    for (std::size_t n = 0; n < records.size(); ++n) {
        resources::user_record_load(bytes(records[n]));
        const listed& k = kx[n];
        EXPECT_EQ(padded(k.at("user_id"), sizeof b.id), b.id) << n;
        EXPECT_EQ(padded(k.at("user_name"), sizeof b.name), b.name) << n;
        EXPECT_EQ(padded(k.at("use_file"), sizeof b.use_file), b.use_file) << n;
        EXPECT_EQ(padded(k.at("security_level"), sizeof b.security_level), b.security_level) << n;
        EXPECT_EQ(k.at("password"), flag(records::password_text_present(b.password))) << n;
        // The editor's list line: "%-16s   %-30s     %-2s        %-8s".
        char line[160];
        resources::user_list_line(line, sizeof line);
        EXPECT_EQ(std::string(line).substr(0, 15), padded(k.at("user_id"), 16)) << n;
        EXPECT_EQ(std::string(line).substr(19, 31), padded(k.at("user_name"), 32)) << n;
    }
    EXPECT_EQ(kx[0].at("user_id"), full(15));
    EXPECT_EQ(kx[0].at("use_file"), full(8, 'J'));
    EXPECT_EQ(kx[0].at("security_level"), "12");
    EXPECT_EQ(kx[0].at("user_name"), full(31, 'a'));
    EXPECT_EQ(kx[1].at("password"), "false");
    EXPECT_EQ(kx[2].at("user_name"), "Ann\x7F\x02\x1B[0m");
    EXPECT_EQ(kx[2].at("password"), "false");
    EXPECT_EQ(kx[3].at("password"), "true");

    std::vector<std::string> uses{kxtest::header_bytes(80)};
    std::string r = kxtest::use_bytes("", "", "", "");
    std::memcpy(&r[16], full(6).data(), 6);        // device to its end
    std::memcpy(&r[22], full(16, 'N').data(), 16);  // NetServer to its end
    std::memcpy(&r[38], full(16, 'S').data(), 16);  // short name to its end
    blank_password_put(r, 54);
    uses.push_back(r);
    uses.push_back(kxtest::use_bytes("K:", "H\x7FST\x1B", "D\x01R", "PW"));
    uses.push_back(kxtest::drive_bytes("K:"));      // the drive screen edits one letter
    r = kxtest::batch_bytes("");
    std::memcpy(&r[4], full(18, 'B').data(), 18);  // the batch name over device's first bytes
    uses.push_back(r);
    uses.push_back(kxtest::use_bytes("L:", "GONE", "GONE", "", 0xFFFF));
    kxtest::write_file(drive.host("KX/JOHN.USR"), kxtest::file_of(uses));

    kx = kxctl_listing(drive, {"uses", "list", "C:\\KX\\JOHN.USR"});
    records = live(uses);
    ASSERT_EQ(kx.size(), records.size());
    const resources::use_buffers& e = resources::use_edit;
    for (std::size_t n = 0; n < records.size(); ++n) {
        const uint8_t* rec = bytes(records[n]);
        const listed& k = kx[n];
        uint16_t kind = records::record_word(rec, records::use_kind_offset);
        if (kind == records::use_kind_resource) {
            resources::use_record_load(rec);
            EXPECT_EQ(k.at("kind"), "use");
            EXPECT_EQ(padded(k.at("device"), sizeof e.device), e.device) << n;
            EXPECT_EQ(padded(k.at("netserver"), sizeof e.netserver), e.netserver) << n;
            EXPECT_EQ(padded(k.at("short_name"), sizeof e.short_name), e.short_name) << n;
            EXPECT_EQ(k.at("password"), flag(records::password_text_present(e.password))) << n;
        } else if (kind == records::use_kind_drive) {
            resources::single_record_load(4, rec);
            EXPECT_EQ(k.at("kind"), "drive");
            EXPECT_EQ(padded(k.at("drive"), sizeof e.drive), e.drive) << n;
        } else {
            resources::single_record_load(5, rec);
            EXPECT_EQ(k.at("kind"), "batch");
            EXPECT_EQ(padded(k.at("batch_file"), sizeof e.batch), e.batch) << n;
        }
    }
    EXPECT_EQ(kx[0].at("device"), full(5));
    EXPECT_EQ(kx[0].at("netserver"), full(15, 'N'));
    EXPECT_EQ(kx[0].at("password"), "false");
    EXPECT_EQ(kx[1].at("netserver"), "H\x7FST\x1B");
    EXPECT_EQ(kx[2].at("drive"), "K");
    EXPECT_EQ(kx[3].at("batch_file"), full(15, 'B'));
}

}  // namespace
