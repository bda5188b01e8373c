// The record forms' tables against the record kinds' columns: every field of a record
// has its row, so that it is loaded and stored, and every field on a screen its help.
#include "resources/record_form.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "records/share_record.h"
#include "records/use_record.h"
#include "records/user_record.h"
#include "resources/shares.h"
#include "resources/use_form.h"
#include "resources/user_form.h"

namespace {

using resources::record_form;

// Pools the rows of the given forms and wants each column exactly once and N rows in all, N being
// the length of the columns array.
template <std::size_t N>
void expect_rows_for_columns(const char* kind, const records::record_column* const (&columns)[N],
                             std::vector<const record_form*> forms)
{
    // A multiset, since a set would hide a column that has two rows.
    std::multiset<const records::record_column*> rows;
    for (const record_form* f : forms)
        for (std::size_t i = 0; i < f->count; ++i)
            rows.insert(f->rows[i].column);
    for (const records::record_column* c : columns)
        EXPECT_EQ(rows.count(c), 1u) << kind << " " << c->name;
    // Catches what the counts above miss: a row whose column is not in the list makes the total N
    // + 1.
    EXPECT_EQ(rows.size(), N) << kind;
}

TEST(RecordForms, EveryColumnHasOneRow)
{
    expect_rows_for_columns("share", records::share_columns, {&resources::share_form});
    expect_rows_for_columns("user", records::user_columns, {&resources::user_form});
    // The three forms divide the use columns among them, so they are counted together.
    expect_rows_for_columns("use", records::use_columns,
                            {&resources::use_form, &resources::drive_form, &resources::batch_form});
}

TEST(RecordForms, EveryFieldHasALabelHelpAndARowOfItsOwn)
{
    for (const record_form* const* f = resources::record_forms; *f; ++f) {
        // Fresh for each form, so different forms may use the same row number.
        std::set<int> rows;
        for (std::size_t i = 0; i < (*f)->count; ++i) {
            const resources::form_row& r = (*f)->rows[i];
            // Fatal, because the next line reads through help.
            ASSERT_NE(r.help, nullptr) << r.column->name;
            EXPECT_NE(std::string(r.help[0] ? r.help[0] : ""), "") << r.column->name;
            // Compares addresses: if two rows shared a buffer, at least one would fail here.
            EXPECT_EQ(resources::form_row_of(r.buffer.text), &r) << r.column->name;
            // Hidden rows all carry this one value and would collide in the set.
            if (r.row == resources::row_hidden)
                continue;
            EXPECT_NE(r.label, nullptr) << r.column->name;
            EXPECT_TRUE(rows.insert(r.row).second) << r.column->name << " shares row " << r.row;
        }
    }
}

}  // namespace
