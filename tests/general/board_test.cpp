// The card editor's tables and checks on the headless kit: what a board type brings
// with it, what the station fields accept, and the MIRAL edition's card.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "config/help_texts.h"
#include "config/params.h"
#include "frame/help.h"
#include "frame/text.h"
#include "frame/work_window.h"
#include "general/card.h"
#include "general/edition.h"
#include "general/nic.h"
#include "screen/form.h"
#include "tests/screen/key_script.h"
#include "tests/screen/kit_fixture.h"

namespace {

using config::model;

// Record values are padded with blanks on the right, so a comparison that is not about the padding
// goes through here. Only trailing blanks go: "AB C  " becomes "AB C", and an all-blank value
// becomes the empty string.
std::string trimmed(const char* s)
{
    std::string t(s);
    while (!t.empty() && t.back() == ' ')
        t.pop_back();
    return t;
}

// Works on the global model and the global general::card, which the editor's functions read and
// change directly. Both are therefore put back before each test, and the tests write model.work by
// hand where a user would type.
class Card : public kxtest::Kit {
protected:
    void SetUp() override
    {
        Kit::SetUp();
        screen::form_kit_reset();
        frame::help_kit_reset();
        frame::help_window_open(19);
        frame::work_window_open(18);
        // The order matters: the defaults fill the model that was just reset, and card_take comes
        // last because it takes board0 as those defaults left it.
        config::config_model_reset();
        config::config_set_defaults("NO");
        general::card_reset();
        general::card_take(model.board0);
    }
    // The product name outlives a test, so a MIRAL name set in one must be taken away or the next
    // test would get the MIRAL card.
    void TearDown() override { general::edition_product_set(nullptr); }

    // The working record as a fresh card of type from, then type chosen.
    static void choose(const char* from, const char* type, int for_workstation)
    {
        // card_take has to see the old type before the new one is written: board_apply_defaults
        // treats a changed type differently from one that stayed the same. Types are passed at
        // their full nine characters, blanks included.
        std::strcpy(model.work.type, from);
        general::card_take(model.work);
        std::strcpy(model.work.type, type);
        general::board_apply_defaults(for_workstation);
    }
};

TEST_F(Card, DefaultsOfTheChosenBoardType)
{
    // The columns from port to buffers are expected in model.work, but bsv is expected in the
    // model itself, since the board type also changes that server option.
    struct row {
        const char* from;
        const char* type;
        int workstation;
        uint16_t flags;
        const char *port, *irq, *segment, *dma, *stations, *string, *flow, *buffers, *bsv;
    };
    // A value the chosen type does not bring falls back to the generic one. In the last row the
    // 3COM port 0300 and DMA 1 do not survive the change to ARCM: the port is 0000 and the DMA 9.
    // The two ADC rows differ only in the workstation argument, which alone turns the station
    // board into a generic one.
    const row rows[] = {
        {"         ", "3COM     ", 0, 0x70, "0300", "03", "0000", "1", "", "", "", "", "NO"},
        // A card that was a WD-8003 loses its segment: the generic values come first.
        {"WD-8003  ", "3COM     ", 0, 0x70, "0300", "03", "0000", "1", "", "", "", "", "NO"},
        {"         ", "EVEREX   ", 0, 0x28, "0000", "04", "C800", "9", "", "", "", "", "NO"},
        {"         ", "PT-ARC   ", 0, 0x03, "0000", "00", "0000", "9", "", "", "NO", "2", "NO"},
        {"         ", "ADC      ", 0, 0x6C, "0230", "03", "C000", "9", "02", "AA", "", "", "YES"},
        {"         ", "ADC      ", 1, 0x00, "0000", "00", "0000", "9", "", "", "", "", "NO"},
        {"         ", "K-SLAVE  ", 0, 0x64, "0220", "03", "0000", "9", "01", "", "", "", "YES"},
        {"         ", "CUBIX    ", 0, 0x54, "0250", "00", "0000", "3", "01", "A", "", "", "YES"},
        {"         ", "LANTASTIC", 0, 0x00, "0000", "00", "0000", "9", "", "", "", "", "NO"},
        {"3COM     ", "ARCM     ", 0, 0x28, "0000", "02", "D000", "9", "", "", "", "", "NO"},
    };
    for (const row& r : rows) {
        // Set again for each row, because a row such as the server ADC leaves BSV at YES. The
        // segment goes in afterwards, so that C400 is really there to be replaced.
        config::config_set_defaults("NO");
        std::strcpy(model.work.segment, "C400");  // what the card held before
        choose(r.from, r.type, r.workstation);
        const config::board_record& w = model.work;
        SCOPED_TRACE(std::string(r.from) + " -> " + r.type + (r.workstation ? " (WS)" : ""));
        EXPECT_EQ(general::card.flags, r.flags);
        EXPECT_STREQ(w.port, r.port);
        EXPECT_STREQ(w.irq, r.irq);
        EXPECT_STREQ(w.segment, r.segment);
        EXPECT_STREQ(w.dma, r.dma);
        EXPECT_STREQ(w.stations, r.stations);
        EXPECT_EQ(trimmed(w.station_string), r.string);
        // The trimmed comparison would also pass on a field without padding, so the full width is
        // checked on its own: an empty string is still 64 blanks.
        EXPECT_EQ(std::strlen(w.station_string), 64u);
        EXPECT_EQ(trimmed(w.flow_control), r.flow);
        EXPECT_EQ(trimmed(w.buffer_count), r.buffers);
        EXPECT_STREQ(w.type, r.type);
        EXPECT_EQ(trimmed(model.bsv), r.bsv);
    }
}

TEST_F(Card, TheSameTypeAgainKeepsWhatWasTyped)
{
    choose("         ", "3COM     ", 0);
    // None of these is a 3COM default (port 0300, DMA 1), so a second application of the defaults
    // would show.
    std::strcpy(model.work.port, "0310");
    std::strcpy(model.work.sessions, "12 ");
    std::strcpy(model.work.dma, "3");
    // Taking the card up again makes 3COM the type it had before, so writing 3COM below is no
    // change of type.
    general::card_take(model.work);
    std::strcpy(model.work.type, "3COM     ");
    general::board_apply_defaults(0);
    EXPECT_EQ(general::card.flags, 0x70);
    EXPECT_STREQ(model.work.port, "0310");
    EXPECT_STREQ(model.work.dma, "3");
    EXPECT_STREQ(model.work.sessions, "12 ");
}

TEST_F(Card, AStationBoardOnAWorkStationIsGeneric)
{
    // The card was a K-SLAVE with its own values; on a workstation it stays generic.
    std::strcpy(model.work.type, "K-SLAVE  ");
    std::strcpy(model.work.port, "0220");
    std::strcpy(model.work.irq, "03");
    std::strcpy(model.work.stations, "05");
    general::card_take(model.work);
    // The type has not changed since card_take, which on a server would keep the port 0220. The
    // workstation argument outweighs that, and even the typed values go back to generic.
    general::board_apply_defaults(1);
    EXPECT_EQ(general::card.flags, 0);
    EXPECT_STREQ(model.work.port, "0000");
    EXPECT_STREQ(model.work.irq, "00");
    EXPECT_STREQ(model.work.dma, "9");
    EXPECT_STREQ(model.work.stations, "");
    EXPECT_EQ(trimmed(model.bsv), "NO");
}

TEST_F(Card, StationCountByBoardKind)
{
    // A result of 0 means accepted and 1 refused. A refused row has no string_after, and the loop
    // does not look at it.
    struct row {
        const char* type;
        const char* string_before;
        const char* count;
        int result;
        const char* string_after;  // when accepted
    };
    // Must outlive the rows, which hold only its c_str() pointer.
    const std::string thirty(30, 'A');
    // The old string is fitted to the new count: it is cut when too long, and blanks within it and
    // missing letters at its end become A. "AB C" with count 5 gives A, B, A for the blank, C, and
    // A for the fifth place. ADC takes 30 but not 31, and K-SLAVE refuses 65.
    const row rows[] = {
        {"ADC      ", "AA", "31", 1, nullptr},
        {"ADC      ", "AA", "  ", 1, nullptr},
        {"ADC      ", "AA", "0 ", 1, nullptr},  // no station string could be accepted
        {"ADC      ", "AB C", "5 ", 0, "ABACA"},
        {"ADC      ", "ABCDEF", "3 ", 0, "ABC"},
        {"ADC      ", "AA", "30", 0, thirty.c_str()},
        {"CUBIX    ", "A", "31", 1, nullptr},
        {"CUBIX    ", "B", "2 ", 0, "BA"},
        {"K-SLAVE  ", "", "65", 1, nullptr},
        {"K-SLAVE  ", "", "3 ", 0, "AAA"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::string(r.type) + " count '" + r.count + "'");
        std::strcpy(model.work.type, r.type);
        // A count none of the refused rows uses, so a refusal can be seen to leave the old one
        // alone.
        std::strcpy(model.work.stations, "02");
        std::strcpy(model.work.station_string, r.string_before);
        frame::text_pad_blanks(model.work.station_string, sizeof model.work.station_string);
        // Room for the two characters of the field and the terminator. It is a copy because the
        // check takes a buffer it may write to, not a literal.
        char text[3];
        std::strcpy(text, r.count);
        EXPECT_EQ(general::check_station_count(text), r.result);
        if (r.result == 0) {
            int n = std::atoi(r.count);
            EXPECT_STREQ(model.work.station_string, r.string_after);
            EXPECT_EQ(trimmed(model.work.stations), trimmed(r.count));
            // The picture has one place more than the count: 3 stations give "AAAA".
            EXPECT_EQ(std::string(general::card.station_picture), std::string(static_cast<std::size_t>(n) + 1, 'A'));
        } else {
            EXPECT_STREQ(model.work.stations, "02");
        }
    }
}

TEST_F(Card, SixtyFourTerminalsFillTheWholeStringAndNoMore)
{
    // The string is the last-but-four value of the record: a byte past it is the port's.
    std::strcpy(model.work.type, "K-SLAVE  ");
    std::strcpy(model.work.port, "0220");
    char text[] = "64";
    // The highest count a K-SLAVE accepts, as 65 is refused in the table above.
    EXPECT_EQ(general::check_station_count(text), 0);
    EXPECT_EQ(std::string(model.work.station_string), std::string(64, 'A'));
    EXPECT_EQ(std::strlen(general::card.station_picture), 65u);
    EXPECT_STREQ(model.work.stations, "64");
    EXPECT_STREQ(model.work.port, "0220");
}

TEST_F(Card, StationStringMustHaveExactlyCountLetters)
{
    std::strcpy(model.work.type, "ADC      ");
    char count[] = "5 ";
    // check_station_string measures against the count accepted last, so without this one the rows
    // below would mean nothing.
    ASSERT_EQ(general::check_station_count(count), 0);
    struct row { const char* text; int result; const char* kept; };
    // With a count of 5, four and six letters are both refused. "ABABA " has five and a blank, and
    // the blank is cut off in the caller's own buffer.
    const row rows[] = {
        {"AAAA  ", 1, nullptr}, {"AAAAAA", 1, nullptr}, {"      ", 1, nullptr},
        {"ABABA ", 0, "ABABA"}, {"AAAAA", 0, "AAAAA"},
    };
    for (const row& r : rows) {
        char text[8];
        std::strcpy(text, r.text);
        EXPECT_EQ(general::check_station_string(text), r.result) << "'" << r.text << "'";
        if (r.kept) {
            EXPECT_STREQ(text, r.kept);
        }
    }
}

TEST_F(Card, StationLabelsAndHelpFollowTheBoardKind)
{
    struct row { const char* type; int kind; const char* label12; const char* label13; };
    // The order of the rows is part of the test: ADC writes both labels first, so the blank second
    // label of K-SLAVE shows that the old text is erased and not just left unwritten.
    const row rows[] = {
        {"ADC      ", 1, "# of Personal Network Stations   : ", "Personal Network Station String  : "},
        {"K-SLAVE  ", 2, "# of MPS Users                   : ", "                                   "},
        {"CUBIX    ", 4, "# of Diskless WorkStations       : ", "Diskless WS BIOS Type String     : "},
        {"3COM     ", 0, "                                   ", "                                   "},
    };
    for (const row& r : rows) {
        std::strcpy(model.work.type, r.type);
        general::nic_show(12, 0);
        EXPECT_EQ(kxtest::screen_text(12, 5, 35), r.label12) << r.type;
        EXPECT_EQ(kxtest::screen_text(13, 5, 35), r.label13) << r.type;
        EXPECT_EQ(kxtest::screen_text(4, 52, 9), r.type);
        // Showing the card also changes the help entry in the shared parameter row, which is why
        // it is read after nic_show.
        EXPECT_EQ(config::config_row(config::id_work_lq)->help, config::help_station_count(r.kind)) << r.type;
    }
}

TEST_F(Card, AStationStringOnNicOneStaysInsideTheScreen)
{
    // Thirty stations at column 52 would reach column 82, over the box at column 77.
    std::strcpy(model.work.type, "ADC      ");
    std::memset(model.work.station_string, 'B', 64);
    // Drawn before the card, so that a string running too far would overwrite it.
    screen::print_at(13, 77, "|");
    general::nic_show(12, 0);
    // Columns 52 to 76 hold 25 letters, and the bar still stands at 77.
    EXPECT_EQ(kxtest::screen_text(13, 52, 26), std::string(25, 'B') + "|");
    EXPECT_EQ(kxtest::screen_text(14, 0, 5), "     ");  // nothing wrapped onto the next row
}

TEST_F(Card, MiralEditionAsksForInterruptAndNodeNumber)
{
    EXPECT_FALSE(general::miral_edition());
    // Mixed case with a further word behind it is enough to be taken as the MIRAL edition.
    general::edition_product_set("Miral LAN");
    ASSERT_TRUE(general::miral_edition());
    // 4 is refused, 3 taken; the node number goes into the segment.
    kxtest::key_script::play({'4', screen::key_return, '3', screen::key_return, '1', '2', screen::key_return});
    // nic_edit returns 0 when the card was filled in to its end and 1 when it was left with Esc,
    // as the next test has it.
    EXPECT_EQ(general::nic_edit(0), 0);
    EXPECT_STREQ(model.work.type, "EMI      ");
    EXPECT_EQ(trimmed(model.work.irq), "3");
    EXPECT_EQ(std::string(model.work.segment).substr(0, 2), "12");
    EXPECT_EQ(kxtest::screen_text(4, 5, 24), " MIRAL Network Hardware ");
    EXPECT_EQ(kxtest::screen_text(7, 5, 35), "Node Number for this Board [1-99]: ");
    // The segment's row serves as the node number in this edition, so its help has to change with
    // it.
    EXPECT_EQ(config::config_row(config::id_work_lb)->help, config::help_node_number());
}

TEST_F(Card, MiralEscapeKeepsTheCardAndLiftsANoInterrupt)
{
    general::edition_product_set("MIRAL");
    kxtest::key_script::play({screen::key_esc});
    EXPECT_EQ(general::nic_edit(0), 1);
    // Esc was the only key, so 02 was not typed: nic_edit leaves this interrupt even when the card
    // is given up at once, while the segment keeps its 0000.
    EXPECT_STREQ(model.work.irq, "02");
    EXPECT_STREQ(model.work.segment, "0000");
}

}  // namespace
