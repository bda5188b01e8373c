// Keys sent to a program in a pseudo-terminal one at a time.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/harness/term_session.h"

namespace kxtest {

// A program driven one key at a time: each key is waited for by its sync marker, so
// the screen read afterwards is what the program drew in answer.
class key_driver {
public:
    void attach(kxharness::session* s) { session_ = s; }
    void press(kxharness::key k)
    {
        ASSERT_TRUE(session_->send_key(k)) << kxharness::key_name(k);
        ASSERT_TRUE(session_->wait_sync(++keys_)) << kxharness::key_name(k);
    }
    void type(const std::string& text)
    {
        for (char c : text) {
            session_->send_text(std::string(1, c));
            ASSERT_TRUE(session_->wait_sync(++keys_)) << c;
        }
    }
    // The code page 437 characters of n cells from (row, col).
    std::string cells(int row, int col, int n) const
    {
        std::string out;
        for (int c = col; c < col + n; ++c)
            out += static_cast<char>(session_->cell_at(row, c).ch);
        return out;
    }

private:
    kxharness::session* session_ = nullptr;
    long keys_ = 0;
};

}  // namespace kxtest
