// The editing screens of resource mode on the headless console, on a real KXSHARES.SYS:
// browsing, deleting, editing without storing, and failures that are shown.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/help.h"
#include "platform/dos_keys.h"
#include "platform/save_lock.h"
#include "records/record_file.h"
#include "resources/editor.h"
#include "resources/shares.h"
#include "tests/records/share_fixture.h"
#include "tests/screen/key_script.h"
#include "tests/resources/resource_kit.h"
#include "tests/screen/kit_fixture.h"
#include "tests/support/child.h"
#include "tests/support/temp_drive.h"

namespace {

namespace dk = platform::dos_keys;
using kxtest::key_script;

std::string share(uint16_t status, const char* name)
{
    kxtest::share_values s;
    s.status = status;
    s.name = name;
    s.path = "C:\\";
    s.rights = "RWC";
    return kxtest::share_bytes(s);
}

class ResourceScreens : public kxtest::resource_kit {
protected:
    // The file as the mode opens it (an earlier one closed: its lock would refuse this).
    void open(const std::string& bytes)
    {
        records::shares_close();
        kxtest::write_file(drive.host("KXSHARES.SYS"), bytes);
        ASSERT_EQ(records::shares_open().failure, records::open_failure::none);
    }
    std::string file() const { return kxtest::read_file(drive.host("KXSHARES.SYS")); }
    // Whether a shot showed the short name on the form (row 5 of the screen, column 28).
    static std::vector<std::string> names_shown()
    {
        std::vector<std::string> out;
        for (const auto& shot : key_script::shots()) {
            std::string name = shot.text(5, 28, 8);
            if (out.empty() || out.back() != name)
                out.push_back(name);
        }
        return out;
    }

    kxtest::temp_drive drive;
};

TEST_F(ResourceScreens, ChangeWithOnlyDeletedRecordsOpensNothing)
{
    open(kxtest::share_header() + share(0xFFFF, "A") + share(0x0003, "B"));
    key_script::play({'x'});
    resources::change_loop(1);
    EXPECT_EQ(key_script::shots().size(), 0u) << "a screen waited for a key";
}

TEST_F(ResourceScreens, DeletingTheLastReopensOnThePreviousAndTheOnlyOneCloses)
{
    const std::string before = kxtest::share_header() + share(0, "FIRST") + share(0xFFFF, "GONE") + share(0, "LAST");
    open(before);
    key_script::play({dk::key_f6, dk::key_f7, dk::key_f7});
    resources::change_loop(1);
    EXPECT_EQ(names_shown(), (std::vector<std::string>{"FIRST   ", "LAST    ", "FIRST   "}));
    EXPECT_TRUE(records::shares_file.rewrite_needed);
    ASSERT_EQ(records::shares_close(), platform::dos_ok);
    EXPECT_EQ(file(), kxtest::share_header()) << "both deleted records are gone";
}

TEST_F(ResourceScreens, EditThenEscLeavesWithoutWriting)
{
    const std::string before = kxtest::share_header() + share(0, "FIRST");
    open(before);
    key_script::play({dk::key_f9, 'N', 'E', 'W', dk::key_esc});
    resources::change_loop(1);
    EXPECT_EQ(file(), before);
    // F9 with Return through the fields, then leaving without F10: nothing either.
    key_script::play({dk::key_f9, dk::key_return, 'N', 'E', 'W', dk::key_return, dk::key_return, dk::key_return,
                      dk::key_esc});
    resources::change_loop(1);
    EXPECT_EQ(file(), before);
}

// Another program is rewriting the file (it holds the file's save lock): a deletion is
// refused with a message rather than made in a file that is about to lose its name.
TEST_F(ResourceScreens, NoRecordIsWrittenWhileAnotherProgramRewritesTheFile)
{
    const std::string before = kxtest::share_header() + share(0, "FIRST") + share(0, "LAST");
    open(before);
    platform::save_lock held;
    ASSERT_EQ(platform::save_lock_take_host(drive.host("KXSHARES.SYS"), &held), platform::dos_ok);
    platform::save_lock_set_wait(0);
    key_script::play({dk::key_f7, dk::key_return, dk::key_esc});
    resources::change_loop(1);
    platform::save_lock_set_wait(-1);
    bool shown = false;
    for (const auto& shot : key_script::shots())
        for (int r = 0; r < 25; ++r)
            shown = shown || shot.text(r, 0, 80).find("Record NOT deleted: another program is saving the file") !=
                                 std::string::npos;
    EXPECT_TRUE(shown);
    EXPECT_FALSE(records::shares_file.rewrite_needed);
    EXPECT_EQ(file(), before);
    // Once it is done, the deletion is made.
    platform::save_lock_release(&held);
    key_script::play({dk::key_f7, dk::key_esc});
    resources::change_loop(1);
    EXPECT_TRUE(records::shares_file.rewrite_needed);
}

// A directory where the file's lock file goes: the refusal names it, not another program.
TEST_F(ResourceScreens, ADirectoryInPlaceOfTheLockFileIsNamed)
{
    const std::string before = kxtest::share_header() + share(0, "FIRST");
    open(before);
    std::filesystem::create_directory(drive.host(".KXSHARES.SYS.lock"));
    key_script::play({dk::key_f7, dk::key_return, dk::key_esc});
    resources::change_loop(1);
    bool shown = false;
    for (const auto& shot : key_script::shots())
        for (int r = 0; r < 25; ++r)
            shown = shown || shot.text(r, 0, 80).find("Record NOT deleted: its lock file .KXSHARES.SYS.lock is a "
                                                      "directory") != std::string::npos;
    EXPECT_TRUE(shown);
    EXPECT_FALSE(records::shares_file.rewrite_needed);
    EXPECT_EQ(file(), before);
    EXPECT_TRUE(std::filesystem::is_directory(drive.host(".KXSHARES.SYS.lock")));
}

// Whether another program could take the save lock of the file while a box that waits
// for a key is shown: one probe per such wait, with the key script behind it.
struct lock_probe {
    static inline std::string path;
    static inline const char* box = nullptr;
    static inline std::vector<bool> free_at_box;
    static inline void (*script)() = nullptr;
    static void hook()
    {
        bool at_box = false;
        for (int r = 0; r < 25 && !at_box; ++r) {
            std::string row;
            for (int c = 0; c < 80; ++c)
                row += static_cast<char>(platform::headless_char(r, c));
            at_box = row.find(box) != std::string::npos;
        }
        if (at_box) {
            platform::save_lock other;
            free_at_box.push_back(platform::save_lock_take_host(path, &other) == platform::dos_ok);
        }
        script();
    }
    static void play(const std::vector<int>& keys, const std::string& file, const char* text)
    {
        key_script::play(keys);
        path = file;
        box = text;
        free_at_box.clear();
        script = screen::key_idle_hook;
        screen::key_idle_hook = hook;
    }
};

// The save lock is let go once the record is written: a box waiting for its key keeps
// no other program from saving the file.
TEST_F(ResourceScreens, TheBoxAfterAWriteHoldsNoLock)
{
    open(kxtest::share_header() + share(0, "FIRST"));
    platform::save_lock_set_wait(0);
    lock_probe::play({dk::key_f10, dk::key_return, dk::key_esc}, drive.host("KXSHARES.SYS"), "has been updated");
    resources::change_loop(1);
    platform::save_lock_set_wait(-1);
    EXPECT_EQ(lock_probe::free_at_box, std::vector<bool>{true});
}

TEST_F(ResourceScreens, AFailedAddIsShownAndAddsNothing)
{
    const std::string before = kxtest::share_header() + share(0, "FIRST");
    open(before);
    int code = kxtest::run_with_file_limit(before.size() + 50, [] {
        long bells = platform::headless_bell_count();
        std::vector<int> keys;
        for (char c : std::string("C:\\"))
            keys.push_back(c);
        keys.push_back(dk::key_return);
        for (char c : std::string("SECOND"))
            keys.push_back(c);
        for (int k : {int{dk::key_return}, int{dk::key_return}, int{dk::key_return}, int{dk::key_f10},
                      int{dk::key_return}, int{dk::key_esc}})
            keys.push_back(k);
        key_script::play(keys);
        resources::add_loop(1);
        bool shown = false;
        for (const auto& shot : key_script::shots())
            for (int r = 0; r < 25; ++r)
                shown = shown || shot.text(r, 0, 80).find("Record NOT added") != std::string::npos;
        bool updated = false;
        for (const auto& shot : key_script::shots())
            for (int r = 0; r < 25; ++r)
                updated = updated || shot.text(r, 0, 80).find("has been updated") != std::string::npos;
        return shown && !updated && platform::headless_bell_count() > bells ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(file(), before);
}

}  // namespace

namespace {

TEST_F(ResourceScreens, ALongListStopsAfterEachFullWindow)
{
    std::string bytes = kxtest::share_header();
    std::vector<std::string> names;
    for (int i = 0; i < 20; ++i) {
        names.push_back("NAME" + std::to_string(i));
        bytes += share(i == 3 ? 0xFFFF : 0, names.back().c_str());
    }
    open(bytes);
    key_script::play({'x', 'x'});
    resources::share_list_screen();
    const auto& shots = key_script::shots();
    ASSERT_EQ(shots.size(), 2u);  // 17 rows, then the other two and the end
    EXPECT_NE(shots[0].text(23, 0, 80).find("Press any key to view more"), std::string::npos);
    EXPECT_EQ(shots[0].text(4, 2, 6), "NAME0 ");
    EXPECT_EQ(shots[0].text(20, 2, 6), "NAME17");  // NAME3 was deleted
    EXPECT_EQ(shots[1].text(4, 2, 6), "NAME18");
    EXPECT_EQ(shots[1].text(5, 2, 6), "NAME19");
    EXPECT_NE(shots[1].text(23, 0, 80).find("End of file reached -- Press any key to Exit"), std::string::npos);

    // The wheel down pages on as a key does; the wheel up is nothing here.
    open(bytes);
    key_script::play({key_script::wheel_up, key_script::wheel_down, 'x'});
    resources::share_list_screen();
    const auto& wheeled = key_script::shots();
    ASSERT_EQ(wheeled.size(), 3u);
    EXPECT_EQ(wheeled[1].text(20, 2, 6), "NAME17");
    EXPECT_EQ(wheeled[2].text(4, 2, 6), "NAME18");
    EXPECT_NE(wheeled[2].text(23, 0, 80).find("End of file reached"), std::string::npos);

    open(kxtest::share_header() + share(0xFFFF, "GONE"));
    key_script::play({'x'});
    resources::share_list_screen();
    ASSERT_EQ(key_script::shots().size(), 1u);
    EXPECT_NE(key_script::shots()[0].text(23, 0, 80).find("No Resources Shared -- Press any key to Exit"),
              std::string::npos);
}

TEST_F(ResourceScreens, AddingF9KeepsTheValuesAndF8DiscardsThem)
{
    const std::string before = kxtest::share_header();
    open(before);
    std::vector<int> keys;
    auto text = [&keys](const char* t) {
        for (const char* p = t; *p; ++p)
            keys.push_back(*p);
    };
    text("C:\\");
    keys.push_back(dk::key_return);
    text("ROOT");
    for (int k : {int{dk::key_return}, int{dk::key_return}, int{dk::key_return}, int{dk::key_f9}})
        keys.push_back(k);
    // The form again, with the values: through it unchanged, then F8.
    for (int k : {int{dk::key_return}, int{dk::key_return}, int{dk::key_return}, int{dk::key_return},
                  int{dk::key_f8}})
        keys.push_back(k);
    key_script::play(keys);
    resources::add_loop(1);
    EXPECT_EQ(file(), before);
    bool kept = false;
    for (const auto& shot : key_script::shots())
        kept = kept || shot.text(5, 28, 5) == "ROOT ";
    EXPECT_TRUE(kept);
}

}  // namespace
