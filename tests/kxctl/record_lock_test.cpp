// kxctl's record commands beside other programs: record 0's lock that an editor holds,
// two commands at once, a kill in the middle of a deletion, and passwords that no other
// user of the machine can see.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos_drive.h"
#include "platform/dos_file.h"
#include "tests/records/share_fixture.h"
#include "tests/records/use_fixture.h"
#include "tests/support/lock_elsewhere.h"
#include "tests/support/run_program.h"
#include "tests/support/spawned.h"
#include "tests/support/temp_drive.h"

namespace {

namespace fs = std::filesystem;
using namespace kxtest;

share_values share_of(const char* name, const char* path)
{
    share_values s;
    s.name = name;
    s.path = path;
    s.rights = "RWC";
    s.password = "";
    return s;
}

const std::string shares_before =
    share_header() + share_bytes(share_of("APPS", "C:\\APPS")) + share_bytes(share_of("DATA", "C:\\DATA"));

class KxctlLocks : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(drive.host("KX/KXUSERS"));
        fs::create_directories(drive.host("APPS"));
        fs::create_directories(drive.host("DATA"));
        write_file(shares(), shares_before);
        write_file(users(), header_bytes(96, 32));
        write_file(drive.host("KX/KXUSES.SYS"), header_bytes(80, 54));
    }
    std::string shares() const { return drive.host("KX/KXSHARES.SYS"); }
    std::string users() const { return drive.host("KX/KXUSERS/KXUSERS.SYS"); }
    std::vector<std::string> env(std::vector<std::string> more = {}) const
    {
        more.push_back("KX_DRIVES=C=" + drive.root());
        return more;
    }
    run_result kxctl(const std::vector<std::string>& args, std::vector<std::string> more = {},
                     const char* input = nullptr)
    {
        run_options how;
        how.input = input;
        return run_program("kxctl", args, env(std::move(more)), how);
    }
    std::vector<std::string> names_in_kx() const
    {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(drive.host("KX")))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    temp_drive drive;
};

// Record 0 locked as an editor locks it at its start (an open file description of this
// process, which the lock of another process meets).
class header_locked {
public:
    explicit header_locked(const char* dos_path, int length) : length_(length)
    {
        if (platform::dos_open(dos_path, platform::dos_read_write, &handle_) == platform::dos_ok)
            locked_ = platform::dos_lock(handle_, 0, length) == platform::dos_ok;
    }
    ~header_locked() { release(); }
    header_locked(const header_locked&) = delete;
    header_locked& operator=(const header_locked&) = delete;
    bool locked() const { return locked_; }
    void release()
    {
        if (handle_ >= 0) {
            platform::dos_unlock(handle_, 0, length_);
            platform::dos_close(handle_);
        }
        handle_ = -1;
    }

private:
    int handle_ = -1;
    int length_;
    bool locked_ = false;
};

TEST_F(KxctlLocks, AnEditorsHeaderLockRefusesShareAndUserCommands)
{
    struct lock_case {
        const char* file;
        int length;
        std::vector<std::string> args;
        const char* input;
    };
    const lock_case cases[] = {
        {"C:\\KX\\KXSHARES.SYS", 167, {"shares", "add", "C:\\KX", "path=C:\\APPS", "short_name=NEW"}, nullptr},
        {"C:\\KX\\KXSHARES.SYS", 167, {"shares", "set", "C:\\KX", "APPS", "access_rights=R"}, nullptr},
        {"C:\\KX\\KXSHARES.SYS", 167, {"shares", "delete", "C:\\KX", "APPS"}, nullptr},
        {"C:\\KX\\KXUSERS\\KXUSERS.SYS", 96, {"users", "add", "C:\\KX\\KXUSERS", "ANN", "--password-stdin"}, "pw\n"},
    };
    for (const lock_case& c : cases) {
        SCOPED_TRACE(c.args[1]);
        const std::string before_shares = read_file(shares()), before_users = read_file(users());
        header_locked editor(c.file, c.length);
        ASSERT_TRUE(editor.locked());
        auto r = kxctl(c.args, {}, c.input);
        EXPECT_EQ(r.exit_code, 2);
        EXPECT_NE(r.err.find(": locked by another user"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("--wait waits"), std::string::npos) << r.err;
        EXPECT_EQ(read_file(shares()), before_shares);
        EXPECT_EQ(read_file(users()), before_users);
        // Without the server part of the network software no editor locks anything.
        r = kxctl(c.args, {"KX_NETSTATE=1"}, c.input);
        EXPECT_EQ(r.exit_code, 0) << r.err;
    }
    EXPECT_EQ(names_in_kx(), (std::vector<std::string>{"KXSHARES.SYS", "KXUSERS", "KXUSES.SYS"}));
    // The editors lock no use data set.
    header_locked editor("C:\\KX\\KXUSES.SYS", 80);
    auto r = kxctl({"uses", "add", "C:\\KX\\KXUSES.SYS", "netserver=S", "short_name=X", "device=K:"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
}

TEST_F(KxctlLocks, WaitWaitsUntilTheEditorLetsGo)
{
    header_locked editor("C:\\KX\\KXSHARES.SYS", 167);
    ASSERT_TRUE(editor.locked());
    spawned waiting("kxctl", {"shares", "add", "C:\\KX", "path=C:\\APPS", "short_name=NEW", "--wait"}, env());
    ASSERT_TRUE(waiting.wait_for_error("waiting for the editor that holds C:\\KX\\KXSHARES.SYS")) << waiting.err();
    EXPECT_EQ(read_file(shares()), shares_before);
    editor.release();
    EXPECT_EQ(waiting.wait(), 0) << waiting.err();
    EXPECT_EQ(read_file(shares()), shares_before + share_bytes(share_of("NEW", "C:\\APPS")));
}

// Both commands wait on the file's save lock, which another program holds; let go, each
// checks and writes under it in turn, and neither loses the other's user.
TEST_F(KxctlLocks, TwoUserAdditionsAtOnceKeepBothUsers)
{
    held_elsewhere saving("C:\\KX\\KXUSERS\\KXUSERS.SYS");
    ASSERT_TRUE(saving.taken());
    const std::vector<std::string> patient = env({"KX_LOCK_WAIT=600000"});
    spawned ann("kxctl", {"users", "add", "C:\\KX\\KXUSERS", "ANN", "user_name=Ann", "--password-stdin"}, patient);
    spawned bob("kxctl", {"users", "add", "C:\\KX\\KXUSERS", "BOB", "user_name=Bob", "--password-stdin"}, patient);
    ann.input("pw1\n");
    bob.input("pw2\n");
    for (spawned* s : {&ann, &bob})
        ASSERT_TRUE(s->wait_for_error("waiting for another program that is saving")) << s->err();
    saving.release();
    EXPECT_EQ(ann.wait(), 0) << ann.err();
    EXPECT_EQ(bob.wait(), 0) << bob.err();
    std::string file = read_file(users());
    ASSERT_EQ(file.size(), 3u * 96) << ann.err() << bob.err();
    std::string first = file.substr(96, 96), second = file.substr(192, 96);
    const std::string a = user_bytes("ANN", "Ann", "PW1", ""), b = user_bytes("BOB", "Bob", "PW2", "");
    EXPECT_TRUE((first == a && second == b) || (first == b && second == a));
    // The same user twice at once: the second sees the first under the lock.
    spawned again1("kxctl", {"users", "add", "C:\\KX\\KXUSERS", "CAT", "--password-stdin"}, patient);
    spawned again2("kxctl", {"users", "add", "C:\\KX\\KXUSERS", "CAT", "--password-stdin"}, patient);
    again1.input("x\n");
    again2.input("x\n");
    int codes = again1.wait() + again2.wait();
    EXPECT_EQ(codes, 2) << again1.err() << again2.err();
    EXPECT_EQ(read_file(users()).size(), 4u * 96);
}

// Killed at every step of the rewrite that a deletion makes: the file is the old one or
// the new one, and what the kill left beside it goes with the next command.
TEST_F(KxctlLocks, AKillDuringADeletionLeavesTheOldFileOrTheNew)
{
    const std::string after = share_header() + share_bytes(share_of("DATA", "C:\\DATA"));
    int kills = 0;
    for (int step = 1; step < 500; ++step) {
        write_file(shares(), shares_before);
        auto r = kxctl({"shares", "delete", "C:\\KX", "APPS"},
                       {"KX_FAULT=signal:" + std::to_string(step) + ":" + std::to_string(SIGKILL) + ":save"});
        std::string now = read_file(shares());
        EXPECT_TRUE(now == shares_before || now == after) << "step " << step;
        if (r.exit_code == 0) {
            EXPECT_EQ(now, after);
            break;
        }
        ++kills;
        EXPECT_EQ(r.exit_code, -1) << "step " << step << ": " << r.err;
        r = kxctl({"shares", "add", "C:\\KX", "path=C:\\APPS", "short_name=X", "--dry-run"});
        EXPECT_EQ(r.exit_code, 0) << r.err;
        EXPECT_EQ(names_in_kx(), (std::vector<std::string>{"KXSHARES.SYS", "KXUSERS", "KXUSES.SYS"}))
            << "step " << step;
    }
    EXPECT_GT(kills, 3) << "the rewrite was never reached";
}

TEST_F(KxctlLocks, APasswordIsNeverInTheArgumentsOrTheOutput)
{
    const std::string password = "S3CRETPW";
    spawned adding("kxctl", {"users", "add", "C:\\KX\\KXUSERS", "ANN", "--password-stdin"}, env());
    // What ps shows of it, while it waits for the password.
    std::string cmdline;
    for (int i = 0; i < 6000 && cmdline.find("--password-stdin") == std::string::npos; ++i) {
        cmdline = read_file("/proc/" + std::to_string(adding.pid()) + "/cmdline");
        usleep(1000);
    }
    EXPECT_NE(cmdline.find("ANN"), std::string::npos);
    adding.input(password + "\n");
    adding.input_end();
    EXPECT_EQ(adding.wait(), 0) << adding.err();
    EXPECT_EQ(cmdline.find(password), std::string::npos);
    EXPECT_EQ(adding.out() + adding.err(), "");
    std::string file = read_file(users());
    EXPECT_EQ(file.find(password), std::string::npos);
    EXPECT_EQ(file, header_bytes(96, 32) + user_bytes("ANN", "", "S3CRETPW", ""));
    auto listed = kxctl({"users", "list", "C:\\KX\\KXUSERS", "--json"});
    EXPECT_EQ(listed.out.find(password), std::string::npos);
    EXPECT_NE(listed.out.find("\"password\": true"), std::string::npos) << listed.out;
    // A refusal does not repeat it either.
    auto refused = kxctl({"users", "add", "C:\\KX\\KXUSERS", "ANN", "--password-stdin"}, {}, "S3CRETPW2\n");
    EXPECT_EQ(refused.exit_code, 2);
    EXPECT_EQ((refused.out + refused.err).find("S3CRET"), std::string::npos) << refused.err;
}

// The machine's record files, found from its KXCONFIG.SYS as the main menu finds them.
TEST_F(KxctlLocks, PasswordSetReachesEveryFileTheMachineUses)
{
    fs::remove_all(drive.host("KX"));
    fs::create_directories(drive.host("KX"));
    auto r = kxctl({"config", "set", "C:\\KX\\KXCONFIG.SYS", "CONFIG=NS", "NAME=SERVER1", "SECURE=YES",
                    "SSV=C:\\SEC\\USERS"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // A record another program keeps in KXUSES.SYS stays; the missing files are made.
    const std::string use = use_bytes("K:", "HOST", "DOS_DIR", "PW");
    write_file(drive.host("KX/KXUSES.SYS"), header_bytes(80, 54, "OLD") + use);
    r = kxctl({"password", "set", drive.host("KX"), "--password-stdin"}, {}, "new_pass\n");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out + r.err, "");
    EXPECT_EQ(read_file(drive.host("KX/KXUSES.SYS")), header_bytes(80, 54, "NEW_PASS") + use);
    EXPECT_EQ(read_file(drive.host("KX/KXSHARES.SYS")), header_bytes(167, 88, "NEW_PASS"));
    EXPECT_EQ(read_file(drive.host("SEC/USERS/KXUSERS.SYS")), header_bytes(96, 32, "NEW_PASS"));
    // A WorkStation without SECURE uses KXUSES.SYS alone.
    r = kxctl({"config", "set", "C:\\KX\\KXCONFIG.SYS", "CONFIG=WS", "SECURE=NO"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    r = kxctl({"password", "set", "C:\\KX", "--password-stdin"}, {}, "third\n");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(read_file(drive.host("KX/KXUSES.SYS")), header_bytes(80, 54, "THIRD") + use);
    EXPECT_EQ(read_file(drive.host("KX/KXSHARES.SYS")), header_bytes(167, 88, "NEW_PASS"));
    // A file that cannot be written changes none: each is opened before any is written.
    r = kxctl({"config", "set", "C:\\KX\\KXCONFIG.SYS", "CONFIG=NS", "SECURE=YES", "SSV=C:\\SEC\\USERS"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    fs::remove(drive.host("KX/KXSHARES.SYS"));
    fs::create_directory(drive.host("KX/KXSHARES.SYS"));
    r = kxctl({"password", "set", "C:\\KX", "--password-stdin"}, {}, "fourth\n");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.err.find("KXSHARES.SYS"), std::string::npos) << r.err;
    EXPECT_EQ(read_file(drive.host("KX/KXUSES.SYS")), header_bytes(80, 54, "THIRD") + use);
    EXPECT_EQ(read_file(drive.host("SEC/USERS/KXUSERS.SYS")), header_bytes(96, 32, "NEW_PASS"));
}

}  // namespace
