// The Ansible module of contrib/ansible: the example playbook run against three machines
// on this one (three network directories, ansible_connection=local), again, and in
// check and diff mode. Skipped where ansible-playbook is not installed (scripts/setup
// installs it).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/kxctl/machine_support.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_drive.h"

namespace {

using kxtest::run_result;
using kxtest::tree_of;

// Looks through PATH from left to right and returns the first match the caller may execute, or an
// empty string when there is none. Empty PATH entries are passed over rather than read as the
// current directory.
std::string on_path(const std::string& program)
{
    const char* path = std::getenv("PATH");
    // getenv gives null when PATH is unset, and a string must not be built from null.
    std::istringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0)
            return dir + "/" + program;
    return "";
}

class AnsibleModule : public ::testing::Test {
protected:
    void SetUp() override
    {
        playbook = on_path("ansible-playbook");
        // A skip in SetUp also keeps the test body from running, so play() can rely on playbook
        // being set.
        if (playbook.empty())
            GTEST_SKIP() << "ansible-playbook is not installed (scripts/setup installs ansible-core)";
        std::filesystem::create_directories(home.host("home"));
    }
    // The example playbook with its inventory, the machines below site.
    run_result play(std::vector<std::string> more = {})
    {
        std::vector<std::string> args{"-i", contrib + "/inventory.ini", contrib + "/site.yml",
                                      "-e", "velmora_site=" + site(), "-e", "velmora_kxctl=" KX_BIN_DIR "/kxctl"};
        // Extra arguments go last because a later -e overrides an earlier one and the playbook's
        // own variables.
        args.insert(args.end(), more.begin(), more.end());
        // Colour is off because the tests search the output for plain text. HOME lies in the
        // temporary drive, so Ansible's own files stay out of the user's home.
        return kxtest::run_at(playbook, args,
                              {"HOME=" + home.host("home"), "ANSIBLE_NOCOLOR=1", "ANSIBLE_FORCE_COLOR=0",
                               "ANSIBLE_RETRY_FILES_ENABLED=0", "KX_DRIVES"});
    }
    std::string site() { return home.host("site"); }
    std::string machine(int n) { return site() + "/server" + std::to_string(n); }
    std::string exported(int n)
    {
        return kxtest::run_program("kxctl", {"export", "C:\\KX"}, {"KX_DRIVES=C=" + machine(n)}).out;
    }
    // The recap line of a host says changed=N and no failure.
    static bool recap(const std::string& out, int host, int changed)
    {
        // The host name also occurs in the task output, so the search runs from the end, where the
        // recap stands.
        std::string line = out.substr(out.rfind("server" + std::to_string(host)));
        line = line.substr(0, line.find('\n'));
        // The blank after the number keeps changed=1 from matching changed=10.
        return line.find("changed=" + std::to_string(changed) + " ") != std::string::npos &&
               line.find("failed=0") != std::string::npos;
    }

    const std::string contrib = KX_SOURCE_DIR "/contrib/ansible";
    std::string playbook;
    // Made anew for each test, so each starts without machines. HOME is beside site, not in it,
    // which keeps Ansible's files out of the tree comparisons.
    kxtest::temp_drive home;
};

TEST_F(AnsibleModule, ThreeMachinesMatchTheGroupAndASecondRunChangesNothing)
{
    run_result r = play();
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    std::string first = exported(1);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_TRUE(recap(r.out, n, 2)) << r.out;
        std::string doc = exported(n);
        EXPECT_NE(doc.find("\"NAME\": \"SERVER" + std::to_string(n) + "\""), std::string::npos) << doc;
        for (const char* part : {"\"short_name\": \"LASER\"", "\"user_name\": \"Bob Cratchit\"", "\"SECURE\": \"YES\""})
            EXPECT_NE(doc.find(part), std::string::npos) << part;
        std::string name = "SERVER" + std::to_string(n);
        // Only the first occurrence is replaced: SERVER2 becomes SERVER1, and a second mention of
        // the name would show up as a difference.
        doc.replace(doc.find(name), name.size(), "SERVER1");
        EXPECT_EQ(doc, first) << "server" << n << " differs from server1 but for its name";
        std::string to_schema = home.host("server.json");
        kxtest::write_file(to_schema, doc);
        EXPECT_EQ(kxtest::schema_errors(to_schema), "");
    }

    auto before = tree_of(site());
    r = play();
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(recap(r.out, n, 0)) << r.out;
    // The recap is only what the module reports; comparing the trees also catches a write reported
    // as unchanged.
    EXPECT_EQ(tree_of(site()), before);
    EXPECT_EQ(r.out.find("WONDER"), std::string::npos);
}

TEST_F(AnsibleModule, CheckAndDiffShowAPlannedChangeAndMakeNone)
{
    // A real run first, so that the check run has existing users to compare with.
    ASSERT_EQ(play().exit_code, 0);
    auto before = tree_of(site());
    // The JSON form keeps password a boolean, where key=value would pass a string.
    run_result r = play({"--check", "--diff", "-e",
                         R"({"velmora_users": [{"user_id": "ALICE", "user_name": "Alice L.", "password": true}]})"});
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    // BOB is missing from the new list, so he has only a minus line, while ALICE has one of each
    // sign. Her use_file stays although the new entry doesn't give it.
    for (const char* line : {"--- before: C:\\KX\\KXUSERS\\KXUSERS.SYS\n",
                             "-user_id=ALICE user_name=Alice Liddell use_file=ALICE security_level= password=YES\n",
                             "-user_id=BOB user_name=Bob Cratchit use_file= security_level= password=YES\n",
                             "+user_id=ALICE user_name=Alice L. use_file=ALICE security_level= password=YES\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n---\n" << r.out;
    // Check mode counts the planned change, so changed=1 goes together with an untouched tree.
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(recap(r.out, n, 1)) << r.out;
    EXPECT_EQ(tree_of(site()), before);

    // A refused value fails the task with kxctl's reason and changes nothing.
    r = play({"-e", "velmora_config_password=ABC"});
    EXPECT_NE(r.exit_code, 0);
    // ABC has three characters, one below the lower limit. This run is without --check, so the
    // unchanged tree shows that the refusal left nothing half written.
    EXPECT_NE(r.out.find("config_password: refused: 4 to 15 characters"), std::string::npos) << r.out;
    EXPECT_EQ(tree_of(site()), before);
}

}  // namespace
