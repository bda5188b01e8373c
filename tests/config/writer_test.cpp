/*
 * Checks the text that the configuration writer produces and whether the reader gets the same
 * settings back from it. Tests start from a reset model with defaults loaded, change rows through
 * their identifiers, write to a temporary drive or to a string, and compare whole files or single
 * lines. The model and the parameter table are shared by the writer, the reader and the helpers
 * here, so a case that needs a clean start has to call start again before its edits.
 */
#include "config/writer.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>

#include "config/params.h"
#include "config/reader.h"
#include "platform/path_list.h"
#include "tests/support/temp_drive.h"

namespace {

using namespace config;

std::string golden(const char* name)
{
    // The path is joined to the macro as adjacent literals, so KX_SOURCE_DIR must itself expand to
    // a string literal.
    return kxtest::read_file(std::string(KX_SOURCE_DIR "/tests/config/golden/") + name);
}

void set(uint16_t id, const char* text)
{
    // The identifier must have a row, because the pointer is used directly. The width counts the
    // terminator, so longer text is cut to width - 1 characters. The text is stored without blank
    // padding, unlike many defaults.
    config_param* row = config_row(id);
    std::snprintf(row->value, row->width, "%s", text);
}

std::string trimmed_copy(std::string s)
{
    // Only blanks are removed, not tabs or CR. A string of nothing but blanks ends up empty, which
    // the empty checks allow for.
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    while (!s.empty() && s.front() == ' ')
        s.erase(0, 1);
    return s;
}

class Writer : public ::testing::Test {
protected:
    void SetUp() override { start("NS", "SERVER1"); }
    static void start(const char* type, const char* name)
    {
        // The order matters: the type and name go in last, so that neither the reset nor the
        // defaults can replace them.
        config_model_reset();
        config_set_defaults("NO");
        std::strcpy(model.machine_type, type);
        std::strcpy(model.machine_name, name);
    }
    std::string write()
    {
        // EXPECT is used because ASSERT cannot appear in a function that returns a value. After a
        // failed write the test is marked failed and still goes on to read the file.
        EXPECT_EQ(config_write("C:\\KXCONFIG.SYS"), 0);
        return kxtest::read_file(drive.host("KXCONFIG.SYS"));
    }
    // The file's line for a keyword (the option text up to its comment), CR LF removed.
    std::string line_of(const std::string& file, const std::string& keyword)
    {
        // The active form is looked for first, so a commented line is returned only when no active
        // one exists. The key starts with a newline, which ties it to the start of a line and
        // means the very first line of the file is not found.
        for (const char* lead : {" /", ";/"}) {
            std::string key = std::string("\n") + lead + keyword;
            for (std::size_t at = file.find(key); at != std::string::npos; at = file.find(key, at + 1)) {
                // The character after the keyword separates BRD from BRDG: at BRDG it is G, so the
                // search moves on. If the key ends the file, the index equals the size and yields
                // a null character, which is no match.
                char next = file[at + key.size()];
                if (next == ':' || next == ' ')
                    return file.substr(at + 1, file.find("\r\n", at + 1) - at - 1);
            }
        }
        // A visible marker lets a test assert that a line is absent, as the blank machine type
        // test does for NFL.
        return "(none)";
    }
    kxtest::temp_drive drive;
};

TEST_F(Writer, NetServerDefaultsMatchTheReferenceFile)
{
    EXPECT_EQ(write(), golden("netserver_defaults.sys"));
}

TEST_F(Writer, WorkStationDefaultsMatchTheReferenceFile)
{
    start("WS", "SERVER1");
    EXPECT_EQ(write(), golden("workstation_defaults.sys"));
}

TEST_F(Writer, LinesFollowTheirValues)
{
    // The comment column starts after 25 characters of option text and padding: " /LBC:8" takes 7,
    // so 18 blanks follow. The long SSV text takes 34, past that column, and a single blank
    // separates it from its comment. NCD works the other way round from LOG: its line is active
    // when the value is NO. The edits are lambdas without captures, so they convert to plain
    // function pointers.
    struct { const char* what; void (*edit)(); const char* keyword; const char* line; } cases[] = {
        {"NCD off is active", [] { set(id_ncd, "NO"); }, "NCD",
         " /NCD                    ;Inhibit network I/O when floppy active"},
        {"flag on is active", [] { set(id_log, "YES"); }, "LOG",
         " /LOG                    ;User registration enabled"},
        {"BRDG on", [] { set(id_brdg, "YES"); }, "BRDG",
         " /BRDG                   ;Bridge Server Connected"},
        {"non PT-ARC board: LBC bare", [] { set(id_brd, "3COM"); set(id_lbc, "9"); }, "LBC",
         ";/LBC:                   ;Lan Buffer Count"},
        {"non PT-ARC board: LFL bare", [] { set(id_brd, "3COM"); set(id_lfl, "YES"); }, "LFL",
         ";/LFL:                   ;Lan Flow Control"},
        {"PT-ARC LBC at 2", [] { set(id_brd, "PT-ARC"); set(id_lbc, "2 "); }, "LBC",
         ";/LBC:2                  ;Lan Buffer Count"},
        {"PT-ARC LBC 8", [] { set(id_brd, "PT-ARC"); set(id_lbc, "8"); }, "LBC",
         " /LBC:8                  ;Lan Buffer Count"},
        {"PT-ARC LFL on", [] { set(id_brd, "pt-arc"); set(id_lfl, "YES"); }, "LFL",
         " /LFL                    ;Lan Flow Control"},
        {"board 1 PT-ARC", [] { set(id_1brd, "PT-ARC"); set(id_1lbc, "5"); }, "1LBC",
         " /1LBC:5                 ;Lan Buffer Count"},
        {"port away from default", [] { set(id_lp, "0300"); }, "LP",
         " /LP:0300                ;I/O port address in hex used by LAN card"},
        {"empty board type", [] { set(id_brd, ""); }, "BRD", " /BRD:                   ;Board Type "},
        {"empty name", [] { std::strcpy(model.machine_name, ""); }, "NAME",
         " /NAME:                  ;Machine name"},
        {"NOTE 2", [] { set(id_note, "SHOW ENTIRE MESSAGE"); }, "NOTE",
         " /NOTE:2                 ;Type of Notification for DADU Program"},
        {"APN on", [] { set(id_apn, "YES"); set(id_apn_string, "12"); }, "APN",
         " /APN:12                 ;Append node number to name"},
        {"long SSV", [] { set(id_ssv, "C:\\A\\VERY\\LONG\\SECURITY\\PATH"); set(id_secure, "YES"); }, "SSV",
         " /SSV:C:\\A\\VERY\\LONG\\SECURITY\\PATH ;Security Server option"},
        {"SSV follows SECURE", [] { set(id_secure, "NO"); }, "SSV",
         ";/SSV:C:\\KX\\KXUSERS      ;Security Server option"},
        {"printers", [] { set(id_lpt1, "7"); set(id_com2, "P"); }, "LPT",
         " /LPT:7NNNP              ;Specify interrupt (IRQ) number for spool on all printers"},
        {"BSV on", [] { set(id_bsv, "YES"); set(id_bsv_card, "1"); }, "BSV",
         " /BSV:1                  ;Enable diskless boot service"},
        {"MSV on", [] { set(id_msv, "YES"); }, "MSV",
         " /MSV:C:\\KX\\KXMAIL       ;Message Server option"},
        {"XMEM on", [] { set(id_xmem, "YES"); set(id_xmem_string, "/X"); }, "XMEM",
         " /XMEM:/X                ;Install Network Software into High Memory"},
    };
    for (const auto& c : cases) {
        // Without a new start, an edit such as the PT-ARC board would carry over into the
        // following cases.
        start("NS", "SERVER1");
        c.edit();
        EXPECT_EQ(line_of(write(), c.keyword), c.line) << c.what;
    }
}

TEST_F(Writer, BlankMachineTypeWritesNoServerSection)
{
    // With a blank type, TSA and OBR stay active although the server section is left out.
    start("  ", "");
    std::string file = write();
    EXPECT_EQ(line_of(file, "CONFIG"), " /CONFIG:                ;NS for NetServer or WS for WorkStation");
    EXPECT_EQ(line_of(file, "TSA"), " /TSA:10,5,40            ;Server/user time slice allocation");
    EXPECT_EQ(line_of(file, "OBR"), " /OBR:6,4144,20,8,8      ;HOPNET.EXE parameters");
    EXPECT_EQ(file.find("NetServer Parameters"), std::string::npos);
    EXPECT_EQ(line_of(file, "NFL"), "(none)");
}

TEST_F(Writer, WriteReadWriteKeepsTheFile)
{
    // Values on active lines come back exactly; the rest returns to defaults.
    set(id_ses, "16");
    set(id_brd, "PT-ARC");
    set(id_lbc, "12");
    set(id_lfl, "YES");
    set(id_ncd, "NO");
    set(id_note, "SHOW ONE LINE      ");
    set(id_lpt2, "5");
    set(id_sys, "D:\\NET");
    set(id_msv, "YES");
    set(id_msv_dir, "D:\\MAIL");
    set(id_secure, "YES");
    set(id_ssv, "D:\\SEC");
    set(id_obr_1, "9");
    set(id_otu_5, "16");
    set(id_ls, "AAB");
    std::string first = write();

    // Each pass reads the file the previous pass wrote. Only the NetServer pass can be compared
    // with the first file, since the other types comment out or drop server lines. It starts with
    // an empty name, so the name has to come back from the file.
    for (const char* type : {"NS", "WS", "  "}) {
        start(type, "");
        ASSERT_EQ(config_read("C:\\KXCONFIG.SYS"), 0);
        // Reading may have set the type found in the file, so the type of this pass is put back
        // before writing.
        std::strcpy(model.machine_type, type);
        std::string again = write();
        if (std::strcmp(type, "NS") == 0) {
            EXPECT_EQ(again, first);
        }
        // The model is deliberately not restarted here: reading a file over the model that wrote
        // it must leave the output unchanged.
        ASSERT_EQ(config_read("C:\\KXCONFIG.SYS"), 0);
        EXPECT_EQ(write(), again) << type;
    }
}

TEST_F(Writer, PrinterDevicesKeepTheirPlaces)
{
    // A device line with nothing after its first character empties the device; the one
    // after it must stay the second.
    config_apply_option("LPT1:x");
    config_apply_option("LPT2:x7");
    std::string file = write();
    // The line has one character per device, with N for a device that has no value. LPT1 is empty
    // and LPT2 is 7, giving N7NNN; leaving the empty one out would move the 7 to LPT1.
    EXPECT_EQ(line_of(file, "LPT"),
              " /LPT:N7NNN              ;Specify interrupt (IRQ) number for spool on all printers");
    // The model is cleared so that the values checked below can come only from the file or the
    // defaults.
    config_model_reset();
    config_set_defaults("NO");
    ASSERT_EQ(config_read("C:\\KXCONFIG.SYS"), 0);
    EXPECT_STREQ(model.lpt1, "N");
    EXPECT_STREQ(model.lpt2, "7");
}

TEST_F(Writer, ValuesOnCommentedLinesAreNotReadBack)
{
    set(id_apn_string, "12");   // APN is NO
    set(id_bsv_card, "1");      // BSV is NO
    set(id_msv_dir, "E:\\M");   // MSV is NO
    set(id_ssv, "E:\\S");       // SECURE is NO
    set(id_xmem_string, "/X");  // XMEM is NO
    write();
    start("NS", "SERVER1");
    ASSERT_EQ(config_read("C:\\KXCONFIG.SYS"), 0);
    // Defaults are padded with blanks. The directory checks below include one blank after the
    // path, so a longer path with the same beginning would fail.
    EXPECT_STREQ(model.apn_string, "6     ");
    EXPECT_STREQ(model.bsv_card, "0 ");
    EXPECT_EQ(std::string(model.msv_dir).substr(0, 13), "C:\\KX\\KXMAIL ");
    EXPECT_EQ(std::string(model.ssv).substr(0, 14), "C:\\KX\\KXUSERS ");
    EXPECT_EQ(std::string(model.xmem_string), std::string(63, ' '));

    // A WorkStation's TSA and OBR stand on commented lines.
    start("WS", "WS1");
    set(id_tsa_interval, "20");
    set(id_obr_1, "9");
    write();
    start("WS", "WS1");
    ASSERT_EQ(config_read("C:\\KXCONFIG.SYS"), 0);
    EXPECT_STREQ(model.tsa_interval, "10 ");
    EXPECT_STREQ(model.obr[0], "6  ");
}

// The keyword of an option line (" /KEY:..." or ";/KEY ..."), or "" for any other line.
std::string option_keyword(const std::string& line)
{
    // Active and commented lines give the same keyword: " /LBC:8" and ";/LBC:2" both give LBC, the
    // text from position 2 up to the colon. Without a colon or blank, the rest of the line is
    // taken.
    if (line.size() < 3 || (line.compare(0, 2, " /") != 0 && line.compare(0, 2, ";/") != 0))
        return "";
    return line.substr(2, line.find_first_of(": ", 2) - 2);
}

// Every flag away from its default and both boards PT-ARC, so that every line that can
// carry a value does.
void every_flag_turned()
{
    // Only the first three characters are compared, so blank padding after a default YES does not
    // matter.
    for (const config_param& row : config_table)
        if (row.check.kind == check_kind::yes_no)
            set(row.identifier, std::strncmp(row.default_text, "YES", 3) == 0 ? "NO" : "YES");
    set(id_brd, "PT-ARC");
    set(id_1brd, "PT-ARC");
}

TEST_F(Writer, EveryRowWithAKeywordWritesOneLineInEveryMachineType)
{
    // The NetServer rows, as the file's sections have them: from the NetServer box up to
    // the bridge rows. The printer devices stand on the LPT line, not on lines of their own.
    std::size_t server_first = 0, server_end = 0;
    for (std::size_t i = 0; i < config_table_count; ++i) {
        if (std::strcmp(config_table[i].keyword, ";SV") == 0)
            server_first = i;
        if (std::strcmp(config_table[i].keyword, "BRDG") == 0)
            server_end = i;
    }
    // The range includes the server box row and stops before BRDG. If no BRDG row were found, the
    // end would stay 0 and the test would stop here.
    ASSERT_LT(server_first, server_end);
    const std::set<std::string> on_lpt_line = {"LPT1", "LPT2", "LPT3", "COM1", "COM2"};

    for (const char* type : {"NS", "WS", "  "}) {
        for (bool turned : {false, true}) {
            start(type, "SERVER1");
            if (turned)
                every_flag_turned();
            SCOPED_TRACE(std::string("machine type [") + type + "]" + (turned ? ", flags turned" : ""));
            const std::string file = config_write_text();
            std::map<std::string, int> lines;  // option lines by keyword, box titles by ";" + title
            for (const std::string& line : platform::list_elements(file, '\n')) {
                // Box titles are keyed with a leading semicolon, which keeps them apart from
                // option keywords. Lines starting ";+" are box borders and are not counted.
                if (line.compare(0, 2, ";|") == 0)
                    ++lines[";" + trimmed_copy(line.substr(2, 50))];
                else if (line.compare(0, 2, ";+") != 0 && !line.empty())
                    ++lines[option_keyword(line)];
            }
            const bool netserver = std::strcmp(type, "NS") == 0;
            int expected_lines = 0;
            for (std::size_t i = 0; i < config_table_count; ++i) {
                const config_param& row = config_table[i];
                if (row.keyword[0] == '\0')
                    continue;
                // Rows outside the server range are expected for every type, those inside it only
                // for NS. A WorkStation file must therefore have a count of 0 for a server row.
                const bool written = (netserver || i < server_first || i >= server_end) &&
                                     !on_lpt_line.count(row.keyword);
                const std::string key = row.keyword[0] == ';' ? ";" + trimmed_copy(row.description)
                                                              : std::string(row.keyword);
                // Comparing with exactly 1 catches a repeated line as well as a missing one.
                // Looking up an absent key adds it with 0, which does not disturb the sum below.
                EXPECT_EQ(lines[key], written ? 1 : 0) << row.keyword;
                expected_lines += written;
            }
            // The file's own two boxes, and nothing that is no row's.
            EXPECT_EQ(lines[";Network System Start-up Configuration File"], 1);
            EXPECT_EQ(lines[";End of Configuration file"], 1);
            int all_lines = 0;
            for (const auto& [key, n] : lines)
                all_lines += n;
            // The 2 stands for the opening and closing boxes, which have no table row.
            EXPECT_EQ(all_lines, expected_lines + 2);
            // This uses count rather than an index, which would create the entry it is looking
            // for.
            EXPECT_EQ(lines.count(""), 0u) << "a line that is neither a box nor an option";

            // With every line carrying its value, the file reads back as it was written.
            if (netserver && turned) {
                // Starting again returns the flags to their defaults, so the match below depends
                // on what the text carries.
                start(type, "SERVER1");
                config_read_text(file);
                EXPECT_EQ(config_write_text(), file);
            }
        }
    }
}

TEST_F(Writer, ReadOnlyFileIsRefusedAndKept)
{
    kxtest::write_file(drive.host("KXCONFIG.SYS"), "old");
    ASSERT_EQ(chmod(drive.host("KXCONFIG.SYS").c_str(), 0444), 0);
    EXPECT_EQ(config_write("C:\\KXCONFIG.SYS"), 1);
    EXPECT_EQ(kxtest::read_file(drive.host("KXCONFIG.SYS")), "old");
    // A single entry shows that the refused write left no extra file beside the original.
    EXPECT_EQ(drive.entry_count(), 1u);
}

TEST_F(Writer, MissingDirectoryFails)
{
    EXPECT_EQ(config_write("C:\\NODIR\\KXCONFIG.SYS"), 1);
    EXPECT_EQ(config_write("Q:\\KXCONFIG.SYS"), 1);
    // A failed write must neither create the missing directory nor leave a partial file on the
    // drive.
    EXPECT_EQ(drive.entry_count(), 0u);
}

}  // namespace
