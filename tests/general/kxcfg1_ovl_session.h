// KXCFG1.OVL in a pseudo-terminal on a temporary drive, with KXCFG3.EXE and a stand-in
// KXCFG1.EXE on the DOS PATH: what the editor's end-to-end tests share.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "config/help_texts.h"
#include "tests/e2e/chain_support.h"
#include "tests/e2e/editor_fixture.h"
#include "tests/harness/term_session.h"

namespace kxtest {

// The first line of a packed help text as the help window shows it.
inline std::string help_line(const char* packed)
{
    char out[2048];
    config::help_expand(packed, out, sizeof out);
    std::string s(out);
    return s.substr(0, s.find('\n'));
}

inline std::string help_line(uint16_t id)
{
    return help_line(config::help_text_for(id, config::help_edition::general));
}

inline std::string general_golden(const std::string& name)
{
    return std::string(KX_SOURCE_DIR) + "/tests/general/golden/" + name + ".golden";
}

class kxcfg1_ovl_session : public editor_fixture {
protected:
    using key = kxharness::key;

    void start(const char* type = "NS")
    {
        session_start(editor_launch(KX_KXCFG1_OVL, {"C:\\KX", "C:\\KX\\KXCONFIG.SYS", "SERVER1", type}));
        ASSERT_TRUE(demo->wait_sync(0));
    }
    // A menu item by its first letter, then Return to run it.
    void item(const char* letter)
    {
        type(letter);
        press(key::ret);
    }
    bool shows(const std::string& text) const { return demo->screen_text().find(text) != std::string::npos; }
    void presses(key k, int n)
    {
        for (int i = 0; i < n; ++i)
            press(k);
    }
    void returns(int n) { presses(key::ret, n); }
    void golden_check(const char* name)
    {
        kxharness::golden_result g = demo->check_golden(general_golden(name));
        EXPECT_TRUE(g.ok) << g.message;
    }
    // From the decision line of a screen.
    void decide(key k)
    {
        ASSERT_TRUE(shows("F10 \xE2\x96\xBA Next Menu Selection")) << demo->dump();
        press(k);
    }
    // The notice of a written KXCONFIG.SYS, then back in the menu.
    void written_notice(const char* menu = "[ NetServer Configuration ]")
    {
        ASSERT_TRUE(shows("has been updated")) << demo->dump();
        press(key::ret);
        ASSERT_TRUE(shows(menu)) << demo->dump();
    }
    // The software and special options screens passed with F10, then Write File.
    static constexpr int software_fields = 16;
    static constexpr int special_fields = 15;
    void next_screens_then_write()
    {
        ASSERT_TRUE(shows("NetServer Software Options")) << demo->dump();
        returns(software_fields);
        decide(key::f10);
        ASSERT_TRUE(shows("More Software Options")) << demo->dump();
        returns(special_fields);
        decide(key::f10);
        written_notice();
    }
    // The board type list: the item n places down from the first (End moves down in a
    // list; the arrows leave it).
    void board_choose(int n)
    {
        ASSERT_TRUE(shows("Options")) << demo->dump();
        presses(key::end, n);
        press(key::ret);
    }
    static constexpr int generic = 12;
    static constexpr int kslave = 14;
};

}  // namespace kxtest
