// Each record kind's values as a program without a screen assigns them: the pick list
// words that name a fixed value, and a typed text through its picture and checks.
#include "records/record_values.h"

#include <gtest/gtest.h>

#include <string>

#include "records/record_io.h"
#include "records/share_record.h"
#include "records/use_record.h"

namespace {

using namespace records;

// The lookup ignores case and outer blanks, and takes either the stored value or the shown text,
// which may be cut short after a whole word: "FULL" finds "full access", but "WR" does not find
// "WRITE". A cut text that fits two entries finds none, while an exact stored value wins, so " R "
// gives 2 although other shown texts begin with R.
TEST(RecordValues, AWordNamesAFixedValueByItsStoredValueOrItsShownText)
{
    struct word_case {
        const record_choices* choices;
        const char* word;
        int index;  // -1: none
    };
    const word_case cases[] = {
        {&share_rights_choices, "RWC", 0},          {&share_rights_choices, "rw", 1},
        {&share_rights_choices, " R ", 2},          {&share_rights_choices, "FULL", 0},
        {&share_rights_choices, "full access", 0},  {&share_rights_choices, "READ/WRITE", 1},
        {&share_rights_choices, "read only", 2},    {&share_rights_choices, "WRITE", 3},
        {&share_rights_choices, "READ", -1},  // READ/WRITE and READ ONLY both begin so
        {&share_rights_choices, "", -1},            {&share_rights_choices, "WR", -1},
        {&share_header_choices, "banner", 2},       {&share_feeds_choices, "Suppress", 1},
        {&share_direct_choices, "NONE", 0},         {&share_direct_choices, "ALLX", -1},
    };
    // EXPECT lets the remaining rows run after a mismatch, and the quotes make blank words visible
    // in the message.
    for (const word_case& c : cases)
        EXPECT_EQ(choice_find(*c.choices, c.word), c.index) << '"' << c.word << '"';
}

// Each row runs one text through record_value_take and checks three results: the accepted flag,
// the output buffer and, for a refusal, the reason.
TEST(RecordValues, ATypedTextGoesThroughItsPictureAndItsChecks)
{
    struct take_case {
        const record_value* value;
        const char* text;
        // Null and "" differ here: use_batch_value accepts an empty text and stores "", so a blank
        // result is no refusal.
        const char* stored;  // null: refused
        const char* reason;
    };
    // The two drive forms are opposites: device needs the colon ("k:" is stored as "K:", "k" is
    // refused), while use_drive_value takes the bare letter and refuses "E:".
    const take_case cases[] = {
        {record_value_find(share_values, "access_rights"), "full", "RWC", ""},
        {record_value_find(share_values, "access_rights"), "read", nullptr, "RWC, RW, R or W"},
        {record_value_find(share_values, "tab_expansion"), "8", "8", ""},
        {record_value_find(share_values, "tab_expansion"), "8x", nullptr, "at most 2 digits"},
        {record_value_find(share_values, "password"), "secret  ", "SECRET", ""},
        {record_value_find(share_values, "path"), "lpt1:", "LPT1:", ""},
        {record_value_find(share_values, "path"), "", nullptr, "not blank"},
        {record_value_find(use_values, "device"), "k:", "K:", ""},
        {record_value_find(use_values, "device"), "k", nullptr, "A: to Z:, PRN, LPT1, LPT2 or LPT3"},
        {record_value_find(use_values, "netserver"), " ", nullptr, "not blank"},
        {record_value_find(user_values, "user_name"), "Mary Q. Jones", "Mary Q. Jones", ""},
        {record_value_find(user_values, "use_file"), "ninechars", nullptr, "at most 8 characters"},
        {record_value_find(user_values, "security_level"), "9", "9", ""},
        {record_value_find(user_values, "security_level"), "\x01", nullptr, "characters of code page 437"},
        {record_value_find(user_values, "user_name"), "a\x01", nullptr, "at most 31 characters"},
        {&use_drive_value, "e", "E", ""},
        {&use_drive_value, "E:", nullptr, "one letter A to Z"},
        {&use_batch_value, "", "", ""},
    };
    for (const take_case& c : cases) {
        // A key that its table lacks gives null, so this must stop the test before the value is
        // dereferenced.
        ASSERT_NE(c.value, nullptr);
        // The preset text shows that a refusal leaves the caller's buffer as it was.
        char out[64] = "untouched";
        check_result r = record_value_take(*c.value, c.text, out, sizeof out, -1, no_record);
        EXPECT_EQ(r.accepted, c.stored != nullptr) << c.value->key << "=" << c.text;
        EXPECT_STREQ(out, c.stored ? c.stored : "untouched") << c.value->key << "=" << c.text;
        if (c.stored == nullptr) {
            // A substring match, so the row gives only the telling part of the message.
            EXPECT_NE(std::string(r.reason).find(c.reason), std::string::npos) << r.reason;
        }
    }
    // Keys belong to their own table: "device" is found in use_values above, but not among the
    // share values.
    EXPECT_EQ(record_value_find(share_values, "device"), nullptr);
}

}  // namespace
