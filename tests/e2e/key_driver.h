// Keys sent to a program in a pseudo-terminal one at a time.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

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
        ASSERT_TRUE(wait_keys(++keys_)) << kxharness::key_name(k);
    }
    void type(const std::string& text)
    {
        for (char c : text) {
            session_->send_text(std::string(1, c));
            ASSERT_TRUE(wait_keys(++keys_)) << c;
        }
    }
    // A key that ends the program: the next program of the chain (through KXCFG3.EXE)
    // counts its keys from 0 again, so wait for its first marker instead of this one's.
    void press_and_follow(kxharness::key k)
    {
        std::size_t seen = session_->markers_seen();
        ASSERT_TRUE(session_->send_key(k)) << kxharness::key_name(k);
        follow(seen);
    }
    // The next program's first key wait, after the markers seen so far.
    void follow(std::size_t seen)
    {
        auto first_wait = [&] {
            std::size_t at = marker_of(seen, 0);
            if (at == no_marker)
                return false;
            from_ = at;
            return true;
        };
        ASSERT_TRUE(session_->wait_until(first_wait, "the next program of the chain"));
        keys_ = 0;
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
    // The marker of n keys read by the current program: the markers of the programs before
    // it in the chain count too, and must not answer for it.
    bool wait_keys(long n)
    {
        if (from_ == 0)
            return session_->wait_sync(n);
        auto read = [&] { return marker_of(from_, n) != no_marker; };
        return session_->wait_until(read, "sync marker " + std::to_string(n) + " of the next program");
    }
    // The first marker from index from on that counts n keys, or no_marker.
    static constexpr std::size_t no_marker = static_cast<std::size_t>(-1);
    std::size_t marker_of(std::size_t from, long n) const
    {
        std::vector<kxharness::sync_marker> m = session_->markers();
        for (std::size_t i = from; i < m.size(); ++i)
            if (m[i].keys == n)
                return i;
        return no_marker;
    }

    kxharness::session* session_ = nullptr;
    long keys_ = 0;
    std::size_t from_ = 0;  // the first marker of the current program
};

}  // namespace kxtest
